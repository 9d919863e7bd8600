// Recalculation of the stored prepared amounts after the refuse or weight-change rate of
// ingredients changed.
#include "core/app_context.h"

#include "core/error_log.h"
#include "core/main_frame.h"
#include "core/user_dialogs.h"

#include <QCoreApplication>

namespace {

// Diary lines are many: they are updated in ranges of day-menu codes.
constexpr int kKoBatch = 100;
// The bound of the ranges when D_Ry_s holds no line.
constexpr int kKoBoundWhenEmpty = 15;

// Sets the prepared amount of every line of `lines` whose ingredient is listed in `changes`:
// net ÷ ((100 − refuse) ÷ 100) × (100 ÷ weight change when that is above 0, else 1). Listed
// refuse rates of 100 or more, or none, are left out (a division by zero would blank the
// amount), as are lines without a net amount. `koRange` adds a range of day-menu codes.
QString RecalculationSql(const db::TableRef& lines, const db::TableRef& changes, bool koRange)
{
    const auto qualified = [](const db::TableRef& t) { return db::QuoteId(t.schema) + QLatin1Char('.') + db::QuoteId(t.table); };
    QString sql = QStringLiteral("UPDATE %1 AS l SET Junbi = (l.Syoumi / ((100 - c.Ref) / 100.0)) "
                                 "* (CASE WHEN c.Wca > 0 THEN 100.0 / c.Wca ELSE 1 END) "
                                 "FROM %2 AS c WHERE c.PecNo = l.PecNo AND c.Ref < 100 AND l.Syoumi IS NOT NULL")
                      .arg(qualified(lines), qualified(changes));
    if (koRange)
        sql += QStringLiteral(" AND l.Ko >= ? AND l.Ko <= ?");
    return sql;
}

// Runs one statement on the table behind a link name; false when the name leads nowhere.
bool Run(db::Connection& con, const QString& lines, const db::TableRef& changes, const QVariantList& koRange = {})
{
    const db::TableRef target = con.Resolve(lines);
    return target.valid() && con.Execute(RecalculationSql(target, changes, !koRange.isEmpty()), koRange);
}

void LogUndividableRates(db::DataSet& changes)
{
    for (changes.First(); !changes.Eof(); changes.Next()) {
        const db::Field ref = changes.FieldByName(QStringLiteral("Ref"));
        if (ref.IsNull() || ref.AsFloat() >= 100) {
            SVLog(QStringLiteral("TZaiSct.ReCulc w_chg_zai-PecNo=%1 Ref=%2 Skip ERR!")
                      .arg(changes.FieldByName(QStringLiteral("PecNo")).AsString(),
                           ref.IsNull() ? QStringLiteral("NULL") : ref.AsString()));
        }
    }
}

} // namespace

db::Status TSorvane::Reculc()
{
    // Each failure writes its line and is returned as that line.
    const auto failed = [](const QString& line) {
        SVLog(line);
        return db::Status::failure(line);
    };
    db::Connection* con = FRWCon.get();
    if (!con || !con->IsOpen())
        return failed(QStringLiteral("TFrmZaiEdit.Save-DBConnection-Error"));
    db::DataSet changed;
    const db::TableRef changes = con->Resolve(QStringLiteral("w_chg_zai"));
    if (!changes.valid() || !changed.OpenTable(*con, QStringLiteral("w_chg_zai")))
        return failed(QStringLiteral("TZaiSct.ReCulc w_chg_zai-TableOpen-Error"));
    if (changed.IsEmpty())
        return db::Status::success();
    LogUndividableRates(changed);

    const std::unique_ptr<IProgress> progress =
        UserDialogs().Progress(QStringLiteral("再計算中"), QStringLiteral("データ量により数分かかる場合があります。"), 6);
    progress->IncValue();

    QVariant koMax;
    if (!con->Scalar(QStringLiteral("SELECT Max(D_Ry_s.Ko) AS KoMax FROM D_Ry_s;"), koMax))
        return failed(QStringLiteral("TZaiSct.ReCulc D_Ko_MaxCode-SQLExecute-Error"));
    const int bound = koMax.isNull() ? kKoBoundWhenEmpty : koMax.toInt();

    // One transaction: a failure changes nothing, and w_chg_zai stays filled for the next run.
    db::TransGuard tx(*con, {QStringLiteral("D_Ry_s"), QStringLiteral("Ko_Lib_Ry_s"), QStringLiteral("Ry_lib_s"),
                             QStringLiteral("w_chg_zai")});
    if (!tx.ok())
        return failed(QStringLiteral("TZaiSct.ReCulc-BeginTrans ERR!"));
    // Ranges of 101 codes that overlap by one, up to the highest code.
    for (int lower = 0; lower < bound; lower += kKoBatch) {
        if (!Run(*con, QStringLiteral("D_Ry_s"), changes, {lower, lower + kKoBatch}))
            return failed(QStringLiteral("TZaiSct.ReCulc--D_Ry_s-ADOCommandExecute ERR!"));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    progress->IncValue();
    if (!Run(*con, QStringLiteral("Ko_Lib_Ry_s"), changes))
        return failed(QStringLiteral("TZaiSct.ReCulc--Ko_Lib_ry_s-ADOCommandExecute ERR!"));
    progress->IncValue();
    if (!Run(*con, QStringLiteral("Ry_lib_s"), changes))
        return failed(QStringLiteral("TZaiSct.ReCulc--Ry_Lib_s-ADOCommandExecute ERR!"));
    progress->IncValue();
    if (!con->Execute(QStringLiteral("DELETE FROM %1.%2").arg(db::QuoteId(changes.schema), db::QuoteId(changes.table))))
        return failed(QStringLiteral("TZaiSct.ReCulc--w_chg_Zai Delete-ADOCommandExecute ERR!"));
    if (!tx.Commit())
        return failed(QStringLiteral("TZaiSct.ReCulc-CommitTrans ERR!"));
    progress->IncValue();
    return db::Status::success();
}
