#pragma once

// The backup file writer (".SVB"), which the exit offers and the backup window uses. It is not
// part of the program yet: the exit does not offer a backup while none is available.

#include <QString>

bool BackupWriterAvailable();
bool CreateBackUp(const QString& fileName);
