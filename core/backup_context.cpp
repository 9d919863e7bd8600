// The application context's part of backups: the set of its data files, and the backup written
// while its own connections let the files go.
#include "core/app_context.h"

TBackupSet TSorvane::BackupSet() const
{
    TBackupSet set;
    set.DBDir = DBDir;
    set.Files = DBFileList;
    set.ProgramCode = lPgCode;
    set.Maj = lMaj;
    set.Min = lMin;
    set.Rev = lRev;
    return set;
}

TBackupStatus TSorvane::CreateBackUp(const QString& FilePath)
{
    // Reading a file drops the locks that the program's connections hold on it.
    const bool dummies = LinkDBCnt > 0;
    const bool connected = FRWCon && FRWCon->IsOpen();
    CloseDummy();
    CloseConnection();
    const TBackupStatus s = WriteBackupFile(BackupSet(), FilePath);
    if (dummies)
        OpenDummy();
    if (connected)
        CreateConnection();
    return s;
}
