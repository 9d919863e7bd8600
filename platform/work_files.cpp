/*
 * Builds the names of work files and finds them again by the same pattern, with kMark shared so
 * both sides agree.
 */
#include "platform/work_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

namespace {

const QString kMark = QStringLiteral(".sorvane-work-");

} // namespace

QString WorkFileTemplate(const QString& target)
{
    const QFileInfo info(target);
    return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + kMark + QStringLiteral("XXXXXX"));
}

QStringList WorkFilesIn(const QString& folder)
{
    // QTemporaryFile puts letters and digits for the six X.
    static const QRegularExpression name(QStringLiteral("^\\..+%1[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(kMark)));
    QStringList paths;
    const QDir dir(folder);
    // Hidden is needed because these names start with a dot. The wildcard admits any six
    // characters; the expression below narrows them, and symbolic links are dropped.
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral(".*") + kMark + QStringLiteral("??????")}, QDir::Files | QDir::Hidden)) {
        if (info.isFile() && !info.isSymLink() && name.match(info.fileName()).hasMatch())
            paths << info.absoluteFilePath();
    }
    return paths;
}

} // namespace platform
