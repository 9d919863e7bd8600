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
