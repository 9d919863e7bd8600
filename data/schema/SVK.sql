-- SVK.mdb: the menu library.
-- Stored forms: dates 'YYYY-MM-DD HH:MM:SS', amounts REAL counted in the line's unit of use.
-- Document codes are INT keys, not INTEGER ones: an INTEGER key would quietly number a row written
-- without its code instead of refusing it.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- One row per folder (Type 1) or menu (Type 3) of the library.
CREATE TABLE Ko_Lib (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Mk_date TEXT, Type INTEGER DEFAULT 3,
    Parent INTEGER DEFAULT 0
);

-- The dishes of a menu (Ko = Ko_Lib.Code) by meal; Code is the dish's code within the menu.
CREATE TABLE Ko_Lib_Ry (
    Ko INTEGER NOT NULL, Code INTEGER, Meal INTEGER, sort_no INTEGER DEFAULT 0, Name TEXT DEFAULT '',
    Ninzu INTEGER DEFAULT 1, Mk_Date TEXT, Rymemo TEXT DEFAULT ''
);
CREATE INDEX Ko_Lib_Ry_Ko ON Ko_Lib_Ry (Ko, Meal, Code);

-- The ingredient lines of a dish of a menu (Ko, Meal, Ry = the dish's Code).
CREATE TABLE Ko_Lib_Ry_s (
    Ko INTEGER NOT NULL, Meal INTEGER, Ry INTEGER, sort_no INTEGER DEFAULT 0, Z_code TEXT, PecNo INTEGER,
    Syoumi REAL DEFAULT 0, Junbi REAL DEFAULT 0, Tanni INTEGER DEFAULT 1
);
CREATE INDEX Ko_Lib_Ry_s_Ko ON Ko_Lib_Ry_s (Ko, Meal, Ry);
CREATE INDEX Ko_Lib_Ry_s_PecNo ON Ko_Lib_Ry_s (PecNo);
