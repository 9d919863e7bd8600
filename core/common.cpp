/*
 * Collects small helpers for the whole program: waiting, filters for typed keys, calendar and
 * number checks, character counts, MD5 digests and message boxes. A key filter answers through its
 * key argument, where a null QChar means the key is refused. FilterSymbolKey also remembers half a
 * character between calls. The message functions all end in ShowMessageBox, which passes on to
 * UserDialogs().
 */
#include "core/common.h"

#include "core/messages.h"
#include "platform/numbers.h"
#include "platform/single_instance.h"
#include "platform/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QStorageInfo>
#include <QThread>

#include <cstdio>

int WaitMSec(int msec)
{
    QElapsedTimer timer;
    timer.start();
    // Windows go on painting while user input is held back, so nobody can start another action
    // during the wait. The short sleep keeps the loop from taking a whole processor core. With 0
    // or less it returns at once.
    while (timer.elapsed() < msec) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    }
    return int(timer.elapsed());
}

bool GetTempDir(QString& path)
{
    path = platform::TempFolder();
    return !path.isEmpty();
}

namespace {
bool gSurrogatePending = false;
}

void FilterSymbolKey(const QString&, QChar& key)
{
    // A character outside the 16-bit range arrives as two keys. The first half sets the flag and
    // the second passes unexamined, so the pair is not torn apart.
    if (gSurrogatePending) {
        gSurrogatePending = false;
        return;
    }
    if (key.isHighSurrogate()) {
        gSurrogatePending = true;
        return;
    }
    static const QString symbols = QStringLiteral("!\"#$%&*+/=?\\^@");
    if (symbols.contains(key))
        key = QChar();
}

namespace {
bool IsControlKey(QChar key)
{
    return key.unicode() == kKeyBackspace || key.unicode() == kKeyEnter;
}

// A full-width digit, sign or point as the ASCII key it stands for.
void ToAsciiKey(QChar& key)
{
    const QString ascii = AsciiNumberText(QString(key));
    // A key that does not become exactly one ASCII character stays as it is, for the calling
    // filter to judge.
    if (ascii.size() == 1 && ascii[0].unicode() < 0x80)
        key = ascii[0];
}
} // namespace

void FilterSignedIntKey(const QString&, QChar& key)
{
    ToAsciiKey(key);
    if (!(IsControlKey(key) || key == QLatin1Char('-') || (key >= QLatin1Char('0') && key <= QLatin1Char('9'))))
        key = QChar();
}

void FilterIntKey(const QString&, QChar& key)
{
    ToAsciiKey(key);
    if (!(IsControlKey(key) || (key >= QLatin1Char('0') && key <= QLatin1Char('9'))))
        key = QChar();
}

void FilterDecimalKey(const QString& text, QChar& key)
{
    ToAsciiKey(key);
    if (key == QLatin1Char('.')) {
        // With "1.5" in the field a second point is refused.
        if (text.contains(QLatin1Char('.')))
            key = QChar();
        return;
    }
    if (!(IsControlKey(key) || (key >= QLatin1Char('0') && key <= QLatin1Char('9'))))
        key = QChar();
}

int GetMonthDays(int year, int month)
{
    switch (month) {
    case 2: {
        // 2024 and 2000 are leap years, 1900 is not.
        const bool leap = (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
        return leap ? 29 : 28;
    }
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    // A month outside 1 to 12 also gives 31.
    default:
        return 31;
    }
}

void FindRemovableDrive(QString& path)
{
    // The first matching volume wins, and its path gets a closing slash. When there is none, path
    // keeps what the caller put in.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady()
            && (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")))) {
            path = root + QLatin1Char('/');
            return;
        }
    }
}

namespace {
bool IsWholeNumber(const QString& text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}
} // namespace

bool IsNumeric(const QString& text)
{
    if (IsWholeNumber(text))
        return true;
    // Remove the character where the parse stopped and try again.
    qsizetype stop = 0;
    // For "12.5" the scan stops at the point, and the rest, "125", is a whole number: true.
    // "1.2.3" loses only its first point, and "12.3" fails.
    if (stop < text.size() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')))
        ++stop;
    while (stop < text.size() && text[stop].isDigit() && text[stop].unicode() < 128)
        ++stop;
    // The scan meets no foreign character in an empty text, a lone sign or a number too large for
    // 64 bits, so there is nothing to remove.
    if (stop >= text.size())
        return false;
    QString rest = text;
    rest.remove(stop, 1);
    return IsWholeNumber(rest);
}

namespace {

// The UTF-16 units of the character at `i`: two for a whole surrogate pair, else one.
qsizetype CharWidth(const QString& text, qsizetype i)
{
    // Half a pair on its own counts as one, so the loops that use this width move forward on
    // broken text too.
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

QString LeftChars(const QString& text, int count)
{
    qsizetype end = 0;
    // For a letter, a surrogate pair and another letter, a count of 2 returns three units and
    // keeps the pair whole. A count of 0 or less gives an empty text.
    for (int n = 0; n < count && end < text.size(); ++n)
        end += CharWidth(text, end);
    return text.left(end);
}

int CharCount(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); i += CharWidth(text, i))
        ++n;
    return n;
}

int GreatestCommonDivisor(int a, int b)
{
    // Each remainder replaces the larger role in turn: 12 and 18 become 12 and 6, then 0 and 6,
    // and 6 is returned. b must not be 0, since the first step divides by it.
    for (;;) {
        a %= b;
        if (a == 0)
            return b;
        b %= a;
        if (b == 0)
            return a;
    }
}

QString MD5OfBuffer(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

QString MD5OfBuffer(const void* data, qsizetype length)
{
    // fromRawData does not copy; the buffer only has to last until this call returns.
    return MD5OfBuffer(QByteArray::fromRawData(static_cast<const char*>(data), length));
}

QString MD5OfFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    while (!file.atEnd()) {
        // Reading in blocks keeps memory use small for large files. An empty result means failure,
        // as an empty file still has a digest.
        const QByteArray block = file.read(8192);
        if (block.isEmpty() && file.error() != QFileDevice::NoError)
            return {};
        hash.addData(block);
    }
    // An error can also end the loop after some blocks, and a digest of that part must not pass
    // for the whole file.
    if (file.error() != QFileDevice::NoError)
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

int ShowMessageBox(TMsgKind kind, const QString& msg, TMsgButtons buttons, TMsgButton defaultButton,
                   const QString& caption)
{
    return UserDialogs().MessageBox(kind, msg, buttons, defaultButton, caption);
}

QString MessageBoxText(const QString& msg)
{
    QString text = msg;
    // The pair is replaced first; otherwise its "\r" would become a second line break.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void WriteToConsole(const QString& msg)
{
    QString text = MessageBoxText(msg);
    // Keeps each message on a single line of the error output.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "Sorvane: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

void ReportLockRefusal(platform::LockState state, const QString& lockPath)
{
    if (state == platform::LockState::Held) {
        ShowMessageBox(TMsgKind::Error, msg::AlreadyRunning, mbOK, mbOK, QStringLiteral("Sorvane"));
        return;
    }
    const QString message =
        msg::LockCannotBeCreated.arg(QDir::toNativeSeparators(lockPath), msg::CauseFolderNotWritable);
    // Written before the box is opened, so the cause is on the console even if no box can be
    // shown.
    WriteToConsole(message);
    ShowMessageBox(TMsgKind::Error, message, mbOK, mbOK, QStringLiteral("Sorvane"));
}

// This function and the three after it differ only in the kind they pass, and return the dialog's
// answer unchanged.
int ShowWarning(const QString& msg, TMsgButtons buttons, TMsgButton defaultButton)
{
    return ShowMessageBox(TMsgKind::Warning, msg, buttons, defaultButton);
}

int ShowError(const QString& msg, TMsgButtons buttons, TMsgButton defaultButton)
{
    return ShowMessageBox(TMsgKind::Error, msg, buttons, defaultButton);
}

int ShowInfo(const QString& msg, TMsgButtons buttons, TMsgButton defaultButton)
{
    return ShowMessageBox(TMsgKind::Info, msg, buttons, defaultButton);
}

int ShowConfirm(const QString& msg, TMsgButtons buttons, TMsgButton defaultButton)
{
    return ShowMessageBox(TMsgKind::Confirm, msg, buttons, defaultButton);
}

void ShowNotAvailable(const QString& function)
{
    ShowInfo(msg::NotAvailableYet.arg(function));
}
