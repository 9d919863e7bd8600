-- SVTables.mdb: the link catalogue, one row per link of the front database.
CREATE TABLE Tables (
    DBName TEXT NOT NULL,
    TableName TEXT NOT NULL,
    LinkName TEXT NOT NULL
);
