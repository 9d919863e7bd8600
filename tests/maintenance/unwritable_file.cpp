/*
 * Takes away a file's write permission, tries to open it, and sets the immutable attribute if that
 * open still succeeds.
 */
#include "unwritable_file.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool Chattr(const QString& flag, const QString& path)
{
    const QString chattr = QStandardPaths::findExecutable(QStringLiteral("chattr"));
    if (chattr.isEmpty())
        return false;
    QProcess p;
    p.start(chattr, {flag, path});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool Writable(const QString& path)
{
    QFile f(path);
    // Append keeps the trial open from truncating the file.
    return f.open(QIODevice::WriteOnly | QIODevice::Append);
}

} // namespace

TUnwritableFile::TUnwritableFile(const QString& path) : path_(path)
{
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (Writable(path_))
        immutable_ = Chattr(QStringLiteral("+i"), path_);
    // The result is judged by another trial, not by what the calls returned.
    ok_ = !Writable(path_);
}

TUnwritableFile::~TUnwritableFile()
{
    // The attribute has to go first, since an immutable file refuses a change of permissions.
    if (immutable_)
        Chattr(QStringLiteral("-i"), path_);
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}
