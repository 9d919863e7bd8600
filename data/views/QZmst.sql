-- The refuse and weight-change rates of every ingredient.
SELECT PecNo, Code, Name, Ref, Wca FROM zmst
