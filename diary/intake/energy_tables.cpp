/*
 * Looks up energy figures by age, sex, activity level or pregnancy code, with the values bound as
 * query parameters. The single-value loaders end in FirstValue, most of them through BandValue,
 * and report a missing row and a failure alike as 0. SumEnergyTable adds up several rows and
 * returns an empty optional instead, so that its callers can tell "no requirement" from a number;
 * LoadEnergy turns that back into 0.
 */
#include "diary/intake/energy_tables.h"

#include "core/error_log.h"
#include "core/row_loader.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

namespace {

// Rounding can also lift an age into the next band: 17.996 is bound as 18.
QVariant BoundAge(double age)
{
    return RoundHalfUp(age, 2);
}

TLoadLogLines LoaderLog(const QString& owner, const QString& table)
{
    return {owner + QStringLiteral("-ADODataSet[") + table + QStringLiteral("]Open ERR!"),
            owner + QStringLiteral("-ADODataLoad[") + table + QStringLiteral("]Reading ERR!")};
}

// The first column of the first row of a dialog loader's query; 0 when none or on failure.
double FirstValue(db::Connection* con, const QString& loader, const QString& table, const QString& column,
                  const QString& sql, const QVariantList& params)
{
    double value = 0;
    bool first = true;
    LoadQueryRows(con, sql, params, LoaderLog(QStringLiteral("TEneCalcDlg.") + loader, table), [&](TRowReader& r) {
        if (!first)
            return;
        // Cleared before the read, so an unreadable first row leaves 0 instead of giving way to
        // the second row.
        first = false;
        const double read = r.Float(column);
        if (r.Ok())
            value = read;
    });
    return value;
}

// A loader over a table with rows by age band and sex.
double BandValue(db::Connection* con, const QString& loader, const QString& table, const QString& column, double age,
                 int sex)
{
    // Identifiers cannot be bound, so table and column go into the SQL text; they come from
    // literals in this file. Both band limits are inclusive.
    const QString sql = QStringLiteral("SELECT %1.%2 FROM %1 WHERE %1.older_min <= ?1 AND %1.older_max >= ?1 AND %1.Sex = ?2;")
                            .arg(table, column);
    return FirstValue(con, loader, table, column, sql, {BoundAge(age), sex});
}

} // namespace

// Addition rows are matched by pregnancy code alone, without age, sex or activity level. A base
// row of 2000 and an addition of 50 give 2050. With code 0 the second half of the condition
// matches nothing, because it also demands Preg > 0.
std::optional<double> SumEnergyTable(db::Connection* con, const PData& person, const QString& logOwner)
{
    const TLoadLogLines log = LoaderLog(logOwner, QStringLiteral("Ene"));
    // The additions are stored for women; a man's pregnancy code (which no editor lets him
    // have) adds nothing.
    const int addition = person.Sex == 1 && person.Preg > 0 ? person.Preg : 0;
    db::DataSet set;
    if (!con || !con->IsOpen()
        || !set.Open(*con,
                     QStringLiteral("SELECT Sum(Ene.ene) AS EneSum, Count(CASE WHEN Ene.Preg = 0 THEN 1 END) AS BaseRows "
                                    "FROM Ene WHERE (Ene.older_min <= ?1 AND Ene.older_max >= ?1 AND Ene.Sex = ?2 "
                                    "AND Ene.activityLevel = ?3 AND Ene.Preg = 0) OR (Ene.Preg = ?4 AND Ene.Preg > 0);"),
                     {BoundAge(person.Age), person.Sex, person.ActivityLevel, addition})) {
        SVLog(log.Open);
        return std::nullopt;
    }
    const db::Field sum = set.FieldByName(QStringLiteral("EneSum"));
    // An aggregate query returns a row even when nothing matched, with a NULL sum, so IsEmpty
    // would not notice it. The BaseRows count catches the other case, where an addition row
    // matched without a base row.
    if (set.IsEmpty() || sum.IsNull() || set.FieldByName(QStringLiteral("BaseRows")).AsInteger() == 0) {
        SVLog(log.Reading);
        return std::nullopt;
    }
    return sum.AsFloat();
}

// Activity levels do not depend on sex, so this query cannot go through BandValue, which filters
// on it.
double LoadActivityLevel(db::Connection* con, double age, int level)
{
    return FirstValue(con, QStringLiteral("LoadActivityLevel"), QStringLiteral("ActivityLevel"), QStringLiteral("Val"),
                      QStringLiteral("SELECT ActivityLevel.Val FROM ActivityLevel WHERE ActivityLevel.older_min <= ?1 "
                                     "AND ActivityLevel.older_max >= ?1 AND ActivityLevel.activityLevel = ?2;"),
                      {BoundAge(age), level});
}

double LoadBMBase(db::Connection* con, double age, int sex)
{
    return BandValue(con, QStringLiteral("LoadBMBase"), QStringLiteral("BMStandardVal"), QStringLiteral("BMBase"), age, sex);
}

double LoadBMS(db::Connection* con, double age, int sex)
{
    return BandValue(con, QStringLiteral("LoadBMS"), QStringLiteral("BMStandardVal"), QStringLiteral("Val"), age, sex);
}

double LoadIncWeight(db::Connection* con, double age, int sex)
{
    return BandValue(con, QStringLiteral("LoadIncWeight"), QStringLiteral("IncWeight"), QStringLiteral("Val"), age, sex);
}

double LoadStoreUp(db::Connection* con, double age, int sex)
{
    return BandValue(con, QStringLiteral("LoadStoreUp"), QStringLiteral("StoreUpEnergy"), QStringLiteral("UpEnergy"), age,
                     sex);
}

// Reads the density that StorageEnergy multiplies by the daily gain, from the same row band as
// LoadStoreUp.
double LoadStoreUpDe(db::Connection* con, double age, int sex)
{
    return BandValue(con, QStringLiteral("LoadStoreUpDe"), QStringLiteral("StoreUpEnergy"), QStringLiteral("DeEnergy"),
                     age, sex);
}

// Base rows carry Preg 0, so without the Preg > 0 condition code 0 would return some base
// requirement as an addition. One row is read here, whereas SumEnergyTable sums every row of the
// code.
double LoadPregEne(db::Connection* con, int preg)
{
    return FirstValue(con, QStringLiteral("LoadPregEne"), QStringLiteral("Ene"), QStringLiteral("ene"),
                      QStringLiteral("SELECT Ene.ene FROM Ene WHERE Ene.Preg = ?1 AND Ene.Preg > 0;"), {preg});
}

double LoadEnergy(db::Connection* con, const PData& person, int digit)
{
    const std::optional<double> sum = SumEnergyTable(con, person, QStringLiteral("TEneCalcDlg.LoadEnergy"));
    // Rounds once, after the base and the additions are summed.
    return sum ? RoundHalfUp(*sum, digit) : 0;
}
