-- The lines of w_CalcData that a provided meal served: those of a day and meal for which its
-- meal counts (w_ParsonCount, under the diary's code) hold a count above 0. Amounts stay per person.
SELECT n.*
FROM w_CalcData_Nutrition AS n
WHERE EXISTS (SELECT 1 FROM w_ParsonCount AS c
              WHERE c.ProvideMeal = n.DCode AND date(c.Date) = date(n.KDay) AND c.Meal = n.Meal
                AND c.Count > 0)
