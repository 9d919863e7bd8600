-- The lines of the dish in w_CalcData, in line order, with their net grams and nutrients per
-- serving.
SELECT ZSort_no AS Z_sortNo, Z_Code, Z_Name, Syoumi AS syoumi
       {{nutrients:, {} AS {}}}
FROM w_CalcData_Nutrition
ORDER BY RCode, ZSort_no
