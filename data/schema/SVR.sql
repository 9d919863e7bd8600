-- SVR.mdb
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- One row per folder or dish of the dish library.
CREATE TABLE Ry_Lib (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Ninzu INTEGER DEFAULT 1, kijun REAL,
    Mk_date TEXT, Type INTEGER DEFAULT 4, Parent INTEGER DEFAULT 0, Rymemo TEXT DEFAULT ''
);
