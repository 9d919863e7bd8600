-- The trees of the dishes of the menus (Source 1) and day menus (Source 2) being edited: for each
-- source one row per meal (Diary 0, Ko 0, Meal 0, Code the meal's code), then the dishes, each
-- with its nutrients per serving (0 servings count as one; a dish without lines shows zeros).
SELECT s.Source, 0 AS Diary, 0 AS Ko, m.Code, m.Name, NULL AS Mk_Date, 0 AS Meal, m.Sort_No AS sort_no,
       '' AS Rymemo, 0 AS Ninzu{{nutrients:, 0 AS {}}}
FROM Meal AS m, (SELECT 1 AS Source UNION ALL SELECT 2) AS s
UNION ALL
SELECT d.Source, d.Diary, d.Ko, d.Code, d.Name, d.Mk_Date, d.Meal, d.sort_no, d.Rymemo, d.Ninzu
       {{nutrients:, coalesce(l.{} / (CASE WHEN d.Ninzu > 0 THEN d.Ninzu ELSE 1 END), 0) AS {}}}
FROM DishRows AS d
LEFT JOIN (SELECT Source, Diary, Ko, Meal, Ry{{nutrients:, sum({}) AS {}}}
           FROM DishLines WHERE Source > 0 GROUP BY Source, Diary, Ko, Meal, Ry) AS l
       ON l.Source = d.Source AND l.Diary = d.Diary AND l.Ko = d.Ko AND l.Meal = d.Meal AND l.Ry = d.Code
WHERE d.Source < 3
