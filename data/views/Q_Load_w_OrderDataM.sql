-- The order lines by meal of the order editors, by day, meal and food number.
SELECT OrderFile, KDay, Z_Code, PecNo, OrderName, Dealer, DealerName, DefaultD, DefaultDName, UserJyunbi,
       StaffJyunbi, UserOrder, StaffOrder, tan_cd, tan, jyuuryou, Meal, MealName
FROM OrderLines
WHERE ByMeal = 1
ORDER BY OrderFile, KDay, MealSort, Meal, Z_Code, PecNo
