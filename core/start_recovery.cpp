#include "core/start_recovery.h"

#include "core/backup_restore.h"
#include "core/messages.h"
#include "core/start_error.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/journal_files.h"
#include "platform/work_files.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kFrontTemplate = QStringLiteral("Sorv2.mdb");
const QString kWorksTemplate = QStringLiteral("SVWorks2.mdb");
const QString kCatalog = QStringLiteral("SVTables.mdb");
// Copied fresh from their templates at every start: their content does not matter, but their
// journals may belong to a commit across files.
const QStringList kResetFiles = {QStringLiteral("Sorv.mdb"), QStringLiteral("SVWorks.mdb")};
// Stands in the folder from a clean end of the program to the next start.
const QString kCleanEndMark = QStringLiteral("SVCleanEnd.mark");

bool IsDamage(const db::Status& s)
{
    const int primary = s.code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

[[noreturn]] void Fail(const QString& path, const db::Status& s)
{
    if (IsDamage(s))
        throw TStartError(msg::DatabaseFileDamaged.arg(QDir::toNativeSeparators(path)));
    throw TStartError(msg::DatabaseFileFailed.arg(QDir::toNativeSeparators(path), DatabaseFailureCause(s)));
}

// Opens the file read-write (rolling back its hot journal) and checks that it can be read,
// for a data file (`written`) that it can be written, and with `whole` every page of it.
void OpenAndCheck(db::Connection& con, const QString& path, bool written, bool whole)
{
    if (!QFileInfo::exists(path))
        throw TStartError(msg::DatabaseFileMissing.arg(QDir::toNativeSeparators(path)));
    if (db::Status s = con.Open(path, db::OpenMode::ReadWrite); !s)
        Fail(path, s);
    // SQLite opens a file it may not write read-only without saying so.
    if (written && sqlite3_db_readonly(con.handle(), "main") != 0)
        Fail(path, db::Status::failure(QStringLiteral("read-only"), SQLITE_READONLY));
    QVariant result;
    const QString sql = whole ? QStringLiteral("PRAGMA main.quick_check(1)") : QStringLiteral("SELECT count(*) FROM sqlite_master");
    if (db::Status s = con.Scalar(sql, result); !s)
        Fail(path, s);
    if (whole && result.toString() != QLatin1String("ok"))
        throw TStartError(msg::DatabaseFileDamaged.arg(QDir::toNativeSeparators(path)));
}

// True when a journal in the folder holds something that SQLite rolls back: a crash of this or
// of another program that wrote the files. A journal that a kill left with a zeroed head, or one
// whose commit across files ended, rolls nothing back; it stays until its file is written again,
// and it does not make every start read the files whole. A super-journal rolls nothing back by
// itself: what it covers are the journals that name it.
bool HasJournals(const QString& dbDir)
{
    const QDir dir(dbDir);
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*-journal"), QStringLiteral("*-wal")}, QDir::Files | QDir::Hidden)) {
        const bool wal = file.fileName().endsWith(QLatin1String("-wal"));
        if (wal ? file.size() > 0 : db::IsHotJournal(file.absoluteFilePath()))
            return true;
    }
    return false;
}

// Whether the files must be read whole: unless the program ended cleanly and no journal is left.
// The mark of the clean end goes now, so that an end without one is known at the next start.
bool NeedsWholeCheck(const QString& dbDir)
{
    const QString mark = QDir(dbDir).filePath(kCleanEndMark);
    const bool cleanEnd = QFileInfo::exists(mark) && QFile::remove(mark);
    return !cleanEnd || HasJournals(dbDir);
}

// The data files that the link catalogue names, the catalogue already open.
QStringList CatalogFiles(db::Connection& catalog, const QString& path)
{
    db::DataSet set;
    if (db::Status s = set.Open(catalog, QStringLiteral("SELECT DBName FROM Tables GROUP BY DBName")); !s)
        throw TStartError(msg::TableUnreadable.arg(QStringLiteral("%1 (Tables)").arg(QDir::toNativeSeparators(path)),
                                                   DatabaseFailureCause(s)));
    QStringList names;
    for (set.First(); !set.Eof(); set.Next())
        names << set.FieldByName(QStringLiteral("DBName")).AsString();
    return names;
}

bool Contains(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// What QSaveFile leaves when the program dies while it copies a template over its target:
// the target's name, a point and six letters or digits.
void RemoveCopyLeftovers(const QString& dbDir)
{
    const QDir dir(dbDir);
    for (const QString& target : kResetFiles) {
        const QRegularExpression leftover(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(target)),
                                          QRegularExpression::CaseInsensitiveOption);
        for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden)) {
            if (leftover.match(file).hasMatch())
                QFile::remove(dir.filePath(file));
        }
    }
}

// The work files that a program killed while it wrote one left in the folder (a staging file, the
// copy of the front template being linked), with the journal of the copy: their names are the
// program's own (platform/work_files.h), and nothing runs on the folder but this program.
void RemoveWorkFiles(const QString& dbDir)
{
    for (const QString& path : platform::WorkFilesIn(dbDir)) {
        QFile::remove(path + QStringLiteral("-journal"));
        QFile::remove(path);
    }
}

} // namespace

void MarkCleanEnd(const QString& dbDir)
{
    QFile mark(QDir(dbDir).filePath(kCleanEndMark));
    if (mark.open(QIODevice::WriteOnly))
        mark.close();
}

QStringList RebuiltDatabaseFiles()
{
    return kResetFiles;
}

bool IsDatabaseFolder(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() && QFileInfo::exists(db::ResolveDbFile(folder, kFrontTemplate));
}

QString DatabaseFailureCause(const db::Status& status)
{
    switch (status.code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return msg::CauseNoPermission;
    case SQLITE_FULL:
        return msg::CauseDiskFull;
    case SQLITE_IOERR:
        return msg::CauseReadWrite;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return msg::CauseBusy;
    case SQLITE_CANTOPEN:
        return msg::CauseCannotOpen;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return msg::CauseDamaged;
    default:
        return msg::CauseOther;
    }
}

void RecoverDatabaseFolder(const QString& dbDir, const QStringList& dataFiles)
{
    if (!QFileInfo(dbDir).isDir())
        throw TStartError(msg::DatabaseFolderMissing.arg(QDir::toNativeSeparators(dbDir)));
    if (!IsDatabaseFolder(dbDir))
        throw TStartError(msg::NotADatabaseFolder.arg(QDir::toNativeSeparators(dbDir)));
    const auto file = [&dbDir](const QString& name) { return db::ResolveDbFile(dbDir, name); };
    // A restore that a crash cut off in the middle of its swap: the old files go back first.
    if (const TBackupStatus s = RollBackInterruptedRestore(dbDir, dataFiles); !s)
        throw TStartError(s.Message);

    const bool whole = NeedsWholeCheck(dbDir);
    db::Connection con;
    OpenAndCheck(con, file(kCatalog), false, whole);
    const QStringList named = CatalogFiles(con, file(kCatalog));
    con.Close();

    // The templates are only read; then the data files in the program's order and those only
    // the catalogue names. The files that every start replaces are opened below.
    for (const QString& name : {kFrontTemplate, kWorksTemplate}) {
        OpenAndCheck(con, file(name), false, whole);
        con.Close();
    }
    QStringList files;
    for (const QString& name : dataFiles) {
        if (Contains(named, name) || QFileInfo::exists(file(name)))
            files << name;
    }
    for (const QString& name : named) {
        if (!Contains(files, name) && !Contains(kResetFiles, name))
            files << name;
    }
    for (const QString& name : files) {
        OpenAndCheck(con, file(name), true, whole);
        con.Close();
    }
    // Their rollback lets a super-journal that names them go too.
    for (const QString& name : kResetFiles) {
        if (QFileInfo::exists(file(name)) && con.Open(file(name), db::OpenMode::ReadWrite)) {
            QVariant ignored;
            con.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), ignored);
        }
        con.Close();
    }
    RemoveWorkFiles(dbDir);
    db::RemoveOrphanSuperJournals(dbDir);
    RemoveCopyLeftovers(dbDir);
}
