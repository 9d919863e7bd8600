#include "import/backup_volumes.h"

#include "support/old_backup.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

    ASSERT_TRUE(volumes.SplitBackupWork());
    EXPECT_EQ(ReadFileBytes(volumes.ZmstFile()), zmst);
    EXPECT_EQ(ReadFileBytes(volumes.DataFile()), data);
    EXPECT_EQ(QFileInfo(volumes.WorkFile()).size(), zmst.size() + 1 + data.size());
}

TEST_F(BackupVolumesTest, SplitRefusesAStreamThatCannotHoldBothImagesAndLeavesNoImage)
{
    struct Case {
        const char* what;
        QByteArray first;  // the first image as written into the stream
        qint64 declared;   // the size the header gives it
        QByteArray second;
    };
    const QByteArray garbage(4096, 'x');
    const Case cases[] = {
        {"shorter than the declared first image", zmst, zmst.size() + data.size() + 1, data},
        {"no byte behind the separator", zmst, zmst.size(), {}},
        {"a second image that is not an Access file", zmst, zmst.size(), garbage},
        {"a first image that is not an Access file", garbage, garbage.size(), data},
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
        ASSERT_TRUE(TakeAll(volumes, {path}));
        EXPECT_FALSE(volumes.SplitBackupWork());
        EXPECT_FALSE(QFileInfo::exists(dbDir + QStringLiteral("SVZmst.mdb")));
        EXPECT_FALSE(QFileInfo::exists(dbDir + QStringLiteral("SVdata.mdb")));
    }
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
    ASSERT_TRUE(volumes.SplitBackupWork());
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
