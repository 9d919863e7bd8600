-- SVWorks2.mdb: the template of the work database SVWorks.mdb, which the program copies from it at
-- every start. Every table here is a work table: editing copies, the shared calculation table, the
-- order computation and the staging tables of the file imports and the data import.
-- Stored forms: dates 'YYYY-MM-DD' (date-times 'YYYY-MM-DD HH:MM:SS'), Booleans 0/1, amounts REAL.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- The shared calculation table: one row per ingredient line and day, amounts per person.
CREATE TABLE w_CalcData (
    DCode INTEGER, DName TEXT, KCode INTEGER, KName TEXT, KDay TEXT,
    Meal INTEGER, MealName TEXT, RSort_no INTEGER, RCode INTEGER, RName TEXT,
    ZSort_no INTEGER, Z_Code TEXT, PecNo INTEGER,
    Syoumi REAL, Junbi REAL, TanSyoumi REAL, TanJunbi REAL, Tanni INTEGER
);

-- The dishes of the calculation table with their memos, for the cooking instruction sheet.
CREATE TABLE w_CalcDataRymemo (
    DCode INTEGER, DName TEXT, KCode INTEGER, KName TEXT, KDay TEXT, RSort_no INTEGER,
    Meal INTEGER, MealName TEXT, RCode INTEGER, RName TEXT, Rymemo TEXT
);

-- Work copies of the dishes and lines of the menus being edited, told apart by Ko.
CREATE TABLE w_Ko_Lib_Ry (
    Ko INTEGER, Code INTEGER, Meal INTEGER, sort_no INTEGER, Name TEXT,
    Ninzu INTEGER DEFAULT 1, Mk_Date TEXT, Rymemo TEXT
);
CREATE INDEX w_Ko_Lib_Ry_Ko ON w_Ko_Lib_Ry (Ko, Code);
CREATE TABLE w_Ko_Lib_Ry_s (
    Ko INTEGER, Meal INTEGER, Ry INTEGER, sort_no INTEGER, Z_code TEXT, PecNo INTEGER,
    Syoumi REAL DEFAULT 0, Junbi REAL DEFAULT 0, Tanni INTEGER
);
CREATE INDEX w_Ko_Lib_Ry_s_Ko ON w_Ko_Lib_Ry_s (Ko, Ry);

-- Work copies of the day menus of the diaries being edited, told apart by Diary and Ko.
CREATE TABLE w_D_Ry (
    Diary INTEGER, Ko INTEGER, Code INTEGER, sort_no INTEGER, Meal INTEGER, Name TEXT,
    Ninzu INTEGER DEFAULT 1, Mk_Date TEXT, Rymemo TEXT
);
CREATE INDEX w_D_Ry_Ko ON w_D_Ry (Diary, Ko, Code);
CREATE TABLE w_D_Ry_s (
    Diary INTEGER, Ko INTEGER, Meal INTEGER, Ry INTEGER, sort_no INTEGER, Z_code TEXT, PecNo INTEGER,
    Syoumi REAL DEFAULT 0, Junbi REAL DEFAULT 0, Tanni INTEGER
);
CREATE INDEX w_D_Ry_s_Ko ON w_D_Ry_s (Diary, Ko, Ry);

-- The lines of the day shown in a diary's grid, grams per serving (at most one day per diary).
CREATE TABLE w_Grid_Ry_s (
    Diary INTEGER, Ko INTEGER, meal INTEGER, meal_sort INTEGER, Ry INTEGER, ry_sort INTEGER,
    Z_code TEXT, PecNo INTEGER, z_sort INTEGER, Syoumi REAL, Tanni INTEGER
);
CREATE INDEX w_Grid_Ry_s_Diary ON w_Grid_Ry_s (Diary, Ko, meal, Ry);

-- Meal counts of the months shown in a provided-meal editor (ProvideMeal holds the diary's code).
CREATE TABLE w_ParsonCount (
    ProvideMeal INTEGER, Date TEXT, Meal INTEGER, type INTEGER DEFAULT 0, Count INTEGER DEFAULT 0
);
CREATE INDEX w_ParsonCount_Day ON w_ParsonCount (ProvideMeal, Date, Meal);

-- Per-group reference values of a group intake standard, times the group's head count.
CREATE TABLE w_GroupIB (
    ProvideMeal INTEGER, Jun INTEGER, Nutrition TEXT,
    EAR REAL DEFAULT 0, RDA REAL DEFAULT 0, AI REAL DEFAULT 0, UL REAL DEFAULT 0, DG REAL DEFAULT 0,
    GoalUL REAL DEFAULT 0, ParsonCount INTEGER DEFAULT 0
);

-- Order editors: the grouped provided meals, the order lines by day and by meal, the meal counts
-- gathered for the computation and the computed amounts in grams.
CREATE TABLE w_OrderGroup (OrderFile INTEGER, Diary INTEGER);
CREATE TABLE w_OrderData (
    OrderFile INTEGER, KDay TEXT, Z_Code TEXT, PecNo INTEGER, OrderName TEXT, Dealer INTEGER,
    UserJyunbi REAL, StaffJyunbi REAL, UserOrder REAL DEFAULT 0, StaffOrder REAL DEFAULT 0,
    tan INTEGER, DeliveryDate TEXT
);
CREATE INDEX w_OrderData_Day ON w_OrderData (OrderFile, KDay, PecNo);
CREATE TABLE w_OrderDataM (
    OrderFile INTEGER, KDay TEXT, Meal INTEGER, Z_Code TEXT, PecNo INTEGER, OrderName TEXT, Dealer INTEGER,
    UserJyunbi REAL, StaffJyunbi REAL, UserOrder REAL DEFAULT 0, StaffOrder REAL DEFAULT 0,
    tan INTEGER, DeliveryDate TEXT
);
CREATE INDEX w_OrderDataM_Day ON w_OrderDataM (OrderFile, KDay, Meal, PecNo);
CREATE TABLE w_ParsonCountHT (
    OrderFile INTEGER, ProvideMeal INTEGER, Date TEXT, Meal INTEGER, type INTEGER DEFAULT 0,
    Count INTEGER DEFAULT 0
);
CREATE INDEX w_ParsonCountHT_Day ON w_ParsonCountHT (OrderFile, ProvideMeal, Date, Meal);
CREATE TABLE w_CalcOrderJyunbi (
    OrderFile INTEGER, KDay TEXT, Z_Code TEXT, PecNo INTEGER, UserJyunbi REAL, StaffJyunbi REAL
);
CREATE INDEX w_CalcOrderJyunbi_Day ON w_CalcOrderJyunbi (OrderFile, KDay, PecNo);
CREATE TABLE w_CalcOrderJyunbiM (
    OrderFile INTEGER, KDay TEXT, Meal INTEGER, Z_Code TEXT, PecNo INTEGER, UserJyunbi REAL, StaffJyunbi REAL
);
CREATE INDEX w_CalcOrderJyunbiM_Day ON w_CalcOrderJyunbiM (OrderFile, KDay, Meal, PecNo);

-- Import of dropped export files: a dish, a menu, a person with the person's diary.
CREATE TABLE FileIn_Ry_Lib (
    Code INTEGER, Name TEXT, Ninzu INTEGER, kijun REAL, Rymemo TEXT, MK_date TEXT, Type INTEGER, Parent INTEGER
);
CREATE TABLE FileIn_Ry_Lib_s (
    Ry INTEGER, sort_no INTEGER, PecNo INTEGER, Z_code TEXT, ZaiName TEXT, Syoumi REAL, Junbi REAL,
    Tanni INTEGER, NewPecNo INTEGER DEFAULT 0
);
CREATE TABLE FileIn_Ko_Lib (Code INTEGER, Name TEXT, MK_date TEXT, Type INTEGER, Parent INTEGER);
CREATE TABLE FileIn_Ko_Lib_Ry (
    Ko INTEGER, sort_no INTEGER, Meal INTEGER, Code INTEGER, Name TEXT, Ninzu INTEGER, Rymemo TEXT, MK_date TEXT
);
CREATE TABLE FileIn_Ko_Lib_Ry_s (
    Ko INTEGER, Meal INTEGER, Ry INTEGER, sort_no INTEGER, PecNo INTEGER, Z_code TEXT, ZaiName TEXT,
    Syoumi REAL, Junbi REAL, Tanni INTEGER, NewPecNo INTEGER DEFAULT 0
);
CREATE TABLE FileIn_Parson (Code INTEGER, Name TEXT, MK_date TEXT, Type INTEGER, Parent INTEGER);
CREATE TABLE FileIn_ParsonalData (
    Parson INTEGER, UserOriginal INTEGER, age REAL, sex INTEGER, mens INTEGER, preg INTEGER,
    tall REAL, weight REAL, ActivityLevel INTEGER, memo TEXT, SetConst INTEGER, NutritionType INTEGER,
    GoalWeight REAL, SetBMS INTEGER, CalcType INTEGER, BMS REAL, IncWeight REAL, SetStoreUp INTEGER,
    StoreUp REAL, Activity REAL, IBPercent INTEGER
);
CREATE TABLE FileIn_NutritionIB (
    Parson INTEGER, Nutrition TEXT, EAR REAL, RDA REAL, AI REAL, UL REAL, DG REAL, GoalUL REAL
);
CREATE TABLE FileIn_NutritionIS (Parson INTEGER, Nutrition TEXT, IBase REAL, ILimit REAL);
CREATE TABLE FileIn_Diary (
    Code INTEGER, Name TEXT, MK_date TEXT, Type INTEGER, SelectDay TEXT, Parent INTEGER
);
CREATE TABLE FileIn_D_Ko (
    Diary INTEGER, Code INTEGER, Day TEXT, Type INTEGER, MK_date TEXT, Parent INTEGER
);
CREATE TABLE FileIn_D_Ry (
    Diary INTEGER, Ko INTEGER, sort_no INTEGER, Meal INTEGER, Code INTEGER, Name TEXT, Ninzu INTEGER,
    Rymemo TEXT, MK_date TEXT
);
CREATE TABLE FileIn_D_Ry_s (
    Diary INTEGER, Ko INTEGER, Meal INTEGER, Ry INTEGER, sort_no INTEGER, PecNo INTEGER, Z_code TEXT,
    ZaiName TEXT, Syoumi REAL, Junbi REAL, Tanni INTEGER
);

-- Ingredients and units of an import, with the food numbers they take in the master. The columns
-- serve both the export-file imports (Z_Code, PecNo, NewPecNo) and the previous version's data
-- (Z_Code, NewCode, PecNo; Matched 1 when the ingredient is in the master already under NewCode
-- and PecNo, which then only map its lines); the nutrient columns are named as in the ingredient
-- master.
CREATE TABLE inportZmst (
    Z_Code TEXT, PecNo INTEGER, NewPecNo INTEGER DEFAULT 0, NewCode TEXT, Matched INTEGER DEFAULT 0, ManCD TEXT, Name TEXT,
    D_S INTEGER, tou_cd INTEGER, zin_cd INTEGER, syou_cd INTEGER, Ref REAL DEFAULT 0, Wca REAL DEFAULT 0,
    Enj REAL DEFAULT 0, Ene REAL DEFAULT 0, Wat REAL DEFAULT 0, Ami REAL DEFAULT 0, Pro REAL DEFAULT 0, Tri REAL DEFAULT 0, Cho REAL DEFAULT 0, Lip REAL DEFAULT 0,
    Fac REAL DEFAULT 0, Sat REAL DEFAULT 0, Mon REAL DEFAULT 0, Pol REAL DEFAULT 0, Pn3 REAL DEFAULT 0, Pn6 REAL DEFAULT 0, Ara REAL DEFAULT 0, Epa REAL DEFAULT 0,
    Dha REAL DEFAULT 0, Vlm REAL DEFAULT 0, Vld REAL DEFAULT 0, Tot REAL DEFAULT 0, Ply REAL DEFAULT 0, Car REAL DEFAULT 0, Ora REAL DEFAULT 0, Ash REAL DEFAULT 0,
    Nat REAL DEFAULT 0, Kal REAL DEFAULT 0, Cal REAL DEFAULT 0, Mag REAL DEFAULT 0, Pho REAL DEFAULT 0, Iro REAL DEFAULT 0, Zin REAL DEFAULT 0, Cop REAL DEFAULT 0,
    Man REAL DEFAULT 0, Iod REAL DEFAULT 0, Sel REAL DEFAULT 0, Chr REAL DEFAULT 0, Mol REAL DEFAULT 0, Ret REAL DEFAULT 0, Caa REAL DEFAULT 0, Cab REAL DEFAULT 0,
    Cry REAL DEFAULT 0, Bca REAL DEFAULT 0, Ere REAL DEFAULT 0, ViD REAL DEFAULT 0, ToA REAL DEFAULT 0, ToB REAL DEFAULT 0, ToG REAL DEFAULT 0, ToD REAL DEFAULT 0,
    ViK REAL DEFAULT 0, VB1 REAL DEFAULT 0, VB2 REAL DEFAULT 0, Nia REAL DEFAULT 0, Eni REAL DEFAULT 0, VB6 REAL DEFAULT 0, B12 REAL DEFAULT 0, Fol REAL DEFAULT 0,
    Pan REAL DEFAULT 0, Bio REAL DEFAULT 0, ViC REAL DEFAULT 0, Alc REAL DEFAULT 0, Esa REAL DEFAULT 0,
    Sol REAL DEFAULT 0, Ins REAL DEFAULT 0
);
-- The imports look each of their lines' food numbers up here.
CREATE INDEX inportZmst_PecNo ON inportZmst (PecNo);
CREATE TABLE inporttan_m (
    Z_Code TEXT, PecNo INTEGER, tan_cd INTEGER, tan TEXT, jun INTEGER, jyuuryou REAL, NewPecNo INTEGER DEFAULT 0
);

-- Import of the previous version's dishes, menu groups and persons.
CREATE TABLE inportRy_Lib (
    Code INTEGER, OldCode TEXT, Name TEXT, Ninzu INTEGER, Mk_date TEXT, Type INTEGER, Parent INTEGER,
    OldParent TEXT, Rymemo TEXT
);
CREATE TABLE inportRy_Lib_s (
    Ry INTEGER, OldCode TEXT, sort_no INTEGER, Z_code TEXT, NewZ_Code TEXT, PecNo INTEGER,
    Syoumi REAL, Junbi REAL, Tanni INTEGER
);
CREATE TABLE inportKo_Lib (
    Code INTEGER, OldCode TEXT, Name TEXT, Mk_date TEXT, Type INTEGER, Parent INTEGER, OldParent TEXT,
    OldDay INTEGER
);
CREATE TABLE inportKo_Lib_Ry (
    OldCode TEXT, Ko INTEGER, Meal INTEGER, Code INTEGER, sort_no INTEGER, Name TEXT, Ninzu INTEGER,
    Mk_Date TEXT, Rymemo TEXT
);
CREATE TABLE inportKo_Lib_Ry_s (
    OldCode TEXT, Ko INTEGER, Meal INTEGER, Ry INTEGER, sort_no INTEGER, Z_code TEXT, NewZ_code TEXT,
    PecNo INTEGER, Syoumi REAL, Junbi REAL, Tanni INTEGER
);
CREATE TABLE inportParson (
    Code INTEGER, OldCode TEXT, Name TEXT, Mk_date TEXT, Type INTEGER, Parent INTEGER, Diary INTEGER
);
CREATE TABLE inportParsonalData (
    OldCode TEXT, Parson INTEGER, age REAL, sex INTEGER, ActivityLevel INTEGER, tall REAL, weight REAL,
    preg INTEGER, mens INTEGER, memo TEXT, UserOriginal INTEGER, SetConst INTEGER, SetGoalWeight INTEGER,
    GoalWeight REAL, SetBMS INTEGER, BMS REAL, IncWeight REAL, SetStoreUp INTEGER, StoreUp REAL, Activity REAL
);

-- Import of another food-service system's database: its ingredients (nutrient columns under that
-- system's names), dish and menu cabinets, eating groups with their dated meals and meal counts.
CREATE TABLE inportZai (
    syoku_cd TEXT, ManCD TEXT, NewZ_Code TEXT, name TEXT, bun_cd INTEGER, gun_cd4 INTEGER, gun_cd6 INTEGER,
    tou_cd INTEGER, zin_cd INTEGER, tori_cd INTEGER, ap REAL, fib REAL,
    ene REAL DEFAULT 0, wa REAL DEFAULT 0, pro REAL DEFAULT 0, lip REAL DEFAULT 0, car REAL DEFAULT 0, ash REAL DEFAULT 0, na REAL DEFAULT 0, k REAL DEFAULT 0,
    ca REAL DEFAULT 0, mg REAL DEFAULT 0, p REAL DEFAULT 0, fe REAL DEFAULT 0, zn REAL DEFAULT 0, cu REAL DEFAULT 0, mn REAL DEFAULT 0, ret REAL DEFAULT 0,
    caro REAL DEFAULT 0, nacl REAL DEFAULT 0, haiki REAL DEFAULT 0, va REAL DEFAULT 0, vd REAL DEFAULT 0, ve REAL DEFAULT 0, vk REAL DEFAULT 0, vb1 REAL DEFAULT 0,
    vb2 REAL DEFAULT 0, nai REAL DEFAULT 0, vb6 REAL DEFAULT 0, vb12 REAL DEFAULT 0, ya REAL DEFAULT 0, pan REAL DEFAULT 0, vc REAL DEFAULT 0, sfat REAL DEFAULT 0,
    ufat REAL DEFAULT 0, pfat REAL DEFAULT 0, col REAL DEFAULT 0, sdf REAL DEFAULT 0, idf REAL DEFAULT 0, tdf REAL DEFAULT 0,
    PecNo INTEGER,
    Matched INTEGER DEFAULT 0 -- 1: an ingredient of the master of the same name takes its lines
);
CREATE TABLE inportry_cab (code INTEGER, cab_name TEXT, NewCode INTEGER DEFAULT 0, Parent INTEGER);
CREATE TABLE inportry (
    code INTEGER, ry_no INTEGER, ry_link_cd INTEGER, name TEXT, ninzu INTEGER, com TEXT,
    NewCode INTEGER DEFAULT 0, NewRy_no INTEGER DEFAULT 0
);
CREATE TABLE inportry_s (
    code INTEGER, ry_link_cd INTEGER, ry_no INTEGER, ry_mei_no INTEGER, syoku_cd TEXT, goods_cd TEXT,
    zai_name TEXT, jyunbi REAL, tan_cd INTEGER, syoumi REAL, NewParentCode INTEGER, NewRyCD INTEGER,
    NewZ_Code TEXT, PecNo INTEGER
);
CREATE TABLE inportko_cab (code INTEGER, cab_name TEXT, NewCode INTEGER DEFAULT 0, Parent INTEGER);
CREATE TABLE inportko (
    code INTEGER, ko_no INTEGER, name TEXT, NewCode INTEGER DEFAULT 0, NewKo_no INTEGER DEFAULT 0
);
CREATE TABLE inportko_ryouri (
    code INTEGER, ko_no INTEGER, ry_link_cd INTEGER, ry_no INTEGER, meal_no INTEGER, name TEXT,
    ninzu INTEGER, rymemo TEXT, NewParentCode INTEGER DEFAULT 0, NewKoCode INTEGER DEFAULT 0,
    NewRy_no INTEGER DEFAULT 0, NewSort_no INTEGER DEFAULT 0
);
CREATE TABLE inportko_ryouri_s (
    code INTEGER, ko_no INTEGER, ry_link_cd INTEGER, meal_no INTEGER, ry_no INTEGER, ry_mei_no INTEGER,
    syoku_cd TEXT, goods_cd TEXT, zai_name TEXT, jyunbi REAL, tan_cd INTEGER, syoumi REAL,
    NewParentCD INTEGER, NewKoCD INTEGER, NewRy_no INTEGER, NewZ_Code TEXT, PecNo INTEGER
);
CREATE TABLE inportSyokusyu (
    sy_code INTEGER, syusyoku_cd INTEGER, Name TEXT, NewCode INTEGER DEFAULT 0, NewParent INTEGER
);
CREATE TABLE inportsy_ryouri (
    sy_code INTEGER, syusyoku_cd INTEGER, nen INTEGER, tuki INTEGER, hi INTEGER, meal_no INTEGER,
    ry_no INTEGER, name TEXT, ninzu INTEGER, com TEXT, NewDiaryCD INTEGER DEFAULT 0,
    NewKoCD INTEGER DEFAULT 0, NewRy_no INTEGER DEFAULT 0, NewSort_no INTEGER DEFAULT 0
);
CREATE TABLE inportsy_ryouri_s (
    sy_code INTEGER, syusyoku_cd INTEGER, ry_link_cd INTEGER, nen INTEGER, tuki INTEGER, hi INTEGER,
    meal_no INTEGER, ry_no INTEGER, ry_mei_no INTEGER, syoku_cd TEXT, zai_name TEXT, jyunbi REAL,
    syoumi REAL, tan_cd INTEGER, NewDiaryCD INTEGER DEFAULT 0, NewKoCD INTEGER, NewRy_no INTEGER,
    NewZ_Code TEXT, PecNo INTEGER
);
CREATE TABLE inportsyoku_su (
    NewDiaryCD INTEGER DEFAULT 0, sy_code INTEGER, syusyoku_cd INTEGER, ky_taisyou INTEGER,
    nen INTEGER, tuki INTEGER, hi INTEGER, meal_no INTEGER, count INTEGER
);
CREATE TABLE inportsy_kondate (
    NewDiaryCD INTEGER DEFAULT 0, NewKoCD INTEGER DEFAULT 0, sy_code INTEGER, syusyoku_cd INTEGER,
    nen INTEGER, tuki INTEGER, hi INTEGER, Day TEXT, Mk_date TEXT
);
