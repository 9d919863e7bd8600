-- The intake standards of the persons.
SELECT Parson, Nutrition, EAR, RDA, AI, UL, DG, GoalUL FROM NutritionIB
