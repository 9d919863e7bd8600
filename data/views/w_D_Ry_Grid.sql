-- The dishes of a day menu for the diary's grid (work tables of a day menu being edited), in display order, with their
-- nutrients per serving.
SELECT d.Diary, d.Ko, d.Code, d.Meal, coalesce(m.Name, '') AS MealName, d.Name, d.sort_no
       {{nutrients:, coalesce(n.{}, 0) AS {}}}
FROM w_D_Ry AS d
LEFT JOIN Meal AS m ON m.Code = d.Meal
LEFT JOIN Grid_Ry_Nutrition AS n ON n.Diary = d.Diary AND n.Ko = d.Ko AND n.meal = d.Meal AND n.Ry = d.Code
ORDER BY d.Diary, d.Ko, coalesce(m.Sort_No, 0), d.Meal, d.sort_no, d.Code
