-- SVO.mdb: order documents.
-- Stored forms: dates 'YYYY-MM-DD', date-times 'YYYY-MM-DD HH:MM:SS', quantities REAL in the line's unit.
-- Document codes are INT keys, not INTEGER ones: an INTEGER key would quietly number a row written
-- without its code instead of refusing it.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- One row per folder (Type 1) or order document (Type 12), with the delivery address. "Add" is a
-- keyword of SQLite: statements name the column in double quotes.
CREATE TABLE OrderFile (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Mk_Date TEXT, Parent INTEGER DEFAULT 0,
    Type INTEGER DEFAULT 12, InstName TEXT, T_Name TEXT, Zip TEXT, "Add" TEXT, Tel TEXT, Fax TEXT
);

-- The provided-meal documents an order document totals (Diary holds ProvideMeal.Code).
CREATE TABLE OrderGroup (
    OrderFile INTEGER NOT NULL, Diary INTEGER NOT NULL
);
CREATE INDEX OrderGroup_OrderFile ON OrderGroup (OrderFile);

-- Saved order lines by day, and by day and meal; Dealer 0 for a line without dealer.
CREATE TABLE OrderData (
    OrderFile INTEGER NOT NULL, KDay TEXT NOT NULL, Z_Code TEXT, PecNo INTEGER NOT NULL, OrderName TEXT,
    Dealer INTEGER DEFAULT 0, UserOrder REAL DEFAULT 0, StaffOrder REAL DEFAULT 0, tan INTEGER DEFAULT 1,
    DeliveryDate TEXT,
    PRIMARY KEY (OrderFile, KDay, PecNo)
);
CREATE TABLE OrderDataM (
    OrderFile INTEGER NOT NULL, KDay TEXT NOT NULL, Meal INTEGER NOT NULL, Z_Code TEXT,
    PecNo INTEGER NOT NULL, OrderName TEXT, Dealer INTEGER DEFAULT 0, UserOrder REAL DEFAULT 0,
    StaffOrder REAL DEFAULT 0, tan INTEGER DEFAULT 1, DeliveryDate TEXT,
    PRIMARY KEY (OrderFile, KDay, Meal, PecNo)
);
