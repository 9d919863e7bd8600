#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

// Opens a file, folder or address with the desktop's own program ("open" of the shell).
bool ShellOpen(const QUrl& url);
bool ShellOpenFile(const QString& path);

// Tests replace the opener; an empty function restores the desktop's.
using ShellOpener = std::function<bool(const QUrl&)>;
void SetShellOpener(ShellOpener opener);

} // namespace platform
