-- The dishes of a stored day menu for the diary's grid, in display order (see DayDishGrid).
SELECT * FROM DayDishGrid WHERE Source = 3 ORDER BY Diary, Ko, MealSort, Meal, sort_no, Code
