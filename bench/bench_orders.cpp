// bench_orders: the order lines of a month computed from the menus and meal counts of three
// provided meals with a year of menus each (4 meals × 5 dishes × 8 lines a day, drawn with a fixed
// seed) and counts for every day, grouped under one order document with a month of saved lines.
// Median of five runs of (a) the month on empty work lines, (b) the same month again, (c) one day
// by meal; beside them one plain statement that joins the month's day menus, lines, units and
// counts grouped by day and ingredient. (a) is then run again with only the month's menus left,
// to show what the rest of the year costs.

#include "bench_program.h"
#include "bench_median.h"
#include "bench_ratio.h"
#include "core/app_context.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "provision/orders/order_computation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kOrder = 20;
constexpr int kSeed = 7919;
const QDate kMonthStart(2024, 6, 1);
const QDate kMonthEnd(2024, 6, 30);

// Three provided meals (15 to 17, calendars 100 to 102) with a year of menus and counts, grouped
// under the order document, and a month of saved lines.
bool StoreData(db::Connection& con)
{
    const QString seed = QString::number(kSeed);
    const QStringList statements{
        "INSERT INTO Diary (Code, Name, Type, Parent) VALUES (100, '本館', 11, 0), (101, '別館', 11, 0), (102, '分園', 11, 0)",
        "INSERT INTO ProvideMeal (Code, Parent, Type, Diary, Name) VALUES (15, 0, 10, 100, '本館'), (16, 0, 10, 101, '別館'), "
        "(17, 0, 10, 102, '分園')",
        "INSERT INTO OrderFile (Code, Name, Parent, Type) VALUES (20, '発注', 0, 12)",
        "WITH RECURSIVE days(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM days WHERE n < 365) "
        "INSERT INTO D_Ko (Diary, Code, Day, Name, Type, Parent) "
        "SELECT d.Code, 15 + n, date('2024-01-01', '+' || n || ' days'), ' ', 3, 0 FROM days, Diary AS d",
        "WITH meals(m) AS (VALUES (1), (2), (3), (4)), dishes(r) AS (VALUES (0), (1), (2), (3), (4)) "
        "INSERT INTO D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu) "
        "SELECT k.Diary, k.Code, 15 + (m - 1) * 5 + r, r, m, '料理', (k.Code * 31 + m * 7 + r + " + seed + ") % 4 "
        "FROM D_Ko AS k, meals, dishes",
        "WITH lines(z) AS (VALUES (0), (1), (2), (3), (4), (5), (6), (7)) "
        "INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
        "SELECT r.Diary, r.Ko, r.Meal, r.Code, z, '', (r.Ko * 131 + r.Code * 17 + z * 59 + r.Diary + " + seed + ") % 2500 + 1, "
        "10 + (r.Ko + z * 13) % 90, 12 + (r.Ko + z * 13) % 90, 1 FROM D_Ry AS r, lines",
        "UPDATE D_Ry_s SET Z_code = (SELECT Code FROM zmst WHERE zmst.PecNo = D_Ry_s.PecNo LIMIT 1)",
        "WITH meals(m) AS (VALUES (1), (2), (3), (4)), types(t) AS (VALUES (0), (1)) "
        "INSERT INTO ParsonCount (ProvideMeal, Date, Meal, type, Count) "
        "SELECT k.Diary, k.Day, m, t, CASE WHEN t = 0 THEN 20 + (k.Code + m + " + seed + ") % 30 ELSE 3 END "
        "FROM D_Ko AS k, meals, types",
        "INSERT INTO OrderGroup (OrderFile, Diary) VALUES (20, 15), (20, 16), (20, 17)",
        "INSERT INTO w_OrderGroup (OrderFile, Diary) SELECT OrderFile, Diary FROM OrderGroup",
        "INSERT INTO OrderData (OrderFile, KDay, Z_Code, PecNo, OrderName, Dealer, UserOrder, StaffOrder, tan) "
        "SELECT DISTINCT 20, k.Day, s.Z_code, s.PecNo, '保存', 0, 1, 0, 1 FROM D_Ko AS k "
        "JOIN D_Ry_s AS s ON s.Diary = k.Diary AND s.Ko = k.Code "
        "WHERE k.Diary = 100 AND k.Day BETWEEN '2024-06-01' AND '2024-06-30' AND s.PecNo % 3 = 0",
    };
    db::TransGuard tx(con);
    bool ok = tx.ok();
    for (const QString& sql : statements)
        ok = ok && con.Execute(sql).ok();
    return ok && tx.Commit().ok();
}

// The month's requirement by day and ingredient in one plain statement.
bool Baseline(db::Connection& con)
{
    db::DataSet set;
    return set.Open(con, QStringLiteral(
                             "SELECT k.Day, s.PecNo, sum(s.Junbi * t.jyuuryou / max(r.Ninzu, 1) * c.Count) "
                             "FROM D_Ko AS k "
                             "JOIN D_Ry AS r ON r.Diary = k.Diary AND r.Ko = k.Code "
                             "JOIN D_Ry_s AS s ON s.Diary = r.Diary AND s.Ko = r.Ko AND s.Meal = r.Meal AND s.Ry = r.Code "
                             "JOIN tan_m AS t ON t.PecNo = s.PecNo AND t.tan_cd = s.Tanni "
                             "JOIN ParsonCount AS c ON c.ProvideMeal = k.Diary AND c.Date = k.Day AND c.Meal = r.Meal "
                             "WHERE k.Diary IN (100, 101, 102) AND k.Day BETWEEN ? AND ? GROUP BY k.Day, s.PecNo"),
                    {kMonthStart, kMonthEnd})
        .ok();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TBenchProgram program(QStringLiteral("bench_orders"), TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection);
    if (!program.ok()) {
        out << "bench_orders: " << program.error << "\n";
        return 1;
    }
    db::Connection* con = Sorvane ? Sorvane->RWCon() : nullptr;
    if (!con || !con->IsOpen() || !StoreData(*con)) {
        out << "bench_orders: the provided meals cannot be written\n";
        return 1;
    }
    TOrderComputation computation(kOrder);
    const auto emptyLines = [&] { return con->Execute(QStringLiteral("DELETE FROM w_OrderData")).ok(); };
    const auto emptyMealLines = [&] { return con->Execute(QStringLiteral("DELETE FROM w_OrderDataM")).ok(); };
    const auto nothing = [] { return true; };
    const auto month = [&] { return computation.LoadOrderForWorks(kMonthStart, kMonthEnd); };
    bool ok = true;
    const double a = MedianMs(kRuns, month, ok, emptyLines);
    QVariant lines;
    con->Scalar(QStringLiteral("SELECT count(*) FROM w_OrderData"), lines);
    const double b = MedianMs(kRuns, month, ok, nothing);
    const double c = MedianMs(kRuns, [&] { return computation.LoadOrderForWorksM(QDate(2024, 6, 15)); }, ok, emptyMealLines);
    const double base = MedianMs(kRuns, [&] { return Baseline(*con); }, ok, nothing);
    // Only the month's menus left.
    ok = ok && con->Execute(QStringLiteral("DELETE FROM D_Ry_s WHERE Ko NOT IN (SELECT Code FROM D_Ko WHERE Day BETWEEN ? AND ?)"),
                            {kMonthStart, kMonthEnd});
    ok = ok && con->Execute(QStringLiteral("DELETE FROM D_Ry WHERE Ko NOT IN (SELECT Code FROM D_Ko WHERE Day BETWEEN ? AND ?)"),
                            {kMonthStart, kMonthEnd});
    ok = ok && con->Execute(QStringLiteral("DELETE FROM D_Ko WHERE Day NOT BETWEEN ? AND ?"), {kMonthStart, kMonthEnd});
    const double aMonth = MedianMs(kRuns, month, ok, emptyLines);
    if (!ok) {
        out << "bench_orders: a computation failed\n";
        return 1;
    }
    out << "order lines of a month (" << lines.toInt() << " lines, a year of menus), on empty work lines (a): "
        << QString::number(a, 'f', 1) << " ms\n";
    out << "the same month again (b): " << QString::number(b, 'f', 1) << " ms\n";
    out << "one day by meal (c): " << QString::number(c, 'f', 1) << " ms\n";
    out << "baseline, one statement over the month's menus, lines, units and counts: " << QString::number(base, 'f', 1)
        << " ms\n";
    out << "ratio (a) / baseline: " << QString::number(a / base, 'f', 2) << "\n";
    out << "ratio (b) / baseline: " << QString::number(b / base, 'f', 2) << "\n";
    out << "ratio (a) with a year of menus / (a) with a month: " << QString::number(a / aMonth, 'f', 2) << "\n";
    out.flush();
    PrintRatio("order lines of a month", a, "one plain statement over the month", base, 5.0);
    return 0;
}
