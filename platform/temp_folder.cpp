#include "platform/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace platform {

QString TempFolder()
{
    static std::unique_ptr<QTemporaryDir> dir = [] {
        auto d = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/sorvane-XXXXXX"));
        if (d->isValid())
            QFile::setPermissions(d->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return d;
    }();
    if (!dir->isValid())
        return {};
    return dir->path() + QLatin1Char('/');
}

QString CreateTempFile(const QString& stem, const QString& suffix, QFile* file)
{
    const QString folder = TempFolder();
    if (folder.isEmpty())
        return {};
    QFile local;
    QFile* target = file ? file : &local;
    for (int n = 0; n < 10000; ++n) {
        const QString name = n == 0 ? stem + suffix : QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix);
        target->setFileName(folder + name);
        if (target->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (!file)
                target->close();
            return folder + name;
        }
        if (target->exists())
            continue;
        return {};
    }
    return {};
}

} // namespace platform
