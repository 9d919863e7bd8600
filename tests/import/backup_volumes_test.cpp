#include "import/backup_volumes.h"
#include "platform/access_reader.h"

#include "support/file_mutator.h"
#include "support/installation.h"
#include "support/old_backup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

namespace {

using Check = TBackupVolumes::THeaderCheck;

class BackupVolumesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isValid() && dropped.isValid());
        zmst = TOldBackup::Sample().ZmstImage();
        data = TOldBackup::Sample().DataImage();
        ASSERT_FALSE(zmst.isEmpty());
        ASSERT_FALSE(data.isEmpty());
    }

    QString DbDir() const { return db.path() + QLatin1Char('/'); }
    // Volumes of this many data bytes make three of the sample.
    qint64 ThirdOfStream() const { return (zmst.size() + 1 + data.size() + 2) / 3; }

    // Checks and appends every volume in order; false at the first that is not taken.
    static bool TakeAll(TBackupVolumes& volumes, const QStringList& paths)
    {
        for (const QString& path : paths) {
            if (volumes.CheckBackupHeader(path) != Check::Accepted || !volumes.AppendBackupVolume(path))
                return false;
        }
        return true;
    }

    static bool NoImagesIn(const TBackupVolumes& volumes)
    {
        return !QFileInfo::exists(volumes.ZmstFile()) && !QFileInfo::exists(volumes.DataFile());
    }
    bool NoImages() const
    {
        return !QFileInfo::exists(DbDir() + QStringLiteral("SVZmst.mdb")) && !QFileInfo::exists(DbDir() + QStringLiteral("SVdata.mdb"));
    }

    QTemporaryDir db;
    QTemporaryDir dropped;
    QByteArray zmst;
    QByteArray data;
};

} // namespace

TEST_F(BackupVolumesTest, JoinedVolumesSplitIntoTheTwoImagesByteForByte)
{
    // Jet 3 pages are 2 KiB, so the first image is an exact multiple of the 1024-byte blocks;
    // the volumes cut the stream elsewhere. With SV_WRITE_SAMPLE_BACKUP=<folder> the volumes
    // stay in that folder, to be dropped onto the running program's import window.
    ASSERT_EQ(zmst.size() % 1024, 0);
    ASSERT_NE(ThirdOfStream() % 1024, 0);
    const QString folder = qEnvironmentVariable("SV_WRITE_SAMPLE_BACKUP", dropped.path());
    const QStringList paths = WriteVolumes(folder, QStringLiteral("backup"), zmst, data, ThirdOfStream());
    ASSERT_EQ(paths.size(), 3);
    TBackupVolumes volumes(DbDir());
    ASSERT_TRUE(TakeAll(volumes, paths));
    EXPECT_EQ(volumes.FileNo(), paths.size());
    EXPECT_EQ(volumes.FileSize(), zmst.size());
    EXPECT_EQ(volumes.FileCode(), QStringLiteral("20240131143005"));
    EXPECT_TRUE(volumes.Complete());

    ASSERT_EQ(volumes.SplitBackupWork(), TBackupVolumes::TSplit::Done);
    EXPECT_EQ(ReadFileBytes(volumes.ZmstFile()), zmst);
    EXPECT_EQ(ReadFileBytes(volumes.DataFile()), data);
    EXPECT_EQ(QFileInfo(volumes.WorkFile()).size(), zmst.size() + 1 + data.size());
}

TEST_F(BackupVolumesTest, AStreamThatCannotHoldBothImagesIsRefusedAndLeavesNoImage)
{
    using Split = TBackupVolumes::TSplit;
    struct Case {
        const char* what;
        QByteArray first; // the first image as written into the stream
        qint64 declared;  // the size the header gives it
        QByteArray second;
        Check drop;       // what the drop of the one volume finds
        Split split;      // and, when it was taken, the split
    };
    const QByteArray garbage(4096, 'x');
    const QByteArray page(2048, '\0');
    const Case cases[] = {
        {"shorter than the declared first image", zmst, zmst.size() + data.size() + 2048, data, Check::Accepted,
         Split::Incomplete},
        {"a declared size that is not whole pages", zmst, zmst.size() + data.size() + 1, data, Check::Damaged, {}},
        {"a declared size of no page", zmst, 0, data, Check::Damaged, {}},
        {"no byte behind the separator", zmst, zmst.size(), {}, Check::Accepted, Split::Incomplete},
        {"a second image cut inside a page", zmst, zmst.size(), data.left(data.size() - 100), Check::Accepted,
         Split::Incomplete},
        {"a second image with a page too many", zmst, zmst.size(), data + page.left(1000), Check::Accepted,
         Split::Incomplete},
        {"a second image that is not an Access file", zmst, zmst.size(), garbage, Check::Accepted, Split::Failed},
        {"a first image that is not an Access file", garbage, garbage.size(), data, Check::Damaged, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString dbDir = dir.path() + QLatin1Char('/');
        // An image of an earlier split must not survive a failed one either.
        ASSERT_TRUE(WriteBytes(dbDir + QStringLiteral("SVZmst.mdb"), zmst));
        const QString path = dropped.filePath(QStringLiteral("one.V01"));
        ASSERT_TRUE(WriteBytes(path, VolumeHeader("20240131143005", 1, 'D', c.declared) + c.first + '\x1a' + c.second));
        TBackupVolumes volumes(dbDir);
        ASSERT_EQ(volumes.CheckBackupHeader(path), c.drop);
        if (c.drop == Check::Accepted) {
            ASSERT_TRUE(volumes.AppendBackupVolume(path));
            EXPECT_EQ(volumes.SplitBackupWork(), c.split);
            EXPECT_FALSE(QFileInfo::exists(dbDir + QStringLiteral("SVZmst.mdb")));
        } else {
            EXPECT_EQ(volumes.FileNo(), 0);
        }
        EXPECT_FALSE(QFileInfo::exists(dbDir + QStringLiteral("SVdata.mdb")));
    }
}

// A volume cut short, or a division code on a volume that is not the last, is found before
// anything is written; the volumes that follow a wrong division code still complete the join.
TEST_F(BackupVolumesTest, ACutVolumeOrAnEarlyDivisionCodeIsRefusedAtTheJoin)
{
    using Split = TBackupVolumes::TSplit;
    const QStringList paths = WriteVolumes(dropped.path(), QStringLiteral("backup"), zmst, data, ThirdOfStream());
    ASSERT_EQ(paths.size(), 3);
    const QByteArray middle = ReadFileBytes(paths[1]);
    const QByteArray last = ReadFileBytes(paths[2]);
    struct Case {
        const char* what;
        QByteArray middle;
        QByteArray last;
        Check lastDrop;
        Split split;
    };
    QByteArray markedLast = middle;
    markedLast[31] = 'D';
    const Case cases[] = {
        {"a middle volume cut short", middle.left(middle.size() - 700), last, Check::Accepted, Split::Incomplete},
        {"the last volume cut short", middle, last.left(last.size() - 1), Check::Accepted, Split::Incomplete},
        {"the last volume only its header", middle, last.left(32), Check::Damaged, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(paths[1], c.middle));
        ASSERT_TRUE(WriteBytes(paths[2], c.last));
        QTemporaryDir dir;
        TBackupVolumes volumes(dir.path() + QLatin1Char('/'));
        ASSERT_TRUE(TakeAll(volumes, {paths[0], paths[1]}));
        ASSERT_EQ(volumes.CheckBackupHeader(paths[2]), c.lastDrop);
        if (c.lastDrop == Check::Accepted) {
            ASSERT_TRUE(volumes.AppendBackupVolume(paths[2]));
            EXPECT_EQ(volumes.SplitBackupWork(), c.split);
        }
        EXPECT_FALSE(QFileInfo::exists(volumes.ZmstFile()));
        EXPECT_FALSE(QFileInfo::exists(volumes.DataFile()));
    }

    // The middle volume marked last: the join stops there and is refused; the real last volume
    // then completes it.
    ASSERT_TRUE(WriteBytes(paths[1], markedLast));
    ASSERT_TRUE(WriteBytes(paths[2], last));
    QTemporaryDir dir;
    TBackupVolumes volumes(dir.path() + QLatin1Char('/'));
    ASSERT_TRUE(TakeAll(volumes, {paths[0], paths[1]}));
    ASSERT_TRUE(volumes.Complete());
    EXPECT_EQ(volumes.SplitBackupWork(), Split::Incomplete);
    EXPECT_FALSE(QFileInfo::exists(volumes.ZmstFile()));
    ASSERT_TRUE(TakeAll(volumes, {paths[2]}));
    ASSERT_EQ(volumes.SplitBackupWork(), Split::Done);
    EXPECT_EQ(ReadFileBytes(volumes.ZmstFile()), zmst);
    EXPECT_EQ(ReadFileBytes(volumes.DataFile()), data);
}

TEST_F(BackupVolumesTest, AFailedCopyCountsNothingAndTheSameVolumeCanBeDroppedAgain)
{
    const QStringList paths = WriteVolumes(dropped.path(), QStringLiteral("backup"), zmst, data, ThirdOfStream());
    ASSERT_EQ(paths.size(), 3);
    const QByteArray second = ReadFileBytes(paths[1]);
    // The second volume is cut short while it is being copied (a medium pulled out).
    bool cut = false;
    bool armed = false;
    TBackupVolumes volumes(DbDir(), [&] {
        if (armed && !cut) {
            cut = true;
            QFile::resize(paths[1], 1500);
        }
    });
    ASSERT_TRUE(TakeAll(volumes, {paths[0]}));
    const qint64 before = QFileInfo(volumes.WorkFile()).size();

    armed = true;
    ASSERT_EQ(volumes.CheckBackupHeader(paths[1]), Check::Accepted);
    EXPECT_FALSE(volumes.AppendBackupVolume(paths[1]));
    EXPECT_TRUE(cut);
    EXPECT_EQ(QFileInfo(volumes.WorkFile()).size(), before);
    EXPECT_EQ(volumes.FileNo(), 1);
    EXPECT_EQ(volumes.DivCode(), QStringLiteral("C"));

    // Without a fresh check nothing is appended.
    EXPECT_FALSE(volumes.AppendBackupVolume(paths[1]));
    ASSERT_TRUE(WriteBytes(paths[1], second));
    ASSERT_TRUE(TakeAll(volumes, {paths[1], paths[2]}));
    ASSERT_EQ(volumes.SplitBackupWork(), TBackupVolumes::TSplit::Done);
    EXPECT_EQ(ReadFileBytes(volumes.ZmstFile()), zmst);
    EXPECT_EQ(ReadFileBytes(volumes.DataFile()), data);
}

TEST_F(BackupVolumesTest, AFirstVolumeThatCannotBeCopiedLeavesNoWorkFile)
{
    const QStringList paths = WriteVolumes(dropped.path(), QStringLiteral("backup"), zmst, data, ThirdOfStream());
    TBackupVolumes volumes(DbDir(), [&] { QFile::resize(paths[0], 100); });
    ASSERT_EQ(volumes.CheckBackupHeader(paths[0]), Check::Accepted);
    EXPECT_FALSE(volumes.AppendBackupVolume(paths[0]));
    EXPECT_FALSE(QFileInfo::exists(volumes.WorkFile()));
    EXPECT_EQ(volumes.FileNo(), 0);
    EXPECT_TRUE(volumes.FileCode().isEmpty());
    EXPECT_TRUE(NoImages());
}

// Mutated volumes of a split backup: the join is refused (a header, or the split) and leaves no
// image, or it writes two Access images of whole pages, the first as long as its volume
// declared. The cases and the seed: support/file_mutator.h.
TEST_F(BackupVolumesTest, MutatedVolumesAreRefusedOrSplitIntoWholeImages)
{
    const int cases = FuzzCases();
    const quint64 seed = FuzzSeed();
    SCOPED_TRACE("SV_FUZZ_SEED=" + std::to_string(seed));
    // Every file in memory when there is such a file system: the opens and syncs of 1,500 joins
    // and splits cost nothing there.
    const QString memory = QStringLiteral("/dev/shm");
    const QString work = QFileInfo(memory).isDir() && QFileInfo(memory).isWritable()
        ? memory + QStringLiteral("/sv-volumes-XXXXXX")
        : QString();
    QTemporaryDir volumeDir(work);
    ASSERT_TRUE(volumeDir.isValid());
    const QStringList paths = WriteVolumes(volumeDir.path(), QStringLiteral("backup"), zmst, data, ThirdOfStream());
    ASSERT_EQ(paths.size(), 3);
    QVector<QByteArray> volumes;
    for (const QString& path : paths)
        volumes << ReadFileBytes(path);
    // A volume's records: its header and the pages of the data behind it.
    const auto pages = [](const QByteArray& b) {
        const int header = b.mid(28, 3) == "001" ? 41 : 32;
        QVector<TRecordSpan> spans{{0, header, 0}};
        for (int at = header; at < b.size(); at += 2048)
            spans << TRecordSpan{at, int(qMin<qsizetype>(2048, b.size() - at)), 0};
        return spans;
    };
    TFileMutator mutator(seed, 32, pages);
    QVector<QByteArray> onDisk = volumes;
    int split = 0;
    for (int i = 0; i < cases; ++i) {
        // One volume changed, now and then two; the others as they were.
        QVector<QByteArray> changed = volumes;
        for (int n = mutator.Below(4) == 0 ? 2 : 1; n > 0; --n) {
            const int v = mutator.Below(int(changed.size()));
            changed[v] = mutator.Mutate(changed[v]);
        }
        for (int v = 0; v < changed.size(); ++v) {
            ASSERT_TRUE(changed[v] == onDisk[v] || WriteBytes(paths[v], changed[v]));
            onDisk[v] = changed[v];
        }
        QTemporaryDir dir(work);
        ASSERT_TRUE(dir.isValid());
        TBackupVolumes joined(dir.path() + QLatin1Char('/'));
        TBackupVolumes::TSplit result = TBackupVolumes::TSplit::Incomplete;
        for (const QString& path : paths) {
            if (joined.CheckBackupHeader(path) != Check::Accepted || !joined.AppendBackupVolume(path))
                break;
            if (joined.Complete()) {
                result = joined.SplitBackupWork();
                break;
            }
        }
        if (result != TBackupVolumes::TSplit::Done) {
            ASSERT_TRUE(NoImagesIn(joined)) << "case " << i;
            continue;
        }
        ++split;
        const QByteArray first = ReadFileBytes(joined.ZmstFile());
        const QByteArray second = ReadFileBytes(joined.DataFile());
        ASSERT_EQ(first.size(), joined.FileSize()) << "case " << i;
        for (const QByteArray& image : {first, second}) {
            const platform::access::Kind kind = platform::access::KindOfHead(image.left(0x18));
            ASSERT_TRUE(kind == platform::access::Kind::Jet3 || kind == platform::access::Kind::Jet4) << "case " << i;
            ASSERT_EQ(image.size() % (kind == platform::access::Kind::Jet3 ? 2048 : 4096), 0) << "case " << i;
        }
    }
    EXPECT_GT(split, 0);
}
