#pragma once

// The files SQLite leaves beside a database after a crash. A "-journal" file is a rollback
// journal: when it is hot, the next connection that reads its database rolls it back. A commit
// across attached files also writes a super-journal ("<main file>-mj<hex>") that names the
// journals of that commit; SQLite removes it once none of them needs it, but a process that
// dies at the wrong moment leaves it behind for good.

#include <QString>
#include <QStringList>

namespace db {

// The file name (without folder) of the super-journal that the rollback journal `journalPath`
// names at its end; empty when it names none, cannot be read, or can roll nothing back (its head
// was never written: a commit cut off before it wrote the database).
QString SuperJournalNamedBy(const QString& journalPath);

// Whether SQLite would roll back the rollback journal `journalPath` when its database is next
// opened: its head was written (a journal cut off before that has a zeroed head, and SQLite
// ignores it), and the super-journal it names, if any, is still there (once that is gone, its
// commit has ended and SQLite deletes the journal unused). A journal that cannot be read counts.
bool IsHotJournal(const QString& journalPath);

// Removes the super-journals of `folder` that no rollback journal of the folder names: nothing
// can roll back with them any more. A super-journal still named by a journal that can roll back
// is kept, and so is every one when a journal of the folder cannot be read. Returns the names of
// the removed files. Call it only once every database of the folder has been opened (their hot
// journals rolled back).
QStringList RemoveOrphanSuperJournals(const QString& folder);

} // namespace db
