-- SVO.mdb
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- One row per folder or order document.
CREATE TABLE OrderFile (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Mk_Date TEXT, Parent INTEGER DEFAULT 0,
    Type INTEGER DEFAULT 12, InstName TEXT, T_Name TEXT, Zip TEXT, "Add" TEXT, Tel TEXT, Fax TEXT
);
