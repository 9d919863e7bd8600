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

} // namespace platform
