-- The dishes of menus and day menus: Source 1 those of the menus being edited (Diary 0), 2 those
-- of the day menus being edited, 3 those of the stored day menus.
SELECT 1 AS Source, 0 AS Diary, Ko, Code, Meal, sort_no, Name, Ninzu, Mk_Date, Rymemo FROM w_Ko_Lib_Ry
UNION ALL
SELECT 2, Diary, Ko, Code, Meal, sort_no, Name, Ninzu, Mk_Date, Rymemo FROM w_D_Ry
UNION ALL
SELECT 3, Diary, Ko, Code, Meal, sort_no, Name, Ninzu, Mk_Date, Rymemo FROM D_Ry
