/*
 * Derives a person's reference values from the tables and turns them into intake goals.
 * CalcIBEnergy fills the energy entry through SumEnergyTable, and CalcIBNutrition walks the shared
 * list IBNutritionPropertys for the other nutrients, whose tables bear their field names. Both sum
 * the matching rows first, then scale by the person's percentage and round to the nutrient's
 * digits. SetISFromIB reads the finished standard, so it has to run after them.
 */
#include "diary/intake/intake_derivation.h"

#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "diary/intake/energy_tables.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

#include <array>

namespace {

const QString kEnergy = QStringLiteral("Ene");
const QString kNutritionLog = QStringLiteral("TEditParsonal.CalcIBNutrition");

// Conditions of the rows of a table: the person's age band and sex with one more condition.
// ?1 age, ?2 sex, ?3 pregnancy code, ?4 menstruation flag.
QString RowGroup(const QString& table, const QString& condition)
{
    // The outer parentheses let several groups be joined with OR.
    return QStringLiteral("(%1.older_min <= ?1 AND %1.older_max >= ?1 AND %1.Sex = ?2 AND %2)").arg(table, condition);
}

// With pregCalc 0 the base row, the pregnancy row and the menstruation row add up. Otherwise the
// row of the pregnancy code stands alone and replaces the base row. Because the groups are joined
// with OR in one query, a row meeting two of them counts once: for pregnancy code 0 the first two
// groups coincide, and a base EAR of 10 stays 10.
QString SumsQuery(const QString& table, int pregCalc)
{
    QString where;
    if (pregCalc == 0) {
        where = RowGroup(table, QStringLiteral("%1.mens = 0 AND %1.preg = 0").arg(table)) + QStringLiteral(" OR ")
                + RowGroup(table, QStringLiteral("%1.mens = 0 AND %1.preg = ?3").arg(table)) + QStringLiteral(" OR ")
                + RowGroup(table, QStringLiteral("%1.mens = ?4 AND %1.preg = 5").arg(table));
    } else {
        where = RowGroup(table, QStringLiteral("%1.mens = 0 AND %1.preg = ?3").arg(table));
    }
    return QStringLiteral("SELECT Sum(%1.EAR) AS EARsum, Sum(%1.RDA) AS RDAsum, Sum(%1.AI) AS AIsum, "
                          "Sum(%1.UL) AS ULsum, Sum(%1.DG) AS DGsum, Sum(%1.GoalUL) AS GoalULsum, "
                          "Count(CASE WHEN %1.mens = 0 AND %1.preg = 0 THEN 1 END) AS BaseRows FROM %1 WHERE ")
               .arg(table)
           + where + QLatin1Char(';');
}

// Sets no condition on the pregnancy code, so the rows of all codes are summed. It uses ?1 and ?2
// alone, which is why its caller passes two values.
QString UpperLimitQuery(const QString& table)
{
    return QStringLiteral("SELECT Sum(%1.UL) AS ULsum FROM %1 WHERE ").arg(table)
           + RowGroup(table, QStringLiteral("%1.mens = 0").arg(table)) + QLatin1Char(';');
}

// NoRow is not an error: the caller leaves the entry as it was and goes on to the next nutrient,
// while Failed ends the whole calculation.
enum class TRead { Ok, NoRow, Failed };

// The sums of one nutrient into `entry`; NoRow when no row matched (or, when the base row is
// required, none of them is the base row).
TRead ReadSums(db::Connection* con, const IBNutritionProperty& def, const QString& table, const QVariantList& params,
               int percent, IBNutritions& entry)
{
    // Only the groups of PregCalc 0 read the menstruation flag (the last value).
    const QVariantList bound = def.PregCalc == 0 ? params : params.mid(0, 3);
    db::DataSet set;
    if (!con || !con->IsOpen() || !set.Open(*con, SumsQuery(table, def.PregCalc), bound)) {
        SVLog(kNutritionLog + QStringLiteral("-ADODataSet[") + def.FieldName + QStringLiteral("]Open ERR!"));
        return TRead::Failed;
    }
    // The sum is NULL when no row matched. EARsum speaks for the whole row here, so a NULL in it
    // ends the read before the other columns are looked at.
    if (set.IsEmpty() || set.FieldByName(QStringLiteral("EARsum")).IsNull())
        return TRead::NoRow;
    // A pregnancy or menstruation row is an addition to the base row, nothing without it.
    if (def.PregCalc == 0 && set.FieldByName(QStringLiteral("BaseRows")).AsInteger() == 0)
        return TRead::NoRow;
    static const std::array<const char*, 6> columns{"EARsum", "RDAsum", "AIsum", "ULsum", "DGsum", "GoalULsum"};
    // Values are collected here and copied after all six have been read, so a failure halfway
    // leaves the entry untouched. The index ties each column name to its assignment below; keep
    // both in the same order.
    std::array<double, 6> sums{};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const db::Field f = set.FieldByName(QLatin1String(columns[i]));
        // A NULL in one of the other columns counts as a failure, unlike a NULL EARsum.
        if (!f.Exists() || f.IsNull()) {
            SVLog(kNutritionLog + QStringLiteral("-ADODataLoad[") + def.FieldName + QStringLiteral("]Reading ERR!"));
            return TRead::Failed;
        }
        sums[i] = ScaledReferenceValue(f.AsFloat(), percent, def.Digit);
    }
    entry.EARValue = sums[0];
    entry.RDAValue = sums[1];
    entry.AIValue = sums[2];
    entry.ULValue = sums[3];
    entry.DGValue = sums[4];
    entry.GULValue = sums[5];
    return TRead::Ok;
}

// PregCalc 1: the upper limit over every row of the age band and sex without menstruation.
bool ReadUpperLimit(db::Connection& con, const IBNutritionProperty& def, const QString& table,
                    const QVariantList& params, int percent, IBNutritions& entry)
{
    db::DataSet set;
    if (!set.Open(con, UpperLimitQuery(table), params.mid(0, 2))) {
        SVLog(kNutritionLog + QStringLiteral("-ADODataSet[") + def.FieldName + QStringLiteral("]Open ERR!"));
        return false;
    }
    const db::Field sum = set.FieldByName(QStringLiteral("ULsum"));
    // Without a sum the upper limit already set by ReadSums stays.
    if (!set.IsEmpty() && !sum.IsNull())
        entry.ULValue = ScaledReferenceValue(sum.AsFloat(), percent, def.Digit);
    return true;
}

} // namespace

int StandardPercent(const PData& person)
{
    // Zero or a negative percentage counts as not set and means the full standard.
    return person.IBPercent > 0 ? person.IBPercent : 100;
}

double ScaledReferenceValue(double sum, int percent, int digit)
{
    // Scaling comes before rounding: 650 at 35 percent is 227.5, which becomes 228 with digit 0.
    return RoundHalfUp(sum * percent / 100.0, digit);
}

// On false the energy entry keeps its former value.
bool CalcIBEnergy(db::Connection* con, const PData& person, TIBNutrition& standard)
{
    const PIBNutritionProperty def = IBNutritionPropertys ? IBNutritionPropertys->NameGet(kEnergy) : nullptr;
    IBNutritions* entry = standard.NameGet(kEnergy);
    if (!def || !entry)
        return false;
    const std::optional<double> sum = SumEnergyTable(con, person, QStringLiteral("TEditParsonal.CalcIBEnergy"));
    if (!sum)
        return false;
    *entry = IBNutritions{kEnergy, ScaledReferenceValue(*sum, StandardPercent(person), def->Digit)};
    return true;
}

// Entries are written as the loop goes, so after false the nutrients before the failing one
// already hold new values and the later ones their old values.
bool CalcIBNutrition(db::Connection* con, PData& person, TIBNutrition& standard)
{
    if (!IBNutritionPropertys)
        return false;
    const int percent = StandardPercent(person);
    // The order is fixed by ?1 to ?4, and the readers take the first two or three values as a
    // prefix, so a new parameter belongs at the end.
    const QVariantList params{RoundHalfUp(person.Age, 2), person.Sex, person.Preg, person.mens ? 1 : 0};
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
        const IBNutritionProperty& def = *IBNutritionPropertys->Get(i);
        // The energy table is also keyed by activity level, so CalcIBEnergy handles it.
        if (def.FieldName == kEnergy)
            continue;
        IBNutritions* entry = standard.PropertyGet(i, def.FieldName);
        if (!entry)
            continue;
        // The names passed the identifier allow-list when the definitions were loaded.
        const QString table = db::QuoteId(def.FieldName);
        const TRead read = ReadSums(con, def, table, params, percent, *entry);
        if (read == TRead::Failed)
            return false;
        // The upper limit is replaced after a successful read, never for a nutrient without a row.
        // Dereferencing con is valid here because ReadSums returns Failed for a null connection.
        if (def.PregCalc == 1 && read == TRead::Ok && !ReadUpperLimit(*con, def, table, params, percent, *entry))
            return false;
    }
    // Reached once every nutrient has been handled, so a failed run leaves the flag as it was.
    person.UserOriginal = false;
    return true;
}

void SetISFromIB(TIBNutrition& standard, TISNutrition& goals)
{
    for (int i = 0; i < standard.Count(); ++i) {
        const IBNutritions* ib = standard.Get(i);
        ISNutritions* is = ib ? goals.PropertyGet(i, ib->FieldName) : nullptr;
        if (!is)
            continue;
        // EAR is the fallback. The first value above 0 wins, in the order RDA, AI, DG, GoalUL.
        // When DG decides and GoalUL is set too, the goal is their midpoint: 20 and 30 give 25,
        // while 20 alone gives 20.
        double goal = ib->EARValue;
        if (ib->RDAValue > 0)
            goal = ib->RDAValue;
        else if (ib->AIValue > 0)
            goal = ib->AIValue;
        else if (ib->DGValue > 0)
            goal = ib->GULValue > 0 ? (ib->DGValue + ib->GULValue) / 2 : ib->DGValue;
        else if (ib->GULValue > 0)
            goal = ib->GULValue;
        is->ISValue = goal;
        // Copied whichever value supplied the goal; it does not cap the goal.
        is->ULValue = ib->ULValue;
    }
}
