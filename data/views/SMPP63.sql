-- Saturated, monounsaturated, polyunsaturated, n-6 and n-3 fatty acids in grams in w_CalcData.
SELECT Sat, Mon, Pol, Pn6, Pn3 FROM CalcRatios WHERE MP = 0
