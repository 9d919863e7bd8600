#include "platform/shell.h"

#include <QDesktopServices>

namespace platform {

namespace {
ShellOpener& Opener()
{
    static ShellOpener opener;
    return opener;
}
} // namespace

bool ShellOpen(const QUrl& url)
{
    if (Opener())
        return Opener()(url);
    return QDesktopServices::openUrl(url);
}

bool ShellOpenFile(const QString& path)
{
    return ShellOpen(QUrl::fromLocalFile(path));
}

void SetShellOpener(ShellOpener opener)
{
    Opener() = std::move(opener);
}

} // namespace platform
