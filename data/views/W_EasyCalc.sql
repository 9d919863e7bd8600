-- The energy shares of protein, fat and carbohydrate in percent of their sum, and the share of
-- animal protein in percent (0 when there is nothing to share), over w_CalcData (one row).
SELECT CASE WHEN t > 0 THEN ProEne * 100.0 / t ELSE 0 END AS P,
       CASE WHEN t > 0 THEN LipEne * 100.0 / t ELSE 0 END AS F,
       CASE WHEN t > 0 THEN CarEne * 100.0 / t ELSE 0 END AS C,
       coalesce(ProRate, 0) AS ProRate
FROM (SELECT ProEne, LipEne, CarEne, ProEne + LipEne + CarEne AS t, ProRate FROM CalcRatios WHERE MP = 0)
