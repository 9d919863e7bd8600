// The kill test of the maintenance programs: each program runs as a child process
// (sv_maintenance_fault_child) and is killed (SIGKILL) while it works, at its most telling moment
// and at random ones. After each kill the next start must succeed and find every file whole;
// every file that the data fixer or the initialiser changes must be as it was or as their whole
// run leaves it; and nothing that the run made may stay behind.
//
// The updater carries the data over in steps that each commit (a failed or cut-off carry-over is
// asked for again and done again from the start), so its files are only checked to be whole.
//
// CI kills each program at its moment and twice at random. By hand, more:
//   SV_FAULT_KILLS=50 build/tests/maintenance/test_maintenance --gtest_filter='MaintenanceKills.*'
// SV_FAULT_SEED repeats a run (the seed is printed with every failure).
#include "core/start_recovery.h"
#include "maintenance/maintenance_context.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/journal_files.h"
#include "platform/settings.h"

#include "maintenance_fixture.h"
#include "old_installation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <functional>

namespace {

int RandomKills()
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

// The change counter of a database file's header, which every commit that changes it raises.
QByteArray ChangeCounter(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.seek(24) ? file.read(4) : QByteArray();
}

// True once `file` of the folder has taken a commit since `before` (its change counter then):
// it changed and its journal is gone.
bool Committed(const QString& dbDir, const QString& file, const QByteArray& before)
{
    const QString path = dbDir + file;
    return ChangeCounter(path) != before && !QFile::exists(path + QStringLiteral("-journal"));
}

// The content of every database file of the folder that a program may change (not the front and
// work databases, which every start makes again, nor the updater's staging file), by name: the
// schema and the rows of every table, in no particular order of rows.
QMap<QString, QByteArray> Contents(const QString& dbDir)
{
    QMap<QString, QByteArray> contents;
    const QDir dir(dbDir);
    for (const QString& name : dir.entryList({QStringLiteral("*.mdb")}, QDir::Files)) {
        if (RebuiltDatabaseFiles().contains(name, Qt::CaseInsensitive) || name == QLatin1String("SVOld.mdb"))
            continue;
        db::Connection con;
        db::DataSet tables;
        QCryptographicHash hash(QCryptographicHash::Md5);
        if (!con.Open(dir.filePath(name), db::OpenMode::ReadOnly)
            || !tables.Open(con, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
            contents[name] = "unreadable";
            continue;
        }
        for (tables.First(); !tables.Eof(); tables.Next()) {
            const QString table = tables.FieldAt(0).AsString();
            hash.addData(table.toUtf8() + '\n' + tables.FieldAt(1).AsString().toUtf8() + '\n');
            db::DataSet rows;
            rows.Open(con, QStringLiteral("SELECT * FROM %1").arg(db::QuoteId(table)));
            QStringList lines;
            for (rows.First(); !rows.Eof(); rows.Next()) {
                QStringList values;
                for (int i = 0; i < rows.FieldCount(); ++i)
                    values << (rows.FieldAt(i).IsNull() ? QStringLiteral("NULL") : rows.FieldAt(i).AsString());
                lines << values.join(QLatin1Char('|'));
            }
            lines.sort();
            hash.addData(lines.join(QLatin1Char('\n')).toUtf8());
        }
        contents[name] = hash.result();
    }
    return contents;
}

class MaintenanceKills : public MaintenanceTest {
protected:
    // One program, the work it is given, and the moment at which a kill tells most.
    struct Program {
        const char* name;
        std::function<void()> prepare;
        // Called once the child is ready, before the moment is waited for: true once the moment
        // has come.
        std::function<std::function<bool()>()> moment;
        bool wholeRun; // every file as it was or as the whole run leaves it
    };

    // A fresh installation with the work of `p`; the contents of its files then.
    QMap<QString, QByteArray> Fresh(const Program& p)
    {
        inst = std::make_unique<TestInstallation>();
        EXPECT_TRUE(inst->ok()) << inst->error().toStdString();
        p.prepare();
        return Contents(inst->dbDir());
    }

    // Runs the program as a child; once it is ready, waits until `killNow` says so and kills
    // it. The time from ready to the kill or to its end is returned.
    qint64 RunChild(const Program& p, const std::function<bool(qint64 msec)>& killNow)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(BinaryPath(QStringLiteral("tests/maintenance/sv_maintenance_fault_child")),
                    {inst->root(), QString::fromLatin1(p.name)});
        EXPECT_TRUE(child.waitForStarted(10000));
        QByteArray output;
        while (!output.contains("ready") && child.waitForReadyRead(30000))
            output += child.readAll();
        QElapsedTimer clock;
        clock.start();
        while (!child.waitForFinished(0) && child.state() == QProcess::Running) {
            if (killNow(clock.elapsed())) {
                child.kill();
                break;
            }
            QThread::usleep(100);
            if (clock.elapsed() > 120000) {
                ADD_FAILURE() << p.name << " did not end";
                child.kill();
                break;
            }
        }
        const qint64 elapsed = clock.elapsed();
        child.waitForFinished(10000);
        return elapsed;
    }

    // What the next start finds wrong after a kill; empty when all is right. `before` and
    // `after` are the contents before and after a whole run; `afterRun` the files a whole run
    // leaves in the folder.
    QStringList Check(const Program& p, const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after,
                      const QStringList& afterRun)
    {
        QStringList problems;
        try {
            TSVForUpdater start(SelfPath(QString::fromLatin1(p.name)));
        } catch (const std::exception& e) {
            return {QStringLiteral("the start failed: ") + QString::fromUtf8(e.what())};
        }
        const QDir dir(inst->dbDir());
        for (const QString& file : dir.entryList({QStringLiteral("*.mdb")}, QDir::Files)) {
            db::Connection con;
            QVariant result;
            if (!con.Open(dir.filePath(file), db::OpenMode::ReadOnly)
                || !con.Scalar(QStringLiteral("PRAGMA integrity_check"), result) || result.toString() != QLatin1String("ok"))
                problems << file + QStringLiteral(" is damaged");
        }
        if (p.wholeRun) {
            const QMap<QString, QByteArray> now = Contents(inst->dbDir());
            for (auto it = now.begin(); it != now.end(); ++it) {
                if (it.value() != before.value(it.key()) && it.value() != after.value(it.key()))
                    problems << it.key() + QStringLiteral(" is neither as it was nor as the run leaves it");
            }
        }
        // What a kill may leave: the lock (taken over at the next start), the updater's staging
        // file (written anew by the next carry-over) and journals that SQLite ignores.
        for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden)) {
            if (afterRun.contains(file) || file == QLatin1String("Sorvane.lock") || file == QLatin1String("SVOld.mdb")
                || (file.endsWith(QLatin1String("-journal")) && !db::IsHotJournal(dir.filePath(file))))
                continue;
            problems << QStringLiteral("left behind: ") + file;
        }
        return problems;
    }

    void KillAtRandomAndAtTheMoment(const Program& p)
    {
        SCOPED_TRACE(p.name);
        const quint32 seed = Seed();
        SCOPED_TRACE(testing::Message() << "SV_FAULT_SEED=" << seed);
        QRandomGenerator random(seed);

        // A whole run gives the state after, and how long the work takes.
        const QMap<QString, QByteArray> before = Fresh(p);
        const qint64 duration = RunChild(p, [](qint64) { return false; });
        const QMap<QString, QByteArray> after = Contents(inst->dbDir());
        ASSERT_NE(before, after) << "the run changed nothing";
        const QStringList afterRun = QDir(inst->dbDir()).entryList(QDir::Files | QDir::Hidden);

        for (int kill = 0; kill <= RandomKills(); ++kill) {
            SCOPED_TRACE(kill == 0 ? std::string("at the moment") : "at random, kill " + std::to_string(kill));
            ASSERT_EQ(Fresh(p), before);
            if (kill == 0) {
                std::function<bool()> moment = p.moment();
                RunChild(p, [&moment](qint64) { return moment(); });
            } else {
                const qint64 at = random.bounded(qMax<qint64>(duration, 1));
                RunChild(p, [at](qint64 msec) { return msec >= at; });
            }
            const QStringList problems = Check(p, before, after, afterRun);
            ASSERT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        }
    }

    // The moment the first commit of `file` is over.
    std::function<std::function<bool()>()> FirstCommitOf(const QString& file)
    {
        return [this, file] {
            const QString dbDir = inst->dbDir();
            const QByteArray counter = ChangeCounter(dbDir + file);
            return std::function<bool()>([dbDir, file, counter] { return Committed(dbDir, file, counter); });
        };
    }
};

TEST_F(MaintenanceKills, TheDataFixerLeavesEveryFileAsItWasOrRepaired)
{
    // Decimals to set and three ingredients of the reference master to add back, with the
    // numbers of every line to follow.
    const Program fixer{"Kurvex",
                        [this] {
                            Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("UPDATE ColName SET Digit = 9"));
                            const int n = Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT count(*) FROM zmst"));
                            Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("DELETE FROM tan_m WHERE PecNo > ?"), {n - 3});
                            Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("DELETE FROM zmst WHERE PecNo > ?"), {n - 3});
                            Exec(QStringLiteral("SVR.mdb"), QStringLiteral("INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi) "
                                                                           "VALUES (15, 1, '01001', 1, 10)"));
                        },
                        FirstCommitOf(QStringLiteral("ZMSTF.mdb")), true};
    KillAtRandomAndAtTheMoment(fixer);
}

TEST_F(MaintenanceKills, TheInitialiserLeavesTheTemplateAsItWasOrWithEveryLink)
{
    const Program initialiser{"SVInit",
                              [this] {
                                  Exec(QStringLiteral("Sorv2.mdb"),
                                       QStringLiteral("DELETE FROM SVLinks WHERE LinkName IN ('DummySVR', 'DummySVC', 'Ry_Lib', "
                                                      "'Ry_Lib_s', 'zmst', 'tan_m', 'CallenderTree', 'D_Ry_s')"));
                              },
                              FirstCommitOf(QStringLiteral("Sorv2.mdb")), true};
    KillAtRandomAndAtTheMoment(initialiser);
}

TEST_F(MaintenanceKills, TheUpdaterLeavesNothingOfItsStagingBehind)
{
    const Program updater{"RVKUpdate",
                          [this] {
                              Exec(QStringLiteral("SVConf.mdb"),
                                   QStringLiteral("INSERT INTO DeleteZmst (Code, NewCode) VALUES ('01002', '02001')"));
                              const QString old = inst->root() + QStringLiteral("/old/");
                              QString error;
                              ASSERT_TRUE(TOldInstallation().Write(old, &error)) << error.toStdString();
                              ASSERT_TRUE(platform::SettingsHive(inst->machineHive(), QStringLiteral("RVK3.0"))
                                              .setValue(QStringLiteral("DB"), old));
                          },
                          // While the earlier tables are staged under a name of their own.
                          [this] {
                              const QDir dir(inst->dbDir());
                              return std::function<bool()>([dir] {
                                  return !dir.entryList({QStringLiteral("*SVOld.mdb.*")}, QDir::Files | QDir::Hidden).isEmpty();
                              });
                          },
                          false};
    KillAtRandomAndAtTheMoment(updater);
}

} // namespace
