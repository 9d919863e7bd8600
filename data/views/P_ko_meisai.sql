-- The lines of w_CalcData for the menu detail list: by day, meal, dish and ingredient, each with
-- its net grams and nutrients per person. A dish is its place in the meal and its code.
SELECT date(KDay) AS Date,
       printf('%d年%d月%d日', strftime('%Y', KDay), strftime('%m', KDay), strftime('%d', KDay)) AS Date_Txt,
       Meal AS meal_no, coalesce(MealName, '') AS meal_Name, RSort_no AS ry_sortNo,
       RCode AS Ry_Code, coalesce(RName, '') AS Ry_Name, ZSort_no AS Z_sortNo, Z_Code, Z_Name, Syoumi AS syoumi
       {{nutrients:, {} AS {}}}
FROM w_CalcData_Nutrition
ORDER BY date(KDay), MealSort, Meal, RSort_no, RCode, ZSort_no
