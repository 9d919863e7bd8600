-- The ingredient lines of the dishes of the library, in line order (see DishLines).
SELECT Ry AS Code, * FROM DishLines WHERE Source = 0 ORDER BY Ry, sort_no
