-- The folders and dishes of the dish library with each dish's nutrients per serving (the lines'
-- totals divided by the servings; a dish of 0 servings counts as one serving, a dish without lines
-- shows zeros).
SELECT d.Code, d.Name, d.Mk_date AS Mk_Date, d.Type, d.Parent, d.Rymemo, d.Ninzu, d.kijun
       {{nutrients:, coalesce(s.{} / (CASE WHEN d.Ninzu > 0 THEN d.Ninzu ELSE 1 END), 0) AS {}}}
FROM Ry_Lib AS d
LEFT JOIN (SELECT Ry{{nutrients:, sum({}) AS {}}} FROM DishLines WHERE Source = 0 GROUP BY Ry) AS s
       ON s.Ry = d.Code
