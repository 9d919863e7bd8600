/*
 * Thin POSIX steps for replacing a file durably: fill and sync a new file, rename it over the old
 * one, then sync the folder.
 */
#include "platform/durable_files.h"

#include <QFile>
#include <QFileDevice>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool SyncFile(QFileDevice& file)
{
    // The order matters: flush hands Qt's buffer to the system, and fsync covers only what the
    // system already has.
    return file.isOpen() && file.flush() && ::fsync(file.handle()) == 0;
}

bool SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool CopyFileContents(const QString& source, QFileDevice& out)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    while (!in.atEnd()) {
        // Reading 1 MiB at a time keeps memory use flat for large files.
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(block) != block.size())
            return false;
    }
    return true;
}

bool ReplaceFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace platform
