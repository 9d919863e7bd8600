-- The ingredient lines of the dishes of the menus being edited, in line order (see DishLines).
SELECT Ko AS Code, Ry AS KoRyCode, * FROM DishLines WHERE Source = 1 ORDER BY Ko, Meal, Ry, sort_no
