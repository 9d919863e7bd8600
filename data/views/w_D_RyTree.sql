-- The dishes of the day menus being edited under their meals: first one row per meal (Diary 0,
-- Ko 0, Meal 0, Code the meal's code) in code order, then the dishes by day menu, meal and place,
-- each with its nutrients per serving (0 servings count as one; a dish without lines shows zeros).
SELECT * FROM (
    SELECT 0 AS Diary, 0 AS Ko, m.Code, m.Name, NULL AS Mk_Date, 0 AS Meal, m.Sort_No AS sort_no,
           '' AS Rymemo, 0 AS Ninzu{{nutrients:, 0 AS {}}}
    FROM Meal AS m
    UNION ALL
    SELECT d.Diary, d.Ko, d.Code, d.Name, d.Mk_Date, d.Meal, d.sort_no, d.Rymemo, d.Ninzu
           {{nutrients:, coalesce(s.{} / (CASE WHEN d.Ninzu > 0 THEN d.Ninzu ELSE 1 END), 0) AS {}}}
    FROM w_D_Ry AS d
    LEFT JOIN (SELECT Diary, Ko, meal, Ry{{nutrients:, sum({}) AS {}}}
               FROM Load_w_D_Ry_s GROUP BY Diary, Ko, meal, Ry) AS s
           ON s.Diary = d.Diary AND s.Ko = d.Ko AND s.meal = d.Meal AND s.Ry = d.Code
)
ORDER BY Ko <> 0, Diary, Ko, Meal, sort_no, Code
