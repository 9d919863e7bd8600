-- ZMSTF.mdb: the ingredient master with its units and order names, the nutrient property tables
-- and the food-group and exchange-group masters. The shipped rows come from data/convert.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- The ingredient master, one row per ingredient. Nutrients per 100 g edible portion, never NULL.
CREATE TABLE zmst (
    PecNo INTEGER NOT NULL DEFAULT 0,   -- internal number; a merged or imported row carries 0 until renumbered
    Code TEXT NOT NULL DEFAULT '',      -- five-digit food number
    ManCD INTEGER DEFAULT 0,            -- code carried by export files and imports
    FindNo TEXT NOT NULL DEFAULT '',    -- index number of the food composition table
    Name TEXT NOT NULL DEFAULT '',
    D_S INTEGER NOT NULL DEFAULT 2,     -- 1 animal food, 2 plant and other food
    syou_cd INTEGER NOT NULL DEFAULT 0, -- food group (bun_m)
    tou_cd INTEGER NOT NULL DEFAULT 0,  -- diabetes exchange group (tounyou_m)
    zin_cd INTEGER NOT NULL DEFAULT 0,  -- kidney-diet exchange group (zin_m)
    Ref REAL NOT NULL DEFAULT 0,        -- refuse rate, % of the food as purchased
    Wca REAL NOT NULL DEFAULT 0,        -- weight-change rate, %; 0 means no change
    Enj REAL NOT NULL DEFAULT 0,        -- エネルギー (kJ)
    Ene REAL NOT NULL DEFAULT 0,        -- エネルギー (kcal)
    Wat REAL NOT NULL DEFAULT 0,        -- 水分 (g)
    Ami REAL NOT NULL DEFAULT 0,        -- アミノ酸組成によるたんぱく質 (g)
    Pro REAL NOT NULL DEFAULT 0,        -- たんぱく質 (g)
    Tri REAL NOT NULL DEFAULT 0,        -- 脂肪酸のトリアシルグリセロール当量 (g)
    Cho REAL NOT NULL DEFAULT 0,        -- コレステロール (mg)
    Lip REAL NOT NULL DEFAULT 0,        -- 脂質 (g)
    Fac REAL NOT NULL DEFAULT 0,        -- 脂肪酸総量 (g)
    Sat REAL NOT NULL DEFAULT 0,        -- 飽和脂肪酸 (g)
    Mon REAL NOT NULL DEFAULT 0,        -- 一価不飽和脂肪酸 (g)
    Pol REAL NOT NULL DEFAULT 0,        -- 多価不飽和脂肪酸 (g)
    Pn3 REAL NOT NULL DEFAULT 0,        -- n-3系多価不飽和脂肪酸 (g)
    Pn6 REAL NOT NULL DEFAULT 0,        -- n-6系多価不飽和脂肪酸 (g)
    Ara REAL NOT NULL DEFAULT 0,        -- アラキドン酸 (mg)
    Epa REAL NOT NULL DEFAULT 0,        -- イコサペンタエン酸 (mg)
    Dha REAL NOT NULL DEFAULT 0,        -- ドコサヘキサエン酸 (mg)
    Vlm REAL NOT NULL DEFAULT 0,        -- 利用可能炭水化物・単糖当量 (g)
    Vld REAL NOT NULL DEFAULT 0,        -- 差引き法による利用可能炭水化物 (g)
    Tot REAL NOT NULL DEFAULT 0,        -- 食物繊維総量 (g)
    Ply REAL NOT NULL DEFAULT 0,        -- 糖アルコール (g)
    Car REAL NOT NULL DEFAULT 0,        -- 炭水化物 (g)
    Ora REAL NOT NULL DEFAULT 0,        -- 有機酸 (g)
    Ash REAL NOT NULL DEFAULT 0,        -- 灰分 (g)
    Nat REAL NOT NULL DEFAULT 0,        -- ナトリウム (mg)
    Kal REAL NOT NULL DEFAULT 0,        -- カリウム (mg)
    Cal REAL NOT NULL DEFAULT 0,        -- カルシウム (mg)
    Mag REAL NOT NULL DEFAULT 0,        -- マグネシウム (mg)
    Pho REAL NOT NULL DEFAULT 0,        -- リン (mg)
    Iro REAL NOT NULL DEFAULT 0,        -- 鉄 (mg)
    Zin REAL NOT NULL DEFAULT 0,        -- 亜鉛 (mg)
    Cop REAL NOT NULL DEFAULT 0,        -- 銅 (mg)
    Man REAL NOT NULL DEFAULT 0,        -- マンガン (mg)
    Iod REAL NOT NULL DEFAULT 0,        -- ヨウ素 (µg)
    Sel REAL NOT NULL DEFAULT 0,        -- セレン (µg)
    Chr REAL NOT NULL DEFAULT 0,        -- クロム (µg)
    Mol REAL NOT NULL DEFAULT 0,        -- モリブデン (µg)
    Ret REAL NOT NULL DEFAULT 0,        -- レチノール (µg)
    Caa REAL NOT NULL DEFAULT 0,        -- α-カロテン (µg)
    Cab REAL NOT NULL DEFAULT 0,        -- β-カロテン (µg)
    Cry REAL NOT NULL DEFAULT 0,        -- β-クリプトキサンチン (µg)
    Bca REAL NOT NULL DEFAULT 0,        -- β-カロテン当量 (µg)
    Ere REAL NOT NULL DEFAULT 0,        -- レチノール活性当量 (µg)
    ViD REAL NOT NULL DEFAULT 0,        -- ビタミンD (µg)
    ToA REAL NOT NULL DEFAULT 0,        -- α-トコフェロール (mg)
    ToB REAL NOT NULL DEFAULT 0,        -- β-トコフェロール (mg)
    ToG REAL NOT NULL DEFAULT 0,        -- γ-トコフェロール (mg)
    ToD REAL NOT NULL DEFAULT 0,        -- δ-トコフェロール (mg)
    ViK REAL NOT NULL DEFAULT 0,        -- ビタミンK (µg)
    VB1 REAL NOT NULL DEFAULT 0,        -- ビタミンB1 (mg)
    VB2 REAL NOT NULL DEFAULT 0,        -- ビタミンB2 (mg)
    Nia REAL NOT NULL DEFAULT 0,        -- ナイアシン (mg)
    Eni REAL NOT NULL DEFAULT 0,        -- ナイアシン当量 (mg)
    VB6 REAL NOT NULL DEFAULT 0,        -- ビタミンB6 (mg)
    B12 REAL NOT NULL DEFAULT 0,        -- ビタミンB12 (µg)
    Fol REAL NOT NULL DEFAULT 0,        -- 葉酸 (µg)
    Pan REAL NOT NULL DEFAULT 0,        -- パントテン酸 (mg)
    Bio REAL NOT NULL DEFAULT 0,        -- ビオチン (µg)
    ViC REAL NOT NULL DEFAULT 0,        -- ビタミンC (mg)
    Alc REAL NOT NULL DEFAULT 0,        -- アルコール (g)
    Esa REAL NOT NULL DEFAULT 0,        -- 食塩相当量 (g)
    Cvl REAL NOT NULL DEFAULT 0,        -- 利用可能炭水化物・質量計 (g)
    Sol REAL NOT NULL DEFAULT 0,        -- 水溶性食物繊維 (g)
    Ins REAL NOT NULL DEFAULT 0,        -- 不溶性食物繊維 (g)
    Text TEXT NOT NULL DEFAULT ''       -- remarks
);
CREATE INDEX zmst_PecNo ON zmst (PecNo);
CREATE INDEX zmst_Code ON zmst (Code);

-- Units of use of the ingredients.
CREATE TABLE tan_m (
    Z_Code TEXT NOT NULL DEFAULT '',    -- the ingredient's Code
    PecNo INTEGER NOT NULL DEFAULT 0,
    tan_cd INTEGER NOT NULL DEFAULT 0,  -- 1 g, 2 kg, 3 and above the user's own units
    tan TEXT NOT NULL DEFAULT '',
    jun INTEGER NOT NULL DEFAULT 0,     -- display order
    jyuuryou REAL NOT NULL DEFAULT 0    -- grams per unit
);
CREATE INDEX tan_m_PecNo ON tan_m (PecNo, jun);
CREATE INDEX tan_m_Z_Code ON tan_m (Z_Code);

-- The nutrient columns; the program reads them in the order of No.
CREATE TABLE ColName (
    No INTEGER NOT NULL PRIMARY KEY,    -- order of the nutrients in every grid, report and column list
    Col TEXT NOT NULL,                  -- column name in every nutrient table
    Name TEXT NOT NULL DEFAULT '',
    Format TEXT DEFAULT '0',            -- display format: "0", "0.0" or "0.00"
    Digit INTEGER NOT NULL DEFAULT 0,   -- decimals of Format
    Visible INTEGER NOT NULL DEFAULT 1,
    PName1 TEXT DEFAULT '',             -- printed heading, up to three lines
    PName2 TEXT DEFAULT '',
    PName3 TEXT DEFAULT '',
    PTanni TEXT DEFAULT ''              -- printed unit
);

-- The intake-standard nutrients (read through the view IBNutritionPropertys). Col names the
-- reference table of the nutrient in SVIntakeBase.mdb; EAR to GoalUL say which kinds of reference
-- value apply (0 none; DG: 0 value, 1 "未満", 2 "以上", 3 range, 4 "以下"); PregCalc 0 adds the
-- pregnancy and lactation rows to the base row, 1 takes them as absolute values.
CREATE TABLE IBColName (
    No INTEGER NOT NULL PRIMARY KEY,
    Col TEXT NOT NULL,
    eqNpCol TEXT NOT NULL DEFAULT '',   -- Col of the matching ColName row
    ForEnergy REAL NOT NULL DEFAULT 0,  -- kcal per g when the standard is a share of energy
    Name TEXT NOT NULL DEFAULT '',
    Format TEXT DEFAULT '0',
    Digit INTEGER NOT NULL DEFAULT 0,
    Visible INTEGER NOT NULL DEFAULT 1,
    PName1 TEXT DEFAULT '',
    PName2 TEXT DEFAULT '',
    PName3 TEXT DEFAULT '',
    PTanni TEXT DEFAULT '',
    EAR INTEGER NOT NULL DEFAULT 0,
    RDA INTEGER NOT NULL DEFAULT 0,
    AI INTEGER NOT NULL DEFAULT 0,
    UL INTEGER NOT NULL DEFAULT 0,
    DG INTEGER NOT NULL DEFAULT 0,
    GoalUL INTEGER NOT NULL DEFAULT 0,
    PregCalc INTEGER NOT NULL DEFAULT 0
);

-- Names under which an ingredient is ordered from dealers.
CREATE TABLE OrderNameList (
    jun INTEGER NOT NULL DEFAULT 0,
    Z_Code TEXT NOT NULL DEFAULT '',
    PecNo INTEGER NOT NULL DEFAULT 0,
    OrderName TEXT NOT NULL DEFAULT ''
);
CREATE INDEX OrderNameList_PecNo ON OrderNameList (PecNo, jun);

-- Ingredients whose refuse or weight-change rate changed and whose lines' prepared amounts are
-- still to be recalculated; the recalculation consumes them. It stands beside zmst, not among
-- the work tables that every start replaces, so a change saved just before a crash is still
-- recalculated at the next start.
CREATE TABLE w_chg_zai (
    Z_Code TEXT, PecNo INTEGER, Ref REAL DEFAULT 0, Wca REAL DEFAULT 0
);
CREATE INDEX w_chg_zai_PecNo ON w_chg_zai (PecNo);

-- Food groups for institutional food-service reports: major groups (dai_cd) in the order of the
-- food composition table, each split into the minor groups (syou_cd) the reports total.
CREATE TABLE bun_m (
    jun INTEGER NOT NULL,
    dai_cd INTEGER NOT NULL,
    syou_cd INTEGER NOT NULL,
    dai_name TEXT NOT NULL,
    syou_name TEXT NOT NULL
);

-- Diabetes exchange groups; in jun order they are the columns H1 to H6, F1, F2, F4.
CREATE TABLE tounyou_m (
    jun INTEGER NOT NULL,
    tou_cd INTEGER NOT NULL,
    name TEXT NOT NULL,
    name2 TEXT NOT NULL
);

-- Kidney-diet exchange groups; in jun order they are the columns H1 to H12.
CREATE TABLE zin_m (
    jun INTEGER NOT NULL,
    zin_cd INTEGER NOT NULL,
    name TEXT NOT NULL,
    name2 TEXT NOT NULL,
    name3 TEXT NOT NULL
);
