#include "provision/orders/order_computation.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/wait_cursor.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QVariantList>

// What differs between the lines by day and the lines by meal: the tables, the saved query of the
// requirement and whether the meal is part of a line's key.
struct TOrderComputation::TVariant {
    QString Method;   // in the log lines
    QString Lines;    // work lines
    QString Saved;    // saved lines
    QString Required; // requirement in grams
    QString Query;    // saved query of the requirement
    bool ByMeal = false;
    // A failure to add the new lines is logged and the rest still runs.
    bool TolerateNewLines = false;
};

namespace {

// `text` with the meal columns of a variant by meal, or without them: %M the column, %LM the saved
// query's column, %xM and %nM the column of the alias x or n, %K the meal in the key condition
// between the work line w and the row x.
QString Sql(QString text, bool byMeal)
{
    text.replace(QStringLiteral("%LM"), byMeal ? QStringLiteral(", meal") : QString());
    text.replace(QStringLiteral("%M"), byMeal ? QStringLiteral(", Meal") : QString());
    text.replace(QStringLiteral("%xM"), byMeal ? QStringLiteral(", x.Meal") : QString());
    text.replace(QStringLiteral("%nM"), byMeal ? QStringLiteral(", n.Meal") : QString());
    text.replace(QStringLiteral("%K"), byMeal ? QStringLiteral(" AND w.Meal = x.Meal") : QString());
    return text;
}

} // namespace

bool TOrderComputation::LoadOrderForWorks(const QDate& start, QDate end)
{
    if (start > end)
        end = start;
    static const TVariant byDay{QStringLiteral("LoadOrderForWorks"), QStringLiteral("w_OrderData"), QStringLiteral("OrderData"),
                                QStringLiteral("w_CalcOrderJyunbi"), QStringLiteral("CalcOrderJyunbi"), false, false};
    return Run(byDay, start, end);
}

bool TOrderComputation::LoadOrderForWorksM(const QDate& day)
{
    static const TVariant byMeal{QStringLiteral("LoadOrderForWorksM"), QStringLiteral("w_OrderDataM"),
                                 QStringLiteral("OrderDataM"), QStringLiteral("w_CalcOrderJyunbiM"),
                                 QStringLiteral("CalcOrderJyunbiM"), true, true};
    return Run(byMeal, day, day);
}

bool TOrderComputation::Run(const TVariant& v, const QDate& start, const QDate& end)
{
    TWaitCursor wait;
    const QString prefix = QStringLiteral("TfrmEditOrder.") + v.Method + QStringLiteral("--");
    auto fail = [&](const QString& step) {
        SVLog(prefix + step + QStringLiteral(" ERR!"));
        return false;
    };
    db::Connection* con = SharedConnection();
    if (!con)
        return fail(QStringLiteral("DBConnection"));
    db::TransGuard tx(*con, {QStringLiteral("w_ParsonCountHT"), v.Lines, v.Required});
    if (!tx.ok())
        return fail(QStringLiteral("BeginTrans"));

    const int code = FOrderFile;
    const QDate after = end.addDays(1);
    const bool m = v.ByMeal;
    struct TStep {
        QString Name;
        QString Sql;
        QVariantList Params;
    };
    const TStep counts[] = {
        {QStringLiteral("CommandExecute[w_ParsonCountHT]Delete"), QStringLiteral("DELETE FROM w_ParsonCountHT WHERE OrderFile = ?"),
         {code}},
        // Every day and meal of the period has a row of both categories, whether counts were entered
        // or not.
        {QStringLiteral("TableAppend[w_ParsonCountHT]"),
         QStringLiteral("WITH RECURSIVE days(d) AS (SELECT ? UNION ALL SELECT date(d, '+1 day') FROM days WHERE d < ?), "
                        "meals(m) AS (VALUES (1), (2), (3), (4)), types(t) AS (VALUES (0), (1)) "
                        "INSERT INTO w_ParsonCountHT (OrderFile, ProvideMeal, Date, Meal, type, Count) "
                        "SELECT ?, 0, d, m, t, 0 FROM days, meals, types"),
         {start, end, code}},
        // The counts of the calendars of the grouped provided meals (each once, however often it
        // is grouped).
        {QStringLiteral("CommandExecute[ParsonCount To w_ParsonCountHT]Insert"),
         QStringLiteral("INSERT INTO w_ParsonCountHT (OrderFile, ProvideMeal, Date, Meal, type, Count) "
                        "SELECT ?, pc.ProvideMeal, date(pc.Date), pc.Meal, pc.type, pc.Count FROM ParsonCount AS pc "
                        "WHERE pc.ProvideMeal IN (SELECT d.Code FROM ProvideMeal AS p JOIN Diary AS d ON d.Code = p.Diary "
                        "WHERE p.Code IN (SELECT Diary FROM w_OrderGroup WHERE OrderFile = ?)) "
                        "AND pc.Date >= ? AND pc.Date < ?"),
         {code, code, start, after}},
        {QStringLiteral("CommandExecute[%1]Delete").arg(v.Required),
         QStringLiteral("DELETE FROM %1 WHERE OrderFile = ?").arg(v.Required), {code}},
        {QStringLiteral("CommandExecute[%1 To %2]Insert").arg(v.Query, v.Required),
         Sql(QStringLiteral("INSERT INTO %1 (OrderFile, KDay%M, Z_Code, PecNo, UserJyunbi, StaffJyunbi) "
                            "SELECT OrderFile, Day%LM, Z_code, PecNo, UserJunbi, Staffjunbi FROM %2 "
                            "WHERE OrderFile = ? AND Day >= ? AND Day < ?"),
             m)
             .arg(v.Required, v.Query),
         {code, start, after}},
        // The saved lines that the work table does not hold yet.
        {QStringLiteral("CommandExecute[%1 To %2]Insert").arg(v.Saved, v.Lines),
         Sql(QStringLiteral("INSERT INTO %1 (OrderFile, KDay%M, Z_Code, PecNo, OrderName, Dealer, UserOrder, StaffOrder, tan, "
                            "DeliveryDate) "
                            "SELECT x.OrderFile, x.KDay%xM, x.Z_Code, x.PecNo, x.OrderName, x.Dealer, x.UserOrder, x.StaffOrder, "
                            "x.tan, x.DeliveryDate FROM %2 AS x "
                            "WHERE x.OrderFile = ? AND x.KDay >= ? AND x.KDay < ? AND NOT EXISTS (SELECT 1 FROM %1 AS w "
                            "WHERE w.OrderFile = x.OrderFile AND w.KDay = x.KDay AND w.PecNo = x.PecNo%K)"),
             m)
             .arg(v.Lines, v.Saved),
         {code, start, after}},
    };
    for (const TStep& step : counts) {
        if (!con->Execute(step.Sql, step.Params))
            return fail(step.Name);
    }

    // New lines for the requirement without a line: in the ingredient's gram unit, else in its
    // lowest unit with a weight, else (logged) in grams under code 1. They order exactly the
    // requirement in that unit; the grid shows it to one decimal.
    const TStep newLines[] = {
        {QStringLiteral("CommandExecute[%1 To %2]Insert").arg(v.Required, v.Lines),
         Sql(QStringLiteral("INSERT INTO %1 (OrderFile, KDay%M, Z_Code, PecNo, OrderName, UserJyunbi, StaffJyunbi, UserOrder, "
                            "StaffOrder, tan) "
                            "SELECT n.OrderFile, n.KDay%nM, n.Z_Code, n.PecNo, "
                            "coalesce((SELECT Name FROM QZmst WHERE PecNo = n.PecNo LIMIT 1), ''), "
                            "n.UserJyunbi / n.Grams, n.StaffJyunbi / n.Grams, n.UserJyunbi / n.Grams, "
                            "n.StaffJyunbi / n.Grams, n.Unit "
                            "FROM (SELECT u.*, coalesce((SELECT t.jyuuryou FROM tan_m AS t WHERE t.PecNo = u.PecNo "
                            "AND t.tan_cd = u.Unit LIMIT 1), 1) AS Grams "
                            "FROM (SELECT x.*, coalesce((SELECT t.tan_cd FROM tan_m AS t WHERE t.PecNo = x.PecNo AND "
                            "t.jyuuryou = 1 ORDER BY t.jun, t.tan_cd LIMIT 1), (SELECT t.tan_cd FROM tan_m AS t WHERE "
                            "t.PecNo = x.PecNo AND t.jyuuryou > 0 ORDER BY t.tan_cd LIMIT 1)) AS Unit "
                            "FROM %2 AS x WHERE x.OrderFile = ? AND NOT EXISTS (SELECT 1 FROM %1 AS w "
                            "WHERE w.OrderFile = x.OrderFile AND w.KDay = x.KDay AND w.PecNo = x.PecNo%K)) AS u) AS n"),
             m)
             .arg(v.Lines, v.Required),
         {code}},
    };
    bool allRan = true;
    {
        db::TransGuard savepoint(*con);
        bool ok = savepoint.ok();
        for (const TStep& step : newLines) {
            if (ok && !con->Execute(step.Sql, step.Params)) {
                SVLog(prefix + step.Name + QStringLiteral(" ERR!"));
                ok = false;
            }
        }
        // Lines of an ingredient without any unit of weight order grams.
        db::DataSet noUnit;
        ok = ok && noUnit.Open(*con, QStringLiteral("SELECT DISTINCT PecNo FROM %1 WHERE OrderFile = ? AND tan IS NULL").arg(v.Lines), {code});
        for (; ok && !noUnit.Eof(); noUnit.Next())
            SVLog(prefix + QStringLiteral("tan_m[PecNo=%1]NoWeightUnit").arg(noUnit.FieldAt(0).AsInteger()));
        ok = ok && con->Execute(QStringLiteral("UPDATE %1 SET tan = 1 WHERE OrderFile = ? AND tan IS NULL").arg(v.Lines), {code});
        ok = ok && savepoint.Commit();
        if (!ok && !v.TolerateNewLines)
            return false;
        allRan = ok;
    }

    // Usages: 0 for every line of the period, then the requirement in the line's unit; a line
    // whose unit is gone shows grams, one whose unit weighs nothing keeps 0.
    const QString unitGrams =
        QStringLiteral("coalesce((SELECT t.jyuuryou FROM tan_m AS t WHERE t.PecNo = w.PecNo AND t.tan_cd = w.tan LIMIT 1), 1)");
    const TStep usages[] = {
        {QStringLiteral("CommandExecute[%1]Update").arg(v.Lines),
         QStringLiteral("UPDATE %1 SET UserJyunbi = 0, StaffJyunbi = 0 WHERE OrderFile = ? AND KDay >= ? AND KDay < ?").arg(v.Lines),
         {code, start, after}},
        {QStringLiteral("CommandExecute[%1,%2,tan_m]Update").arg(v.Lines, v.Required),
         // Row by row through the key, so that the planner never walks one table per row of the other.
         Sql(QStringLiteral("UPDATE %1 AS w SET (UserJyunbi, StaffJyunbi) = (SELECT x.UserJyunbi / %3, x.StaffJyunbi / %3 "
                            "FROM %2 AS x WHERE x.OrderFile = w.OrderFile AND x.KDay = w.KDay AND x.PecNo = w.PecNo%K LIMIT 1) "
                            "WHERE w.OrderFile = ? AND w.KDay >= ? AND w.KDay < ? AND %3 > 0 AND EXISTS (SELECT 1 FROM %2 AS x "
                            "WHERE x.OrderFile = w.OrderFile AND x.KDay = w.KDay AND x.PecNo = w.PecNo%K)"),
             m)
             .arg(v.Lines, v.Required, unitGrams),
         {code, start, after}},
    };
    for (const TStep& step : usages) {
        if (!con->Execute(step.Sql, step.Params))
            return fail(step.Name);
    }
    if (!tx.Commit())
        return fail(QStringLiteral("CommitTrans"));
    return allRan;
}
