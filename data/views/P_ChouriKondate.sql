-- The lines of w_CalcData for the cooking instruction sheet, by day, meal, dish and ingredient:
-- amounts per person in the line's unit with the unit's name, the dish's memo and the day's meal
-- counts of the recipients ("0") and of the staff ("1") from w_ParsonCount. RCode tells two dishes
-- of one position apart.
SELECT date(w.KDay) AS KDay, w.Meal AS meal, coalesce(w.MealName, '') AS mealName,
       w.RSort_no AS rsort_No, w.RCode AS RCode, coalesce(w.RName, '') AS RName, coalesce(r.Rymemo, '') AS Rymemo,
       w.ZSort_no AS Zsort_No, w.Z_Code, coalesce(z.Name, '') AS Z_Name,
       coalesce(w.TanSyoumi, 0) AS TanSyoumi, coalesce(w.TanJunbi, 0) AS TanJunbi,
       coalesce(t.tan, '') AS Tan, coalesce(c.Users, 0) AS "0", coalesce(c.Staff, 0) AS "1"
FROM w_CalcData AS w
LEFT JOIN zmst AS z ON z.PecNo = w.PecNo
LEFT JOIN tan_m AS t ON t.PecNo = w.PecNo AND t.tan_cd = w.Tanni
LEFT JOIN Meal AS m ON m.Code = w.Meal
LEFT JOIN w_CalcDataRymemo AS r ON r.DCode = w.DCode AND r.KCode = w.KCode AND r.RCode = w.RCode
LEFT JOIN (SELECT ProvideMeal, date(Date) AS Day, Meal,
                  sum(CASE WHEN type = 0 THEN Count ELSE 0 END) AS Users,
                  sum(CASE WHEN type = 1 THEN Count ELSE 0 END) AS Staff
           FROM w_ParsonCount GROUP BY ProvideMeal, date(Date), Meal) AS c
       ON c.ProvideMeal = w.DCode AND c.Day = date(w.KDay) AND c.Meal = w.Meal
ORDER BY date(w.KDay), coalesce(m.Sort_No, 0), w.Meal, w.RSort_no, w.RCode, w.ZSort_no
