CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);
CREATE TABLE zmst (PecNo INTEGER NOT NULL PRIMARY KEY, Code TEXT NOT NULL DEFAULT '', Name TEXT NOT NULL DEFAULT '');
CREATE TABLE ColName (No INTEGER NOT NULL, Col TEXT, Name TEXT, Format TEXT, PName1 TEXT, PName2 TEXT, PName3 TEXT,
                      PTanni TEXT, Digit INTEGER, Visible INTEGER);
CREATE TABLE IBColName (No INTEGER NOT NULL, Col TEXT, eqNpCol TEXT, ForEnergy REAL, Name TEXT, Format TEXT, PName1 TEXT,
                        PName2 TEXT, PName3 TEXT, PTanni TEXT, Digit INTEGER, Visible INTEGER, EAR INTEGER, RDA INTEGER,
                        AI INTEGER, UL INTEGER, DG INTEGER, GoalUL INTEGER, PregCalc INTEGER);
CREATE TABLE bun_m (jun INTEGER, dai_cd INTEGER, syou_cd INTEGER, dai_name TEXT, syou_name TEXT);
CREATE TABLE tounyou_m (jun INTEGER, tou_cd INTEGER, name TEXT, name2 TEXT);
CREATE TABLE zin_m (jun INTEGER, zin_cd INTEGER, name TEXT, name2 TEXT, name3 TEXT);
