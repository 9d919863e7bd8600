-- The lines of w_CalcData in kidney-diet exchange units, counted in the column of the ingredient's
-- group (H1 to H12 follow the order of the kidney-diet exchange master; an ingredient of any
-- further group counts no units): DataType 0 counts units of 80 kcal of energy, DataType 1 units
-- of 3 g of protein. Protein is split into animal (ap) and plant (pp) by the ingredient's category.
SELECT DataType, DCode, DName, KCode, KName, KDay, Sort_no, Meal, MealName, RSort_No, RCode, RName, ZSort_no, Z_Code, Name, Syoumi,
       CASE WHEN ZinPos = 1 THEN Units ELSE 0 END AS H1,
       CASE WHEN ZinPos = 2 THEN Units ELSE 0 END AS H2,
       CASE WHEN ZinPos = 3 THEN Units ELSE 0 END AS H3,
       CASE WHEN ZinPos = 4 THEN Units ELSE 0 END AS H4,
       CASE WHEN ZinPos = 5 THEN Units ELSE 0 END AS H5,
       CASE WHEN ZinPos = 6 THEN Units ELSE 0 END AS H6,
       CASE WHEN ZinPos = 7 THEN Units ELSE 0 END AS H7,
       CASE WHEN ZinPos = 8 THEN Units ELSE 0 END AS H8,
       CASE WHEN ZinPos = 9 THEN Units ELSE 0 END AS H9,
       CASE WHEN ZinPos = 10 THEN Units ELSE 0 END AS H10,
       CASE WHEN ZinPos = 11 THEN Units ELSE 0 END AS H11,
       CASE WHEN ZinPos = 12 THEN Units ELSE 0 END AS H12,
       CASE WHEN D_S = 1 THEN Pro ELSE 0 END AS ap, CASE WHEN D_S = 1 THEN 0 ELSE Pro END AS pp,
       Kal, Pho, ViC, Fol, Esa AS ESa
FROM (SELECT 0 AS DataType, Ene / 80.0 AS Units, * FROM P_ExchangeLines
      UNION ALL
      SELECT 1 AS DataType, Pro / 3.0 AS Units, * FROM P_ExchangeLines)
