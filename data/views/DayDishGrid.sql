-- The dishes of day menus for a diary's grid (Source 2 a day menu being edited, 3 a stored one)
-- with their nutrients per serving from the grams per serving that w_Grid_Ry_s holds for the day.
-- Grouped by dish, so that a reader's diary and day reach the dishes and lines through their
-- indexes and the lines of other diaries kept in w_Grid_Ry_s are not read.
SELECT d.Source, d.Diary, d.Ko, d.Code, d.Meal, coalesce(m.Name, '') AS MealName, d.Name, d.sort_no,
       coalesce(m.Sort_No, 0) AS MealSort{{nutrients:, coalesce(sum(w.Syoumi * z.{} / 100.0), 0) AS {}}}
FROM DishRows AS d
LEFT JOIN Meal AS m ON m.Code = d.Meal
LEFT JOIN w_Grid_Ry_s AS w ON w.Diary = d.Diary AND w.Ko = d.Ko AND w.meal = d.Meal AND w.Ry = d.Code
LEFT JOIN zmst AS z ON z.PecNo = w.PecNo
WHERE d.Source > 1
GROUP BY d.Source, d.Diary, d.Ko, d.Meal, d.Code
