/*
 * Packs the data files of a backup set into one file, and reads such a file back with checks on
 * its header, its entries and its bodies. WriteBackupFile drives the writing: it settles journals,
 * writes a provisional head, appends the bodies through AddFiletoBK, rewrites the head with the
 * real sizes and digests, and renames the work file over the target after a check. That check runs
 * through ReadBackupFile and then CheckBackupBodies, so writer and reader have to agree on the
 * byte layout. ReadBackupFile must succeed before its contents are used, because the body
 * positions follow from its entries.
 */
#include "core/backup_file.h"

#include "core/backup_messages.h"
#include "core/error_log.h"
#include "platform/db/connection.h"
#include "platform/durable_files.h"
#include "platform/work_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <cctype>

namespace {

// Bodies are read and hashed in steps of at most 1 MiB, so memory use does not grow with the size
// of a data file.
constexpr qint64 kBlock = 1 << 20;
// The name, 8 bytes of length and the digest must add up to kBKEntrySize: 256 + 8 + 32 = 296.
// EntryBytes and ReadBackupFile both compute their offsets from these two values, so changing one
// changes the file format.
constexpr int kNameSize = 256;
constexpr int kHashSize = 32;

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray HeaderBytes(const QString& code, uint8_t maj, uint8_t min, uint8_t rev, int32_t count)
{
    // The zero fill supplies the reserved bytes 6 and 7, and ends a program code shorter than
    // three characters, which ReadBackupFile cuts at the first zero.
    QByteArray head(kBKHeaderSize, '\0');
    const QByteArray ansi = code.toLatin1().left(3);
    std::copy(ansi.begin(), ansi.end(), head.begin());
    head[3] = char(maj);
    head[4] = char(min);
    head[5] = char(rev);
    qToLittleEndian<int32_t>(count, head.data() + 8);
    return head;
}

QByteArray EntryBytes(const TBKFileInfo& info)
{
    // An entry that has no digest yet leaves its last 32 bytes zero, so a provisional entry is
    // exactly as long as the final one.
    QByteArray entry(kBKEntrySize, '\0');
    const QByteArray name = info.FileName.toLatin1().left(kNameSize);
    std::copy(name.begin(), name.end(), entry.begin());
    qToLittleEndian<int64_t>(info.FileSize, entry.data() + kNameSize);
    const QByteArray hash = info.FileHash.left(kHashSize);
    std::copy(hash.begin(), hash.end(), entry.begin() + kNameSize + 8);
    return entry;
}

// The header and the entries, at the file's current position.
bool WriteHead(QFile& file, const TBackupSet& set, const QList<TBKFileInfo>& entries)
{
    // The length depends only on the number of entries (three files give 12 + 3 × 296 = 900
    // bytes), which lets WriteBackupFile write the head a second time over the first without
    // touching the bodies.
    QByteArray head = HeaderBytes(set.ProgramCode, set.Maj, set.Min, set.Rev, int32_t(entries.size()));
    for (const TBKFileInfo& info : entries)
        head += EntryBytes(info);
    return file.write(head) == head.size();
}

bool IsHexDigest(const QByteArray& text)
{
    // The cast is needed because isxdigit is undefined for negative values, which a char above
    // 0x7f can have.
    return text.size() == kHashSize
        && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A name read from a file: a plain file name of printable characters.
bool IsSafeName(const QString& name)
{
    return db::IsPlainFileName(name)
        && std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The checked copy just written: the same entries, and bodies whose lengths and digests match.
TBackupStatus VerifyWritten(const QString& path, const TBackupSet& set, const QList<TBKFileInfo>& written)
{
    TBackupContents contents;
    if (TBackupStatus s = ReadBackupFile(path, set, contents); !s)
        return TBackupStatus::Failure(QStringLiteral("CreateBackUp"), bkmsg::BackupNotVerified.arg(Native(path)));
    // Indexing by position holds because ReadBackupFile succeeds only with as many entries as the
    // set has files, and `written` has one for each of those. Names can be compared exactly, since
    // the reader returns them in the set's spelling.
    for (int i = 0; i < written.size(); ++i) {
        const TBKFileInfo& e = contents.Entries.at(i);
        if (e.FileName != written[i].FileName || e.FileSize != written[i].FileSize || e.FileHash != written[i].FileHash)
            return TBackupStatus::Failure(QStringLiteral("CreateBackUp"), bkmsg::BackupNotVerified.arg(Native(path)));
    }
    return CheckBackupBodies(path, contents);
}

// Removes the work files that backups cut off by a crash left in `folder`: only names that the
// program alone makes (platform/work_files.h), never a user's copy of a backup, whatever its name.
void RemoveLeftWorkFiles(const QString& folder)
{
    for (const QString& path : platform::WorkFilesIn(folder)) {
        if (QFile::remove(path))
            SVLog(QStringLiteral("CreateBackUp LeftWorkFileRemoved : ") + Native(path));
    }
}

} // namespace

QString bkmsg::EditionName(const QString& programCode)
{
    if (programCode == QLatin1String("SVA"))
        return QStringLiteral("ソルヴェーンLundamar");
    if (programCode == QLatin1String("SVB"))
        return QStringLiteral("ソルヴェーンCorvish");
    if (programCode == QLatin1String("SVC"))
        return QStringLiteral("ソルヴェーンTavelio");
    if (programCode == QLatin1String("SVD"))
        return QStringLiteral("ソルヴェーン Lunavessa");
    // An empty name marks an unknown code; ReadBackupFile uses it to tell a file that is no backup
    // from one of another edition.
    return {};
}

TBackupStatus TBackupStatus::Failure(const QString& where, const QString& cause)
{
    SVLog(where + QStringLiteral(" Exception : ") + cause);
    return {Failed, cause};
}

TBackupStatus SettleJournals(const QString& dbDir, const QStringList& files)
{
    // SQLite keeps unfinished changes in "-journal" in rollback mode and in "-wal" in write-ahead
    // mode, so both names count.
    const auto journalLeft = [](const QString& path) {
        return QFileInfo::exists(path + QStringLiteral("-journal")) || QFileInfo::exists(path + QStringLiteral("-wal"));
    };
    for (const QString& name : files) {
        const QString path = db::ResolveDbFile(dbDir, name);
        if (!journalLeft(path))
            continue;
        // The first read of a read-write connection rolls a hot journal back and removes it.
        db::Connection con;
        // The results of opening and querying are not examined: whether a journal is still there
        // afterwards decides. The query is needed because SQLite does not read the database file
        // until a statement runs.
        if (con.Open(path, db::OpenMode::ReadWrite)) {
            QVariant ignored;
            con.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), ignored);
        }
        // Closing comes before the second look, because SQLite removes a "-wal" file when the last
        // connection closes.
        con.Close();
        if (journalLeft(path))
            return TBackupStatus::Failure(QStringLiteral("CreateBackUp"), bkmsg::JournalLeft.arg(Native(path)));
    }
    return TBackupStatus::Success();
}

TBackupStatus AddFiletoBK(const QString& fileName, TBKFileInfo& info, QFile& workFile)
{
    const QString where = QStringLiteral("AddFiletoBK");
    QFile in(fileName);
    if (!QFileInfo(fileName).isFile() || !in.open(QIODevice::ReadOnly))
        return TBackupStatus::Failure(where, bkmsg::DataFileUnreadable.arg(Native(fileName)));
    // The size is fixed here: bytes added later are not copied, and a file that shrinks meanwhile
    // ends in an empty read and a failure.
    const qint64 size = in.size();
    QCryptographicHash hash(QCryptographicHash::Md5);
    // A file of 2.5 MiB takes three passes of 1, 1 and 0.5 MiB. An empty file takes none and gets
    // the MD5 digest of no data, which is still 32 digits and passes the entry check.
    for (qint64 left = size; left > 0;) {
        const QByteArray block = in.read(std::min(left, kBlock));
        if (block.isEmpty())
            return TBackupStatus::Failure(where, bkmsg::DataFileUnreadable.arg(Native(fileName)));
        hash.addData(block);
        if (workFile.write(block) != block.size())
            return TBackupStatus::Failure(where, bkmsg::FileNotWritable.arg(Native(workFile.fileName())));
        left -= block.size();
    }
    info.FileSize = size;
    info.FileHash = hash.result().toHex();
    return TBackupStatus::Success();
}

TBackupStatus WriteBackupFile(const TBackupSet& set, const QString& target)
{
    const QString where = QStringLiteral("CreateBackUp");
    // This must come before any copying: the backup holds only the data files, so changes that
    // still need their journal to be undone would be packed half-done.
    if (TBackupStatus s = SettleJournals(set.DBDir, set.Files); !s)
        return s;
    const QString path = QFileInfo(target).absoluteFilePath();
    // The work file stands beside the target, so that the finished file only needs a rename;
    // those of backups that a crash cut off go first. It is made for its owner only, and keeps
    // that: a backup holds the persons' health data.
    RemoveLeftWorkFiles(QFileInfo(path).absolutePath());
    QTemporaryFile work(platform::WorkFileTemplate(path));
    if (!work.open())
        return TBackupStatus::Failure(where, bkmsg::FileNotWritable.arg(Native(path)));
    // Sizes and digests are known only after the bodies have been read, so entries with size 0 and
    // no digest hold the place first.
    QList<TBKFileInfo> entries;
    for (const QString& name : set.Files)
        entries.append({name, 0, {}});
    if (!WriteHead(work, set, entries))
        return TBackupStatus::Failure(where, bkmsg::FileNotWritable.arg(Native(path)));
    // Each body is appended at the current position, so the order of the entries is also the order
    // of the bodies.
    for (TBKFileInfo& entry : entries) {
        if (TBackupStatus s = AddFiletoBK(db::ResolveDbFile(set.DBDir, entry.FileName), entry, work); !s)
            return s;
    }
    // The flush matters because VerifyWritten opens the work file by name through another QFile,
    // which cannot see bytes still buffered in `work`.
    if (!work.seek(0) || !WriteHead(work, set, entries) || !work.flush())
        return TBackupStatus::Failure(where, bkmsg::FileNotWritable.arg(Native(path)));
    if (TBackupStatus s = VerifyWritten(work.fileName(), set, entries); !s)
        return s;
    // Syncing before the rename keeps a crash from leaving the target's name on contents that
    // never reached the disk.
    if (!platform::SyncFile(work))
        return TBackupStatus::Failure(where, bkmsg::FileNotWritable.arg(Native(path)));
    work.close();
    if (!platform::ReplaceFile(work.fileName(), path))
        return TBackupStatus::Failure(where, bkmsg::FileNotWritable.arg(Native(path)));
    // Up to this point every early return leaves the removal of the work file to the destructor of
    // `work`.
    work.setAutoRemove(false);
    // The file is complete under its name; only the durability of the rename is waited for here.
    platform::SyncFolder(QFileInfo(path).absolutePath());
    return TBackupStatus::Success();
}

TBackupStatus ReadBackupFile(const QString& path, const TBackupSet& set, TBackupContents& contents)
{
    const QString where = QStringLiteral("CreateBackUp");
    contents = {};
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return TBackupStatus::Failure(where, bkmsg::BackupUnreadable.arg(Native(path)));
    const qint64 length = file.size();
    // The read may return fewer than 12 bytes. The code is compared before that is tested, so a
    // short foreign file is refused as not being a backup rather than reported as having a wrong
    // length.
    const QByteArray head = file.read(kBKHeaderSize);

    // The program code: the first three bytes, up to a zero byte.
    QByteArray code = head.left(3);
    if (const int zero = code.indexOf('\0'); zero >= 0)
        code.truncate(zero);
    contents.ProgramCode = QString::fromLatin1(code);
    if (contents.ProgramCode != set.ProgramCode) {
        const QString own = bkmsg::EditionName(set.ProgramCode);
        const QString other = bkmsg::EditionName(contents.ProgramCode);
        return TBackupStatus::Refusal(other.isEmpty() ? bkmsg::NotABackup.arg(own) : bkmsg::OtherEdition.arg(other, own));
    }
    if (head.size() < kBKHeaderSize)
        return TBackupStatus::Failure(where, bkmsg::LengthMismatch);
    contents.Maj = uint8_t(head[3]);
    contents.Min = uint8_t(head[4]);
    contents.Rev = uint8_t(head[5]);
    // With a set of version 5.2.0, a file of 5.2.9 goes on and one of 5.3.0 is refused; Rev only
    // appears in the message.
    if (contents.Maj != set.Maj || contents.Min != set.Min)
        return TBackupStatus::Refusal(bkmsg::OtherVersion.arg(contents.Maj).arg(contents.Min).arg(contents.Rev));

    // Exactly the files of the set; nothing is read beyond what the file holds.
    const int32_t count = qFromLittleEndian<int32_t>(head.constData() + 8);
    // A negative count fails here too, so the size calculations and the loop below work with a
    // count known from the set.
    if (count != set.Files.size())
        return TBackupStatus::Failure(where, bkmsg::BadFileCount.arg(count));
    if (length < kBKHeaderSize + qint64(count) * kBKEntrySize)
        return TBackupStatus::Failure(where, bkmsg::LengthMismatch);
    // The sum starts at the first body: two files give 12 + 592 = 604, and with bodies of 1000 and
    // 500 bytes the file must be exactly 2104 long.
    qint64 total = kBKHeaderSize + qint64(count) * kBKEntrySize;
    QSet<QString> seen;
    for (int i = 0; i < count; ++i) {
        const QByteArray bytes = file.read(kBKEntrySize);
        if (bytes.size() != kBKEntrySize)
            return TBackupStatus::Failure(where, bkmsg::BackupUnreadable.arg(Native(path)));
        // A name that fills all 256 bytes has no zero byte and is taken whole.
        QByteArray nameBytes = bytes.left(kNameSize);
        if (const int zero = nameBytes.indexOf('\0'); zero >= 0)
            nameBytes.truncate(zero);
        const QString name = QString::fromLatin1(nameBytes);
        const auto known = std::find_if(set.Files.begin(), set.Files.end(),
                                        [&name](const QString& f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
        if (!IsSafeName(name) || known == set.Files.end())
            return TBackupStatus::Failure(where, bkmsg::BadEntryName.arg(name));
        // Together with the equal count, refusing doubles means that no file of the set can be
        // missing.
        if (seen.contains(known->toLower()))
            return TBackupStatus::Failure(where, bkmsg::DoubledEntry.arg(*known));
        seen.insert(known->toLower());
        // The set's spelling replaces the file's, and the digest is lowered because CopyBackupBody
        // compares it with the lower-case output of toHex.
        TBKFileInfo info{*known, qFromLittleEndian<int64_t>(bytes.constData() + kNameSize),
                         bytes.mid(kNameSize + 8, kHashSize).toLower()};
        // No body is longer than the whole file (which also keeps the sum from overflowing).
        if (info.FileSize < 0 || info.FileSize > length || !IsHexDigest(info.FileHash))
            return TBackupStatus::Failure(where, bkmsg::BadEntry.arg(*known));
        total += info.FileSize;
        contents.Entries.append(info);
    }
    if (total != length)
        return TBackupStatus::Failure(where, bkmsg::LengthMismatch);
    return TBackupStatus::Success();
}

TBackupStatus CheckBackupBodies(const QString& path, const TBackupContents& contents)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(contents.BodyOffset()))
        return TBackupStatus::Failure(QStringLiteral("CreateBackUp"), bkmsg::BackupUnreadable.arg(Native(path)));
    // One seek is enough: each successful call reads exactly its entry's length and leaves the
    // file at the next body.
    for (const TBKFileInfo& e : contents.Entries) {
        if (TBackupStatus s = CopyBackupBody(file, path, e, nullptr); !s)
            return s;
    }
    return TBackupStatus::Success();
}

TBackupStatus CopyBackupBody(QFile& backup, const QString& backupPath, const TBKFileInfo& entry, QFile* out)
{
    const QString where = QStringLiteral("CreateBackUp");
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (qint64 left = entry.FileSize; left > 0;) {
        const QByteArray block = backup.read(std::min(left, kBlock));
        if (block.isEmpty())
            return TBackupStatus::Failure(where, bkmsg::BackupUnreadable.arg(Native(backupPath)));
        hash.addData(block);
        if (out && out->write(block) != block.size())
            return TBackupStatus::Failure(where, bkmsg::FileNotWritable.arg(Native(out->fileName())));
        left -= block.size();
    }
    // The digest is known only after the last block, so `out` has already received the whole body
    // when a mismatch is reported; after a failure the caller must not use what was written.
    if (hash.result().toHex() != entry.FileHash)
        return TBackupStatus::Failure(where, bkmsg::BodyChanged.arg(entry.FileName));
    return TBackupStatus::Success();
}
