-- SVProvisional.mdb: empty stand-ins for the nutrient property tables and the group masters, so
-- that the program starts on this data before the reference data and the saved queries are in
-- place. Delete this file and links/provisional.csv when ZMSTF.sql defines bun_m, tounyou_m and
-- zin_m and the views NutritionPropertys and IBNutritionPropertys exist (the builder then refuses
-- the second definition of the masters).
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);
CREATE TABLE NutritionPropertys (Col TEXT NOT NULL, Name TEXT NOT NULL, Format TEXT NOT NULL, PName1 TEXT, PName2 TEXT,
                                 PName3 TEXT, PTanni TEXT, Digit INTEGER NOT NULL, Visible INTEGER NOT NULL);
CREATE TABLE IBNutritionPropertys (Col TEXT NOT NULL, eqNpCol TEXT NOT NULL, ForEnergy REAL NOT NULL, Name TEXT NOT NULL,
                                   Format TEXT NOT NULL, PName1 TEXT, PName2 TEXT, PName3 TEXT, PTanni TEXT,
                                   Digit INTEGER NOT NULL, Visible INTEGER NOT NULL, EAR INTEGER NOT NULL,
                                   RDA INTEGER NOT NULL, AI INTEGER NOT NULL, UL INTEGER NOT NULL, DG INTEGER NOT NULL,
                                   GoalUL INTEGER NOT NULL, PregCalc INTEGER NOT NULL);
CREATE TABLE bun_m (jun INTEGER NOT NULL, dai_cd INTEGER NOT NULL, syou_cd INTEGER NOT NULL, dai_name TEXT NOT NULL,
                    syou_name TEXT NOT NULL);
CREATE TABLE tounyou_m (jun INTEGER NOT NULL, tou_cd INTEGER NOT NULL, name TEXT NOT NULL, name2 TEXT NOT NULL);
CREATE TABLE zin_m (jun INTEGER NOT NULL, zin_cd INTEGER NOT NULL, name TEXT NOT NULL, name2 TEXT NOT NULL,
                    name3 TEXT NOT NULL);
