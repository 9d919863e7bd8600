-- The lines of w_CalcData that a provided meal served: those of a day and meal for which its
-- meal counts (w_ParsonCount, under the diary's code) hold a count above 0. Amounts stay per person.
-- A count's stored day is compared as it is (a day, with or without a time), so that the index
-- of the counts by meal, day and meal serves each line.
SELECT n.*
FROM w_CalcData_Nutrition AS n
WHERE EXISTS (SELECT 1 FROM w_ParsonCount AS c
              WHERE c.ProvideMeal = n.DCode AND c.Date >= date(n.KDay) AND c.Date < date(n.KDay, '+1 day')
                AND c.Meal = n.Meal AND c.Count > 0)
