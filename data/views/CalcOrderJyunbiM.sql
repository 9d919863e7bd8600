-- The prepared grams that the stored day menus of the provided meals need per order document,
-- day, meal and ingredient for the meal counts in w_ParsonCountHT (which hold only the grouped
-- provided meals, under their calendars' codes): a line's prepared amount per serving in grams
-- times the count of the recipients (UserJunbi) and of the staff (Staffjunbi) of that day and meal.
-- A dish of fewer than one serving counts one; a line without a prepared amount counts its net
-- amount; a line whose unit is gone counts its amount as grams. Lines are grouped by ingredient
-- number under the master's food number. tan_cd 1: grams. Only what is needed at all is listed.
--
-- The walk starts from the counts of the period (days and meals with anybody to serve) and reaches
-- the day menus by calendar and date, then the dishes of that meal and their lines, each through
-- its index. CROSS JOIN keeps that order, so no calendar's other days are ever read.
SELECT OrderFile, Day, meal,
       coalesce((SELECT z.Code FROM zmst AS z WHERE z.PecNo = l.PecNo LIMIT 1), max(l.Z_code)) AS Z_code, PecNo,
       sum(Grams * Users) AS UserJunbi, sum(Grams * Staff) AS Staffjunbi, 1 AS tan_cd
FROM (SELECT c.OrderFile, c.Day, c.Meal AS meal, s.Z_code, s.PecNo, c.Users, c.Staff,
             (CASE WHEN s.Junbi > 0 THEN s.Junbi WHEN s.Syoumi > 0 THEN s.Syoumi ELSE 0 END)
             * coalesce((SELECT t.jyuuryou FROM tan_m AS t WHERE t.PecNo = s.PecNo AND t.tan_cd = s.Tanni LIMIT 1), 1)
             / (CASE WHEN r.Ninzu >= 1 THEN r.Ninzu ELSE 1 END) AS Grams
      FROM (SELECT OrderFile, ProvideMeal, Date AS Day, Meal,
                   sum(CASE WHEN type = 0 THEN Count ELSE 0 END) AS Users,
                   sum(CASE WHEN type = 1 THEN Count ELSE 0 END) AS Staff
            FROM w_ParsonCountHT
            GROUP BY OrderFile, ProvideMeal, Date, Meal
            HAVING Users > 0 OR Staff > 0) AS c
      CROSS JOIN D_Ko AS k ON k.Diary = c.ProvideMeal AND k.Day = c.Day
      CROSS JOIN D_Ry AS r ON r.Diary = k.Diary AND r.Ko = k.Code AND r.Meal = c.Meal
      CROSS JOIN D_Ry_s AS s ON s.Diary = r.Diary AND s.Ko = r.Ko AND s.Meal = r.Meal AND s.Ry = r.Code) AS l
GROUP BY OrderFile, Day, meal, PecNo
HAVING UserJunbi > 0 OR Staffjunbi > 0
