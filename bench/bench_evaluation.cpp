// bench_evaluation: a month of a diary (31 days × 3 meals × 5 dishes × 8 ingredients) written
// into the shared calculation table by its writer and evaluated by the food-group summary,
// beside the same rows written with one prepared insert each and one hand-written SQL aggregate
// of them by food group; and the same month printed as the menu detail list
// into the private temporary folder (no viewer opened), beside reading its saved query into
// memory alone. Prints the times and their ratios: the summary's the medians of five runs, the
// detail list's those of the median run of eleven, each run printing the list and reading the
// query in turn. With the argument "detail" only the detail list is timed (for a profiler).

#include "bench_median.h"
#include "bench_program.h"
#include "bench_ratio.h"

#include "core/app_context.h"
#include "core/nutrient_properties.h"
#include "evaluation/calc_data.h"
#include "evaluation/food_group_summary.h"
#include "evaluation/menu_detail_report.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/shell.h"

#include <sqlite3.h>

#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

constexpr int kDays = 31;
constexpr int kMeals = 3;
constexpr int kDishes = 5;
constexpr int kIngredients = 8;
constexpr int kRuns = 5;
// The detail list and its baseline take a few hundred milliseconds; more runs steady their median.
constexpr int kDetailRuns = 11;
// Allocations up to this size come from the heap, which keeps up to twice as much free.
constexpr int kKeptAllocation = 256 << 20;

// Two jobs run in turn `runs` times: the times of the run whose ratio first / second is the
// median of the runs' ratios. A job and its baseline run side by side share the machine's load
// of the moment, so their ratio holds steady where the times alone swing.
std::pair<double, double> MedianPairInTurn(int runs, const std::function<void()>& first, const std::function<void()>& second)
{
    std::vector<std::pair<qint64, qint64>> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        first();
        const qint64 a = timer.nsecsElapsed();
        timer.start();
        second();
        times.emplace_back(a, std::max<qint64>(timer.nsecsElapsed(), 1));
    }
    const auto median = MedianRun(times, [](const auto& t) { return double(t.first) / double(t.second); });
    return {double(median.first) / 1e6, double(median.second) / 1e6};
}

// The month: every dish of every meal of every day has its own eight ingredients.
bool MonthRows(db::Connection& con, std::vector<TCalcDataRow>& rows, QTextStream& out)
{
    std::vector<std::pair<int, QString>> foods;
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT PecNo, Code FROM zmst ORDER BY PecNo"))) {
        out << "bench_evaluation: the ingredient master cannot be read\n";
        return false;
    }
    for (set.First(); !set.Eof(); set.Next())
        foods.emplace_back(set.FieldAt(0).AsInteger(), set.FieldAt(1).AsString());
    int n = 0;
    for (int day = 0; day < kDays; ++day) {
        for (int meal = 1; meal <= kMeals; ++meal) {
            for (int dish = 0; dish < kDishes; ++dish) {
                for (int z = 0; z < kIngredients; ++z, ++n) {
                    const auto& food = foods[size_t(n * 37) % foods.size()];
                    TCalcDataRow row = DishCalcRow(1000 + dish, food.second, food.first, z, 5 + (n % 97) * 1.37);
                    row.DCode = 1;
                    row.KCode = day + 1;
                    row.Day = QDate(2024, 1, 1).addDays(day);
                    row.Meal = meal;
                    row.MealName = QStringLiteral("食事%1").arg(meal);
                    row.RSort_no = dish;
                    row.RName = QStringLiteral("料理%1").arg(dish);
                    rows.push_back(row);
                }
            }
        }
    }
    return true;
}

// The month into the calculation table through its writer, as an editor fills it.
bool FillMonth(db::Connection& con, const std::vector<TCalcDataRow>& rows)
{
    TCalcDataWriter writer(con);
    if (!writer.Begin())
        return false;
    for (const TCalcDataRow& row : rows) {
        if (!writer.Append(row))
            return false;
    }
    return writer.Commit();
}

// The same rows written plainly: emptied, then one prepared insert per row, in one transaction.
bool PlainFillMonth(db::Connection& con, const std::vector<TCalcDataRow>& rows)
{
    sqlite3* db = con.handle();
    if (sqlite3_exec(db, "BEGIN; DELETE FROM w_CalcData", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* st = nullptr;
    const char* sql = "INSERT INTO w_CalcData (DCode, DName, KCode, KName, KDay, Meal, MealName, RSort_no, RCode, RName, "
                      "ZSort_no, Z_Code, PecNo, Syoumi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    bool ok = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
    const auto text = [st](int i, const QString& value) {
        const QByteArray bytes = value.toUtf8();
        sqlite3_bind_text(st, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    };
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        const TCalcDataRow& row = rows[i];
        sqlite3_bind_int(st, 1, row.DCode);
        text(2, row.DName);
        sqlite3_bind_int(st, 3, row.KCode);
        text(4, row.KName);
        text(5, row.Day.toString(Qt::ISODate));
        sqlite3_bind_int(st, 6, row.Meal.value_or(0));
        text(7, row.MealName.value_or(QString()));
        sqlite3_bind_int(st, 8, row.RSort_no);
        sqlite3_bind_int(st, 9, row.RCode);
        text(10, row.RName.value_or(QString()));
        sqlite3_bind_int(st, 11, row.ZSort_no);
        text(12, row.Z_Code);
        sqlite3_bind_int(st, 13, row.PecNo);
        sqlite3_bind_double(st, 14, row.Syoumi);
        ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
    }
    sqlite3_finalize(st);
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

QString AggregateStatement()
{
    QString sql = QStringLiteral("SELECT z.syou_cd, sum(w.Syoumi)");
    for (int i = 0; i < NutritionPropertys->Count(); ++i)
        sql += QStringLiteral(", sum(w.Syoumi * z.%1 / 100.0)").arg(db::QuoteId(NutritionPropertys->Get(i)->FieldName));
    return sql + QStringLiteral(" FROM w_CalcData AS w JOIN zmst AS z ON z.PecNo = w.PecNo GROUP BY z.syou_cd");
}

// The detail list, written and left unopened; each file goes once it is written. Its pages are
// counted in the first file only, so that reading the file back is no part of the time. Run in
// turn with reading its saved query into memory alone; false when a list was not printed.
bool TimeDetailList(db::Connection& con, const TCalcFlags& flags, int& pages, double& detail, double& read)
{
    platform::SetShellOpener([&pages](const QUrl& url) {
        QFile file(url.toLocalFile());
        if (pages == 0 && file.open(QIODevice::ReadOnly))
            pages = int(file.readAll().count("/Type /Page\r\n"));
        file.close();
        QFile::remove(url.toLocalFile());
        return true;
    });
    TCalcFlags detailFlags = flags;
    detailFlags.PageSize = int(TQXPageSize::psA3yoko);
    bool printed = true;
    std::tie(detail, read) = MedianPairInTurn(
        kDetailRuns, [&detailFlags, &printed] { printed = TMeisaiPrint().PrintMain(detailFlags) && printed; },
        [&con] {
            db::DataSet set;
            set.Open(con, QStringLiteral("SELECT * FROM P_ko_meisai"));
        });
    return printed;
}

} // namespace

int main(int argc, char** argv)
{
    // Memory a job frees stays with the process for the job after it, so that neither of two
    // jobs run in turn is timed taking back pages the other gave up: whether a job gives pages
    // back depends on where the allocator's free space happens to lie when it ends.
    mallopt(M_MMAP_THRESHOLD, kKeptAllocation);
    mallopt(M_TRIM_THRESHOLD, 2 * kKeptAllocation);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bool detailOnly = app.arguments().contains(QStringLiteral("detail"));
    TBenchProgram program(QStringLiteral("bench_evaluation"), TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection | TProgramObjects::poPropertys);
    if (!program.ok()) {
        out << "bench_evaluation: " << program.error << "\n";
        return 1;
    }
    std::vector<TCalcDataRow> rows;
    db::Connection& rw = *Sorvane->RWCon();
    if (!rw.IsOpen() || !MonthRows(rw, rows, out) || !FillMonth(rw, rows)) {
        out << "bench_evaluation: the month cannot be written\n";
        return 1;
    }
    db::Connection* con = Sorvane->ReportCon();
    if (!con) {
        out << "bench_evaluation: no read-only connection\n";
        return 1;
    }

    TCalcFlags flags;
    flags.FileType = TSVFileType::ftCallender;
    flags.DCode = 1;
    const int lines = kDays * kMeals * kDishes * kIngredients;
    if (!detailOnly) {
        int groups = 0;
        bool filled = true;
        const double summary = MedianMs(kRuns, [&] {
            const bool written = FillMonth(rw, rows);
            groups = TGunPrint(flags, false).RecCount;
            return written;
        }, filled);
        const QString sql = AggregateStatement();
        const double aggregate = MedianMs(kRuns, [&] {
            const bool written = PlainFillMonth(rw, rows);
            db::DataSet set;
            set.Open(*con, sql);
            return written;
        }, filled);
        if (!filled || !FillMonth(rw, rows)) {
            out << "bench_evaluation: the month cannot be written\n";
            return 1;
        }
        const double connect = MedianMs(kRuns, [] {
            db::Connection c;
            Sorvane->OpenReadOnly(c);
            return true;
        }, filled);
        out << "food-group summary of " << lines << " lines (" << kDays << " days, " << groups << " groups, "
            << NutritionPropertys->Count() << " nutrients), the calculation table filled first: " << QString::number(summary, 'f', 1) << " ms"
            << " (on the reports' read-only connection, which opens once in " << QString::number(connect, 'f', 1)
            << " ms)\n";
        out << "the same rows written with one prepared insert each, then a hand-written SQL aggregate of them: "
            << QString::number(aggregate, 'f', 1) << " ms\n";
        out << "ratio summary / aggregate: " << QString::number(summary / aggregate, 'f', 1) << "\n";
        out.flush();
        PrintRatio("food-group summary of a month", summary, "plain fill + SQL aggregate", aggregate, 1.5);
    }

    int pages = 0;
    double detail = 0, read = 0;
    if (!TimeDetailList(*con, flags, pages, detail, read)) {
        out << "bench_evaluation: the detail list was not printed\n";
        return 1;
    }
    out << "menu detail list of the same " << lines << " lines (" << pages << " pages, A3 landscape): "
        << QString::number(detail, 'f', 1) << " ms\n";
    out << "reading P_ko_meisai into memory alone: " << QString::number(read, 'f', 1) << " ms\n";
    out << "ratio detail list / reading: " << QString::number(detail / read, 'f', 1) << " (the median of " << kDetailRuns
        << " runs of the two in turn; the times are those of that run)\n";
    out.flush();
    PrintRatio("menu detail list", detail, "reading P_ko_meisai into memory", read, 3.0);
    return 0;
}
