-- The trees of the dishes of the menus (Source 1) and day menus (Source 2) being edited: for each
-- source one row per meal (Diary 0, Ko 0, Meal 0, Code the meal's code), then the dishes, each
-- with its nutrients per serving (0 servings count as one; a dish without lines shows zeros).
-- Each source's dishes are grouped with their lines on their own tables: a reader's menu or day
-- then reaches the dishes and lines through their indexes. (A filter on a union read below one
-- grouping stops at the grouping, and every line of every menu being edited would be read.)
SELECT s.Source, 0 AS Diary, 0 AS Ko, m.Code, m.Name, NULL AS Mk_Date, 0 AS Meal, m.Sort_No AS sort_no,
       '' AS Rymemo, 0 AS Ninzu{{nutrients:, 0 AS {}}}
FROM Meal AS m, (SELECT 1 AS Source UNION ALL SELECT 2) AS s
UNION ALL
SELECT 1, 0, r.Ko, r.Code, r.Name, r.Mk_Date, r.Meal, r.sort_no, r.Rymemo, r.Ninzu
       {{nutrients:, coalesce(sum(coalesce(l.Syoumi * t.jyuuryou * z.{} / 100.0, 0)) / (CASE WHEN r.Ninzu > 0 THEN r.Ninzu ELSE 1 END), 0)}}
FROM w_Ko_Lib_Ry AS r
LEFT JOIN w_Ko_Lib_Ry_s AS l ON l.Ko = r.Ko AND l.Ry = r.Code AND l.Meal = r.Meal
LEFT JOIN tan_m AS t ON t.PecNo = l.PecNo AND t.tan_cd = l.Tanni
LEFT JOIN zmst AS z ON z.PecNo = l.PecNo
GROUP BY r.Ko, r.Meal, r.Code
UNION ALL
SELECT 2, r.Diary, r.Ko, r.Code, r.Name, r.Mk_Date, r.Meal, r.sort_no, r.Rymemo, r.Ninzu
       {{nutrients:, coalesce(sum(coalesce(l.Syoumi * t.jyuuryou * z.{} / 100.0, 0)) / (CASE WHEN r.Ninzu > 0 THEN r.Ninzu ELSE 1 END), 0)}}
FROM w_D_Ry AS r
LEFT JOIN w_D_Ry_s AS l ON l.Diary = r.Diary AND l.Ko = r.Ko AND l.Ry = r.Code AND l.Meal = r.Meal
LEFT JOIN tan_m AS t ON t.PecNo = l.PecNo AND t.tan_cd = l.Tanni
LEFT JOIN zmst AS z ON z.PecNo = l.PecNo
GROUP BY r.Diary, r.Ko, r.Meal, r.Code
