-- The dishes of the day menus being edited under their meals: the meal rows (Diary 0, Ko 0,
-- Meal 0) first in code order, then the dishes by day menu, meal and place (see DishTree).
SELECT Diary, Ko, Code, Name, Mk_Date, Meal, sort_no, Rymemo, Ninzu{{nutrients:, {}}}
FROM DishTree WHERE Source = 2
ORDER BY Ko <> 0, Diary, Ko, Meal, CASE WHEN Ko = 0 THEN Code END, sort_no, Code
