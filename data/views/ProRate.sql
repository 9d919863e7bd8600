-- Animal protein in percent of all protein in w_CalcData (one row; NULL without protein).
SELECT ProRate FROM CalcRatios WHERE MP = 0
