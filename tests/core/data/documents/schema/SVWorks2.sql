CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);
CREATE TABLE inportZmst (
    Z_Code TEXT, PecNo INTEGER, NewPecNo INTEGER DEFAULT 0, ManCD TEXT, Name TEXT, D_S INTEGER, tou_cd INTEGER,
    zin_cd INTEGER, syou_cd INTEGER, Ref REAL DEFAULT 0, Wca REAL DEFAULT 0,
    Ene REAL DEFAULT 0, Pro REAL DEFAULT 0, Lip REAL DEFAULT 0
);
CREATE TABLE inporttan_m (Z_Code TEXT, PecNo INTEGER, tan_cd INTEGER, tan TEXT, jun INTEGER, jyuuryou REAL,
                          NewPecNo INTEGER DEFAULT 0);
-- The import tables of the test library.
CREATE TABLE FileIn_Diary (Code INTEGER, Name TEXT);
CREATE TABLE FileIn_D_Line (Diary INTEGER, sort_no INTEGER, Z_code TEXT, ZaiName TEXT, PecNo INTEGER, Amount REAL);
