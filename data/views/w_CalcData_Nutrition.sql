-- One row per line of w_CalcData with its ingredient's name and group codes and the line's
-- nutrients: the master holds values per 100 g, the line grams per person.
SELECT w.DCode, w.DName, w.KCode, w.KName, w.KDay, w.Meal, w.MealName, coalesce(m.Sort_No, 0) AS MealSort,
       w.RSort_no, w.RCode, w.RName, w.ZSort_no, w.Z_Code, w.PecNo, coalesce(w.Syoumi, 0) AS Syoumi,
       w.Junbi, w.TanSyoumi, w.TanJunbi, w.Tanni, coalesce(z.Name, '') AS Z_Name, z.syou_cd, z.tou_cd,
       z.zin_cd, z.D_S
       {{nutrients:, coalesce(w.Syoumi * z.{} / 100.0, 0) AS {}}}
FROM w_CalcData AS w
LEFT JOIN zmst AS z ON z.PecNo = w.PecNo
LEFT JOIN Meal AS m ON m.Code = w.Meal
