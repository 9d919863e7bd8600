#include "core/error_log.h"

#include "core/common.h"
#include "core/messages.h"
#include "platform/cp932.h"
#include "platform/numbers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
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

// How long a writer waits for another one to finish its line. Past it the line is written
// anyway: one write in append mode still lands whole after the other writer's lines.
constexpr auto kLockWait = std::chrono::seconds(2);

// Characters that would end the line early in a reader's eyes.
bool BreaksLine(QChar c)
{
    return c.unicode() < 0x20 && c != QLatin1Char('\t');
}

bool WaitForLock(int fd)
{
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

QByteArray TSVErr::EncodeLogText(const QString& line)
{
    QByteArray out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        QByteArray bytes;
        if (c != QLatin1Char('$') && c.unicode() != 0x01 && !BreaksLine(c)) {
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
    Append(QStringLiteral("Start") + Timestamp());
    // A figure that is no number is written here instead of reaching a window or a report.
    SetNonFiniteReporter(SVLog);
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
    // Opening in append mode creates a missing file without a race: two programs that start
    // at once both append to the one file. The lock keeps other writers out while the line
    // goes in.
    const QByteArray path = QFile::encodeName(FName);
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    qsizetype written = 0;
    const QByteArray bytes = EncodeLogText(line) + "\r\n";
    if (fd >= 0) {
        const bool locked = WaitForLock(fd);
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            written += n;
        }
        if (locked)
            ::flock(fd, LOCK_UN);
        ::close(fd);
    }
    const bool ok = written == bytes.size();
    if (!ok && !FFailureTold) {
        FFailureTold = true;
        WriteToConsole(msg::LogNotWritable.arg(QDir::toNativeSeparators(FName)));
    }
    return ok;
}
