-- Animal protein in percent of all protein in the lines a provided meal served (one row; NULL
-- without protein).
SELECT ProRate FROM CalcRatios WHERE MP = 1
