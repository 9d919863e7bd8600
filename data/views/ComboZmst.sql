-- The ingredients of the lookup list, by food number; the gaps of the numbering are left out.
SELECT PecNo, Code, Name AS name, Code || ' ' || Name AS ComboTxt, Ref AS ref, Wca
FROM zmst
WHERE Name <> '（欠番）'
ORDER BY Code
