#include "core/error_log.h"

#include "core/start_error.h"
#include "platform/cp932.h"

#include <QDateTime>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TSVErr* SVErr = nullptr;

void SVLog(const QString& line)
{
    if (SVErr)
        SVErr->Write(line);
}

namespace {

QString Timestamp()
{
    // The short date and long time of a Japanese desktop.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd H:mm:ss"));
}

} // namespace

QByteArray TSVErr::EncodeLogText(const QString& line)
{
    QByteArray out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        QByteArray bytes;
        if (c != QLatin1Char('$') && c.unicode() != 0x01) {
            if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
                bytes = platform::cp932::EncodeChar(line.mid(i, 2));
            else if (!c.isSurrogate())
                bytes = platform::cp932::EncodeChar(QString(c));
        }
        if (!bytes.isEmpty()) {
            out += bytes;
            if (c.isHighSurrogate())
                ++i;
            continue;
        }
        // Escaped per UTF-16 code unit, so a reader restores the text unit by unit.
        out += '$';
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    }
    return out;
}

TSVErr::TSVErr(const QString& dbDir) : FName(dbDir + QStringLiteral("SVErrLog.txt"))
{
    if (dbDir.isEmpty() || !Append(QStringLiteral("Start") + Timestamp()))
        throw TStartError(QStringLiteral("ファイル %1 を開けません。").arg(FName));
}

TSVErr::~TSVErr()
{
    Append(QStringLiteral("End") + Timestamp());
}

void TSVErr::Write(const QString& log)
{
    Append(log);
}

bool TSVErr::Append(const QString& line)
{
    // Open without creating; an exclusive lock keeps other writers out while the line goes in.
    const QByteArray path = FName.toLocal8Bit();
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    const QByteArray bytes = EncodeLogText(line) + "\r\n";
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return written == bytes.size();
}
