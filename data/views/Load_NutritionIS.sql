-- The intake goals of the persons.
SELECT Parson, Nutrition, IBase, ILimit FROM NutritionIS
