-- The ingredient lines of dishes with what the dish editor shows of their ingredients and units:
-- Source 0 the dishes of the library (Diary, Ko, Meal 0), 1 the dishes of the menus being edited
-- (Diary 0), 2 the dishes of the day menus being edited. Units and ingredients are joined LEFT,
-- so a line whose unit or ingredient is gone still reaches the editor (and is saved again)
-- instead of vanishing. The nutrient columns are the line's amounts for all servings: the master
-- holds values per 100 g, the line's grams are its amount times the grams of its unit.
SELECT l.Source, l.Diary, l.Ko, l.Meal, l.Ry, l.sort_no, l.Z_code AS Z_Code, l.PecNo,
       coalesce(z.Name, '') AS Name, coalesce(l.Syoumi, 0) AS Syoumi, coalesce(l.Junbi, 0) AS Junbi,
       l.Tanni, coalesce(t.tan, '') AS tan, coalesce(t.jyuuryou, 0) AS Jyuuryou,
       coalesce(z.Ref, 0) AS Ref, coalesce(z.Wca, 0) AS Wca
       {{nutrients:, coalesce(l.Syoumi * t.jyuuryou * z.{} / 100.0, 0) AS {}}}
FROM (SELECT 0 AS Source, 0 AS Diary, 0 AS Ko, 0 AS Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni
      FROM Ry_Lib_s
      UNION ALL
      SELECT 1, 0, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni FROM w_Ko_Lib_Ry_s
      UNION ALL
      SELECT 2, Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni FROM w_D_Ry_s) AS l
LEFT JOIN tan_m AS t ON t.PecNo = l.PecNo AND t.tan_cd = l.Tanni
LEFT JOIN zmst AS z ON z.PecNo = l.PecNo
