-- SVC.mdb
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- One row per folder or diary.
CREATE TABLE Diary (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Mk_Date TEXT, Type INTEGER DEFAULT 2,
    Parent INTEGER DEFAULT 0, SelectDay TEXT
);
