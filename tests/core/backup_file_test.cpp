/*
 * Exercises writing a backup file from an installation's data files and restoring it through
 * TBackupRestore. The BackupTest fixture writes one good backup and keeps the data files' bytes in
 * `original`; its tests then alter the live data or the backup and compare whole files byte for
 * byte. A restore runs in a fixed order: Extract unpacks the bodies into the staging folder's new/
 * part, Swap exchanges them with the live files, and Commit makes that final. Destroying the
 * object before Commit puts the old files back. The offset helpers follow the file layout of
 * header, entries and bodies, and the closing test feeds randomly mutated files through Extract
 * alone.
 */
#include "core/app_context.h"
#include "core/backup_file.h"
#include "core/backup_messages.h"
#include "core/backup_restore.h"
#include "core/common.h"
#include "core/start_error.h"

#include "support/file_mutator.h"
#include "support/installation.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>
#include <string>

namespace {

QString Path(const TestInstallation& inst, const QString& name)
{
    return db::ResolveDbFile(inst.dbDir(), name);
}

// The bytes of every data file, by name.
QMap<QString, QByteArray> DataFiles(const TestInstallation& inst)
{
    // Comparing two of these maps with == checks the names and the full contents of the data files
    // at once, which is how the tests below show that nothing, or everything, was replaced.
    QMap<QString, QByteArray> files;
    for (const QString& name : ProgramDataFiles())
        files[name] = ReadFileBytes(Path(inst, name));
    return files;
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // with whatever the file then holds.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList StagingFolders(const TestInstallation& inst)
{
    // A restore works in a folder named restore-* inside the database folder. The Hidden flag is
    // needed because QDir would otherwise leave hidden folders out, and a leftover one would go
    // unnoticed.
    return QDir(inst.dbDir()).entryList({QStringLiteral("restore-*")}, QDir::Dirs | QDir::Hidden);
}

// A dish the data files did not hold when the backup was written.
void ChangeData(const TestInstallation& inst)
{
    // Once this row is in, SVR.mdb differs from its copy in the backup. Without that difference a
    // test could not tell a restored file from an untouched one.
    ASSERT_TRUE(ExecuteIn(Path(inst, QStringLiteral("SVR.mdb")),
                          QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Parent) VALUES (9901, 'after the backup', 0)")));
}

// Entries start right behind the 12-byte header and are 296 bytes each: 256 for the name, 8 for
// the size, 32 for the digest. Entry 3 therefore starts at 12 + 3 * 296 = 900.
constexpr int kEntry = kBKHeaderSize;
int EntryAt(int index)
{
    return kEntry + index * kBKEntrySize;
}

void SetName(QByteArray& bytes, int index, const QByteArray& name)
{
    // The zero padding wipes the rest of the former name and keeps the field at 256 bytes. A name
    // longer than that would enlarge the field and push every later offset out of place.
    QByteArray field(256, '\0');
    field.replace(0, name.size(), name);
    bytes.replace(EntryAt(index), 256, field);
}

qint64 SizeAt(const QByteArray& bytes, int index)
{
    // The size follows the name field as a signed 64-bit little-endian number, so a damaged entry
    // can also yield a negative one.
    return qFromLittleEndian<int64_t>(bytes.constData() + EntryAt(index) + 256);
}

qint64 BodyAt(const QByteArray& bytes, int index)
{
    // Bodies have no stored offsets; a position is the end of the entries plus the sizes of the
    // bodies before it. The 12 is fixed, so this works only for backups of the full list: body 0
    // is at 3564, body 1 at 3564 plus the size in entry 0.
    qint64 offset = kBKHeaderSize + 12 * kBKEntrySize;
    for (int i = 0; i < index; ++i)
        offset += SizeAt(bytes, i);
    return offset;
}

// A hot journal beside `path`: a transaction that spilled its pages into the file, whose journal
// is kept while the file itself is rolled back.
void MakeHotJournal(const QString& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // With a cache of two pages, 400 rows of 2000 bytes (800,000 bytes) cannot stay in memory, so
    // SQLite has to write changed pages to the file before the transaction ends, and must save the
    // old pages in the journal first.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = 2; BEGIN; CREATE TABLE spill (x); "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                           "INSERT INTO spill SELECT randomblob(2000) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The journal has to be read while the transaction is open, since ROLLBACK in SQLite's default
    // journal mode deletes it. The saved bytes go back only after the connection is closed.
    const QByteArray journal = ReadFileBytes(path + QStringLiteral("-journal"));
    ASSERT_FALSE(journal.isEmpty());
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    WriteBytes(path + QStringLiteral("-journal"), journal);
}

void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    // The iterator returns a folder before its contents, so the target folder exists by the time
    // its files are copied; QFile::copy does not create folders. Hidden entries are not listed
    // without QDir::Hidden.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QStringLiteral("/") + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(source, target);
    }
}

// Starts each test with an installation, a good backup of it at `backup`, and the bytes that
// backup must give back in `original`. A failed ASSERT in SetUp keeps the test body from running.
class BackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
        set = InstallationBackupSet(inst.selfPath());
        backup = inst.root() + QStringLiteral("/data.SVB");
        ASSERT_TRUE(WriteBackupFile(set, backup));
        original = DataFiles(inst);
    }

    TestInstallation inst;
    TBackupSet set;
    QString backup;
    QMap<QString, QByteArray> original;
};

} // namespace

// Checks the file format byte by byte, so a change of layout shows up here even if writer and
// reader still agree with each other.
TEST_F(BackupTest, HeaderEntriesAndBodiesFollowTheDataFileList)
{
    EXPECT_EQ(set.Files, ProgramDataFiles());
    const QByteArray bytes = ReadFileBytes(backup);
    // Bytes 0 to 2 hold the edition, 3 to 5 the version (3, 1, 0), and 8 to 11 the file count as a
    // little-endian number, here 12 = 0c 00 00 00. The explicit length is needed because the
    // literal contains zero bytes, at which a plain C string would end.
    EXPECT_EQ(bytes.left(kBKHeaderSize), QByteArray("SVC\x03\x01\x00\x00\x00\x0c\x00\x00\x00", 12));
    // 12 bytes of header + 12 entries * 296 bytes = 3564, the start of the first body. It is
    // written as a number so that a changed size constant cannot shift the expectation along with
    // the file.
    qint64 offset = 3564;
    for (int i = 0; i < set.Files.size(); ++i) {
        const QString name = set.Files[i];
        const QByteArray entry = bytes.mid(EntryAt(i), kBKEntrySize);
        EXPECT_EQ(entry.left(256), name.toLatin1() + QByteArray(256 - name.size(), '\0')) << name.toStdString();
        EXPECT_EQ(SizeAt(bytes, i), original[name].size()) << name.toStdString();
        EXPECT_EQ(QString::fromLatin1(entry.mid(264, 32)), MD5OfBuffer(original[name])) << name.toStdString();
        EXPECT_EQ(bytes.mid(offset, original[name].size()), original[name]) << name.toStdString();
        offset += original[name].size();
    }
    // The bodies lie without gaps and the last one ends the file; restoring relies on this when it
    // rejects a file that is longer or shorter than its entries say.
    EXPECT_EQ(offset, bytes.size());
    // No work file beside the backup or in the database folder.
    EXPECT_EQ(QDir(inst.root()).entryList({QStringLiteral("data.SVB*")}), QStringList{QStringLiteral("data.SVB")});
    EXPECT_FALSE(QFileInfo::exists(inst.dbFile(QStringLiteral("BKData.tmp"))));
}

TEST_F(BackupTest, AFailedBackupKeepsThePreviousFileAndLeavesNoTemporaryFile)
{
    const QByteArray before = ReadFileBytes(backup);
    ChangeData(inst);
    // A data file that cannot be read.
    const QString svks = Path(inst, QStringLiteral("SVKS.mdb"));
    // A folder in place of the file still exists under that name but cannot be read as a file.
    // Unlike removed read permission, this also stops a user with administrator rights.
    ASSERT_TRUE(QFile::remove(svks));
    ASSERT_TRUE(QDir().mkdir(svks));
    const TBackupStatus s = WriteBackupFile(set, backup);
    EXPECT_EQ(s.Kind, TBackupStatus::Failed);
    EXPECT_EQ(s.Message, bkmsg::DataFileUnreadable.arg(svks));
    // ChangeData ran before the attempt, so a new backup that had replaced the old one, wholly or
    // in part, would differ from `before`.
    EXPECT_EQ(ReadFileBytes(backup), before);
    EXPECT_EQ(QDir(inst.root()).entryList({QStringLiteral("data.SVB*")}), QStringList{QStringLiteral("data.SVB")});
}

TEST_F(BackupTest, ABackupRemovesTheWorkFilesThatCrashedBackupsLeftAndNothingElse)
{
    const QByteArray whole = ReadFileBytes(backup);
    const QByteArray head = whole.left(kBKHeaderSize + kBKEntrySize);
    // What backups cut off by a crash left beside their targets: a work file with the header
    // written, one not begun, one of another target complete but not yet renamed.
    const QList<QPair<QString, QByteArray>> left = {{QStringLiteral(".data.SVB.sorvane-work-aB3xY9"), head},
                                                    {QStringLiteral(".data.SVB.sorvane-work-000000"), QByteArray()},
                                                    {QStringLiteral(".週次.SVB.sorvane-work-Qw12Er"), whole}};
    // The user's own files, which only look alike: copies of a finished backup under names the
    // user chose, one of them with six letters or digits after ".SVB.", and other files.
    const QList<QPair<QString, QByteArray>> kept = {{QStringLiteral("月次.SVB.202412"), whole},
                                                    {QStringLiteral("A.SVB.backup"), whole},
                                                    {QStringLiteral("data.SVB.aB3xY9"), whole},
                                                    {QStringLiteral("data.SVB.000000"), QByteArray()},
                                                    {QStringLiteral("data.SVB.abc12"), head},
                                                    {QStringLiteral("data.SVB.old.aB3xY9"), QByteArray("notes")},
                                                    {QStringLiteral(".data.SVB.sorvane-work-aB3xY"), head}};
    for (const auto& [name, bytes] : left + kept)
        WriteBytes(inst.root() + QStringLiteral("/") + name, bytes);

    // The target is a third name, next.SVB, so the cleanup must cover work files of other targets
    // in the same folder. Only the name decides: of the two empty files,
    // .data.SVB.sorvane-work-000000 goes and data.SVB.000000 stays, and five characters at the end
    // instead of six also keep a file.
    ASSERT_TRUE(WriteBackupFile(set, inst.root() + QStringLiteral("/next.SVB")));
    for (const auto& [name, bytes] : left)
        EXPECT_FALSE(QFileInfo::exists(inst.root() + QStringLiteral("/") + name)) << name.toStdString();
    for (const auto& [name, bytes] : kept)
        EXPECT_EQ(ReadFileBytes(inst.root() + QStringLiteral("/") + name), bytes) << name.toStdString();
    EXPECT_EQ(ReadFileBytes(backup), whole);
}

TEST_F(BackupTest, ABackupIsReadableByItsOwnerOnly)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // A new file, and one that replaces a file every user could read.
    const QString fresh = inst.root() + QStringLiteral("/fresh.SVB");
    ASSERT_TRUE(QFile::setPermissions(backup, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    for (const QString& path : {fresh, backup}) {
        ASSERT_TRUE(WriteBackupFile(set, path));
        const QFile::Permissions permissions = QFile::permissions(path);
        // Replacing a file must not take over its permissions: `backup` was made readable by
        // everyone just above and has to come out as closed as the fresh file.
        EXPECT_EQ(permissions & others, QFile::Permissions()) << path.toStdString();
        // The check before this one would also pass for a file with no permissions at all, so the
        // owner's own access is checked separately.
        EXPECT_EQ(permissions & (QFile::ReadOwner | QFile::WriteOwner), QFile::ReadOwner | QFile::WriteOwner) << path.toStdString();
    }
}

// Applies one change at a time to a good backup and expects the exact message, which shows which
// check stopped the file. A wrong edition or version gives Refused, damage gives Failed, and in
// neither case may a data file change or a staging folder remain.
TEST_F(BackupTest, ADamagedOrForeignFileIsRefusedAndNothingIsReplaced)
{
    const QByteArray good = ReadFileBytes(backup);
    // The file count is a signed 32-bit number at offset 8, so -1 and 2147483647 can really occur
    // in a file. The larger one times 296 bytes no longer fits 32 bits.
    const auto setCount = [](QByteArray& b, int32_t n) { qToLittleEndian<int32_t>(n, b.data() + 8); };
    const int last = 11;
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> change;
        TBackupStatus::TKind kind;
        QString message;
    };
    // The name cases change entry 1 only. "svc.MDB" must be reported as a second SVC.mdb, so names
    // are compared without regard to case and reported in the set's spelling, while "../SVR.mdb"
    // is rejected as it stands and not cut down to its file part.
    const Case cases[] = {
        {"another edition", [](QByteArray& b) { b[2] = 'B'; }, TBackupStatus::Refused,
         QStringLiteral("このファイルは「ソルヴェーンCorvish」のバックアップファイルです。\r"
                        "本ソフトウェア「ソルヴェーンTavelio」へ読み込む事は出来ません。")},
        {"no edition", [](QByteArray& b) { b.replace(0, 3, "XYZ"); }, TBackupStatus::Refused,
         QStringLiteral("このファイルは「ソルヴェーンTavelio」の\rバックアップファイルではありません。")},
        {"version 3.2.0", [](QByteArray& b) { b[4] = 2; }, TBackupStatus::Refused,
         QStringLiteral("このファイルはバージョン3.2.0のバックアップファイルです。\r本バージョンでは読み込むことが出来ません。")},
        {"a body one byte short", [](QByteArray& b) { b.chop(1); }, TBackupStatus::Failed, bkmsg::LengthMismatch},
        {"a byte more than the entries say", [](QByteArray& b) { b.append('\0'); }, TBackupStatus::Failed,
         bkmsg::LengthMismatch},
        {"a changed digest",
         [](QByteArray& b) { b[EntryAt(3) + 264] = b[EntryAt(3) + 264] == '0' ? '1' : '0'; },
         TBackupStatus::Failed, bkmsg::BodyChanged.arg(QStringLiteral("ZMSTF.mdb"))},
        {"a folder part", [](QByteArray& b) { SetName(b, 1, "../SVR.mdb"); }, TBackupStatus::Failed,
         bkmsg::BadEntryName.arg(QStringLiteral("../SVR.mdb"))},
        {"a doubled name", [](QByteArray& b) { SetName(b, 1, "svc.MDB"); }, TBackupStatus::Failed,
         bkmsg::DoubledEntry.arg(QStringLiteral("SVC.mdb"))},
        {"a missing name", [](QByteArray& b) { SetName(b, 1, "Other.mdb"); }, TBackupStatus::Failed,
         bkmsg::BadEntryName.arg(QStringLiteral("Other.mdb"))},
        {"N of -1", [&](QByteArray& b) { setCount(b, -1); }, TBackupStatus::Failed, bkmsg::BadFileCount.arg(-1)},
        {"N of 2^31-1", [&](QByteArray& b) { setCount(b, 2147483647); }, TBackupStatus::Failed,
         bkmsg::BadFileCount.arg(2147483647)},
        {"a body that is no database",
         [&](QByteArray& b) {
             // The zeros are exactly as long as the body they replace, so the length check still
             // passes.
             const QByteArray zeros(SizeAt(b, last), '\0');
             b.replace(BodyAt(b, last), zeros.size(), zeros);
             // The digest has to match the zeros too. Otherwise the case would end with
             // BodyChanged and not reach the check that a body is a database.
             b.replace(EntryAt(last) + 264, 32, MD5OfBuffer(zeros).toLatin1());
         },
         TBackupStatus::Failed, bkmsg::BodyNotADatabase.arg(QStringLiteral("SVKS.mdb"))},
    };
    // The live files now differ from the backup, so one that was replaced by mistake would no
    // longer equal `current`.
    ChangeData(inst);
    const QMap<QString, QByteArray> current = DataFiles(inst);
    const QString damaged = inst.root() + QStringLiteral("/damaged.SVB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy of the good bytes, so changes do not add up.
        QByteArray bytes = good;
        c.change(bytes);
        WriteBytes(damaged, bytes);
        {
            // The inner block destroys the restore object before the staging folders are looked
            // for, so its cleanup is part of what is tested.
            TBackupRestore restore(set, damaged);
            const TBackupStatus s = restore.Extract();
            EXPECT_EQ(s.Kind, c.kind);
            EXPECT_EQ(s.Message, c.message);
            // After a failed Extract there is nothing complete to put in place, so Swap has to
            // fail as well.
            EXPECT_FALSE(restore.Swap());
        }
        EXPECT_TRUE(DataFiles(inst) == current);
        EXPECT_TRUE(StagingFolders(inst).isEmpty());
    }
}

TEST_F(BackupTest, ALaterRevisionWithEntriesInAnotherOrderRestoresWithThePermissionsOfTheReplacedFiles)
{
    // Revision 5 of the same version, the entries and bodies in reverse order.
    const QByteArray bytes = ReadFileBytes(backup);
    QByteArray reordered = bytes.left(kBKHeaderSize);
    reordered[5] = 5;
    QByteArray bodies;
    // Entries and bodies must be reversed together, because a body is found by adding up the sizes
    // in entry order. Restoring then has to match files by name and not by position.
    for (int i = 11; i >= 0; --i) {
        reordered += bytes.mid(EntryAt(i), kBKEntrySize);
        bodies += bytes.mid(BodyAt(bytes, i), SizeAt(bytes, i));
    }
    WriteBytes(backup, reordered + bodies);
    ChangeData(inst);
    const QString svr = Path(inst, QStringLiteral("SVR.mdb"));
    // On Unix, QFile::permissions reports the current user's access in the User flags next to the
    // Owner flags, so both pairs must be in the value compared below.
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(svr, own));

    TBackupRestore restore(set, backup);
    ASSERT_TRUE(restore.Extract());
    ASSERT_TRUE(restore.Swap());
    ASSERT_TRUE(restore.Commit());
    EXPECT_TRUE(DataFiles(inst) == original);
    EXPECT_EQ(QFile::permissions(svr), own);
    // `restore` still exists here, so it is Commit and not the destructor that has removed the
    // staging folder.
    EXPECT_TRUE(StagingFolders(inst).isEmpty());
}

TEST_F(BackupTest, AFailedRenamePutsEveryOldFileBack)
{
    ChangeData(inst);
    const QMap<QString, QByteArray> current = DataFiles(inst);
    TBackupRestore restore(set, backup);
    ASSERT_TRUE(restore.Extract());
    // The last file cannot be renamed into place: eleven are swapped by then.
    ASSERT_TRUE(QFile::remove(restore.StagingFolder() + QStringLiteral("new/SVKS.mdb")));
    const TBackupStatus s = restore.Swap();
    EXPECT_EQ(s.Kind, TBackupStatus::Failed);
    EXPECT_EQ(s.Message, bkmsg::SwapFailed.arg(Path(inst, QStringLiteral("SVKS.mdb"))));
    EXPECT_TRUE(DataFiles(inst) == current);
    // The failed Swap cleans up by itself; the restore object has not been destroyed yet.
    EXPECT_TRUE(StagingFolders(inst).isEmpty());
}

TEST_F(BackupTest, TheStartRollsBackASwapThatACrashInterrupted)
{
    ChangeData(inst);
    const QMap<QString, QByteArray> current = DataFiles(inst);
    // The database folder as a crash in the middle of a restore leaves it: the new files in
    // place, the old ones in the staging folder marked as swapping.
    TestInstallation crashed;
    ASSERT_TRUE(crashed.ok());
    {
        TBackupRestore restore(set, backup);
        ASSERT_TRUE(restore.Extract());
        ASSERT_TRUE(restore.Swap());
        // Confirms that the new files are in place before the image is taken; otherwise the
        // rollback tested below would have nothing to undo.
        for (const QString& name : ProgramDataFiles())
            ASSERT_TRUE(ReadFileBytes(Path(inst, name)) == original[name]);
        for (const QString& name : ProgramDataFiles()) {
            // QFile::copy does not overwrite, so the second installation's own file has to go
            // first.
            QFile::remove(Path(crashed, name));
            ASSERT_TRUE(QFile::copy(Path(inst, name), crashed.dbDir() + name));
        }
        // The image must be copied while `restore` exists, as its destructor undoes the swap and
        // clears the folder. The folder keeps its name, by which the start can find it.
        CopyTree(restore.StagingFolder(), crashed.dbDir() + QDir(restore.StagingFolder()).dirName());
    }
    // The restore that was not committed rolled back its own folder too.
    EXPECT_TRUE(DataFiles(inst) == current);

    // The crash image's SVKS.mdb was renamed aside but its new copy not yet in place.
    QFile::remove(crashed.dbDir() + QStringLiteral("SVKS.mdb"));
    // Constructing the program object is the start being tested; it has to undo the swap for
    // eleven replaced files and one that is missing.
    EXPECT_NO_THROW(TSorvane(crashed.selfPath(), crashed.userHive()));
    // The result is compared with the data of `inst`, since the old files in the copied staging
    // folder came from there.
    EXPECT_TRUE(DataFiles(crashed) == current);
    EXPECT_TRUE(StagingFolders(crashed).isEmpty());
}

TEST_F(BackupTest, AJournalBesideADataFileDoesNotLeakIntoTheRestoredFile)
{
    // The journal holds pages of the changed file, which would overwrite the restored one.
    ChangeData(inst);
    const QString svr = Path(inst, QStringLiteral("SVR.mdb"));
    MakeHotJournal(svr);
    ASSERT_TRUE(QFileInfo::exists(svr + QStringLiteral("-journal")));
    TBackupRestore restore(set, backup);
    ASSERT_TRUE(restore.Extract());
    ASSERT_TRUE(restore.Swap());
    ASSERT_TRUE(restore.Commit());
    EXPECT_FALSE(QFileInfo::exists(svr + QStringLiteral("-journal")));
    db::Connection con;
    ASSERT_TRUE(con.Open(svr, db::OpenMode::ReadWrite));
    QVariant ok;
    // SQLite plays back a hot journal when the database is first read, so this query would bring
    // the stale pages in if the journal had survived.
    ASSERT_TRUE(con.Scalar(QStringLiteral("PRAGMA quick_check"), ok));
    EXPECT_EQ(ok.toString(), QStringLiteral("ok"));
    con.Close();
    // Compared after closing, so it also shows that opening and reading the restored file changed
    // nothing in it.
    EXPECT_EQ(ReadFileBytes(svr), original[QStringLiteral("SVR.mdb")]);
}

namespace {

// The records of a backup file for the mutations: the header, each entry, each body.
QVector<TRecordSpan> BackupRecords(const QByteArray& b)
{
    QVector<TRecordSpan> spans{{0, kBKHeaderSize, 0}};
    // Without a full header there is no count to read at offset 8.
    if (b.size() < kBKHeaderSize)
        return spans;
    // The count may be any number after a mutation; the limits 0 and 64 keep the walk short. In a
    // good file of two entries the first body starts at 12 + 2 * 296 = 604.
    const int count = qBound(0, qFromLittleEndian<int32_t>(b.constData() + 8), 64);
    qint64 body = kBKHeaderSize + qint64(count) * kBKEntrySize;
    for (int i = 0; i < count && EntryAt(i) + kBKEntrySize <= b.size(); ++i) {
        spans << TRecordSpan{EntryAt(i), kBKEntrySize, 0};
        const qint64 size = SizeAt(b, i);
        // Once a size is unusable, later bodies cannot be located and the walk ends. Subtracting
        // from the file size avoids the overflow that body + size could cause with a huge size.
        if (size <= 0 || size > b.size() - body)
            break;
        spans << TRecordSpan{int(body), int(size), 0};
        body += size;
    }
    return spans;
}

} // namespace

// Mutated backup files: each restore is refused with a message before anything is replaced, or
// extracts bodies that are exactly the files backed up. A set of two small data files keeps the
// cases quick. The cases and the seed: support/file_mutator.h.
TEST(BackupMutation, MutatedBackupFilesAreRefusedOrExtractedWhole)
{
    const int cases = FuzzCases();
    const quint64 seed = FuzzSeed();
    // Puts the seed into every failure message, so a failing run can be repeated.
    SCOPED_TRACE("SV_FUZZ_SEED=" + std::to_string(seed));
    QTemporaryDir dir;
    // The folder must end in a slash because file names are appended to it directly.
    TBackupSet set{dir.path() + QLatin1Char('/'), {QStringLiteral("SVC.mdb"), QStringLiteral("SVR.mdb")}, QStringLiteral("SVC"), 3, 1, 0};
    QMap<QString, QByteArray> original;
    for (const QString& name : set.Files) {
        db::Connection con;
        ASSERT_TRUE(con.Open(set.DBDir + name, db::OpenMode::Create));
        ASSERT_TRUE(con.Execute(QStringLiteral("CREATE TABLE t (x)")));
        // Each file stores its own name, so the two differ and a body unpacked under the wrong
        // name is noticed.
        ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO t VALUES (?)"), {name}));
        con.Close();
        original[name] = ReadFileBytes(set.DBDir + name);
    }
    const QString backup = dir.filePath(QStringLiteral("good.SVB"));
    ASSERT_TRUE(WriteBackupFile(set, backup));
    const QByteArray good = ReadFileBytes(backup);
    const QString path = dir.filePath(QStringLiteral("fuzz.SVB"));
    TFileMutator mutator(seed, kBKHeaderSize, BackupRecords);
    int extracted = 0;
    for (int i = 0; i < cases; ++i) {
        WriteBytes(path, mutator.Mutate(good));
        TBackupRestore restore(set, path);
        // Swap is not called in this test, so the data files must still be the originals after the
        // loop.
        const TBackupStatus s = restore.Extract();
        if (!s) {
            ASSERT_FALSE(s.Message.isEmpty()) << "case " << i << ": refused without a message";
            continue;
        }
        ++extracted;
        for (const QString& name : set.Files)
            ASSERT_EQ(ReadFileBytes(restore.StagingFolder() + QStringLiteral("new/") + name), original[name]) << "case " << i << ": " << name.toStdString();
    }
    for (const QString& name : set.Files)
        EXPECT_EQ(ReadFileBytes(set.DBDir + name), original[name]);
    // At least one mutated file must still extract, or the comparison of the bodies would have
    // tested nothing. A run with zero cases fails here too.
    EXPECT_GT(extracted, 0);
}
