-- The nutrient columns, in the order of the nutrient property table.
SELECT Col FROM ColName ORDER BY No
