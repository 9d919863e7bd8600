-- Energy of protein, fat and carbohydrate (4, 9 and 4 kcal per gram), fatty acids and the share
-- of animal protein, over all lines of w_CalcData (MP 0) and over the lines a provided meal served
-- (MP 1). Always one row for each; ProRate is NULL when there is no protein.
-- Each MP is an arm of its own over a one-row total, so that a caller asking for one MP reads
-- only its lines: both arms total the same figures.
SELECT 0 AS MP, * FROM (
    SELECT coalesce(sum(Ene), 0) AS Ene, coalesce(sum(Pro), 0) * 4 AS ProEne,
           coalesce(sum(Lip), 0) * 9 AS LipEne, coalesce(sum(Car), 0) * 4 AS CarEne,
           coalesce(sum(Sat), 0) AS Sat, coalesce(sum(Mon), 0) AS Mon, coalesce(sum(Pol), 0) AS Pol,
           coalesce(sum(Pn6), 0) AS Pn6, coalesce(sum(Pn3), 0) AS Pn3,
           sum(CASE WHEN D_S = 1 THEN Pro ELSE 0 END) * 100.0 / NULLIF(sum(Pro), 0) AS ProRate
    FROM w_CalcData_Nutrition)
UNION ALL
SELECT 1 AS MP, * FROM (
    SELECT coalesce(sum(Ene), 0) AS Ene, coalesce(sum(Pro), 0) * 4 AS ProEne,
           coalesce(sum(Lip), 0) * 9 AS LipEne, coalesce(sum(Car), 0) * 4 AS CarEne,
           coalesce(sum(Sat), 0) AS Sat, coalesce(sum(Mon), 0) AS Mon, coalesce(sum(Pol), 0) AS Pol,
           coalesce(sum(Pn6), 0) AS Pn6, coalesce(sum(Pn3), 0) AS Pn3,
           sum(CASE WHEN D_S = 1 THEN Pro ELSE 0 END) * 100.0 / NULLIF(sum(Pro), 0) AS ProRate
    FROM w_CalcData_Nutrition_MP)
