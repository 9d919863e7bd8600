#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

// Opens an address with the desktop's own program ("open" of the shell).
bool ShellOpen(const QUrl& url);

// Opens a file with the desktop's opener `xdg-open`, run as a child process that is watched, never
// waited for: false when the opener cannot be started. An opener that ends with any status but 0
// (3 when no program takes files of the kind) showed nothing: `refused` is then called from the
// event loop. A viewer that took the file may keep the opener running for as long as it shows it.
bool ShellOpenFile(const QString& path, std::function<void()> refused = {});

// Tests replace the opener, which then answers at once; an empty function restores the desktop's.
using ShellOpener = std::function<bool(const QUrl&)>;
void SetShellOpener(ShellOpener opener);

} // namespace platform
