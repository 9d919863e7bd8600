#include "import/backup_volumes.h"

#include "platform/access_reader.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr qint64 kFirstHeaderLength = 41;
constexpr qint64 kHeaderLength = 32;
constexpr qint64 kBlock = 1024;
// The first bytes of an image, which tell its kind.
constexpr int kHeadLength = 0x18;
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

constexpr qint64 kSmallestPage = 2048;

// The page size of an Access image from its first bytes; 0 for a head that is no Jet file.
qint64 PageSize(const QByteArray& head)
{
    switch (platform::access::KindOfHead(head)) {
    case platform::access::Kind::Jet3:
        return kSmallestPage;
    case platform::access::Kind::Jet4:
        return 4096;
    default:
        return 0;
    }
}

// Whether `size` bytes are a whole, positive number of the pages of the image whose head it is.
bool WholePages(const QByteArray& head, qint64 size)
{
    const qint64 page = PageSize(head);
    return page > 0 && size > 0 && size % page == 0;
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
    const qint64 length = file.size();
    const QByteArray bytes = file.read(kFirstHeaderLength + kHeadLength);
    if (bytes.size() < kHeaderLength)
        return THeaderCheck::Unreadable;
    // The header is a text that ends at its first zero byte: the fields behind it are empty.
    const QByteArray head = bytes.left(kFirstHeaderLength);
    const qsizetype end = head.indexOf('\0');
    const QByteArray text = end < 0 ? head : head.left(end);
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
        // Only the first volume carries the size of the first image, whose head it holds.
        const std::optional<qint64> size = DecimalField(text, 32, 9);
        if (!size)
            return THeaderCheck::Unreadable;
        header.Size = *size;
        header.Length = kFirstHeaderLength;
        const QByteArray imageHead = bytes.mid(kFirstHeaderLength, kHeadLength);
        if (imageHead.size() == kHeadLength && !WholePages(imageHead, header.Size))
            return THeaderCheck::Damaged;
    }
    if (length <= header.Length)
        return THeaderCheck::Damaged;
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

TBackupVolumes::TSplit TBackupVolumes::SplitBackupWork()
{
    const TSplit result = WriteImages();
    if (result != TSplit::Done) {
        // Nothing half: neither image stays (the first may have been committed already, or stand
        // there from an earlier split).
        QFile::remove(ZmstFile());
        QFile::remove(DataFile());
    }
    return result;
}

TBackupVolumes::TSplit TBackupVolumes::WriteImages()
{
    QFile work(WorkFile());
    if (!work.open(QIODevice::ReadOnly))
        return TSplit::Failed;
    // Both images must be Access database files of whole pages before anything is written.
    const QByteArray firstHead = work.read(kHeadLength);
    if (work.size() < FFileSize + 1 + kHeadLength)
        return TSplit::Incomplete;
    if (!work.seek(FFileSize + 1))
        return TSplit::Failed;
    const QByteArray secondHead = work.read(kHeadLength);
    const qint64 secondSize = work.size() - FFileSize - 1;
    if (!PageSize(firstHead))
        return TSplit::Failed;
    // Off the smallest page, the second image is cut (or shifted by a cut before it) whatever its
    // head now reads.
    if (!WholePages(firstHead, FFileSize) || secondSize % kSmallestPage != 0)
        return TSplit::Incomplete;
    if (!PageSize(secondHead))
        return TSplit::Failed;
    if (!WholePages(secondHead, secondSize))
        return TSplit::Incomplete;
    QSaveFile zmst(ZmstFile());
    bool ok = work.seek(0) && zmst.open(QIODevice::WriteOnly);
    ok = ok && CopyBlocks(work, zmst, FFileSize) == FFileSize && zmst.commit();
    QSaveFile data(DataFile());
    ok = ok && work.seek(FFileSize + 1) && data.open(QIODevice::WriteOnly);
    ok = ok && CopyBlocks(work, data, -1) == work.size() - FFileSize - 1 && data.commit();
    return ok ? TSplit::Done : TSplit::Failed;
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
