-- The nutrient property table in its order.
SELECT * FROM ColName ORDER BY No
