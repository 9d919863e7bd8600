-- The ingredient lines of the dishes of the day menus being edited, in line order (see DishLines).
SELECT * FROM DishLines WHERE Source = 2 ORDER BY Diary, Ko, Meal, Ry, sort_no
