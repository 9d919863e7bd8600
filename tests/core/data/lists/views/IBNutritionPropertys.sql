SELECT Col, eqNpCol, ForEnergy, Name, Format, PName1, PName2, PName3, PTanni, Digit, Visible, EAR, RDA, AI, UL, DG, GoalUL,
       PregCalc
FROM IBColName ORDER BY No
