-- SVPG.mdb: provided-meal documents with their recipient groups and group intake standard.
-- Stored forms: date-times 'YYYY-MM-DD HH:MM:SS', Booleans 0/1.
-- Document codes are INT keys, not INTEGER ones: an INTEGER key would quietly number a row written
-- without its code instead of refusing it.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- One row per folder (Type 1) or provided-meal document (Type 10); Diary is the code of its
-- calendar (0 while it has none); Parcent is 100 for rows made by a paste or an import.
CREATE TABLE ProvideMeal (
    Code INT NOT NULL PRIMARY KEY, Parent INTEGER DEFAULT 0, Type INTEGER DEFAULT 10, Mk_date TEXT,
    Diary INTEGER DEFAULT 0, Parcent INTEGER DEFAULT 0, Name TEXT DEFAULT ''
);

-- The recipient groups of a document: age class (lower bound in years), sex, menstruation,
-- pregnancy or lactation, activity level and head count.
CREATE TABLE Groups (
    ProvideMeal INTEGER NOT NULL, Jun INTEGER DEFAULT 0, age REAL DEFAULT 0, sex INTEGER DEFAULT 0,
    mens INTEGER DEFAULT 0, preg INTEGER DEFAULT 0, ActivityLevel INTEGER DEFAULT 1,
    ParsonCount INTEGER DEFAULT 0
);
CREATE INDEX Groups_ProvideMeal ON Groups (ProvideMeal, Jun);

-- The group intake standard, one row per intake-standard nutrient.
CREATE TABLE GroupIB (
    ProvideMeal INTEGER NOT NULL, Nutrition TEXT, EAR REAL DEFAULT 0, RDA REAL DEFAULT 0,
    AI REAL DEFAULT 0, UL REAL DEFAULT 0, DG REAL DEFAULT 0, GoalUL REAL DEFAULT 0
);
CREATE INDEX GroupIB_ProvideMeal ON GroupIB (ProvideMeal);
