#pragma once

#include "platform/db/status.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The tables of an earlier installation's database folder. Its catalogue of linked tables
// (table Tables of "SVTables.mdb": TableName, LinkName, DBName, WorkTable) names them; they are
// staged into one SQLite file of the current database folder, each under its link name followed
// by "_Old". The folder is a copied one of the Windows version (Access files) or one of this
// program (SQLite files); nothing in it is written.

// One table of the earlier installation.
struct TOldTable {
    QString file;         // its data file, a path in the earlier folder
    QString table;        // the table in that file
    QString stagingTable; // the catalogue's link name followed by "_Old"
};

// Reads the catalogue of `oldDir`: every table that is not a work table (a catalogue without
// the column WorkTable counts the tables of "SVWorks.mdb" as work tables), once per staging
// name. An Access catalogue is read through a staging file at `stagingPath`. A table whose data
// file is missing or is no database file is left out and its file listed in `unreadable`.
// Fails when the catalogue cannot be read, or names a data file outside the folder or a link
// name that cannot be a table name.
db::Status ReadOldCatalog(const QString& oldDir, const QString& stagingPath, QList<TOldTable>& tables,
                          QStringList& unreadable);

// Writes `stagingPath` anew with one table per entry: the tables of Access files through the
// Access reader, those of SQLite files copied by SQLite with their file attached. `keepAlive` is
// called while it goes on. A failure leaves no staging file.
db::Status StageOldTables(const QList<TOldTable>& tables, const QString& stagingPath,
                          const std::function<void()>& keepAlive);
