-- Fatty acids in grams per day in the lines a provided meal served (one row): the totals divided
-- by the days that have such lines, as the food-group summary divides them, so that the ratios
-- are those of one day.
SELECT r.Sat / d.n AS Sat, r.Mon / d.n AS Mon, r.Pol / d.n AS Pol, r.Pn6 / d.n AS Pn6, r.Pn3 / d.n AS Pn3
FROM CalcRatios AS r,
     (SELECT max(count(DISTINCT date(KDay)), 1) * 1.0 AS n FROM w_CalcData_Nutrition_MP) AS d
WHERE r.MP = 1
