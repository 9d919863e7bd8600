SELECT Col, Name, Format, PName1, PName2, PName3, PTanni, Digit, Visible FROM ColName ORDER BY No
