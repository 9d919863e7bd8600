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

// What a rollback journal holds for the next connection to its database.
struct TJournalHead {
    bool readable = true;   // false when the journal cannot be read at all
    bool canRollBack = false;
    QString superJournal;   // the full path it names, when it can roll back and names one
};

TJournalHead ReadJournalHead(const QString& journalPath)
{
    TJournalHead result;
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly)) {
        result.readable = !journal.exists();
        return result;
    }
    const qint64 size = journal.size();
    // SQLite writes the magic at the head only once the journal's records are on disk, before
    // the first page of the database is written. A journal without it rolls nothing back, and
    // SQLite ignores it: the super-journal it names is needed by nobody.
    const QByteArray head = journal.read(sizeof kJournalMagic);
    if (head.size() != qsizetype(sizeof kJournalMagic)) {
        result.readable = head.size() == size;
        return result;
    }
    if (std::memcmp(head.constData(), kJournalMagic, sizeof kJournalMagic) != 0)
        return result;
    result.canRollBack = true;
    if (size < kTailSize)
        return result;
    const QByteArray tail = journal.seek(size - kTailSize) ? journal.read(kTailSize) : QByteArray();
    if (tail.size() != kTailSize) {
        result.readable = false;
        return result;
    }
    if (std::memcmp(tail.constData() + 8, kJournalMagic, sizeof kJournalMagic) != 0)
        return result;
    const quint32 length = qFromBigEndian<quint32>(tail.constData());
    quint32 checksum = qFromBigEndian<quint32>(tail.constData() + 4);
    if (length == 0 || length > kMaxName || qint64(length) > size - kTailSize)
        return result;
    const QByteArray path = journal.seek(size - kTailSize - length) ? journal.read(length) : QByteArray();
    if (path.size() != qsizetype(length)) {
        result.readable = false;
        return result;
    }
    for (const char c : path)
        checksum -= quint32(static_cast<signed char>(c));
    // A name whose checksum does not add up was torn: the journal names no super-journal.
    if (checksum == 0)
        result.superJournal = QFile::decodeName(path);
    return result;
}

} // namespace

QString SuperJournalNamedBy(const QString& journalPath)
{
    return QFileInfo(ReadJournalHead(journalPath).superJournal).fileName();
}

bool IsHotJournal(const QString& journalPath)
{
    const TJournalHead head = ReadJournalHead(journalPath);
    if (!head.readable)
        return true;
    // A journal of a commit across files whose super-journal is gone belongs to a commit that
    // ended: SQLite deletes it without rolling anything back.
    return head.canRollBack && (head.superJournal.isEmpty() || QFileInfo::exists(head.superJournal));
}

QStringList RemoveOrphanSuperJournals(const QString& folder)
{
    const QDir dir(folder);
    QStringList named;
    for (const QString& journal : dir.entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden)) {
        const TJournalHead head = ReadJournalHead(dir.filePath(journal));
        if (!head.readable)
            return {};
        if (!head.superJournal.isEmpty())
            named << QFileInfo(head.superJournal).fileName();
    }
    QStringList removed;
    for (const QString& file : dir.entryList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden)) {
        if (IsSuperJournalName(file) && !named.contains(file) && QFile::remove(dir.filePath(file)))
            removed << file;
    }
    return removed;
}

} // namespace db
