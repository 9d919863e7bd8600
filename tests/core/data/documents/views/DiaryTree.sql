-- The store reads its rows through a view and writes them to the table.
SELECT Code, Name, Mk_Date, Type, Parent FROM Diary
