#include "platform/cp932.h"
#include "platform/settings.h"
#include "platform/single_instance.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace platform;

TEST(Cp932, EncodesDecodesAndTruncatesWithoutSplittingCharacters)
{
    bool ok = false;
    EXPECT_EQ(cp932::Encode(QStringLiteral("あA"), &ok), QByteArray("\x82\xa0" "A"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(cp932::Decode(QByteArray("\x82\xa0" "A")), QStringLiteral("あA"));
    cp932::Encode(QStringLiteral("é"), &ok);
    EXPECT_FALSE(ok);
    // A best-fit stand-in does not count as the character.
    EXPECT_TRUE(cp932::EncodeChar(QStringLiteral("¥")).isEmpty());
    EXPECT_EQ(cp932::EncodeChar(QStringLiteral("①")), QByteArray("\x87\x40"));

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
    EXPECT_EQ(SettingsHive(hive.path()).value(QStringLiteral("DB")).toString(), QStringLiteral("/data/db/"));
    EXPECT_EQ(MachineHivePath(QStringLiteral("/opt/sorvane/bin")), QStringLiteral("/opt/sorvane/etc/sorvane/machine.ini"));
}

TEST(SettingsHive, GroupsOfOneFileAreKeptApart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("etc/machine.ini"));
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
