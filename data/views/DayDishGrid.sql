-- The dishes of day menus for a diary's grid (Source 2 a day menu being edited, 3 a stored one)
-- with their nutrients per serving from the grams per serving that w_Grid_Ry_s holds for the day.
-- Each source is grouped by dish on its own table: a reader's diary and day then reach its dishes
-- and the lines of w_Grid_Ry_s through their indexes. (A filter on a union read below one grouping
-- stops at the grouping, and every dish of every day would be read.)
SELECT d.Source, d.Diary, d.Ko, d.Code, d.Meal, coalesce(m.Name, '') AS MealName, d.Name, d.sort_no,
       coalesce(m.Sort_No, 0) AS MealSort{{nutrients:, d.{} AS {}}}
FROM (SELECT 2 AS Source, r.Diary, r.Ko, r.Code, r.Meal, r.Name, r.sort_no
             {{nutrients:, coalesce(sum(w.Syoumi * z.{} / 100.0), 0) AS {}}}
      FROM w_D_Ry AS r
      LEFT JOIN w_Grid_Ry_s AS w ON w.Diary = r.Diary AND w.Ko = r.Ko AND w.meal = r.Meal AND w.Ry = r.Code
      LEFT JOIN zmst AS z ON z.PecNo = w.PecNo
      GROUP BY r.Diary, r.Ko, r.Meal, r.Code
      UNION ALL
      SELECT 3, r.Diary, r.Ko, r.Code, r.Meal, r.Name, r.sort_no
             {{nutrients:, coalesce(sum(w.Syoumi * z.{} / 100.0), 0)}}
      FROM D_Ry AS r
      LEFT JOIN w_Grid_Ry_s AS w ON w.Diary = r.Diary AND w.Ko = r.Ko AND w.meal = r.Meal AND w.Ry = r.Code
      LEFT JOIN zmst AS z ON z.PecNo = w.PecNo
      GROUP BY r.Diary, r.Ko, r.Meal, r.Code) AS d
LEFT JOIN Meal AS m ON m.Code = d.Meal
