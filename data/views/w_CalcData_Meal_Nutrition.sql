-- The nutrients per person of every meal of every day of w_CalcData.
SELECT date(KDay) AS KDay, Meal
       {{nutrients:, sum({}) AS {}}}
FROM w_CalcData_Nutrition
GROUP BY date(KDay), Meal
