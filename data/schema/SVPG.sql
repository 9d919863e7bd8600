-- SVPG.mdb
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- One row per folder or provided-meal document.
CREATE TABLE ProvideMeal (
    Code INT NOT NULL PRIMARY KEY, Parent INTEGER DEFAULT 0, Type INTEGER DEFAULT 10, Mk_date TEXT,
    Diary INTEGER DEFAULT 0, Parcent INTEGER DEFAULT 0, Name TEXT DEFAULT ''
);
