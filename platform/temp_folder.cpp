/*
 * Hands out two kinds of places for files: a temporary folder that lives as long as the process,
 * and a lasting reports folder. CreateTempFile makes files in the first and KeepInReportsFolder
 * moves a file to the second. Both number a name that is taken and give up after 10000 tries, and
 * an empty string means failure throughout.
 */
#include "platform/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace platform {

QString TempFolder()
{
    // Made once, on the first call, and deleted with its contents when static objects are
    // destroyed. A failed creation is remembered too, so later calls also return empty.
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
        // With stem "a" and suffix ".pdf" the tries are a.pdf, a_1.pdf, a_2.pdf.
        const QString name = n == 0 ? stem + suffix : QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix);
        target->setFileName(folder + name);
        // NewOnly makes the test for an existing name and the creation a single step.
        if (target->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (!file)
                target->close();
            return folder + name;
        }
        // Just a taken name is worth another number; after a different failure the loop ends at
        // once.
        if (target->exists())
            continue;
        return {};
    }
    return {};
}

QString ReportsFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    const QString folder = QDir::cleanPath(base + QStringLiteral("/sorvane/reports"));
    if (!QDir().mkpath(folder))
        return {};
    return folder + QLatin1Char('/');
}

QString KeepInReportsFolder(const QString& path)
{
    const QString folder = ReportsFolder();
    if (folder.isEmpty())
        return {};
    const QFileInfo info(path);
    // Splits at the last dot, so "a.b.pdf" becomes "a_1.pdf"-style numbering on the stem "a.b":
    // "a.b_1.pdf".
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 0; n < 10000; ++n) {
        const QString target = folder + (n == 0 ? stem + suffix : QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix));
        if (QFileInfo::exists(target))
            continue;
        // Across file systems rename copies and removes the original.
        return QFile::rename(path, target) ? target : QString();
    }
    return {};
}

} // namespace platform
