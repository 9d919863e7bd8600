#pragma once

#include <QString>

class QFile;

namespace platform {

// The program's private temporary folder: unique, readable only by the user, removed when the
// program ends. The path ends with a separator.
QString TempFolder();

// Creates a new file in the temporary folder under a name that no file had (exclusively, so no
// other file or link is written through), from `stem` and `suffix`; returns its path, or an
// empty string on failure. The file is left open in `file` when one is given.
QString CreateTempFile(const QString& stem, const QString& suffix, QFile* file = nullptr);

// The folder of the user's data that keeps reports no viewer took ("sorvane/reports" under the
// user's data home), with its trailing separator; made on first need. Empty when it cannot be made.
QString ReportsFolder();

// Moves a file of the temporary folder into the reports folder, under its own name or, when that
// is taken, a numbered one; returns its new path, or an empty string when it could not be moved.
QString KeepInReportsFolder(const QString& path);

} // namespace platform
