-- SVIntakeBase.mdb: the dietary reference intakes and their lookup tables.
-- Placeholder until the reference data lands: the tables and columns that the saved queries and the
-- start of the program read, without the data.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

CREATE TABLE GenerationsItem (ID INTEGER, Generation TEXT, OlderMin REAL, OlderMax REAL);
CREATE TABLE PregItem (Preg INTEGER, Caption TEXT);
CREATE TABLE ActLevel (
    ActivityLevel INTEGER, Oldermin REAL, Oldermax REAL, AVmin REAL, AVmax REAL, Combo TEXT,
    caption TEXT, PrtCaption TEXT
);
CREATE TABLE BaseWeightC (older_min REAL, older_max REAL, Sex INTEGER, a REAL, b REAL);
