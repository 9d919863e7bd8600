#include "core/error_log.h"
#include "core/start_error.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(ErrorLog, EncodesLinesByteForByte)
{
    struct Case {
        QString line;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("A$B"), "A$0024B"},
        {QStringLiteral("献立"), "\x8c\xa3\x97\xa7"},                  // held by CP932: no escape
        {QStringLiteral("caf\u00e9 ok"), "caf$00e9 ok"},               // no CP932 form
        {QStringLiteral("x\u00a5y"), "x$00a5y"},                        // only a best-fit stand-in
        {QStringLiteral("\u2460\u32c0"), "\x87\x40$32c0"},              // circled one is in CP932, a circled month is not
        {QStringLiteral("a\U0001F600b"), "a$d83d$de00b"},               // outside the BMP: per code unit
        {QString(), QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSVErr::EncodeLogText(c.line), c.bytes) << c.line.toStdString();
}

TEST(ErrorLog, AppendsStartLinesAndEndLinesAroundEachRun)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    {
        QFile f(folder + QStringLiteral("SVErrLog.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (int run = 0; run < 2; ++run) {
        TSVErr log(folder);
        log.Write(QStringLiteral("TSorvane.LinkDummy-ADOConnection ERR!"));
        log.Write(QString());
    }
    const QList<QByteArray> lines = ReadFileBytes(folder + QStringLiteral("SVErrLog.txt")).split('\n');
    ASSERT_EQ(lines.size(), 9); // eight lines, each ended by CR LF
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(lines[run * 4].startsWith("Start20")) << lines[run * 4].constData();
        EXPECT_EQ(lines[run * 4 + 1], QByteArray("TSorvane.LinkDummy-ADOConnection ERR!\r"));
        EXPECT_EQ(lines[run * 4 + 2], QByteArray("\r"));
        EXPECT_TRUE(lines[run * 4 + 3].startsWith("End20"));
        EXPECT_TRUE(lines[run * 4 + 3].endsWith('\r'));
    }
    EXPECT_TRUE(lines[8].isEmpty());
}

TEST(ErrorLog, MissingFileFailsTheStartAndLaterFailuresAreSilent)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_THROW(TSVErr{folder}, TStartError);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("SVErrLog.txt"))); // the program never creates it

    {
        QFile f(folder + QStringLiteral("SVErrLog.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TSVErr log(folder);
    QFile::remove(folder + QStringLiteral("SVErrLog.txt"));
    EXPECT_NO_THROW(log.Write(QStringLiteral("lost")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("SVErrLog.txt")));
}
