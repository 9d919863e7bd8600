#include "platform/durable_files.h"

#include <QFile>
#include <QFileDevice>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool SyncFile(QFileDevice& file)
{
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

bool ReplaceFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace platform
