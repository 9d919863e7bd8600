// The fault driver: a child program writes the way the program writes and is killed (SIGKILL) at
// random moments; after each kill the program's start must succeed, every database file must be
// whole, no leftover of the crash may stay, and every document must be whole: the dish written
// entirely in one save or the other, the prepared amounts recalculated from the refuse rate the
// master holds, no folder without its parent, every log line complete.
//
// CI kills a few times per kind of write. By hand, many more:
//   SV_FAULT_KILLS=200 build/tests/app/test_app --gtest_filter='CrashRecovery.*'
// SV_FAULT_SEED repeats a run (the seed is printed with every failure).
#include "app/program_stores.h"
#include "core/app_context.h"
#include "core/document_store.h"
#include "core/error_log.h"
#include "core/program_objects.h"
#include "fault_child/fault_writes.h"
#include "food/dishes/dish_store.h"
#include "food/ingredients/ingredient_writer.h"
#include "platform/db/connection.h"
#include "platform/db/journal_files.h"

#include "support/installation.h"
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <cmath>

namespace {

int KillsPerKind()
{
    const int n = qEnvironmentVariableIntValue("SV_FAULT_KILLS");
    return n > 0 ? n : 2;
}

quint32 Seed()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("SV_FAULT_SEED").toUInt(&ok);
    return ok ? seed : QRandomGenerator::global()->generate();
}

// What the child writes, and how long after it is ready it may be killed.
struct Kind {
    const char* name;
    int windowMsec;
};

// The installation with the test's ingredient, lines of it in the three line tables (written
// for a refuse rate of 10 %) and the test's dish.
class Fixture {
public:
    Fixture()
    {
        TestDialogs dialogs;
        TProgramObjects objects(inst.selfPath(), inst.userHive());
        AddProgramStores(objects);
        objects.Start();
        PecNo = Sorvane->NewPecNo();
        EXPECT_TRUE(TZaiWriter(SharedConnection()).Save(PecNo, faultwrites::Ingredient(10)));
        db::Connection& con = *SharedConnection();
        QVariant first;
        con.Scalar(QStringLiteral("SELECT min(PecNo) FROM zmst"), first);
        LinePecNo = first.toInt();
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(con.Execute(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, sort_no, PecNo, Syoumi, Junbi) "
                                                   "VALUES (15, ?, ?, ?, ?, ?)"),
                                    {15 + i * 120, i, PecNo, 80 + i, (80 + i) / 0.9}));
            EXPECT_TRUE(con.Execute(QStringLiteral("INSERT INTO Ko_Lib_Ry_s (Ko, sort_no, PecNo, Syoumi, Junbi) "
                                                   "VALUES (15, ?, ?, ?, ?)"),
                                    {i, PecNo, 80 + i, (80 + i) / 0.9}));
            EXPECT_TRUE(con.Execute(QStringLiteral("INSERT INTO Ry_lib_s (Ry, sort_no, PecNo, Syoumi, Junbi) "
                                                   "VALUES (14, ?, ?, ?, ?)"),
                                    {i, PecNo, 80 + i, (80 + i) / 0.9}));
        }
        auto* dish = static_cast<TRyouriFile*>(RyouriFiles->CreateNewItem(RyouriFiles->Items().File(0)));
        EXPECT_TRUE(dish->Save(faultwrites::Dish(0, LinePecNo)));
        Dish = dish->FileCode();
    }

    TestInstallation inst;
    int PecNo = 0;
    int LinePecNo = 0;
    int Dish = 0;
};

// Starts the child, waits until it writes, lets it write for a random while and kills it. False
// when the child ended by itself (a start that failed, for one).
bool KillWhileWriting(const Fixture& f, const Kind& kind, QRandomGenerator& random, QString& output)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(BinaryPath(QStringLiteral("tests/app/sv_fault_child")),
                {f.inst.root(), QLatin1String(kind.name), QString::number(f.PecNo), QString::number(f.Dish),
                 QString::number(f.LinePecNo)});
    if (!child.waitForStarted(10000))
        return false;
    while (!child.readAll().contains("ready")) {
        if (!child.waitForReadyRead(30000))
            break;
    }
    QThread::msleep(random.bounded(kind.windowMsec));
    const bool running = child.state() == QProcess::Running;
    child.kill();
    child.waitForFinished(10000);
    output = QString::fromLocal8Bit(child.readAll());
    return running;
}

// Lines of the log from `offset` on.
QList<QByteArray> LogFrom(const TestInstallation& inst, qint64 offset)
{
    return ReadFileBytes(inst.dbFile(QStringLiteral("SVErrLog.txt"))).mid(offset).split('\n');
}

// What the check finds wrong; empty when all is whole.
QStringList Check(const Fixture& f)
{
    QStringList problems;
    const auto expect = [&problems](bool ok, const QString& what) {
        if (!ok)
            problems << what;
    };
    const qint64 logSize = ReadFileBytes(f.inst.dbFile(QStringLiteral("SVErrLog.txt"))).size();
    {
        TestDialogs dialogs;
        TProgramObjects objects(f.inst.selfPath(), f.inst.userHive());
        AddProgramStores(objects);
        try {
            objects.Start();
        } catch (const std::exception& e) {
            return {QStringLiteral("the start failed: ") + QString::fromUtf8(e.what())};
        }
        expect(dialogs.texts.isEmpty(), QStringLiteral("the start said: ") + dialogs.texts.join(QLatin1Char('|')));
        db::Connection& con = *SharedConnection();
        const auto value = [&con](const QString& sql, const QVariantList& params = {}) {
            QVariant v;
            con.Scalar(sql, v, params);
            return v;
        };

        // The prepared amounts follow the refuse rate the master holds.
        const double refuse = value(QStringLiteral("SELECT Ref FROM zmst WHERE PecNo = ?"), {f.PecNo}).toDouble();
        expect(value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt() == 0,
               QStringLiteral("a recalculation is still pending"));
        for (const char* table : {"D_Ry_s", "Ko_Lib_Ry_s", "Ry_lib_s"}) {
            db::DataSet lines;
            lines.Open(con, QStringLiteral("SELECT Syoumi, Junbi FROM %1 WHERE PecNo = ?").arg(QLatin1String(table)), {f.PecNo});
            for (lines.First(); !lines.Eof(); lines.Next()) {
                const double net = lines.FieldByName(QStringLiteral("Syoumi")).AsFloat();
                const double prepared = lines.FieldByName(QStringLiteral("Junbi")).AsFloat();
                expect(std::abs(prepared - net / ((100 - refuse) / 100.0)) < 1e-6,
                       QStringLiteral("%1: prepared %2 for net %3 at refuse %4").arg(QLatin1String(table)).arg(prepared).arg(net).arg(refuse));
            }
        }
        // The dish is one save whole.
        const QString name = value(QStringLiteral("SELECT Name FROM Ry_Lib WHERE Code = ?"), {f.Dish}).toString();
        const int generation = name.mid(3).toInt();
        expect(name.startsWith(QStringLiteral("世代 ")), QStringLiteral("the dish is named %1").arg(name));
        expect(value(QStringLiteral("SELECT count(*) FROM Ry_Lib_s WHERE Ry = ? AND Syoumi = ?"), {f.Dish, generation}).toInt()
                   == faultwrites::kDishLines
                   && value(QStringLiteral("SELECT count(*) FROM Ry_Lib_s WHERE Ry = ?"), {f.Dish}).toInt()
                          == faultwrites::kDishLines,
               QStringLiteral("the lines of the dish are not those of %1").arg(name));
        // No line without its dish, no folder without its parent (which the load would have logged).
        expect(value(QStringLiteral("SELECT count(*) FROM Ry_Lib_s WHERE Ry NOT IN (SELECT Code FROM Ry_Lib) AND Ry <> 14"))
                       .toInt()
                   == 0,
               QStringLiteral("lines without their dish"));
    }
    // The check's own start and end wrote nothing but their start and end lines.
    for (const QByteArray& line : LogFrom(f.inst, logSize)) {
        if (!line.isEmpty() && !line.startsWith("Start") && !line.startsWith("End"))
            problems << QStringLiteral("logged: ") + QString::fromLocal8Bit(line.trimmed());
    }
    // Every line of the log whole.
    const QByteArray log = ReadFileBytes(f.inst.dbFile(QStringLiteral("SVErrLog.txt")));
    expect(log.isEmpty() || log.endsWith("\r\n"), QStringLiteral("the log ends inside a line"));
    for (const QByteArray& line : log.split('\n'))
        expect(line.isEmpty() || line.endsWith('\r'), QStringLiteral("a log line without its end: ") + QString::fromLocal8Bit(line));
    // Every file whole, and no leftover of the crash.
    const QDir dir(f.inst.dbDir());
    for (const QString& file : dir.entryList({QStringLiteral("*.mdb")}, QDir::Files)) {
        db::Connection con;
        QVariant result;
        expect(con.Open(dir.filePath(file), db::OpenMode::ReadOnly)
                   && con.Scalar(QStringLiteral("PRAGMA integrity_check"), result) && result.toString() == QLatin1String("ok"),
               file + QStringLiteral(" is damaged"));
    }
    const QStringList leftovers =
        dir.entryList(QDir::Files).filter(QRegularExpression(QStringLiteral("-mj|\\.mdb\\.[A-Za-z0-9]{6}$")));
    if (!leftovers.isEmpty()) {
        // With the journals there are and the super-journals they name.
        QStringList journals;
        for (const QString& journal : dir.entryList({QStringLiteral("*-journal")}, QDir::Files))
            journals << journal + QStringLiteral("→") + db::SuperJournalNamedBy(dir.filePath(journal));
        problems << QStringLiteral("left over: %1 (journals: %2)").arg(leftovers.join(QLatin1Char(' ')), journals.join(QLatin1Char(' ')));
    }
    // A journal cut off before its header was written is no journal to SQLite (it ignores it and
    // the next write reuses it); any other would still be hot.
    for (const QString& journal : dir.entryList({QStringLiteral("*-journal")}, QDir::Files)) {
        const QByteArray head = ReadFileBytes(dir.filePath(journal)).left(1);
        expect(head.isEmpty() || head[0] == '\0', QStringLiteral("a hot journal stays: ") + journal);
    }
    return problems;
}

} // namespace

TEST(CrashRecovery, EveryKindOfWriteKilledAtRandomLeavesEveryFileAndDocumentWhole)
{
    Fixture f;
    ASSERT_TRUE(f.inst.ok()) << f.inst.error().toStdString();
    ASSERT_EQ(Check(f), QStringList{});
    const quint32 seed = Seed();
    SCOPED_TRACE(testing::Message() << "SV_FAULT_SEED=" << seed);
    QRandomGenerator random(seed);
    const Kind kinds[] = {{"ingredient", 150}, {"dish", 150}, {"folder", 150}, {"log", 60}, {"exit", 700}};
    for (int round = 0; round < KillsPerKind(); ++round) {
        for (const Kind& kind : kinds) {
            QString output;
            EXPECT_TRUE(KillWhileWriting(f, kind, random, output))
                << kind.name << " ended by itself: " << output.toStdString();
            const QStringList problems = Check(f);
            ASSERT_TRUE(problems.isEmpty()) << kind.name << " round " << round << ": "
                                            << problems.join(QStringLiteral("; ")).toStdString();
        }
    }
}
