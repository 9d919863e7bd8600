-- The nutrients per serving of each dish of the day that a diary's grid shows, from the grams per
-- serving of w_Grid_Ry_s.
SELECT g.Diary, g.Ko, g.meal, g.Ry
       {{nutrients:, coalesce(sum(g.Syoumi * z.{} / 100.0), 0) AS {}}}
FROM w_Grid_Ry_s AS g
JOIN zmst AS z ON z.PecNo = g.PecNo
GROUP BY g.Diary, g.Ko, g.meal, g.Ry
