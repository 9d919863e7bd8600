-- The lines of w_CalcData in kidney-diet exchange units of 80 kcal of energy.
SELECT * FROM P_zinzou_units WHERE DataType = 0
ORDER BY DCode, KDay, Sort_no, Meal, RSort_No, RCode, ZSort_no
