-- Energy and the energy of protein, fat and carbohydrate in w_CalcData (one row).
SELECT Ene, ProEne, LipEne, CarEne FROM CalcRatios WHERE MP = 0
