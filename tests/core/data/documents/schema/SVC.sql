CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);
CREATE TABLE Diary (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Mk_Date TEXT, Type INTEGER DEFAULT 2,
    Parent INTEGER DEFAULT 0, SelectDay TEXT
);
-- The lines of the test documents.
CREATE TABLE D_Line (Diary INTEGER NOT NULL, sort_no INTEGER, Z_code TEXT, PecNo INTEGER, Amount REAL);
-- A second store of the same kind, and one of another kind.
CREATE TABLE PlanDiary (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Mk_Date TEXT, Type INTEGER DEFAULT 2, Parent INTEGER DEFAULT 0
);
CREATE TABLE PlanLine (Diary INTEGER NOT NULL, sort_no INTEGER, Z_code TEXT, PecNo INTEGER, Amount REAL);
CREATE TABLE MenuBook (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Mk_Date TEXT, Type INTEGER DEFAULT 3, Parent INTEGER DEFAULT 0
);
CREATE TABLE MenuLine (Diary INTEGER NOT NULL, sort_no INTEGER, Z_code TEXT, PecNo INTEGER, Amount REAL);
