-- The meal counts of the other system's import as dated counts of the new diaries; rows that
-- repeat a diary, day, meal and category are added up. That system marks the recipients with
-- ky_taisyou 1 (or 0) and the staff with 2 and above, which become type 0 and 1.
SELECT NewDiaryCD, meal_no, sum(count) AS count, printf('%04d-%02d-%02d', nen, tuki, hi) AS day,
       CASE WHEN ky_taisyou >= 2 THEN 1 ELSE 0 END AS Type
FROM inportsyoku_su
GROUP BY NewDiaryCD, printf('%04d-%02d-%02d', nen, tuki, hi), meal_no, CASE WHEN ky_taisyou >= 2 THEN 1 ELSE 0 END
