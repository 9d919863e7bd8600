-- SVPC.mdb: meal counts of the provided meals.
CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);

-- Meals served per day, meal and category (type 0 the recipients, 1 the staff); ProvideMeal holds
-- the code of the provided meal's DIARY. Date is 'YYYY-MM-DD'.
CREATE TABLE ParsonCount (
    ProvideMeal INTEGER NOT NULL, Date TEXT NOT NULL, Meal INTEGER NOT NULL, type INTEGER DEFAULT 0,
    Count INTEGER DEFAULT 0
);
CREATE INDEX ParsonCount_Day ON ParsonCount (ProvideMeal, Date, Meal);
