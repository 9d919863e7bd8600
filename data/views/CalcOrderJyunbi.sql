-- The prepared grams per order document, day and ingredient (all meals of the day together).
SELECT OrderFile, Day, min(Z_code) AS Z_code, PecNo, sum(UserJunbi) AS UserJunbi, sum(Staffjunbi) AS Staffjunbi,
       1 AS tan_cd
FROM CalcOrderJyunbiM
GROUP BY OrderFile, Day, PecNo
