-- The dishes of a day menu being edited for the diary's grid, in display order (see DayDishGrid).
SELECT * FROM DayDishGrid WHERE Source = 2 ORDER BY Diary, Ko, MealSort, Meal, sort_no, Code
