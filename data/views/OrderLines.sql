-- The order lines of the work tables, by day (ByMeal 0) and by meal (ByMeal 1), with their dealer,
-- the dealer proposed for a line without one, and their unit. Every number is filled: usage and
-- quantities 0 when empty, a unit that is gone counts 1 g.
SELECT w.ByMeal, w.OrderFile, w.KDay, w.Meal, coalesce(m.Name, '') AS MealName, w.Z_Code, w.PecNo,
       w.OrderName, coalesce(w.Dealer, 0) AS Dealer, d.name AS DealerName, p.Code AS DefaultD,
       p.name AS DefaultDName, coalesce(w.UserJyunbi, 0) AS UserJyunbi,
       coalesce(w.StaffJyunbi, 0) AS StaffJyunbi, coalesce(w.UserOrder, 0) AS UserOrder,
       coalesce(w.StaffOrder, 0) AS StaffOrder, coalesce(w.tan, 1) AS tan_cd, coalesce(t.tan, '') AS tan,
       coalesce(t.jyuuryou, 1) AS jyuuryou, coalesce(m.Sort_No, 0) AS MealSort
FROM (SELECT 0 AS ByMeal, OrderFile, KDay, NULL AS Meal, Z_Code, PecNo, OrderName, Dealer, UserJyunbi,
             StaffJyunbi, UserOrder, StaffOrder, tan FROM w_OrderData
      UNION ALL
      SELECT 1, OrderFile, KDay, Meal, Z_Code, PecNo, OrderName, Dealer, UserJyunbi,
             StaffJyunbi, UserOrder, StaffOrder, tan FROM w_OrderDataM) AS w
LEFT JOIN Dealers AS d ON d.Code = w.Dealer
LEFT JOIN OrderDealerProposals AS p ON p.PecNo = w.PecNo
LEFT JOIN tan_m AS t ON t.PecNo = w.PecNo AND t.tan_cd = w.tan
LEFT JOIN Meal AS m ON m.Code = w.Meal
