-- The prepared grams that the stored day menus of the provided meals grouped in w_OrderGroup need
-- per order document, day, meal and ingredient for the meal counts of w_ParsonCountHT: a line's
-- prepared amount per serving in grams times the count of the recipients (UserJunbi) and of the
-- staff (Staffjunbi). tan_cd 1: grams. Only what is needed at all is listed.
SELECT g.OrderFile, date(k.Day) AS Day, r.Meal AS meal, s.Z_code, s.PecNo,
       sum(s.Junbi * t.jyuuryou / (CASE WHEN r.Ninzu > 0 THEN r.Ninzu ELSE 1 END) * c.Users) AS UserJunbi,
       sum(s.Junbi * t.jyuuryou / (CASE WHEN r.Ninzu > 0 THEN r.Ninzu ELSE 1 END) * c.Staff) AS Staffjunbi,
       1 AS tan_cd
FROM w_OrderGroup AS g
JOIN ProvideMeal AS p ON p.Code = g.Diary
JOIN D_Ko AS k ON k.Diary = p.Diary
JOIN (SELECT OrderFile, ProvideMeal, date(Date) AS Day, Meal,
             sum(CASE WHEN type = 0 THEN Count ELSE 0 END) AS Users,
             sum(CASE WHEN type = 1 THEN Count ELSE 0 END) AS Staff
      FROM w_ParsonCountHT GROUP BY OrderFile, ProvideMeal, date(Date), Meal) AS c
     ON c.OrderFile = g.OrderFile AND c.ProvideMeal = k.Diary AND c.Day = date(k.Day)
JOIN D_Ry AS r ON r.Diary = k.Diary AND r.Ko = k.Code AND r.Meal = c.Meal
JOIN D_Ry_s AS s ON s.Diary = r.Diary AND s.Ko = r.Ko AND s.Meal = r.Meal AND s.Ry = r.Code
JOIN tan_m AS t ON t.PecNo = s.PecNo AND t.tan_cd = s.Tanni
GROUP BY g.OrderFile, date(k.Day), r.Meal, s.Z_code, s.PecNo
HAVING UserJunbi > 0 OR Staffjunbi > 0
