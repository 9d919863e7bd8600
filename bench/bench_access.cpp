// bench_access: a table of 100,000 rows and 13 columns in a Jet 4 file (written by the test
// writer), staged into SQLite with the Access reader, beside mdb-export of the same table into
// /dev/null; prints both times (median of three) and their ratio.

#include "bench/bench_median.h"
#include "bench/bench_ratio.h"
#include "platform/access_reader.h"

#include "support/jet_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Up to 100,000 rows the five-digit food numbers in Ingredients() stay unique; beyond that they
// repeat.
constexpr int kRows = 100000;
constexpr int kRuns = 3;

// An ingredient master of the size a large earlier installation has.
TJetWriter::Table Ingredients()
{
    using T = TJetWriter::Type;
    // The values of each row below follow this column order, so a column added here needs a value
    // at the same position there.
    TJetWriter::Table t{QStringLiteral("材料ﾏｽﾀ"),
                        {{QStringLiteral("Id"), T::Long}, {QStringLiteral("食品番号"), T::Text, 5}, {QStringLiteral("材料名称"), T::Text, 40},
                         {QStringLiteral("区分"), T::Int}, {QStringLiteral("ｴﾈﾙｷﾞｰ"), T::Double}, {QStringLiteral("水分"), T::Double},
                         {QStringLiteral("ﾀﾝﾊﾟｸ質"), T::Double}, {QStringLiteral("脂質"), T::Double}, {QStringLiteral("糖質"), T::Double},
                         {QStringLiteral("廃棄率"), T::Single}, {QStringLiteral("登録日"), T::DateTime}, {QStringLiteral("使用"), T::Bool},
                         {QStringLiteral("備考"), T::Memo}},
                        {},
                        -1};
    t.rows.reserve(kRows);
    const QDateTime day(QDate(2003, 4, 1), QTime(9, 30));
    for (int i = 0; i < kRows; ++i) {
        // Row 12345 gets number "12345", group 15, energy 100 + 445 / 7.0 = 163.57, a date 1395
        // days after the first, false and a null memo; row 42 gets "00042". Every tenth memo holds
        // a line break, so the exported text has fields that span lines.
        t.rows.append({i, QStringLiteral("%1").arg(i % 100000, 5, 10, QLatin1Char('0')), QStringLiteral("材料ﾃﾞｰﾀ%1号").arg(i),
                       i % 18, 100 + i % 700 / 7.0, 50.5, i % 30 / 3.0, 1.25, 0.125 * (i % 8), i % 50,
                       day.addDays(i % 3650), i % 2 == 0, i % 10 == 0 ? QVariant(QStringLiteral("備考\n二行目")) : QVariant()});
    }
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString jet = dir.filePath(QStringLiteral("bench.mdb"));
    const QString staging = dir.filePath(QStringLiteral("SVInport.mdb"));
    {
        // The block frees the writer and closes its work on the file before the timed runs start.
        TJetWriter writer(TJetWriter::Format::Jet4);
        writer.AddTable(Ingredients());
        QString error;
        if (!writer.Write(jet, &error)) {
            out << "bench_access: " << error << "\n";
            return 1;
        }
    }

    const QList<platform::access::StageRequest> requests = {{jet, QStringLiteral("材料ﾏｽﾀ"), QStringLiteral("Zmst"), {}}};
    QString failure;
    // One flag for each measurement, so the message below can name the half that failed; if both
    // did, the staging error is the one printed.
    bool staged = true, exported = true;
    const double stage = MedianMs(kRuns, [&] {
        const db::Status s = platform::access::StageTables(requests, staging);
        failure = s.message;
        return s.ok();
    }, staged);
    // The export alone, with the arguments and environment the reader gives it.
    const QString exporter = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    const double exportOnly = MedianMs(kRuns, [&] {
        QProcess p;
        // Starts out empty, so the child sees just the three variables set here and nothing of the
        // caller's locale. It needs no PATH, since the exporter was found by its full path.
        QProcessEnvironment env;
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP932"));
        env.insert(QStringLiteral("MDBICONV"), QStringLiteral("UTF-8"));
        p.setProcessEnvironment(env);
        // The output goes straight to the null device, so this process spends no time reading it
        // through a pipe.
        p.setStandardOutputFile(QProcess::nullDevice());
        // Date and date-time columns get the same pattern, and "--" ends the options, so the file
        // and table names are taken as operands whatever they begin with.
        p.start(exporter, {QStringLiteral("-D"), QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"),
                           QStringLiteral("-b"), QStringLiteral("strip"), QStringLiteral("--"), jet, QStringLiteral("材料ﾏｽﾀ")});
        // -1 removes the default limit of 30 seconds, which would turn a slow export into a failed
        // one.
        return p.waitForFinished(-1) && p.exitCode() == 0;
    }, exported);
    if (!staged || !exported) {
        out << "bench_access: " << (!staged ? failure : QStringLiteral("mdb-export failed")) << "\n";
        return 1;
    }
    out << "stage a Jet 4 table of " << kRows << " rows and 13 columns into SQLite (median of " << kRuns << "): "
        << QString::number(stage, 'f', 0) << " ms\n";
    out << "mdb-export of the same table into /dev/null: " << QString::number(exportOnly, 'f', 0) << " ms\n";
    // PrintRatio is not given this stream, so the buffered lines are written out first to keep the
    // output in order.
    out.flush();
    PrintRatio("staging a Jet table", stage, "mdb-export into /dev/null", exportOnly, 2.0);
    return 0;
}
