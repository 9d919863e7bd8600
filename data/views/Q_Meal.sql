-- The meals in display order.
SELECT Code, Name, Sort_No FROM Meal ORDER BY Sort_No, Code
