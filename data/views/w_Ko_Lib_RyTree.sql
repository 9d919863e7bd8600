-- The dishes of the menus being edited under their meals: the meal rows (Ko 0, Meal 0) first in
-- code order, then the dishes by menu, meal and place (see DishTree).
SELECT Ko, Code, Name, Mk_Date, Meal, sort_no, Rymemo, Ninzu{{nutrients:, {}}}
FROM DishTree WHERE Source = 1
ORDER BY Ko <> 0, Ko, Meal, CASE WHEN Ko = 0 THEN Code END, sort_no, Code
