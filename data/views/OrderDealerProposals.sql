-- The dealer proposed for an ingredient: the dealer of its latest saved order line (by day or by
-- meal) whose trade goes on.
SELECT PecNo, Code, name
FROM (SELECT o.PecNo, d.Code, d.name, row_number() OVER (PARTITION BY o.PecNo ORDER BY o.KDay DESC, d.Code) AS n
      FROM (SELECT PecNo, Dealer, KDay FROM OrderData UNION ALL SELECT PecNo, Dealer, KDay FROM OrderDataM) AS o
      JOIN Dealers AS d ON d.Code = o.Dealer AND coalesce(d.stop, 0) = 0)
WHERE n = 1
