#pragma once

// The files whose content the program makes again at every start (its front and work
// databases). A connection keeps their journal in memory and does not sync their writes: a
// crash costs nothing that the next start does not make again, and a commit across files
// leaves them out of its super-journal. Every other file keeps journal_mode=DELETE and
// synchronous=FULL (db::Connection), so that a commit across them stays atomic and durable.

#include <QString>
#include <QStringList>

namespace db {

// The names (without folder, in any case) of those files for every connection opened from now
// on in this process; set once at start, before the connections that should know them.
void SetRebuiltFiles(const QStringList& names);

// Whether the file at `path` is one of them.
bool IsRebuiltFile(const QString& path);

} // namespace db
