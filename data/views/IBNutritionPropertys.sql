-- The intake-standard property table in its order.
SELECT * FROM IBColName ORDER BY No
