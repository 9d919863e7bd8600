#pragma once

// The restore of a backup file: every data file is replaced, or none.
//
// 1. Extract: the whole file is checked first (ReadBackupFile); then every body is copied into a
//    staging folder inside the database folder, its digest compared, and each copy checked to be
//    a database. The program may go on using its files meanwhile.
// 2. Swap, once the program has closed its connections to the data files: a journal beside a
//    data file is rolled back first; a state file in the staging folder marks the swap; every
//    data file is renamed into the staging folder and its new copy, with the old file's
//    permissions, into its place. A failure puts the old set back at once.
// 3. Commit, once the program runs on the new files: the state file goes (the one step that
//    decides), then the old files. Or RollBack: the old files come back.
// A swap that a crash interrupted is rolled back by the next start (RollBackInterruptedRestore).

#include "core/backup_file.h"

#include <QString>
#include <QStringList>

class TBackupRestore {
public:
    TBackupRestore(TBackupSet set, QString backupPath);
    // An unfinished restore: a swap that was not committed is rolled back, the staging folder goes.
    ~TBackupRestore();
    TBackupRestore(const TBackupRestore&) = delete;
    TBackupRestore& operator=(const TBackupRestore&) = delete;

    TBackupStatus Extract();
    TBackupStatus Swap();
    TBackupStatus Commit();
    TBackupStatus RollBack();

    // The staging folder while there is one (with its trailing separator).
    QString StagingFolder() const { return FStaging; }

private:
    enum class TState { Empty, Extracted, Swapped, Finished };
    void RemoveStaging();

    TBackupSet FSet;
    QString FBackupPath;
    QString FStaging;
    TState FState = TState::Empty;
};

// Rolls back what a restore that a crash interrupted left in the database folder `dbDir`: the
// old data files of a staging folder marked as swapping go back in place of the new ones (whose
// journals go with them); then every staging folder goes. The staging folder of a restore that
// this program is running is left alone. A failure names the file that could not go back.
TBackupStatus RollBackInterruptedRestore(const QString& dbDir, const QStringList& dataFiles);

// Removes the staging folders that a restore left in `dbDir` without a swap to roll back (an
// extraction cut off); a folder marked as swapping is left for the next start.
void RemoveRestoreLeftovers(const QString& dbDir);
