/*
 * Checks the error log's text encoding, the lines it puts around each run, and its behaviour when
 * the file is missing, cannot be opened or is shared by two processes. A log object writes its
 * start line when created and its end line when destroyed, so the tests use block scopes to finish
 * a run before reading the file. The files are compared as raw bytes, because line ends and
 * escapes are part of what is checked.
 */
#include "core/error_log.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

TEST(ErrorLog, EncodesLinesByteForByte)
{
    struct Case {
        QString line;
        QByteArray bytes;
    };
    // A code unit that CP932 cannot hold exactly becomes a dollar sign and four hex digits. The
    // dollar sign itself is escaped too, so an escape cannot be confused with text. The fixed
    // width matters in the line break case: $000a2 is a line feed followed by the digit 2.
    const Case cases[] = {
        {QStringLiteral("A$B"), "A$0024B"},
        {QStringLiteral("献立"), "\x8c\xa3\x97\xa7"},                  // held by CP932: no escape
        {QStringLiteral("caf\u00e9 ok"), "caf$00e9 ok"},               // no CP932 form
        {QStringLiteral("x\u00a5y"), "x$00a5y"},                        // only a best-fit stand-in
        {QStringLiteral("\u2460\u32c0"), "\x87\x40$32c0"},              // circled one is in CP932, a circled month is not
        {QStringLiteral("a\U0001F600b"), "a$d83d$de00b"},               // outside the BMP: per code unit
        {QStringLiteral("1\r\n2\n3\t4"), "1$000d$000a2$000a3\t4"},   // a line break stays in its line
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
        // Starts from an existing empty file, so both runs have to append to it.
        QFile f(folder + QStringLiteral("SVErrLog.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (int run = 0; run < 2; ++run) {
        // Destroyed at the end of each pass, which closes the run with its end line.
        TSVErr log(folder);
        log.Write(QStringLiteral("TSorvane.LinkDummy-ADOConnection ERR!"));
        log.Write(QString());
    }
    const QList<QByteArray> lines = ReadFileBytes(folder + QStringLiteral("SVErrLog.txt")).split('\n');
    // Each run gives a start line, the message, an empty line and an end line. Splitting eight
    // ended lines leaves a ninth, empty piece.
    ASSERT_EQ(lines.size(), 9); // eight lines, each ended by CR LF
    // Run 0 takes pieces 0 to 3 and run 1 pieces 4 to 7. The line feed is consumed by the split,
    // so the carriage return remains at the end of each.
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(lines[run * 4].startsWith("Start20")) << lines[run * 4].constData();
        EXPECT_EQ(lines[run * 4 + 1], QByteArray("TSorvane.LinkDummy-ADOConnection ERR!\r"));
        EXPECT_EQ(lines[run * 4 + 2], QByteArray("\r"));
        EXPECT_TRUE(lines[run * 4 + 3].startsWith("End20"));
        EXPECT_TRUE(lines[run * 4 + 3].endsWith('\r'));
    }
    EXPECT_TRUE(lines[8].isEmpty());
}

TEST(ErrorLog, AMissingFileIsCreatedAndOneThatCannotBeWrittenStopsNothing)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    {
        TSVErr log(folder);
        log.Write(QStringLiteral("first"));
    }
    const QList<QByteArray> lines = ReadFileBytes(folder + QStringLiteral("SVErrLog.txt")).split('\n');
    // Start line, message, end line and the empty piece after the last line feed.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("Start20"));
    EXPECT_EQ(lines[1], QByteArray("first\r"));

    // A log that cannot be opened (here a folder stands in its place): nothing is thrown and
    // nothing stops.
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("SVErrLog.txt")));
    // The log is also destroyed inside the checked statement, so its end line must not throw
    // either.
    EXPECT_NO_THROW({
        TSVErr log(other.path() + QLatin1Char('/'));
        log.Write(QStringLiteral("lost"));
    });
}

TEST(ErrorLog, TwoProgramsWritingAtOnceLoseNoLine)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    constexpr int kLines = 3000;
    QList<QProcess*> writers;
    for (const char* tag : {"A", "B"}) {
        auto* p = new QProcess;
        // Starting does not wait, so the two processes can write at the same time. They share no
        // memory, so only the file itself can keep their lines apart.
        p->start(BinaryPath(QStringLiteral("tests/core/sv_log_writer")),
                 {folder, QString::number(kLines), QLatin1String(tag)});
        writers << p;
    }
    for (QProcess* p : writers) {
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
        delete p;
    }
    // Every line whole, each writer's in its order, both logs created at once into one file.
    QHash<QByteArray, int> next;
    int starts = 0, ends = 0;
    const QList<QByteArray> lines = ReadFileBytes(folder + QStringLiteral("SVErrLog.txt")).split('\n');
    // Stops before the last piece, which is what follows the final line feed.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray line = lines[i];
        // A line torn by the other writer would lack its carriage return.
        ASSERT_TRUE(line.endsWith('\r')) << i;
        if (line.startsWith("Start20")) {
            ++starts;
            continue;
        }
        if (line.startsWith("End20")) {
            ++ends;
            continue;
        }
        // Without the carriage return a line has three parts, of which the first is the writer's
        // tag and the second its running number.
        const QList<QByteArray> parts = line.chopped(1).split(' ');
        ASSERT_EQ(parts.size(), 3) << line.constData();
        // A tag not seen before starts at 0. The writers may interleave freely, as in A 0, B 0, A
        // 1, but a lost or swapped line breaks the sequence of its own tag.
        EXPECT_EQ(parts[1].toInt(), next[parts[0]]++) << line.constData();
    }
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
    // The totals catch lines missing at the end, which the running numbers alone would not show.
    EXPECT_EQ(next.value("A"), kLines);
    EXPECT_EQ(next.value("B"), kLines);
}
