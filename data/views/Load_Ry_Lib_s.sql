-- The ingredient lines of the dishes of the library with what the dish editor shows of their
-- ingredients and units, in line order.
-- Units and ingredients are joined LEFT, so a line whose unit or ingredient is gone still reaches
-- the editor (and is saved again) instead of vanishing. The nutrient columns are the line's amounts
-- for all servings: the master holds values per 100 g, the line's grams are its amount times the
-- grams of its unit.
SELECT s.Ry AS Code, s.sort_no, s.Z_code AS Z_Code, s.PecNo, coalesce(z.Name, '') AS Name,
       coalesce(s.Syoumi, 0) AS Syoumi, coalesce(s.Junbi, 0) AS Junbi, s.Tanni,
       coalesce(t.tan, '') AS tan, coalesce(t.jyuuryou, 0) AS Jyuuryou, coalesce(z.Ref, 0) AS Ref,
       coalesce(z.Wca, 0) AS Wca
       {{nutrients:, coalesce(s.Syoumi * t.jyuuryou * z.{} / 100.0, 0) AS {}}}
FROM Ry_Lib_s AS s
LEFT JOIN tan_m AS t ON t.PecNo = s.PecNo AND t.tan_cd = s.Tanni
LEFT JOIN zmst AS z ON z.PecNo = s.PecNo
ORDER BY s.Ry, s.sort_no
