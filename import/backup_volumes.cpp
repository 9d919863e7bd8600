#include "import/backup_volumes.h"

#include "platform/access_reader.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr qint64 kFirstHeaderLength = 41;
constexpr qint64 kHeaderLength = 32;
constexpr qint64 kBlock = 1024;
const QByteArray kMark = QByteArrayLiteral("S-Orvix");

// A field of decimal digits only; nullopt for anything else (an empty or cut field too).
std::optional<qint64> DecimalField(const QByteArray& header, int offset, int length)
{
    const QByteArray field = header.mid(offset, length);
    if (field.size() != length)
        return std::nullopt;
    for (char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return field.toLongLong();
}

bool IsAccessImage(const QByteArray& head)
{
    const platform::access::Kind kind = platform::access::KindOfHead(head);
    return kind == platform::access::Kind::Jet3 || kind == platform::access::Kind::Jet4;
}

} // namespace

TBackupVolumes::TBackupVolumes(QString dbDir, std::function<void()> keepAlive)
    : FDBDir(std::move(dbDir)), FKeepAlive(std::move(keepAlive))
{
}

QString TBackupVolumes::WorkFile() const
{
    return FDBDir + QStringLiteral("Temp.VBK");
}

QString TBackupVolumes::ZmstFile() const
{
    return FDBDir + QStringLiteral("SVZmst.mdb");
}

QString TBackupVolumes::DataFile() const
{
    return FDBDir + QStringLiteral("SVdata.mdb");
}

TBackupVolumes::THeaderCheck TBackupVolumes::CheckBackupHeader(const QString& path)
{
    FPending.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return THeaderCheck::Unreadable;
    const QByteArray bytes = file.read(kFirstHeaderLength);
    if (bytes.size() < kHeaderLength)
        return THeaderCheck::Unreadable;
    // The header is a text that ends at its first zero byte: the fields behind it are empty.
    const qsizetype end = bytes.indexOf('\0');
    const QByteArray text = end < 0 ? bytes : bytes.left(end);
    if (!text.contains(kMark))
        return THeaderCheck::Unreadable;
    THeader header;
    header.SetCode = text.left(14);
    if (!FFileCode.isEmpty() && QString::fromLatin1(header.SetCode) != FFileCode)
        return THeaderCheck::OtherSet;
    const std::optional<qint64> number = DecimalField(text, 28, 3);
    if (!number)
        return THeaderCheck::Unreadable;
    if (*number != ExpectedNo())
        return THeaderCheck::WrongNumber;
    header.Number = int(*number);
    header.DivCode = QString::fromLatin1(text.mid(31, 1));
    header.Length = kHeaderLength;
    if (FFileNo == 0) {
        // Only the first volume carries the size of the first image.
        const std::optional<qint64> size = DecimalField(text, 32, 9);
        if (!size)
            return THeaderCheck::Unreadable;
        header.Size = *size;
        header.Length = kFirstHeaderLength;
    }
    FPending = header;
    return THeaderCheck::Accepted;
}

bool TBackupVolumes::AppendBackupVolume(const QString& path)
{
    if (!FPending)
        return false;
    const THeader header = *FPending;
    FPending.reset();
    if (!AppendData(path, header))
        return false;
    FFileCode = QString::fromLatin1(header.SetCode);
    FFileNo = header.Number;
    if (header.Number == 1)
        FFileSize = header.Size;
    FDivCode = header.DivCode;
    return true;
}

bool TBackupVolumes::AppendData(const QString& path, const THeader& header)
{
    // Read as it stands on the medium, so that a volume that changes while it is copied is noticed.
    QFile volume(path);
    if (!volume.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !volume.seek(header.Length))
        return false;
    const qint64 expected = volume.size() - header.Length;
    const bool first = header.Number == 1;
    QFile work(WorkFile());
    if (!work.open(first ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite))
        return false;
    const qint64 before = first ? 0 : work.size();
    bool ok = work.seek(before);
    // The volume counts only when all of its data arrived.
    ok = ok && CopyBlocks(volume, work, -1) == expected && work.flush();
    if (!ok) {
        // Cut the work file back to what it held before this volume.
        work.close();
        if (first)
            QFile::remove(WorkFile());
        else
            QFile::resize(WorkFile(), before);
    }
    return ok;
}

bool TBackupVolumes::SplitBackupWork()
{
    QFile work(WorkFile());
    bool ok = work.open(QIODevice::ReadOnly) && work.size() >= FFileSize + 2;
    // Both images must be Access database files before anything is written.
    ok = ok && work.seek(0) && IsAccessImage(work.read(0x18));
    ok = ok && work.seek(FFileSize + 1) && IsAccessImage(work.read(0x18));
    QSaveFile zmst(ZmstFile());
    ok = ok && work.seek(0) && zmst.open(QIODevice::WriteOnly);
    ok = ok && CopyBlocks(work, zmst, FFileSize) == FFileSize && zmst.commit();
    QSaveFile data(DataFile());
    ok = ok && work.seek(FFileSize + 1) && data.open(QIODevice::WriteOnly);
    ok = ok && CopyBlocks(work, data, -1) == work.size() - FFileSize - 1 && data.commit();
    if (!ok) {
        // Nothing half: neither image stays (the first may have been committed already).
        QFile::remove(ZmstFile());
        QFile::remove(DataFile());
    }
    return ok;
}

qint64 TBackupVolumes::CopyBlocks(QIODevice& from, QIODevice& to, qint64 length) const
{
    char buffer[kBlock];
    qint64 copied = 0;
    while (length < 0 || copied < length) {
        const qint64 want = length < 0 ? kBlock : std::min(kBlock, length - copied);
        const qint64 read = from.read(buffer, want);
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        if (to.write(buffer, read) != read)
            return -1;
        copied += read;
        if (FKeepAlive)
            FKeepAlive();
    }
    return copied;
}
