#include "platform/db/journal_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <cstring>

namespace db {

namespace {

// The last 16 bytes of a journal that names a super-journal: the name's length and checksum
// (big-endian 32-bit each) and the journal magic; the name stands right before them.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr qint64 kTailSize = 16;
// SQLite's longest path; a longer "name" is not one.
constexpr quint32 kMaxName = 4096;

bool IsSuperJournalName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("-mj[0-9A-Fa-f]{8,9}$"));
    return pattern.match(name).hasMatch();
}

// Reads the super-journal name of a journal that can still roll back; false when the journal
// cannot be read at all.
bool ReadSuperJournalName(const QString& journalPath, QString& name)
{
    name.clear();
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly))
        return !journal.exists();
    const qint64 size = journal.size();
    if (size < kTailSize)
        return true;
    // SQLite writes the magic at the head only once the journal's records are on disk, before
    // the first page of the database is written. A journal without it rolls nothing back, and
    // SQLite ignores it: the super-journal it names is needed by nobody.
    const QByteArray head = journal.read(sizeof kJournalMagic);
    if (head.size() != qsizetype(sizeof kJournalMagic))
        return false;
    if (std::memcmp(head.constData(), kJournalMagic, sizeof kJournalMagic) != 0)
        return true;
    if (!journal.seek(size - kTailSize))
        return false;
    const QByteArray tail = journal.read(kTailSize);
    if (tail.size() != kTailSize)
        return false;
    if (std::memcmp(tail.constData() + 8, kJournalMagic, sizeof kJournalMagic) != 0)
        return true;
    const quint32 length = qFromBigEndian<quint32>(tail.constData());
    quint32 checksum = qFromBigEndian<quint32>(tail.constData() + 4);
    if (length == 0 || length > kMaxName || qint64(length) > size - kTailSize)
        return true;
    if (!journal.seek(size - kTailSize - length))
        return false;
    const QByteArray path = journal.read(length);
    if (path.size() != qsizetype(length))
        return false;
    for (const char c : path)
        checksum -= quint32(static_cast<signed char>(c));
    // A name whose checksum does not add up was torn: the journal names no super-journal.
    if (checksum == 0)
        name = QFileInfo(QFile::decodeName(path)).fileName();
    return true;
}

} // namespace

QString SuperJournalNamedBy(const QString& journalPath)
{
    QString name;
    ReadSuperJournalName(journalPath, name);
    return name;
}

QStringList RemoveOrphanSuperJournals(const QString& folder)
{
    const QDir dir(folder);
    QStringList named;
    for (const QString& journal : dir.entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden)) {
        QString name;
        if (!ReadSuperJournalName(dir.filePath(journal), name))
            return {};
        if (!name.isEmpty())
            named << name;
    }
    QStringList removed;
    for (const QString& file : dir.entryList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden)) {
        if (IsSuperJournalName(file) && !named.contains(file) && QFile::remove(dir.filePath(file)))
            removed << file;
    }
    return removed;
}

} // namespace db
