-- SVWorks2.mdb: the work database's template (work tables), copied to SVWorks.mdb at every start.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);
