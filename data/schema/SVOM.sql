-- SVOM.mdb: the dealers shared by all order documents.
-- Document codes are INT keys, not INTEGER ones: an INTEGER key would quietly number a row written
-- without its code instead of refusing it.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- Dealers are never deleted; stop (0/1) marks a dealer whose trade is stopped.
CREATE TABLE Dealers (
    Code INT NOT NULL PRIMARY KEY, name TEXT, t_name TEXT, yuubin TEXT, add1 TEXT, add2 TEXT,
    tel TEXT, fax TEXT, stop INTEGER DEFAULT 0
);
