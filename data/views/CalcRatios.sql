-- Energy of protein, fat and carbohydrate (4, 9 and 4 kcal per gram), fatty acids and the share
-- of animal protein, over all lines of w_CalcData (MP 0) and over the lines a provided meal served
-- (MP 1). Always one row for each; ProRate is NULL when there is no protein.
SELECT k.MP, coalesce(sum(n.Ene), 0) AS Ene, coalesce(sum(n.Pro), 0) * 4 AS ProEne,
       coalesce(sum(n.Lip), 0) * 9 AS LipEne, coalesce(sum(n.Car), 0) * 4 AS CarEne,
       coalesce(sum(n.Sat), 0) AS Sat, coalesce(sum(n.Mon), 0) AS Mon, coalesce(sum(n.Pol), 0) AS Pol,
       coalesce(sum(n.Pn6), 0) AS Pn6, coalesce(sum(n.Pn3), 0) AS Pn3,
       sum(CASE WHEN n.D_S = 1 THEN n.Pro ELSE 0 END) * 100.0 / NULLIF(sum(n.Pro), 0) AS ProRate
FROM (SELECT 0 AS MP UNION ALL SELECT 1) AS k
LEFT JOIN (SELECT 0 AS MP, * FROM w_CalcData_Nutrition
           UNION ALL
           SELECT 1 AS MP, * FROM w_CalcData_Nutrition_MP) AS n ON n.MP = k.MP
GROUP BY k.MP
