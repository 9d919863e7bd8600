-- Rows for the tests of the saved queries (see saved_queries_test.cpp for the figures they give).
INSERT INTO zmst (PecNo, Code, Name, D_S, syou_cd, tou_cd, zin_cd, Ref, Wca,
                  Ene, Pro, Lip, Car, Sat, Mon, Pol, Pn6, Pn3, Kal, Pho, ViC, Fol, Esa) VALUES
    (1, '01001', 'こめ', 2, 11, 11, 21, 0, 0, 340, 6, 1, 77, 0.3, 0.2, 0.3, 0.3, 0, 90, 100, 0, 12, 0),
    (2, '11001', 'ぶた', 1, 21, 13, 24, 10, 200, 200, 20, 14, 0, 5, 6, 2, 1.8, 0.2, 300, 180, 1, 2, 0.1),
    (3, '99999', '（欠番）', 2, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) VALUES
    ('01001', 1, 1, 'g', 1, 1), ('01001', 1, 2, 'kg', 2, 1000),
    ('11001', 2, 1, 'g', 1, 1), ('11001', 2, 3, '枚', 3, 50);

-- A dish of two servings: 300 g of rice and 2 slices (100 g) of pork, and a line whose unit is
-- gone; lines stored out of order. A dish of 0 servings without lines.
INSERT INTO Ry_Lib (Code, Name, Ninzu, Mk_date, Type, Parent, Rymemo) VALUES
    (20, '豚丼', 2, '2024-04-01 10:00:00', 4, 0, 'メモ'), (21, 'からっぽ', 0, NULL, 4, 0, '');
INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) VALUES
    (20, 2, '11001', 2, 5, 5, 9), (20, 0, '01001', 1, 300, 300, 1), (20, 1, '11001', 2, 2, 2.22, 3);

-- A menu (Ko 30) and a day menu (Diary 40, Ko 50) being edited: one dish of one serving in meal 2
-- with one slice of pork, and a line whose unit is gone.
INSERT INTO w_Ko_Lib_Ry (Ko, Code, Meal, sort_no, Name, Ninzu) VALUES (30, 16, 2, 1, '焼き豚', 1);
INSERT INTO w_Ko_Lib_Ry_s (Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) VALUES
    (30, 2, 16, 1, '11001', 2, 1, 1.11, 3), (30, 2, 16, 0, '01001', 1, 7, 7, 8);
INSERT INTO w_D_Ry (Diary, Ko, Code, Meal, sort_no, Name, Ninzu) VALUES (40, 50, 16, 2, 1, '焼き豚', 1);
INSERT INTO w_D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) VALUES
    (40, 50, 2, 16, 1, '11001', 2, 1, 1.11, 3), (40, 50, 2, 16, 0, '01001', 1, 7, 7, 8);

-- The stored day menu of diary 40 on 2024-04-01 with its grid rows: dish 16 (100 g of pork per
-- serving) and dish 17 without lines.
INSERT INTO D_Ko (Diary, Code, Day, Type, Parent) VALUES (40, 50, '2024-04-01', 3, 0);
INSERT INTO D_Ry (Diary, Ko, Code, Meal, sort_no, Name, Ninzu) VALUES
    (40, 50, 17, 1, 1, 'みそ汁', 1), (40, 50, 16, 1, 2, '焼き豚', 2);
INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) VALUES
    (40, 50, 1, 16, 0, '11001', 2, 4, 4, 3);
INSERT INTO w_Grid_Ry_s (Diary, Ko, meal, meal_sort, Ry, ry_sort, Z_code, PecNo, z_sort, Syoumi, Tanni) VALUES
    (40, 50, 1, 1, 16, 2, '11001', 2, 0, 100, 3);

-- The calculation table: 160 g of rice at breakfast of 2024-04-01, 100 g of pork at lunch of
-- 2024-04-02, and a line whose ingredient is gone.
INSERT INTO w_CalcData (DCode, DName, KCode, KName, KDay, Meal, MealName, RSort_no, RCode, RName,
                        ZSort_no, Z_Code, PecNo, Syoumi, Junbi, TanSyoumi, TanJunbi, Tanni) VALUES
    (40, '給食', 50, ' ', '2024-04-01', 1, '朝食', 1, 16, 'ごはん', 0, '01001', 1, 160, 160, 160, 160, 1),
    (40, '給食', 51, ' ', '2024-04-02', 2, '昼食', 1, 18, '焼き豚', 0, '11001', 2, 100, 111.11, 2, 2.22, 3),
    (40, '給食', 51, ' ', '2024-04-02', 2, '昼食', 1, 18, '焼き豚', 1, '77777', 77, 10, 10, 10, 10, 1);
INSERT INTO w_CalcDataRymemo (DCode, KCode, RCode, KDay, Rymemo) VALUES (40, 50, 16, '2024-04-01', '大盛り');
-- Meals were served at breakfast of 2024-04-01 only: 30 recipients and 5 staff.
INSERT INTO w_ParsonCount (ProvideMeal, Date, Meal, type, Count) VALUES
    (40, '2024-04-01', 1, 0, 30), (40, '2024-04-01', 1, 1, 5), (40, '2024-04-02', 2, 0, 0);

-- An order document 60 grouping provided meal 70 (diary 40), with the meal counts of 2024-04-01.
INSERT INTO ProvideMeal (Code, Name, Type, Diary) VALUES (70, '本館', 10, 40);
INSERT INTO w_OrderGroup (OrderFile, Diary) VALUES (60, 70);
INSERT INTO w_ParsonCountHT (OrderFile, ProvideMeal, Date, Meal, type, Count) VALUES
    (60, 0, '2024-04-01', 1, 0, 0), (60, 0, '2024-04-01', 1, 1, 0),
    (60, 40, '2024-04-01', 1, 0, 30), (60, 40, '2024-04-01', 1, 1, 5);
-- Dealer 5 trades, dealer 6 has stopped; the latest line of pork with a trading dealer is dealer 5's.
INSERT INTO Dealers (Code, name, stop) VALUES (5, '肉の山田', 0), (6, '閉店', 1);
INSERT INTO OrderData (OrderFile, KDay, Z_Code, PecNo, OrderName, Dealer, UserOrder, StaffOrder, tan) VALUES
    (61, '2024-03-01', '11001', 2, 'ぶた', 5, 1, 0, 1), (61, '2024-03-02', '11001', 2, 'ぶた', 6, 1, 0, 1);
INSERT INTO w_OrderData (OrderFile, KDay, Z_Code, PecNo, OrderName, tan) VALUES (60, '2024-04-01', '11001', 2, 'ぶた', 3);
INSERT INTO w_OrderDataM (OrderFile, KDay, Meal, Z_Code, PecNo, OrderName, Dealer, UserJyunbi, tan) VALUES
    (60, '2024-04-01', 1, '11001', 2, 'ぶた', 6, 60, 9);

-- Meal counts of the other system: recipients twice in one meal, staff once.
INSERT INTO inportsyoku_su (NewDiaryCD, ky_taisyou, nen, tuki, hi, meal_no, count) VALUES
    (80, 1, 2024, 4, 1, 1, 10), (80, 1, 2024, 4, 1, 1, 2), (80, 2, 2024, 4, 1, 1, 3);

-- A lactating woman of 25 and a baby of 6 months.
INSERT INTO ParsonalData (Parson, age, sex, mens, preg, tall, weight, ActivityLevel) VALUES
    (90, 25, 1, 1, 4, 158.5, 52, 2), (91, 0.06, 0, 0, 0, 67, 7.5, 2);
