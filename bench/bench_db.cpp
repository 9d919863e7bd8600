// bench_db: the time to build the database folder from the shipped data, and to open its front
// database with every attachment and saved query (median of ten opens). The headline is the
// read-only open that reports and windows use, beside the plain work it stands on: a bare
// sqlite3_open of the same file, the same ATTACHes, and the very views and triggers the open
// made, created in one exec.
#include "bench_median.h"
#include "bench_ratio.h"
#include "data/builder/db_builder.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRuns = 20;

// What a read-only open of the front database leaves behind, as plain SQL: the ATTACH of every
// file and the script of every TEMP view and trigger, in the order they were made.
struct PlainOpen {
    QStringList attaches;
    QByteArray views;
};

bool ReadPlainOpen(db::Connection& con, PlainOpen& plain)
{
    db::Statement files;
    if (!files.Prepare(con.handle(), QStringLiteral("PRAGMA database_list")))
        return false;
    while (files.Step() == SQLITE_ROW) {
        const QString schema = files.Column(1).toString();
        if (schema != QLatin1String("main") && schema != QLatin1String("temp"))
            plain.attaches << QStringLiteral("ATTACH DATABASE %1 AS %2")
                                  .arg(QStringLiteral("'%1'").arg(files.Column(2).toString().replace('\'', "''")),
                                       db::QuoteId(schema));
    }
    db::Statement objects;
    if (!objects.Prepare(con.handle(), QStringLiteral("SELECT sql FROM sqlite_temp_master WHERE sql IS NOT NULL "
                                                      "AND type IN ('view', 'trigger') ORDER BY rowid")))
        return false;
    // The stored text of a TEMP object has lost its TEMP.
    static const QRegularExpression create(QStringLiteral("^CREATE\\s+(VIEW|TRIGGER)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString script;
    while (objects.Step() == SQLITE_ROW)
        script += objects.Column(0).toString().replace(create, QStringLiteral("CREATE TEMP \\1")) + QStringLiteral(";\n");
    plain.views = script.toUtf8();
    return !plain.views.isEmpty();
}

bool OpenPlainly(const QString& path, const PlainOpen& plain)
{
    sqlite3* handle = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    for (const QString& attach : plain.attaches)
        ok = ok && sqlite3_exec(handle, attach.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(handle, plain.views.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(handle);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString data = QStringLiteral(SV_SOURCE_DIR "/data");
    const QString views = data + QStringLiteral("/views");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("db"));
    const QString front = folder + QStringLiteral("/Sorv.mdb");

    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!BuildDatabaseFolder(data, folder, error)) {
        out << "bench_db: " << error << "\n";
        return 1;
    }
    out << "build the database folder: " << timer.elapsed() << " ms\n";

    std::vector<qint64> opens;
    for (int i = 0; i < kRuns; ++i) {
        db::Connection con;
        timer.restart();
        if (db::Status s = con.OpenFront(front, db::OpenMode::ReadWrite, views); !s) {
            out << "bench_db: " << s.message << "\n";
            return 1;
        }
        opens.push_back(timer.nsecsElapsed());
    }
    out << "open the front database with attachments and saved queries (median of " << kRuns
        << "): " << QString::number(MedianMs(opens), 'f', 1) << " ms\n";

    PlainOpen plain;
    {
        db::Connection con;
        if (!con.OpenFront(front, db::OpenMode::ReadOnly, views) || !ReadPlainOpen(con, plain)) {
            out << "bench_db: cannot read what a read-only open makes\n";
            return 1;
        }
    }
    // Taken in turns, so that both see the same load.
    std::vector<qint64> readOnly, bare;
    for (int i = 0; i < kRuns; ++i) {
        {
            db::Connection con;
            timer.restart();
            if (!con.OpenFront(front, db::OpenMode::ReadOnly, views)) {
                out << "bench_db: the read-only open failed\n";
                return 1;
            }
            readOnly.push_back(timer.nsecsElapsed());
        }
        timer.restart();
        if (!OpenPlainly(front, plain)) {
            out << "bench_db: the plain open failed\n";
            return 1;
        }
        bare.push_back(timer.nsecsElapsed());
    }
    const double ro = MedianMs(readOnly);
    const double baseline = MedianMs(bare);
    out << "open the front database read-only (median of " << kRuns << "): " << QString::number(ro, 'f', 1)
        << " ms; bare open + " << plain.attaches.size() << " ATTACHes + the views in one exec: "
        << QString::number(baseline, 'f', 1) << " ms\n";
    out.flush();
    PrintRatio("open a read-only connection", ro, "bare open + ATTACHes + views in one exec", baseline, 1.5);
    return 0;
}
