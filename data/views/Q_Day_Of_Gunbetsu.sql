-- Net grams per person of every food group on every day of w_CalcData.
SELECT date(KDay) AS KDay, syou_cd, sum(Syoumi) AS Syoumi
FROM w_CalcData_Nutrition
GROUP BY date(KDay), syou_cd
