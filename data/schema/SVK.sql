-- SVK.mdb
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- One row per folder or menu of the menu library.
CREATE TABLE Ko_Lib (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Mk_date TEXT, Type INTEGER DEFAULT 3,
    Parent INTEGER DEFAULT 0
);
