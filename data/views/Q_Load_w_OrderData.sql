-- The order lines by day of the order editors, by day and food number.
SELECT OrderFile, KDay, Z_Code, PecNo, OrderName, Dealer, DealerName, DefaultD, DefaultDName, UserJyunbi,
       StaffJyunbi, UserOrder, StaffOrder, tan_cd, tan, jyuuryou
FROM OrderLines
WHERE ByMeal = 0
ORDER BY OrderFile, KDay, Z_Code, PecNo
