/*
 * Exercises the platform helpers on real files, processes and environment variables: CP932
 * conversion, settings groups, instance and folder locks, and temporary and kept files. Most tests
 * work in a temporary folder of their own, while the fallback lock and the reports folder are
 * looked for below XDG_DATA_HOME. Two lock objects in one process play the two competing programs,
 * so a lock must refuse a second holder even there. Lock results are read twice, as a yes or no
 * and as a state that tells a held lock from one that could not be created.
 */
#include "platform/cp932.h"
#include "platform/settings.h"
#include "platform/single_instance.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

using namespace platform;

TEST(Cp932, EncodesDecodesAndTruncatesWithoutSplittingCharacters)
{
    bool ok = false;
    // The literal is split because A is a hex digit: written as one string, the escape \xa0A would
    // take it in.
    EXPECT_EQ(cp932::Encode(QStringLiteral("あA"), &ok), QByteArray("\x82\xa0" "A"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(cp932::Decode(QByteArray("\x82\xa0" "A")), QStringLiteral("あA"));
    cp932::Encode(QStringLiteral("é"), &ok);
    EXPECT_FALSE(ok);
    // A best-fit stand-in does not count as the character.
    EXPECT_TRUE(cp932::EncodeChar(QStringLiteral("¥")).isEmpty());
    EXPECT_EQ(cp932::EncodeChar(QStringLiteral("①")), QByteArray("\x87\x40"));

    // The text is five bytes: one for a and two for each kana. A limit of 4 falls inside the
    // second kana and a limit of 2 inside the first, so each cut drops back to the last whole
    // character.
    const QByteArray text = cp932::Encode(QStringLiteral("aあい"));
    EXPECT_EQ(cp932::Truncate(text, 5), text);
    EXPECT_EQ(cp932::Truncate(text, 4), QByteArray("a\x82\xa0"));
    EXPECT_EQ(cp932::Truncate(text, 2), QByteArray("a"));
}

TEST(SettingsHive, ReadsAndWritesOneGroup)
{
    QTemporaryDir dir;
    SettingsHive hive(dir.filePath(QStringLiteral("etc/machine.ini")));
    EXPECT_FALSE(hive.exists());
    EXPECT_EQ(hive.value(QStringLiteral("DB"), QStringLiteral("none")).toString(), QStringLiteral("none"));
    ASSERT_TRUE(hive.setValue(QStringLiteral("DB"), QStringLiteral("/data/db/")));
    EXPECT_TRUE(hive.contains(QStringLiteral("DB")));
    // A second object on the same path reads the value back, so it does not live only in the
    // object that wrote it.
    EXPECT_EQ(SettingsHive(hive.path()).value(QStringLiteral("DB")).toString(), QStringLiteral("/data/db/"));
    EXPECT_EQ(MachineHivePath(QStringLiteral("/opt/sorvane/bin")), QStringLiteral("/opt/sorvane/etc/sorvane/machine.ini"));
}

TEST(SettingsHive, GroupsOfOneFileAreKeptApart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("etc/machine.ini"));
    // Has to come before the first setValue, which creates the file and its folder.
    EXPECT_TRUE(SettingsHive(path).writable()) << "a missing file in a missing folder can be made";
    ASSERT_TRUE(SettingsHive(path).setValue(QStringLiteral("DB"), QStringLiteral("/new/db/")));
    ASSERT_TRUE(SettingsHive(path, QStringLiteral("RVK3.0")).setValue(QStringLiteral("DB"), QStringLiteral("/old/db/")));
    EXPECT_EQ(SettingsHive(path).value(QStringLiteral("DB")).toString(), QStringLiteral("/new/db/"));
    EXPECT_EQ(SettingsHive(path, QStringLiteral("RVK3.0")).value(QStringLiteral("DB")).toString(), QStringLiteral("/old/db/"));
    EXPECT_FALSE(SettingsHive(path, QStringLiteral("RVK2.0")).contains(QStringLiteral("DB")));
    EXPECT_TRUE(SettingsHive(path).writable());
}

TEST(SingleInstance, SecondInstanceAndSecondFolderLockAreRefused)
{
    QTemporaryDir runtime;
    SingleInstance first(QStringLiteral("Ggeyght4547"), runtime.path());
    ASSERT_TRUE(first.tryAcquire());
    SingleInstance second(QStringLiteral("Ggeyght4547"), runtime.path());
    EXPECT_FALSE(second.tryAcquire());

    QTemporaryDir folder;
    FolderLock a(folder.path());
    FolderLock b(folder.path());
    ASSERT_TRUE(a.tryLock());
    EXPECT_FALSE(b.tryLock());
    a.unlock();
    EXPECT_TRUE(b.tryLock());
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // The old value is read in the initializers, before the body overwrites it. The separate flag
    // is needed because an empty saved value could mean either unset or set to nothing, and the
    // destructor treats those two differently.
    ScopedEnvironment(const char* name, const QString& value) : name_(name), saved_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~ScopedEnvironment()
    {
        if (had_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    QByteArray saved_;
    bool had_;
};

TEST(SingleInstance, WithoutARuntimeFolderTheLockGoesToAFolderOfTheUsersOwn)
{
    // Neither the session's runtime folder nor Qt's stand-in for it under the temporary folder
    // can be used: the one is a plain file, the other would lie below it.
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Both variables must be in place before the lock object is built. Being declared first, they
    // are restored only after both instances are gone.
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", plain.fileName());
    const ScopedEnvironment temporary("TMPDIR", plain.fileName());

    SingleInstance first(QStringLiteral("Ggeyght4547"));
    ASSERT_TRUE(first.tryAcquire());
    const QFileInfo folder(QFileInfo(first.lockPath()).absolutePath());
    EXPECT_TRUE(folder.absoluteFilePath().startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QLatin1Char('/')))
        << first.lockPath().toStdString();
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(QFileInfo(first.socketPath()).absolutePath(), folder.absoluteFilePath());
    SingleInstance second(QStringLiteral("Ggeyght4547"));
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_EQ(second.state(), LockState::Held);
}

TEST(FolderLock, LeftLockFilesAreTakenOverOnlyWhenNoRunningProgramCanOwnThem)
{
    // A process that has ended.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    // Read while QProcess still has the process, since processId() returns 0 once it has finished.
    // Waiting for the end afterwards leaves an id that belonged to a real program.
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QByteArray self = QCoreApplication::applicationName().toUtf8();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QDateTime old = QDateTime::currentDateTime().addMSecs(-2 * kStaleLockMsec);

    struct Case {
        const char* what;
        QByteArray content;
        bool old;
        LockState state;
    };
    // The first case uses this program's own name and host, leaving the ended process as the
    // deciding fact. Empty or garbled files are taken over at any age. For another machine's file
    // age decides: a fresh one is respected, one twice the stale limit old is not.
    const Case cases[] = {
        {"its process has ended", QByteArray::number(endedPid) + '\n' + self + '\n' + host + '\n', false,
         LockState::Acquired},
        {"empty, just made", {}, false, LockState::Acquired},
        {"empty, left long ago", {}, true, LockState::Acquired},
        {"garbled, just made", "\x01\x02 not a lock", false, LockState::Acquired},
        {"garbled, left long ago", "\x01\x02 not a lock", true, LockState::Acquired},
        {"of another machine, just made", "4242\nSorvaneRVK\nanother-host\n", false, LockState::Held},
        {"of another machine, left long ago", "4242\nSorvaneRVK\nanother-host\n", true, LockState::Acquired},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("Sorvane.lock")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Written out before the time is set, as a later write of buffered bytes would make the
        // file new again. The time is set while the file is still open because setFileTime needs
        // that.
        file.flush();
        if (c.old)
            file.setFileTime(old, QFileDevice::FileModificationTime);
        file.close();
        FolderLock lock(folder.path());
        EXPECT_EQ(lock.tryLock(), c.state == LockState::Acquired) << c.what;
        EXPECT_EQ(lock.state(), c.state) << c.what;
    }

    // The lock of a running program is never taken over, however old its file.
    QTemporaryDir folder;
    FolderLock running(folder.path());
    ASSERT_TRUE(running.tryLock());
    QFile held(running.lockPath());
    ASSERT_TRUE(held.open(QIODevice::ReadWrite));
    held.setFileTime(old, QFileDevice::FileModificationTime);
    FolderLock second(folder.path());
    EXPECT_FALSE(second.tryLock());
    EXPECT_EQ(second.state(), LockState::Held);
    // Nor when its file names no process: the program holds it all the same.
    ASSERT_TRUE(held.resize(0));
    // The table above lets an empty file be taken over; here the same content is refused because
    // the first lock is still held.
    EXPECT_FALSE(second.tryLock());
    EXPECT_EQ(second.state(), LockState::Held);

    // A lock that cannot be made is not a running program.
    QTemporaryDir plain;
    QFile notAFolder(plain.filePath(QStringLiteral("file")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    FolderLock impossible(notAFolder.fileName());
    EXPECT_FALSE(impossible.tryLock());
    EXPECT_EQ(impossible.state(), LockState::CannotCreate);
    // A folder passed in explicitly is not swapped for the one in the user's data: a path below a
    // plain file simply fails.
    SingleInstance instance(QStringLiteral("Ggeyght4547"), notAFolder.fileName() + QStringLiteral("/runtime"));
    EXPECT_FALSE(instance.tryAcquire());
    EXPECT_EQ(instance.state(), LockState::CannotCreate);
}

TEST(TempFolder, FilesAreNewAndPrivate)
{
    const QString folder = TempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    const QString a = CreateTempFile(QStringLiteral("report"), QStringLiteral(".pdf"));
    const QString b = CreateTempFile(QStringLiteral("report"), QStringLiteral(".pdf"));
    EXPECT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
}

TEST(TempFolder, KeptFilesMoveToTheReportsFolderOfTheUsersDataUnderFreeNames)
{
    const QString folder = ReportsFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.startsWith(qEnvironmentVariable("XDG_DATA_HOME"))) << folder.toStdString();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/sorvane/reports/")));
    // Two files of the same name, kept one after the other: neither overwrites the other.
    QStringList kept;
    for (const QByteArray& contents : {QByteArray("first"), QByteArray("second")}) {
        QFile file;
        // The file comes back already open through the pointer, so it can be written without
        // another open.
        const QString path = CreateTempFile(QStringLiteral("kept"), QStringLiteral(".pdf"), &file);
        ASSERT_FALSE(path.isEmpty());
        file.write(contents);
        file.close();
        kept << KeepInReportsFolder(path);
        EXPECT_FALSE(QFile::exists(path));
    }
    // These exact names need a reports folder in which neither is taken yet. The second file finds
    // kept.pdf in use and gets the suffix _1.
    EXPECT_EQ(kept, (QStringList{folder + QStringLiteral("kept.pdf"), folder + QStringLiteral("kept_1.pdf")}));
    QFile second(kept.value(1));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), QByteArray("second"));
    EXPECT_TRUE(KeepInReportsFolder(TempFolder() + QStringLiteral("missing.pdf")).isEmpty());
}
