// bench_evaluation: a month of a diary in the shared calculation table (31 days × 3 meals ×
// 5 dishes × 8 ingredients) evaluated by the food-group summary, beside one hand-written SQL
// aggregate of the same rows by food group; and the same month printed as the menu detail list
// into the private temporary folder (no viewer opened), beside reading its saved query into
// memory alone. Prints the times (median of five) and their ratios.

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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kDays = 31;
constexpr int kMeals = 3;
constexpr int kDishes = 5;
constexpr int kIngredients = 8;
constexpr int kRuns = 5;

double MedianMs(const std::function<void()>& run)
{
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    return double(times[kRuns / 2]) / 1e6;
}

// The month: every dish of every meal of every day has its own eight ingredients.
bool FillMonth(db::Connection& con, QTextStream& out)
{
    std::vector<std::pair<int, QString>> foods;
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT PecNo, Code FROM zmst ORDER BY PecNo"))) {
        out << "bench_evaluation: the ingredient master cannot be read\n";
        return false;
    }
    for (set.First(); !set.Eof(); set.Next())
        foods.emplace_back(set.FieldAt(0).AsInteger(), set.FieldAt(1).AsString());
    TCalcDataWriter writer(con);
    if (!writer.Begin())
        return false;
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
                    if (!writer.Append(row))
                        return false;
                }
            }
        }
    }
    if (!writer.Commit()) {
        out << "bench_evaluation: " << writer.LastError() << "\n";
        return false;
    }
    return true;
}

QString AggregateStatement()
{
    QString sql = QStringLiteral("SELECT z.syou_cd, sum(w.Syoumi)");
    for (int i = 0; i < NutritionPropertys->Count(); ++i)
        sql += QStringLiteral(", sum(w.Syoumi * z.%1 / 100.0)").arg(db::QuoteId(NutritionPropertys->Get(i)->FieldName));
    return sql + QStringLiteral(" FROM w_CalcData AS w JOIN zmst AS z ON z.PecNo = w.PecNo GROUP BY z.syou_cd");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    TBenchProgram program(QStringLiteral("bench_evaluation"), TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection | TProgramObjects::poPropertys);
    if (!program.ok()) {
        out << "bench_evaluation: " << program.error << "\n";
        return 1;
    }
    if (!Sorvane->RWCon()->IsOpen() || !FillMonth(*Sorvane->RWCon(), out))
        return 1;

    TCalcFlags flags;
    flags.FileType = TSVFileType::ftCallender;
    flags.DCode = 1;
    int groups = 0;
    const double summary = MedianMs([&flags, &groups] { groups = TGunPrint(flags, false).RecCount; });

    db::Connection* con = Sorvane->ReportCon();
    if (!con) {
        out << "bench_evaluation: no read-only connection\n";
        return 1;
    }
    const QString sql = AggregateStatement();
    const double aggregate = MedianMs([con, &sql] {
        db::DataSet set;
        set.Open(*con, sql);
    });
    const double connect = MedianMs([] {
        db::Connection c;
        Sorvane->OpenReadOnly(c);
    });

    // The detail list, written and left unopened; each file goes once it is written. Its pages
    // are counted in the first file only, so that reading the file back is no part of the time.
    int pages = 0;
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
    const double detail = MedianMs([&detailFlags, &printed] { printed = TMeisaiPrint().PrintMain(detailFlags) && printed; });
    const double read = MedianMs([con] {
        db::DataSet set;
        set.Open(*con, QStringLiteral("SELECT * FROM P_ko_meisai"));
    });
    if (!printed) {
        out << "bench_evaluation: the detail list was not printed\n";
        return 1;
    }

    const int lines = kDays * kMeals * kDishes * kIngredients;
    out << "food-group summary of " << lines << " lines (" << kDays << " days, " << groups << " groups, "
        << NutritionPropertys->Count() << " nutrients): " << QString::number(summary, 'f', 1) << " ms"
        << " (on the reports' read-only connection, which opens once in " << QString::number(connect, 'f', 1)
        << " ms)\n";
    out << "hand-written SQL aggregate of the same rows: " << QString::number(aggregate, 'f', 1) << " ms\n";
    out << "ratio summary / aggregate: " << QString::number(summary / aggregate, 'f', 1) << "\n";
    out << "menu detail list of the same lines (" << pages << " pages, A3 landscape): " << QString::number(detail, 'f', 1)
        << " ms\n";
    out << "reading P_ko_meisai into memory alone: " << QString::number(read, 'f', 1) << " ms\n";
    out << "ratio detail list / reading: " << QString::number(detail / read, 'f', 1) << "\n";
    out.flush();
    PrintRatio("food-group summary of a month", summary, "hand-written SQL aggregate", aggregate, 1.5);
    PrintRatio("menu detail list", detail, "reading P_ko_meisai into memory", read, 3.0);
    return 0;
}
