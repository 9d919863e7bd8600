/*
 * Replaces the program's save dialog with functions that answer at once, by default with an empty
 * path, which counts as cancelled.
 */
#include "backup_chooser.h"

#include "app/backup_window.h"

namespace {

void CancelSaveDialog()
{
    SetBackupFileChooser([](QWidget*, const QString&) { return QString(); });
}

// Before any test runs.
[[maybe_unused]] const bool kCancelled = (CancelSaveDialog(), true);

} // namespace

ChosenBackupFile::ChosenBackupFile(const QString& path)
{
    SetBackupFileChooser([path](QWidget*, const QString&) { return path; });
}

ChosenBackupFile::~ChosenBackupFile()
{
    // Returns to the cancelling answer, not to one set before this object.
    CancelSaveDialog();
}
