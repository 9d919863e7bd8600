// bench_backup: the backup (written, read back and checked, synced, renamed) and the restore
// (checked, extracted with every digest compared and every file checked as a database, swapped
// and committed) of a copy of the shipped database folder grown to tens of megabytes, beside a
// plain copy of the twelve data files into one file; median of five each.
#include "core/app_context.h"
#include "core/backup_file.h"
#include "core/backup_restore.h"
#include "data/builder/db_builder.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 5;

double MedianMsec(const std::function<bool()>& run)
{
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        if (!run())
            return -1;
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    return times[kRuns / 2] / 1e6;
}

// Dish lines enough to make the folder tens of megabytes.
bool Grow(const QString& folder)
{
    db::Connection con;
    return con.Open(QDir(folder).filePath(QStringLiteral("SVR.mdb")), db::OpenMode::ReadWrite)
        && con.Execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600000) "
            "INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
            "SELECT i / 12, i % 12, printf('%05d', i % 2538), i % 2538 + 1, (i % 997) / 10.0, (i % 991) / 10.0, 1 FROM n"));
}

bool PlainCopy(const TBackupSet& set, const QString& target)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString& name : set.Files) {
        QFile in(db::ResolveDbFile(set.DBDir, name));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        while (!in.atEnd()) {
            const QByteArray block = in.read(1 << 20);
            if (out.write(block) != block.size())
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("db/"));
    QString error;
    if (!BuildDatabaseFolder(QStringLiteral(SV_SOURCE_DIR "/data"), folder, error) || !Grow(folder)) {
        out << "bench_backup: cannot build the database folder " << error << "\n";
        return 1;
    }
    TBackupSet set;
    set.DBDir = folder;
    set.Files = ProgramDataFiles();
    set.ProgramCode = QStringLiteral("SVC");
    set.Maj = 3;
    set.Min = 1;
    qint64 bytes = 0;
    for (const QString& name : set.Files)
        bytes += QFileInfo(db::ResolveDbFile(folder, name)).size();

    const QString backup = dir.filePath(QStringLiteral("bench.SVB"));
    const QString plain = dir.filePath(QStringLiteral("plain.bin"));
    const double write = MedianMsec([&] { return bool(WriteBackupFile(set, backup)); });
    const double restore = MedianMsec([&] {
        TBackupRestore r(set, backup);
        return r.Extract() && r.Swap() && r.Commit();
    });
    const double copy = MedianMsec([&] { return PlainCopy(set, plain); });
    if (write < 0 || restore < 0 || copy < 0) {
        out << "bench_backup: a run failed\n";
        return 1;
    }
    out << "data files: " << QString::number(bytes / 1048576.0, 'f', 1) << " MB (median of " << kRuns << ")\n";
    out << "backup (write, read back, check, sync, rename):      " << QString::number(write, 'f', 1) << " ms\n";
    out << "restore (check, extract, digests, databases, swap):  " << QString::number(restore, 'f', 1) << " ms\n";
    out << "baseline, plain copy of the twelve files into one:   " << QString::number(copy, 'f', 1) << " ms\n";
    out << "ratio backup/baseline: " << QString::number(write / copy, 'f', 2)
        << ", restore/baseline: " << QString::number(restore / copy, 'f', 2) << "\n";
    return 0;
}
