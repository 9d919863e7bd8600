-- Fatty acids in grams and the energy of protein, fat and carbohydrate in kcal in the lines a
-- provided meal served (one row).
SELECT Sat, Mon, Pol, Pn6, Pn3, ProEne, LipEne, CarEne FROM CalcRatios WHERE MP = 1
