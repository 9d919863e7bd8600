-- SVR.mdb: the dish library.
-- Stored forms: dates 'YYYY-MM-DD HH:MM:SS', amounts REAL counted in the line's unit of use.
-- Document codes are INT keys, not INTEGER ones: an INTEGER key would quietly number a row written
-- without its code instead of refusing it.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- One row per folder (Type 1) or dish (Type 4; 8 for dishes of another system) of the library.
-- kijun is written by the data import only.
CREATE TABLE Ry_Lib (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Ninzu INTEGER DEFAULT 1, kijun REAL,
    Mk_date TEXT, Type INTEGER DEFAULT 4, Parent INTEGER DEFAULT 0, Rymemo TEXT DEFAULT ''
);

-- The ingredient lines of a dish (Ry = Ry_Lib.Code), in sort_no order; Tanni is a tan_cd of the
-- ingredient's units.
CREATE TABLE Ry_Lib_s (
    Ry INTEGER NOT NULL, sort_no INTEGER DEFAULT 0, Z_code TEXT, PecNo INTEGER,
    Syoumi REAL DEFAULT 0, Junbi REAL DEFAULT 0, Tanni INTEGER DEFAULT 1
);
CREATE INDEX Ry_Lib_s_Ry ON Ry_Lib_s (Ry, sort_no);
CREATE INDEX Ry_Lib_s_PecNo ON Ry_Lib_s (PecNo);
