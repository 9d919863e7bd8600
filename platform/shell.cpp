#include "platform/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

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

bool ShellOpenFile(const QString& path, std::function<void()> refused)
{
    if (Opener())
        return Opener()(QUrl::fromLocalFile(path));
    // Starting the opener only says that it runs: its status says whether a viewer took the file.
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({path});
    // The viewer inherits these channels: none of them is a pipe that ends with this program.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, refused = std::move(refused)](int status, QProcess::ExitStatus how) {
                         opener->deleteLater();
                         if ((how != QProcess::NormalExit || status != 0) && refused)
                             refused();
                     });
    opener->start();
    if (!opener->waitForStarted()) {
        delete opener;
        return false;
    }
    return true;
}

void SetShellOpener(ShellOpener opener)
{
    Opener() = std::move(opener);
}

} // namespace platform
