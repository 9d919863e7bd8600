#pragma once

// The save dialog of a backup never opens in the tests of the program: the exit's backup offer
// and "開　始" see a cancelled dialog unless a test chooses a file for a while.

#include <QString>

// While it lives, the save dialog answers `path`.
class ChosenBackupFile {
public:
    explicit ChosenBackupFile(const QString& path);
    ~ChosenBackupFile();
    ChosenBackupFile(const ChosenBackupFile&) = delete;
    ChosenBackupFile& operator=(const ChosenBackupFile&) = delete;
};
