/*
 * Unpacks a backup into a staging folder next to the live data files, then exchanges the two sets
 * by renaming. FState carries the order: Extract leads from Empty to Extracted, Swap to Swapped,
 * and Commit or RollBack to Finished. While a swap is open, the old files wait in the folder's
 * old/ part and a marker file says so; a later start that finds the marker puts them back, and
 * without it deletes the folder. The class and the two free functions share the set of active
 * stagings, so a cleanup passes over a restore that is still running in this process.
 */
#include "core/backup_restore.h"

#include "core/backup_messages.h"
#include "platform/db/connection.h"
#include "platform/durable_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <utility>

namespace {

const QString kWhere = QStringLiteral("CreateBackUp");
// The staging folders in the database folder: "restore-" and six letters or digits.
const QString kStagingTemplate = QStringLiteral("restore-XXXXXX");
const QString kNewFolder = QStringLiteral("new/");
const QString kOldFolder = QStringLiteral("old/");
const QString kStateFile = QStringLiteral("state");
// Swap writes this text and IsSwapping compares it whole. A marker that does not match counts as
// no swap, and the folder is then deleted with the old files in it.
const QByteArray kSwapping = QByteArrayLiteral("swapping\n");

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The staging folders of the restores this program runs, by canonical path.
QSet<QString>& ActiveStagings()
{
    static QSet<QString> active;
    return active;
}

// The result is empty for a folder that does not exist, so it has to be asked for while the folder
// is still there.
QString Canonical(const QString& folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

bool IsSwapping(const QString& staging)
{
    // A state file cut off while it was being written does not match. No data file has moved at
    // that point, because Swap syncs the marker before its first rename.
    QFile state(staging + kStateFile);
    return state.open(QIODevice::ReadOnly) && state.readAll() == kSwapping;
}

// The staging folders of `dbDir` that no restore of this program is using.
QStringList LeftStagings(const QString& dbDir)
{
    // Must fit what QTemporaryDir makes of kStagingTemplate, since the folders found here may be
    // deleted: "restore-a1B2c3" matches, "restore-old" does not.
    static const QRegularExpression staging(QStringLiteral("^restore-[A-Za-z0-9]{6}$"));
    const QDir dir(dbDir);
    QStringList folders;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString folder = dir.filePath(name) + QLatin1Char('/');
        if (staging.match(name).hasMatch() && !ActiveStagings().contains(Canonical(folder)))
            folders << folder;
    }
    return folders;
}

// Puts the old data files of `staging` back into `dbDir`. A journal beside a file that goes back
// belongs to the new file it replaces (the old file's journals were rolled back before the swap),
// so it goes first.
TBackupStatus PutOldFilesBack(const QString& staging, const QString& dbDir, const QStringList& dataFiles)
{
    const QDir old(staging + kOldFolder);
    // Only files that had already been moved are in old/. If a swap of three files stopped after
    // the second, two go back and the third is left where it is. A file that went back is no
    // longer listed, so a run that failed partway can be repeated.
    for (const QString& name : old.entryList(QDir::Files | QDir::Hidden)) {
        if (!dataFiles.contains(name, Qt::CaseInsensitive))
            continue;
        const QString target = QDir(dbDir).filePath(name);
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(target + QLatin1String(suffix));
        if (!platform::ReplaceFile(old.filePath(name), target))
            return TBackupStatus::Failure(kWhere, bkmsg::RollBackFailed.arg(Native(target)));
    }
    // The renames are synced before the callers delete the staging folder and its marker.
    platform::SyncFolder(dbDir);
    return TBackupStatus::Success();
}

// True when the file is an SQLite database that passes a quick check.
bool IsDatabase(const QString& path)
{
    // Opening alone would prove little, because SQLite reads the content only at the first query.
    // The check stops at the first problem and gives the single value "ok" when it finds none.
    db::Connection con;
    QVariant result;
    return con.Open(path, db::OpenMode::ReadOnly) && con.Scalar(QStringLiteral("PRAGMA quick_check(1)"), result)
        && result.toString() == QLatin1String("ok");
}

} // namespace

TBackupRestore::TBackupRestore(TBackupSet set, QString backupPath)
    : FSet(std::move(set)), FBackupPath(std::move(backupPath))
{
}

// A failed RollBack leaves FState at Swapped, so the folder is kept with the old files in it.
// Taking it out of the active set lets RollBackInterruptedRestore find it.
TBackupRestore::~TBackupRestore()
{
    if (FState == TState::Swapped)
        RollBack();
    if (FState == TState::Extracted)
        RemoveStaging();
    // A swap that could not be rolled back stays for the next start.
    if (!FStaging.isEmpty())
        ActiveStagings().remove(Canonical(FStaging));
}

void TBackupRestore::RemoveStaging()
{
    if (FStaging.isEmpty())
        return;
    // This comes before the deletion: afterwards the canonical path would be empty and the entry
    // would stay in the set.
    ActiveStagings().remove(Canonical(FStaging));
    QDir(FStaging).removeRecursively();
    FStaging.clear();
}

TBackupStatus TBackupRestore::Extract()
{
    TBackupContents contents;
    if (TBackupStatus s = ReadBackupFile(FBackupPath, FSet, contents); !s)
        return s;
    const auto stagingFailed = [this] {
        return TBackupStatus::Failure(kWhere, bkmsg::StagingFailed.arg(Native(FSet.DBDir)));
    };
    // DBDir must end in a separator, as the template is appended directly. A folder inside it lets
    // the swap work by renaming.
    QTemporaryDir dir(FSet.DBDir + kStagingTemplate);
    // The staging folder has to outlive this local object, until Commit or RollBack removes it.
    dir.setAutoRemove(false);
    if (!dir.isValid())
        return stagingFailed();
    FStaging = dir.path() + QLatin1Char('/');
    ActiveStagings().insert(Canonical(FStaging));
    if (!QDir(FStaging).mkdir(kNewFolder) || !QDir(FStaging).mkdir(kOldFolder)) {
        RemoveStaging();
        return stagingFailed();
    }

    QFile backup(FBackupPath);
    // The position is set once and the bodies are then read one after another, so the loop has to
    // keep the order of Entries.
    if (!backup.open(QIODevice::ReadOnly) || !backup.seek(contents.BodyOffset())) {
        RemoveStaging();
        return TBackupStatus::Failure(kWhere, bkmsg::BackupUnreadable.arg(Native(FBackupPath)));
    }
    for (const TBKFileInfo& entry : contents.Entries) {
        QFile out(FStaging + kNewFolder + entry.FileName);
        // NewOnly fails on a name that exists, so one entry cannot overwrite the copy of another.
        TBackupStatus s = out.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            ? CopyBackupBody(backup, FBackupPath, entry, &out)
            : TBackupStatus::Failure(kWhere, bkmsg::FileNotWritable.arg(Native(out.fileName())));
        if (s && !platform::SyncFile(out))
            s = TBackupStatus::Failure(kWhere, bkmsg::FileNotWritable.arg(Native(out.fileName())));
        if (!s) {
            RemoveStaging();
            return s;
        }
    }
    // Checked in a second loop, when each output file has been closed by leaving its scope.
    for (const TBKFileInfo& entry : contents.Entries) {
        if (!IsDatabase(FStaging + kNewFolder + entry.FileName)) {
            RemoveStaging();
            return TBackupStatus::Failure(kWhere, bkmsg::BodyNotADatabase.arg(entry.FileName));
        }
    }
    platform::SyncFolder(FStaging + kNewFolder);
    platform::SyncFolder(FStaging);
    platform::SyncFolder(FSet.DBDir);
    // Reached only when every copy is written and checked. The failures above remove the staging
    // folder and leave the state as it was.
    FState = TState::Extracted;
    return TBackupStatus::Success();
}

TBackupStatus TBackupRestore::Swap()
{
    if (FState != TState::Extracted)
        return TBackupStatus::Failure(kWhere, bkmsg::StagingFailed.arg(Native(FSet.DBDir)));
    // A journal beside a data file would be played into the new file that takes its name.
    if (TBackupStatus s = SettleJournals(FSet.DBDir, FSet.Files); !s)
        return s;
    // Permissions are set while the copies are still in staging, so each file already has them
    // when it appears under its live name.
    for (const QString& name : FSet.Files) {
        const QString current = db::ResolveDbFile(FSet.DBDir, name);
        if (QFileInfo::exists(current))
            QFile::setPermissions(FStaging + kNewFolder + name, QFile::permissions(current));
    }
    // The marker must be on disk before the first rename. Without it, a crash halfway would leave
    // old files in a folder that the next start deletes.
    QFile state(FStaging + kStateFile);
    if (!state.open(QIODevice::WriteOnly | QIODevice::NewOnly) || state.write(kSwapping) != kSwapping.size()
        || !platform::SyncFile(state) || !platform::SyncFolder(FStaging))
        return TBackupStatus::Failure(kWhere, bkmsg::StagingFailed.arg(Native(FSet.DBDir)));
    state.close();

    // Set before the first rename, so that RollBack acts even when the first file fails.
    FState = TState::Swapped;
    for (const QString& name : FSet.Files) {
        // The new file takes the name the old one had on disk.
        const QString target = db::ResolveDbFile(FSet.DBDir, name);
        // A data file that does not exist yet has nothing to keep and counts as moved.
        const bool moved = !QFileInfo::exists(target)
            || platform::ReplaceFile(target, FStaging + kOldFolder + QFileInfo(target).fileName());
        if (!moved || !platform::ReplaceFile(FStaging + kNewFolder + name, target)) {
            const TBackupStatus failed = TBackupStatus::Failure(kWhere, bkmsg::SwapFailed.arg(Native(target)));
            // The caller gets the swap's error, not the result of this call. If the roll back
            // fails too, FState stays Swapped and the destructor tries again.
            RollBack();
            return failed;
        }
    }
    platform::SyncFolder(FSet.DBDir);
    platform::SyncFolder(FStaging + kOldFolder);
    return TBackupStatus::Success();
}

TBackupStatus TBackupRestore::Commit()
{
    if (FState != TState::Swapped)
        return TBackupStatus::Failure(kWhere, bkmsg::StagingFailed.arg(Native(FSet.DBDir)));
    // Without the state file no start rolls the swap back: this is the step that decides.
    if (!QFile::remove(FStaging + kStateFile) || !platform::SyncFolder(FStaging))
        return TBackupStatus::Failure(kWhere, bkmsg::StagingFailed.arg(Native(FSet.DBDir)));
    // From here the destructor no longer rolls back. If the deletion is cut off, the rest of the
    // folder has no marker and a later cleanup removes it.
    FState = TState::Finished;
    RemoveStaging();
    return TBackupStatus::Success();
}

TBackupStatus TBackupRestore::RollBack()
{
    // Before a swap no data file has changed, so dropping the copies is enough. Empty and Finished
    // have nothing to undo and count as success.
    if (FState == TState::Extracted)
        RemoveStaging();
    if (FState != TState::Swapped)
        return TBackupStatus::Success();
    if (TBackupStatus s = PutOldFilesBack(FStaging, FSet.DBDir, FSet.Files); !s)
        return s;
    FState = TState::Finished;
    RemoveStaging();
    return TBackupStatus::Success();
}

TBackupStatus RollBackInterruptedRestore(const QString& dbDir, const QStringList& dataFiles)
{
    // The first failure ends the loop before its folder is deleted, which keeps the old files for
    // another attempt.
    for (const QString& folder : LeftStagings(dbDir)) {
        if (IsSwapping(folder)) {
            if (TBackupStatus s = PutOldFilesBack(folder, dbDir, dataFiles); !s)
                return s;
        }
        QDir(folder).removeRecursively();
    }
    return TBackupStatus::Success();
}

void RemoveRestoreLeftovers(const QString& dbDir)
{
    for (const QString& folder : LeftStagings(dbDir)) {
        if (!IsSwapping(folder))
            QDir(folder).removeRecursively();
    }
}
