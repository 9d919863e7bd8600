-- The composition of each food group in w_CalcData: every nutrient per 100 g of the group,
-- weighted by the grams of its lines (NULL for a group without grams).
SELECT syou_cd
       {{nutrients:, sum({}) * 100.0 / NULLIF(sum(Syoumi), 0) AS {}}}
FROM w_CalcData_Nutrition
GROUP BY syou_cd
