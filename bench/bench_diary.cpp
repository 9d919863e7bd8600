// bench_diary: two figures of the diaries, on days of 96 lines each (3 meals × 4 dishes × 8
// ingredients).
// - The period fill of a diary into the shared calculation table, for 31 and for 365 days, once
//   inside one outer transaction (each day a savepoint) and once with a transaction of its own
//   per day, as a fill without the outer transaction commits, beside the same rows written by one
//   plain INSERT ... SELECT. Prints the times (median of five runs).
// - "Day selected → grid filled" on 5 diaries of 365 days (175,200 lines): the grid worker
//   prepares the day's lines on its own connection and the grid's saved query is read, against
//   the plain select of the day's dishes with their nutrients. Prints the medians of 21
//   selections, their ratio and the connections the worker opened per selection.

#include "bench_plain.h"
#include "bench_median.h"
#include "bench_program.h"
#include "bench_ratio.h"
#include "core/app_context.h"
#include "diary/diaries/day_grid_worker.h"
#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kMeals = 3;
constexpr int kDishes = 4;
constexpr int kIngredients = 8;
const QDate kFirstDay(2024, 1, 1);

// A year of days of the diary `diary`, stored, every line of an ingredient in grams.
bool StoreYear(db::Connection& con, int diary, int days)
{
    std::vector<std::pair<int, QString>> foods;
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT PecNo, Code FROM zmst ORDER BY PecNo")))
        return false;
    for (set.First(); !set.Eof(); set.Next())
        foods.emplace_back(set.FieldAt(0).AsInteger(), set.FieldAt(1).AsString());
    db::TransGuard tx(con);
    bool ok = tx.ok();
    int n = 0;
    for (int d = 0; ok && d < days; ++d) {
        const int ko = 15 + d;
        ok = con.Execute(QStringLiteral("INSERT INTO D_Ko (Diary, Code, Day, Name, Type, Parent) VALUES (?, ?, ?, ' ', 3, 0)"),
                         {diary, ko, kFirstDay.addDays(d)}).ok();
        for (int meal = 1; ok && meal <= kMeals; ++meal) {
            for (int dish = 0; ok && dish < kDishes; ++dish) {
                const int code = 15 + (meal - 1) * kDishes + dish;
                ok = con.Execute(QStringLiteral("INSERT INTO D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu) VALUES (?, ?, ?, ?, ?, ?, 2)"),
                                 {diary, ko, code, dish + 1, meal, QStringLiteral("料理%1").arg(code)}).ok();
                for (int z = 0; ok && z < kIngredients; ++z, ++n) {
                    const auto& food = foods[size_t(n * 37) % foods.size()];
                    ok = con.Execute(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                                     {diary, ko, meal, code, z, food.second, food.first, 10 + n % 90, 12 + n % 90}).ok();
                }
            }
        }
    }
    return ok && tx.Commit();
}

// The rows of the day's grid, read as the diary window reads them.
bool ReadGrid(db::Connection& con, int diary, int ko)
{
    db::DataSet rows;
    return rows.Open(con, QStringLiteral("SELECT * FROM D_Ry_Grid WHERE Diary = ? AND Ko = ? ORDER BY MealSort, Meal, sort_no, Code"),
                     {diary, ko})
           && rows.RecordCount() == kMeals * kDishes;
}

// Day selected → grid filled for 21 days spread over the diaries 15 to 19, through the worker and
// on the shared connection.
bool MeasureGrid(db::Connection& con, QTextStream& out)
{
    for (int diary = 16; diary <= 19; ++diary) {
        if (!StoreYear(con, diary, 365))
            return false;
    }
    TDiaryDataCreateThread* worker = TDiaryDataCreateThread::Acquire();
    if (!worker)
        return false;
    int selection = 0;
    const auto nextDay = [&selection] {
        ++selection;
        return std::pair{15 + selection % 5, 15 + (selection * 53) % 365};
    };
    const auto throughWorker = [&] {
        const auto [diary, ko] = nextDay();
        QEventLoop loop;
        bool ok = false;
        const quint64 ticket = worker->Request(diary, ko, false);
        const QMetaObject::Connection done =
            QObject::connect(worker, &TDiaryDataCreateThread::Done, &loop, [&](const TGridDone& result) {
                if (result.Ticket != ticket)
                    return;
                ok = result.Success;
                loop.quit();
            });
        loop.exec();
        QObject::disconnect(done);
        return ok && ReadGrid(con, diary, ko);
    };
    const QString plainDishes = PlainDayDishesStatement();
    const auto plainSelect = [&] {
        const auto [diary, ko] = nextDay();
        return PlainRead(con, plainDishes, {diary, ko});
    };
    bool ok = throughWorker(); // the worker's connection is open from here on
    const int opens = TDiaryDataCreateThread::ConnectionOpens();
    const int runs = 21;
    const double worked = MedianMs(runs, throughWorker, ok);
    const double perSelection = double(TDiaryDataCreateThread::ConnectionOpens() - opens) / runs;
    const double plain = MedianMs(runs, plainSelect, ok);
    TDiaryDataCreateThread::Release();
    if (!ok)
        return false;
    out << "day selected -> grid filled (5 diaries x 365 days x 96 lines) through the worker: " << QString::number(worked, 'f', 1)
        << " ms\n";
    out << "the plain select of the day's dishes with their nutrients: " << QString::number(plain, 'f', 1) << " ms\n";
    out << "connections opened per selection: " << QString::number(perSelection, 'f', 2) << "\n";
    out.flush();
    PrintRatio("day selected -> grid filled", worked, "plain select of the day's dishes", plain, 5.0);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    TBenchProgram program(QStringLiteral("bench_diary"), TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection
                                                             | TProgramObjects::poPropertys);
    if (!program.ok()) {
        out << "bench_diary: " << program.error << "\n";
        return 1;
    }
    db::Connection* con = Sorvane ? Sorvane->RWCon() : nullptr;
    if (!con || !con->IsOpen() || !StoreYear(*con, 15, 365)) {
        out << "bench_diary: the diary cannot be written\n";
        return 1;
    }
    TFileInfo info;
    info.Code = 15;
    info.Name = QStringLiteral("一年");
    info.FileType = TSVFileType::ftCallender;
    TDiFile diary(info);
    TDiKoFiles days(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), &diary);
    if (!days.Load()) {
        out << "bench_diary: the days cannot be read\n";
        return 1;
    }

    // The fill of `count` days, as the diary window runs it, with or without the outer transaction.
    const auto fill = [&](int count, bool outer) {
        std::unique_ptr<db::TransGuard> period;
        if (outer)
            period = std::make_unique<db::TransGuard>(*con);
        if (!con->Execute(QStringLiteral("DELETE FROM w_CalcData")))
            return false;
        for (int d = 0; d < count; ++d) {
            TDiKoFile* day = days.SerchDateItem(kFirstDay.addDays(d));
            if (!day || !day->InsertCalcTableofDiary())
                return false;
        }
        return !period || period->Commit().ok();
    };
    // The same rows in plain SQL: one statement over the days, dishes, lines and units.
    const auto plainFill = [&](int count) {
        db::TransGuard tx(*con);
        return tx.ok() && con->Execute(QStringLiteral("DELETE FROM w_CalcData"))
            && con->Execute(QStringLiteral(
                   "INSERT INTO w_CalcData (DCode, DName, KCode, KName, KDay, Meal, MealName, RSort_no, RCode, RName, "
                   "ZSort_no, Z_Code, PecNo, Syoumi, Junbi, TanSyoumi, TanJunbi, Tanni) "
                   "SELECT k.Diary, ' ', k.Code, ' ', k.Day, r.Meal, m.Name, r.sort_no, r.Code, r.Name, s.sort_no, s.Z_code, "
                   "s.PecNo, s.Syoumi * t.jyuuryou / max(r.Ninzu, 1), s.Junbi * t.jyuuryou / max(r.Ninzu, 1), "
                   "s.Syoumi / max(r.Ninzu, 1), s.Junbi / max(r.Ninzu, 1), s.Tanni FROM D_Ko AS k "
                   "JOIN D_Ry AS r ON r.Diary = k.Diary AND r.Ko = k.Code JOIN Meal AS m ON m.Code = r.Meal "
                   "JOIN D_Ry_s AS s ON s.Diary = r.Diary AND s.Ko = r.Ko AND s.Meal = r.Meal AND s.Ry = r.Code "
                   "JOIN tan_m AS t ON t.PecNo = s.PecNo AND t.tan_cd = s.Tanni "
                   "WHERE k.Diary = 15 AND k.Day >= ? AND k.Day < ?"),
                               {kFirstDay, kFirstDay.addDays(count)})
            && tx.Commit();
    };
    for (const int count : {31, 365}) {
        bool ok = true;
        const int runs = 5;
        const double one = MedianMs(runs, [&] { return fill(count, true); }, ok);
        QVariant rows;
        con->Scalar(QStringLiteral("SELECT count(*) FROM w_CalcData"), rows);
        const double each = MedianMs(runs, [&] { return fill(count, false); }, ok);
        const double plain = MedianMs(runs, [&] { return plainFill(count); }, ok);
        if (!ok) {
            out << "bench_diary: a fill failed\n";
            return 1;
        }
        out << "period fill of " << count << " days (" << rows.toInt() << " rows) in one transaction: "
            << QString::number(one, 'f', 1) << " ms\n";
        out << "the same with one transaction per day: " << QString::number(each, 'f', 1) << " ms\n";
        out << "the same rows in one plain INSERT ... SELECT: " << QString::number(plain, 'f', 1) << " ms\n";
        out.flush();
        if (count == 365)
            PrintRatio("period fill of a diary's year", one, "one plain INSERT ... SELECT", plain, 5.0);
    }
    if (!MeasureGrid(*con, out)) {
        out << "bench_diary: a grid could not be filled\n";
        return 1;
    }
    return 0;
}
