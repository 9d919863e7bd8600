/*
 * Reports that no backup writer is available and answers false to every request.
 */
#include "app/backup_writer.h"

bool BackupWriterAvailable()
{
    return false;
}

bool CreateBackUp(const QString&)
{
    return false;
}
