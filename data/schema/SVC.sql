-- SVC.mdb: diaries with their day menus, and persons.
-- Stored forms: dates 'YYYY-MM-DD', date-times 'YYYY-MM-DD HH:MM:SS', Booleans 0/1, amounts REAL
-- counted in the line's unit of use.
-- Document codes are INT keys, not INTEGER ones: an INTEGER key would quietly number a row written
-- without its code instead of refusing it.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- One row per folder or diary (Type 2 diary, 9 a person's diary, 11 a provided meal's calendar).
CREATE TABLE Diary (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Mk_Date TEXT, Type INTEGER DEFAULT 2,
    Parent INTEGER DEFAULT 0, SelectDay TEXT
);

-- The day menus of a diary: one per date.
CREATE TABLE D_Ko (
    Diary INTEGER NOT NULL, Code INTEGER NOT NULL, Day TEXT, Name TEXT DEFAULT ' ', Mk_date TEXT,
    Type INTEGER DEFAULT 3, Parent INTEGER DEFAULT 0,
    PRIMARY KEY (Diary, Code)
);
CREATE INDEX D_Ko_Day ON D_Ko (Diary, Day);

-- The dishes of a day menu (Diary, Ko = D_Ko.Code); Code is the dish's code within the day menu.
CREATE TABLE D_Ry (
    Diary INTEGER NOT NULL, Ko INTEGER NOT NULL, Code INTEGER, sort_no INTEGER DEFAULT 0, Meal INTEGER,
    Name TEXT DEFAULT '', Ninzu INTEGER DEFAULT 1, Mk_Date TEXT, Rymemo TEXT DEFAULT ''
);
CREATE INDEX D_Ry_Ko ON D_Ry (Diary, Ko, Meal, Code);

-- The ingredient lines of the dishes of day menus; amounts for all Ninzu servings of the dish.
CREATE TABLE D_Ry_s (
    Diary INTEGER NOT NULL, Ko INTEGER NOT NULL, Meal INTEGER, Ry INTEGER, sort_no INTEGER DEFAULT 0,
    Z_code TEXT, PecNo INTEGER, Syoumi REAL DEFAULT 0, Junbi REAL DEFAULT 0, Tanni INTEGER DEFAULT 1
);
CREATE INDEX D_Ry_s_Ko ON D_Ry_s (Diary, Ko, Meal, Ry);
CREATE INDEX D_Ry_s_KoOnly ON D_Ry_s (Ko);
CREATE INDEX D_Ry_s_PecNo ON D_Ry_s (PecNo);

-- The information table of the plain store that a library window makes when it is given none.
CREATE TABLE Calender (
    Code INT NOT NULL PRIMARY KEY, Name TEXT DEFAULT '', Mk_Date TEXT, Type INTEGER DEFAULT 1,
    Parent INTEGER DEFAULT 0
);

-- Persons (Type 5) and their folders; Diary is the code of the person's own diary (0 for none).
CREATE TABLE Parson (
    Code INT NOT NULL PRIMARY KEY, Parent INTEGER DEFAULT 0, Type INTEGER DEFAULT 5, Mk_Date TEXT,
    Diary INTEGER DEFAULT 0, Name TEXT DEFAULT ''
);

-- The basic data of a person. age in years (under one year: months / 100); sex 0 male, 1 female;
-- preg 0 none, 1-3 pregnancy, 4 lactation; IBPercent the percentage of the standard.
CREATE TABLE ParsonalData (
    Parson INT NOT NULL PRIMARY KEY, UserOriginal INTEGER DEFAULT 0, age REAL DEFAULT 1,
    sex INTEGER DEFAULT 0, mens INTEGER DEFAULT 0, preg INTEGER DEFAULT 0, tall REAL DEFAULT 0,
    weight REAL DEFAULT 0, ActivityLevel INTEGER DEFAULT 1, memo TEXT DEFAULT '',
    SetConst INTEGER DEFAULT 0, NutritionType INTEGER DEFAULT 0, GoalWeight REAL DEFAULT 0,
    SetBMS INTEGER DEFAULT 0, CalcType INTEGER DEFAULT 0, BMS REAL DEFAULT 0, IncWeight REAL DEFAULT 0,
    SetStoreUp INTEGER DEFAULT 0, StoreUp REAL DEFAULT 0, Activity REAL DEFAULT 0,
    IBPercent INTEGER DEFAULT 100
);

-- A person's intake standard and intake goals, one row per intake-standard nutrient.
CREATE TABLE NutritionIB (
    Parson INTEGER NOT NULL, Nutrition TEXT, EAR REAL DEFAULT 0, RDA REAL DEFAULT 0, AI REAL DEFAULT 0,
    UL REAL DEFAULT 0, DG REAL DEFAULT 0, GoalUL REAL DEFAULT 0
);
CREATE INDEX NutritionIB_Parson ON NutritionIB (Parson);
CREATE TABLE NutritionIS (
    Parson INTEGER NOT NULL, Nutrition TEXT, IBase REAL DEFAULT 0, ILimit REAL DEFAULT 0
);
CREATE INDEX NutritionIS_Parson ON NutritionIS (Parson);
