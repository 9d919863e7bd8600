#pragma once

#include <QString>

// Builds a database folder from a data folder:
//   schema/<File>.sql   one schema per database file (<File>.mdb); Sorv2 is the front template,
//                       SVWorks2 the work template, SVTables the link catalogue
//   csv/<Table>.csv     rows of a table, loaded into the one file that defines the table; an
//                       empty field takes the column's default
//   links/*.csv         the link catalogue: DBName, TableName, LinkName; every data file and
//                       the work database also get the link "Dummy" + the file's name
//   views/*.sql         the saved queries, checked by opening the front database
// Then copies the templates to Sorv.mdb and SVWorks.mdb and creates an empty SVErrLog.txt.
// The folder is built beside the target and takes its name only when complete; the target must
// not exist yet. False with `error` set on any failure.
bool BuildDatabaseFolder(const QString& dataDir, const QString& target, QString& error);
