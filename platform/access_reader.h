#pragma once

#include "platform/db/status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The Access reader: Access database files (Jet 3 and Jet 4) read through mdbtools' programs
// (mdb-tables, mdb-count, mdb-export), run as child processes, so that a damaged file can make
// a program fail but never this one.
//
// Each program is found on the search path and started by its absolute path, with an argument
// list and a clean environment: LC_ALL=C.UTF-8, MDB_JET3_CHARSET=CP932 (Jet 3 texts are Shift-JIS
// as Windows writes it; iconv's SHIFT-JIS would garble ①, ㈱, ～ and －), MDBICONV=UTF-8, and
// neither MDBPATH nor MDBOPTS. A damaged file often makes a program exit normally with a warning
// and rows missing, so a run counts as failed when the program exits with an error or crashes,
// writes anything to its error output, or stays silent for the silence limit (it is then
// killed). The output is read as it arrives; SQL that mdbtools could write is never run. A
// failure's message is Japanese, for the user; what the program said goes to
// StageOptions::toolSaid.
//
// Staged values are what mdb-export writes of them:
// - texts, memos and dates (as "YYYY-MM-DD HH:MM:SS") are texts; numbers and Booleans (0/1) are
//   integers or reals, a whole number being an integer even in a column of reals (write 100.0
//   where a division must not be an integer one); binary columns and replication ids are NULL;
// - an empty text and NULL cannot be told apart in the tool's output: both are NULL;
// - a character that the tool cannot convert (one outside the Basic Multilingual Plane, such as
//   𠮷 or an emoji, is two) arrives as "?" each: a reader must treat "?" in a text as a possible
//   loss;
// - a date before 1899-12-30 cannot be written by the tool: it is NULL;
// - a value longer than 200,000 bytes is cut by the tool to 199,999 bytes (never inside a
//   character).
namespace platform::access {

// The kind of a file, told from its first page: a Jet file has byte 0 = 0, "Standard Jet DB" at
// offset 4 and its version at 0x14 (0: Jet 3, 1: Jet 4); "Standard ACE DB" marks the later
// format. A missing or unreadable file is Other.
enum class Kind { Jet3, Jet4, Ace, Sqlite, Other };
Kind FileKind(const QString& path);
// The same from the first bytes of a file (at least 0x18 of them; fewer give Other).
Kind KindOfHead(const QByteArray& head);


// One table to stage.
struct StageRequest {
    QString file;         // a Jet 3 or Jet 4 file
    QString table;        // a table of that file
    QString stagingTable; // the table it becomes in the staging file (db::IsSafeIdentifier)
    // The columns wanted, found in the table without regard to ASCII case and named in the
    // staging table as written here; empty: every column whose name passes
    // db::IsSafeIdentifier, under its own name.
    QStringList columns;
};

// Called while staging goes on: when request `request` starts (rows 0) and after every 1,000
// rows of it, so that a window can keep itself painted.
using StageProgress = std::function<void(int request, qint64 rows)>;

struct StageOptions {
    // How long a program may stay silent before it is killed and the staging fails.
    int silenceMs = 120000;
    // Told what a program that failed wrote to its error output (often English words of the
    // tool, for the log; the failure's message says it in Japanese).
    std::function<void(const QString& program, const QString& said)> toolSaid;
};

// The user tables of a Jet file, as `mdb-tables -1` lists them.
db::Status ListTables(const QString& file, QStringList& names, const StageOptions& options = {});

// Writes a new SQLite file at `stagingPath` with one table per request (columns without a
// declared type, every value bound). The file is written under a work name of the program's
// own (platform/work_files.h) and takes its name only when complete; an older one is removed
// first, with its journal. It fails, leaving no file at `stagingPath`, when a file is not a Jet
// file, a program fails (see above), its output is not well-formed, a table is not among the
// file's tables, a wanted column is missing, or fewer rows arrive than the table records. A file
// of the later format (.accdb) is told as such.
db::Status StageTables(const QList<StageRequest>& requests, const QString& stagingPath,
                       const StageProgress& progress = {}, const StageOptions& options = {});

} // namespace platform::access
