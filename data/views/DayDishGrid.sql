-- The dishes of day menus for a diary's grid (Source 2 a day menu being edited, 3 a stored one)
-- with their nutrients per serving from the grams per serving that w_Grid_Ry_s holds for the day.
SELECT d.Source, d.Diary, d.Ko, d.Code, d.Meal, coalesce(m.Name, '') AS MealName, d.Name, d.sort_no,
       coalesce(m.Sort_No, 0) AS MealSort{{nutrients:, coalesce(g.{}, 0) AS {}}}
FROM DishRows AS d
LEFT JOIN Meal AS m ON m.Code = d.Meal
LEFT JOIN (SELECT w.Diary, w.Ko, w.meal, w.Ry{{nutrients:, sum(w.Syoumi * z.{} / 100.0) AS {}}}
           FROM w_Grid_Ry_s AS w JOIN zmst AS z ON z.PecNo = w.PecNo
           GROUP BY w.Diary, w.Ko, w.meal, w.Ry) AS g
       ON g.Diary = d.Diary AND g.Ko = d.Ko AND g.meal = d.Meal AND g.Ry = d.Code
WHERE d.Source > 1
