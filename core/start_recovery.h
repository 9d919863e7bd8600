#pragma once

// The first pass over the database folder at start, before anything reads a data file. A crash
// can leave a hot journal beside a file: only a read-write connection rolls it back, and a
// read-only one fails on it. So every file of the folder is opened read-write once, which rolls
// back what a crash left half-done (across files too: a commit over several files ends whole or
// not at all). After an end that was not clean (no mark of a clean end, see MarkCleanEnd) or
// with a journal left in the folder, every file is also read whole (PRAGMA quick_check); after
// a clean end only its head is read, which keeps the start short whatever the data. A journal
// counts only when SQLite would roll it back (db::IsHotJournal). Then the leftovers of crashes
// that nothing else removes go: the work files of the programs (platform/work_files.h) with
// their journals, super-journals that no journal names any more, and the temporary copies of
// the front and work databases that a copy cut off left behind. Before all of it, a backup
// restore that a crash cut off in the middle of its swap is rolled back (core/backup_restore.h).

#include "platform/db/status.h"

#include <QString>
#include <QStringList>

// Recovers the folder `dbDir` (with its trailing separator). `dataFiles` are the program's data
// files; those that the link catalogue "SVTables.mdb" names must exist. Throws TStartError with
// a message that names the folder or file and says the cause when the folder holds no database,
// a file is missing, cannot be opened for writing, or is damaged.
void RecoverDatabaseFolder(const QString& dbDir, const QStringList& dataFiles);

// Marks the end of the program in `dbDir` as clean: the next start need not read the files
// whole. Every start removes the mark.
void MarkCleanEnd(const QString& dbDir);

// The files of the folder that every start makes again from their templates (the front and
// work databases): what they hold does not outlive the program.
QStringList RebuiltDatabaseFiles();

// True when `folder` holds the program's databases (its front template), so that the program
// may put its lock there.
bool IsDatabaseFolder(const QString& folder);

// The cause of a database failure, in the user's words.
QString DatabaseFailureCause(const db::Status& status);
