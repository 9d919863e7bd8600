-- SVConf.mdb: settings and small masters.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- The calculation basis: the first row holds the setting (1 = net amount).
CREATE TABLE CalcBaseSeting (
    SyoumiBase INTEGER NOT NULL DEFAULT 1
);

-- How the program addresses the persons it serves, and the three approval-stamp titles.
CREATE TABLE StampName (
    CallingUser TEXT NOT NULL DEFAULT '',
    Stamp1 TEXT NOT NULL DEFAULT '',
    Stamp2 TEXT NOT NULL DEFAULT '',
    Stamp3 TEXT NOT NULL DEFAULT ''
);

-- The meals of a day: codes 1 to 4 in Sort_No order (the meal-count grid relies on it); 3 is the snack.
CREATE TABLE Meal (
    Code INT NOT NULL PRIMARY KEY, Name TEXT NOT NULL DEFAULT '', Sort_No INTEGER NOT NULL DEFAULT 0
);

-- Ingredient codes withdrawn from the food composition table and the codes that replace them.
CREATE TABLE DeleteZmst (
    Code TEXT NOT NULL PRIMARY KEY, NewCode TEXT
);
