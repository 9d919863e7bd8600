-- The lines of w_CalcData in kidney-diet exchange units of 3 g of protein.
SELECT * FROM P_zinzou_units WHERE DataType = 1
ORDER BY DCode, KDay, Sort_no, Meal, RSort_No, RCode, ZSort_no
