// bench_start: the first pass over the database folder at start (every file opened read-write,
// which rolls back what a crash left, and checked with PRAGMA quick_check), beside the plain
// pass it grew from (every file opened read-write and read once), on the shipped database
// folder; median of ten each.
#include "core/app_context.h"
#include "core/start_recovery.h"
#include "data/builder/db_builder.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const QStringList kDataFiles = {QStringLiteral("SVC.mdb"),  QStringLiteral("SVR.mdb"),   QStringLiteral("SVK.mdb"),
                                QStringLiteral("ZMSTF.mdb"), QStringLiteral("SVConf.mdb"), QStringLiteral("SVO.mdb"),
                                QStringLiteral("SVPC.mdb"), QStringLiteral("SVPG.mdb"),  QStringLiteral("ZMSTFM.mdb"),
                                QStringLiteral("SVOM.mdb"), QStringLiteral("SVIntakeBase.mdb"), QStringLiteral("SVKS.mdb")};

double MedianMsec(const std::function<void()>& run)
{
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (int i = 0; i < 10; ++i) {
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    return (times[4] + times[5]) / 2.0 / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("db/"));
    QString error;
    if (!BuildDatabaseFolder(QStringLiteral(SV_SOURCE_DIR "/data"), folder, error)) {
        out << "bench_start: " << error << "\n";
        return 1;
    }
    const double recovery = MedianMsec([&folder] { RecoverDatabaseFolder(folder, kDataFiles); });
    const double plain = MedianMsec([&folder] {
        for (const QString& name : kDataFiles + QStringList{QStringLiteral("SVTables.mdb")}) {
            db::Connection con;
            QVariant ignored;
            if (con.Open(QDir(folder).filePath(name), db::OpenMode::ReadWrite))
                con.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), ignored);
        }
    });
    out << "start recovery pass with quick_check (median of 10): " << QString::number(recovery, 'f', 1) << " ms\n";
    out << "baseline, every file opened and read once:          " << QString::number(plain, 'f', 1) << " ms\n";
    out << "ratio: " << QString::number(recovery / plain, 'f', 2) << "\n";
    return 0;
}
