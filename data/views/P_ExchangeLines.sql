-- The lines of w_CalcData for the exchange tables: every column filled, the line's energy and the
-- nutrients the tables show, and the position of its ingredient's diabetes and kidney-diet
-- exchange groups in their masters (order of jun, from 1).
SELECT coalesce(n.DCode, 0) AS DCode, coalesce(n.DName, '') AS DName, coalesce(n.KCode, 0) AS KCode,
       coalesce(n.KName, '') AS KName, coalesce(n.KDay, '') AS KDay, n.MealSort AS Sort_no,
       coalesce(n.Meal, 0) AS Meal, coalesce(n.MealName, '') AS MealName,
       coalesce(n.RSort_no, 0) AS RSort_No, coalesce(n.RCode, 0) AS RCode, coalesce(n.RName, '') AS RName,
       coalesce(n.ZSort_no, 0) AS ZSort_no, coalesce(n.Z_Code, '') AS Z_Code, n.Z_Name AS Name, n.Syoumi,
       n.Ene, n.Pro, n.Kal, n.Pho, n.ViC, n.Fol, n.Esa, coalesce(n.D_S, 0) AS D_S,
       coalesce(t.pos, 0) AS TouPos, coalesce(k.pos, 0) AS ZinPos
FROM w_CalcData_Nutrition AS n
LEFT JOIN (SELECT tou_cd, row_number() OVER (ORDER BY jun, tou_cd) AS pos FROM tounyou_m) AS t
       ON t.tou_cd = n.tou_cd
LEFT JOIN (SELECT zin_cd, row_number() OVER (ORDER BY jun, zin_cd) AS pos FROM zin_m) AS k
       ON k.zin_cd = n.zin_cd
