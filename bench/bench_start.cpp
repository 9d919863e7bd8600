// bench_start: the start of the program.
// 1. The first pass over the database folder at start (every file opened read-write, which rolls
//    back what a crash left, and checked with PRAGMA quick_check), beside the plain pass it grew
//    from (every file opened read-write and read once), on the shipped database folder; median
//    of ten each.
// 2. The whole start: the program, laid out as an installation over a fresh database folder,
//    launched until its main menu is first painted, beside a minimal Qt Widgets window launched
//    the same way until its first paint; wall time from the launch to the "painted" line, median
//    of several launches each, under the offscreen platform.
#include "bench/bench_installation.h"
#include "bench/bench_median.h"
#include "bench/bench_ratio.h"
#include "core/start_recovery.h"
#include "data/builder/db_builder.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>


#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QStringList kDataFiles = {QStringLiteral("SVC.mdb"),  QStringLiteral("SVR.mdb"),   QStringLiteral("SVK.mdb"),
                                QStringLiteral("ZMSTF.mdb"), QStringLiteral("SVConf.mdb"), QStringLiteral("SVO.mdb"),
                                QStringLiteral("SVPC.mdb"), QStringLiteral("SVPG.mdb"),  QStringLiteral("ZMSTFM.mdb"),
                                QStringLiteral("SVOM.mdb"), QStringLiteral("SVIntakeBase.mdb"), QStringLiteral("SVKS.mdb")};

constexpr int kLaunches = 11;
constexpr int kRecoveries = 10;
constexpr double kStartGoalMsec = 600;

// The medians of kLaunches launches of each program after one of each that warms the file cache,
// the two launched in turns so that a change of the machine's load falls on both alike; none when
// a launch failed.
std::optional<std::pair<double, double>> MedianLaunches(const QString& program, const QString& baseline,
                                                        const QProcessEnvironment& env)
{
    if (!LaunchUntilPainted(program, env) || !LaunchUntilPainted(baseline, env))
        return std::nullopt;
    std::vector<double> programTimes, baselineTimes;
    for (int i = 0; i < kLaunches; ++i) {
        const std::optional<TLaunchTimes> p = LaunchUntilPainted(program, env);
        const std::optional<TLaunchTimes> b = LaunchUntilPainted(baseline, env);
        if (!p || !b)
            return std::nullopt;
        programTimes.push_back(p->Painted);
        baselineTimes.push_back(b->Painted);
    }
    return std::make_pair(Median(programTimes), Median(baselineTimes));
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
    bool ok = true;
    const double recovery = MedianMs(kRecoveries, [&folder] {
        RecoverDatabaseFolder(folder, kDataFiles);
        return true;
    }, ok);
    const double plain = MedianMs(kRecoveries, [&folder] {
        for (const QString& name : kDataFiles + QStringList{QStringLiteral("SVTables.mdb")}) {
            db::Connection con;
            QVariant ignored;
            if (con.Open(QDir(folder).filePath(name), db::OpenMode::ReadWrite))
                con.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), ignored);
        }
        return true;
    }, ok);
    out << "start recovery pass with quick_check (median of " << kRecoveries << "): " << QString::number(recovery, 'f', 1) << " ms\n";
    out << "baseline, every file opened and read once:          " << QString::number(plain, 'f', 1) << " ms\n";
    out << "ratio: " << QString::number(recovery / plain, 'f', 2) << "\n";
    out.flush();

    // The installation lies beside this program, on the file system of the build, so that the
    // program can be linked into it instead of copied.
    QTemporaryDir installation(QCoreApplication::applicationDirPath() + QStringLiteral("/start-XXXXXX"));
    QString program;
    QProcessEnvironment env;
    if (!installation.isValid() || !LayOutInstallation(installation.path(), QStringLiteral(SV_PROGRAM), program, env, error)) {
        out << "bench_start: " << error << "\n";
        return 1;
    }
    const auto medians = MedianLaunches(program, QStringLiteral(SV_MINIMAL_WINDOW), env);
    if (!medians) {
        out << "bench_start: " << SV_PROGRAM << " or " << SV_MINIMAL_WINDOW << " did not paint its window\n";
        return 1;
    }
    const auto [start, minimal] = *medians;
    out << "start to the painted main menu (median of " << kLaunches << " launches): " << QString::number(start, 'f', 1)
        << " ms, goal under " << kStartGoalMsec << " ms: " << (start < kStartGoalMsec ? "met" : "NOT MET") << "\n";
    out << "baseline, a minimal Qt Widgets window to its first paint: " << QString::number(minimal, 'f', 1) << " ms\n";
    out.flush();
    PrintRatio("start to the painted main menu", start, "a minimal Qt Widgets window", minimal, 5.0, "ms");
    return 0;
}
