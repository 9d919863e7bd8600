-- The lines of w_CalcData in diabetes exchange units: one unit is 80 kcal of the line's energy,
-- counted in the column of its ingredient's group. The columns follow the order of the diabetes
-- exchange master: its first six groups are H1 to H6, the next three F1, F2 and F4; an ingredient
-- of any further group counts no units. Rows run by diary, day, meal, dish and ingredient.
SELECT DCode, DName, KCode, KName, KDay, Sort_no, Meal, MealName, RSort_No, RCode, RName, ZSort_no, Z_Code, Name, Syoumi,
       CASE WHEN TouPos = 1 THEN Ene / 80.0 ELSE 0 END AS H1,
       CASE WHEN TouPos = 2 THEN Ene / 80.0 ELSE 0 END AS H2,
       CASE WHEN TouPos = 3 THEN Ene / 80.0 ELSE 0 END AS H3,
       CASE WHEN TouPos = 4 THEN Ene / 80.0 ELSE 0 END AS H4,
       CASE WHEN TouPos = 5 THEN Ene / 80.0 ELSE 0 END AS H5,
       CASE WHEN TouPos = 6 THEN Ene / 80.0 ELSE 0 END AS H6,
       CASE WHEN TouPos = 7 THEN Ene / 80.0 ELSE 0 END AS F1,
       CASE WHEN TouPos = 8 THEN Ene / 80.0 ELSE 0 END AS F2,
       CASE WHEN TouPos = 9 THEN Ene / 80.0 ELSE 0 END AS F4,
       Ene AS ene, Esa
FROM P_ExchangeLines
ORDER BY DCode, KDay, Sort_no, Meal, RSort_No, RCode, ZSort_no
