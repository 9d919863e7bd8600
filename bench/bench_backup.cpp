// bench_backup: the backup (written, read back and checked, synced, renamed) and the restore
// (checked, extracted with every digest compared and every file checked as a database, swapped
// and committed) of a copy of the shipped database folder grown to tens of megabytes, beside the
// same copies done plainly: the twelve data files copied into one file with an MD5 digest each
// and synced, and copied back out with each digest compared and each file synced; median of
// five each.
#include "bench/bench_median.h"
#include "bench/bench_ratio.h"
#include "core/app_context.h"
#include "core/backup_file.h"
#include "core/backup_restore.h"
#include "data/builder/db_builder.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 5;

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

bool Synced(QFile& file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

// The same copies done plainly: the twelve files into one, each with its MD5 digest, synced.
bool PlainCopy(const TBackupSet& set, const QString& target)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString& name : set.Files) {
        QFile in(db::ResolveDbFile(set.DBDir, name));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QCryptographicHash digest(QCryptographicHash::Md5);
        while (!in.atEnd()) {
            const QByteArray block = in.read(1 << 20);
            digest.addData(block);
            if (out.write(block) != block.size())
                return false;
        }
        if (out.write(digest.result()) != 16)
            return false;
    }
    return Synced(out);
}

// And back: each file read out of the one, its digest compared, written and synced.
bool PlainExtract(const TBackupSet& set, const QString& source, const QString& folder)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    for (const QString& name : set.Files) {
        qint64 left = QFileInfo(db::ResolveDbFile(set.DBDir, name)).size();
        QFile out(QDir(folder).filePath(name));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QCryptographicHash digest(QCryptographicHash::Md5);
        while (left > 0) {
            const QByteArray block = in.read(std::min<qint64>(left, 1 << 20));
            if (block.isEmpty() || out.write(block) != block.size())
                return false;
            digest.addData(block);
            left -= block.size();
        }
        if (in.read(16) != digest.result() || !Synced(out))
            return false;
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
    bool ok = true;
    const double write = MedianMs(kRuns, [&] { return bool(WriteBackupFile(set, backup)); }, ok);
    const double restore = MedianMs(kRuns, [&] {
        TBackupRestore r(set, backup);
        return r.Extract() && r.Swap() && r.Commit();
    }, ok);
    const double copy = MedianMs(kRuns, [&] { return PlainCopy(set, plain); }, ok);
    const QString extracted = dir.filePath(QStringLiteral("extracted"));
    const double extract = MedianMs(kRuns, [&] { return QDir().mkpath(extracted) && PlainExtract(set, plain, extracted); }, ok);
    if (!ok) {
        out << "bench_backup: a run failed\n";
        return 1;
    }
    out << "data files: " << QString::number(bytes / 1048576.0, 'f', 1) << " MB (median of " << kRuns << ")\n";
    out << "backup (write, read back, check, sync, rename):      " << QString::number(write, 'f', 1) << " ms\n";
    out << "restore (check, extract, digests, databases, swap):  " << QString::number(restore, 'f', 1) << " ms\n";
    out << "baseline, the twelve files copied into one with MD5 and fsync: " << QString::number(copy, 'f', 1) << " ms\n";
    out << "baseline, copied back out with MD5 compared and fsync:       " << QString::number(extract, 'f', 1) << " ms\n";
    out.flush();
    PrintRatio("backup", write, "plain copy + MD5 + fsync", copy, 3.0);
    PrintRatio("restore", restore, "plain extract + MD5 + fsync", extract, 4.0);
    return 0;
}
