#include "provision/meals/group_standard.h"

#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "diary/intake/intake_derivation.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"
#include "provision/meals/group_lists.h"

#include <array>
#include <utility>

namespace {

const QString kGroupLog = QStringLiteral("TfrmEditProvideMeal.CalcGroupIB");
const QString kCombineLog = QStringLiteral("TfrmEditProvideMeal.CalcIBNutrition");
const QString kEnergy = QStringLiteral("Ene");
// The pregnancy code of the menstruation rows, and the activity level the energy table keeps its
// additions under.
constexpr int kMensRows = 5;
constexpr int kAdditionLevel = 3;

const std::array<const char*, 6> kValueColumns{"EAR", "RDA", "AI", "UL", "DG", "GoalUL"};
enum { vEAR, vRDA, vAI, vUL, vDG, vGoalUL };
using TValues = std::array<double, 6>;

// The persons a group counts with.
int HeadCount(const TRecipients& group)
{
    return group.Parsons >= 1 ? group.Parsons : 0;
}

// The WHERE part over the rows of one nutrient's table, with its values in order.
class TRowConditions {
public:
    TRowConditions(const QString& table, const TRecipients& group) : FTable(table), FGroup(group) {}

    // A group of conditions: the group's age band and sex, the menstruation flag and pregnancy
    // code of the rows, and an activity level when given.
    void Add(int mens, int preg, int level = -1)
    {
        QString text = QStringLiteral("(%1.older_min <= ? AND %1.older_max >= ? AND %1.Sex = ? AND %1.mens = ? AND %1.preg = ?")
                           .arg(FTable);
        FParams << AgeValue() << AgeValue() << FGroup.Sex << mens << preg;
        if (level >= 0) {
            text += QStringLiteral(" AND %1.ActivityLevel = ?").arg(FTable);
            FParams << level;
        }
        FGroups << text + QLatin1Char(')');
    }
    // Every row of the age band and sex without menstruation, whatever its pregnancy code.
    void AddWithoutMens()
    {
        FGroups << QStringLiteral("(%1.older_min <= ? AND %1.older_max >= ? AND %1.Sex = ? AND %1.mens = 0)").arg(FTable);
        FParams << AgeValue() << AgeValue() << FGroup.Sex;
    }
    QString Text() const { return FGroups.join(QStringLiteral(" OR ")); }
    const QVariantList& Params() const { return FParams; }

private:
    // The age as the tables compare it: to two decimals (months ÷ 100 under one year).
    double AgeValue() const { return RoundHalfUp(FGroup.Age, 2); }

    QString FTable;
    const TRecipients& FGroup;
    QStringList FGroups;
    QVariantList FParams;
};

// The sums of the value columns over the rows the conditions select; false when the query fails.
// No matching row gives `found` false.
bool SumRows(db::Connection& con, const QString& table, const TRowConditions& where, TValues& sums, bool& found)
{
    QStringList columns;
    for (const char* c : kValueColumns)
        columns << QStringLiteral("Sum(%1.%2) AS %2sum").arg(table, QLatin1String(c));
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table
                           + QStringLiteral(" WHERE ") + where.Text(),
                  where.Params()))
        return false;
    found = !set.IsEmpty() && !set.FieldByName(QStringLiteral("EARsum")).IsNull();
    for (std::size_t i = 0; i < kValueColumns.size(); ++i)
        sums[i] = found ? set.FieldByName(QLatin1String(kValueColumns[i]) + QStringLiteral("sum")).AsFloat() : 0;
    return true;
}

// The per-person reference values of one nutrient for one group; false when a query fails.
bool GroupValues(db::Connection& con, const IBNutritionProperty& def, const TRecipients& group, TValues& values)
{
    // The names passed the identifier allow-list when the definitions were loaded.
    const QString table = db::QuoteId(def.FieldName);
    const int mens = group.mens ? 1 : 0;
    TRowConditions where(table, group);
    const bool pregnancyCase = group.Sex == 1 && group.Preg > 0 && def.PregCalc == 1;
    if (pregnancyCase) {
        where.Add(mens, group.Preg);
        where.Add(mens, kMensRows);
    } else {
        const bool energy = def.FieldName == kEnergy;
        where.Add(0, 0, energy ? group.ActivityLevel : -1);
        if (group.Preg > 0)
            where.Add(0, group.Preg, energy ? kAdditionLevel : -1);
        where.Add(mens, kMensRows, energy ? kAdditionLevel : -1);
    }
    bool found = false;
    if (!SumRows(con, table, where, values, found))
        return false;
    if (found && pregnancyCase) {
        // The pregnancy and lactation rows carry no upper limit of their own: the group's is
        // the one of the age band and sex, as for a person.
        TRowConditions limitRows(table, group);
        limitRows.AddWithoutMens();
        TValues limits{};
        bool limitFound = false;
        if (!SumRows(con, table, limitRows, limits, limitFound))
            return false;
        values[vUL] = limits[vUL];
    }
    if (def.DGType == 3 && values[vDG] > values[vGoalUL])
        std::swap(values[vDG], values[vGoalUL]);
    return true;
}

// The combined per-person value of every column of one nutrient over the groups with persons.
QString CombineQuery(int method)
{
    QStringList columns;
    for (const char* c : kValueColumns) {
        const QString column = QLatin1String(c);
        switch (method) {
        case cmMaximum:
            columns << QStringLiteral("Max(%1 * 1.0 / ParsonCount) AS %1").arg(column);
            break;
        case cmMinimum:
            columns << QStringLiteral("Min(%1 * 1.0 / ParsonCount) AS %1").arg(column);
            break;
        default:
            // Every group counts with its head count, one whose table gives 0 ("not given")
            // included: such a group lowers the mean in proportion to its persons.
            columns << QStringLiteral("Sum(%1) * 1.0 / Sum(ParsonCount) AS %1").arg(column);
        }
    }
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
           + QStringLiteral(" FROM w_GroupIB WHERE ProvideMeal = ? AND Nutrition = ? AND ParsonCount > 0");
}

} // namespace

bool CalcGroupIB(db::Connection* con, int ProvideMeal, const TRecipient& groups)
{
    if (!con || !con->IsOpen() || !IBNutritionPropertys) {
        SVLog(kGroupLog + QStringLiteral("-DBConnection ERR!"));
        return false;
    }
    db::TransGuard tx(*con, {QStringLiteral("w_GroupIB")});
    if (!tx.ok()) {
        SVLog(kGroupLog + QStringLiteral("-DBConnection ERR!"));
        return false;
    }
    if (!con->Execute(QStringLiteral("DELETE FROM w_GroupIB"))) {
        SVLog(kGroupLog + QStringLiteral("-w_GroupIB Delete ERR!"));
        return false;
    }
    for (int i = 0; i < groups.Count(); ++i) {
        const TRecipients& group = *groups.Get(i);
        const int persons = HeadCount(group);
        for (int n = 0; n < IBNutritionPropertys->Count(); ++n) {
            const IBNutritionProperty& def = *IBNutritionPropertys->Get(n);
            TValues v{};
            if (!GroupValues(*con, def, group, v)
                || !con->Execute(QStringLiteral("INSERT INTO w_GroupIB (ProvideMeal, Jun, Nutrition, EAR, RDA, AI, UL, DG, GoalUL, "
                                                "ParsonCount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {ProvideMeal, i, def.FieldName, v[vEAR] * persons, v[vRDA] * persons, v[vAI] * persons,
                                  v[vUL] * persons, v[vDG] * persons, v[vGoalUL] * persons, persons})) {
                SVLog(kGroupLog + QStringLiteral("-ADODataSet[") + def.FieldName + QStringLiteral("]Open ERR!"));
                return false;
            }
        }
    }
    if (!tx.Commit()) {
        SVLog(kGroupLog + QStringLiteral("-w_GroupIB CommitTrans ERR!"));
        return false;
    }
    return true;
}

bool CalcIBNutrition(db::Connection* con, int ProvideMeal, const TRecipient& groups, int CalcPercent, int CalcMethod,
                     TIBNutrition& IBN)
{
    if (!CalcGroupIB(con, ProvideMeal, groups))
        return false;
    if (groups.Count() == 0)
        return true;
    bool persons = false;
    for (int i = 0; i < groups.Count() && !persons; ++i)
        persons = HeadCount(*groups.Get(i)) > 0;
    if (!persons) {
        SVLog(kCombineLog + QStringLiteral("-ParsonCount ERR!"));
        return false;
    }
    const QString sql = CombineQuery(CalcMethod);
    for (int n = 0; n < IBNutritionPropertys->Count(); ++n) {
        const IBNutritionProperty& def = *IBNutritionPropertys->Get(n);
        db::DataSet set;
        if (!set.Open(*con, sql, {ProvideMeal, def.FieldName})) {
            SVLog(kCombineLog + QStringLiteral("-ADODataLoad[") + def.FieldName + QStringLiteral("]Reading ERR!"));
            return false;
        }
        IBNutritions* entry = IBN.PropertyGet(n, def.FieldName);
        if (!entry || set.IsEmpty() || set.FieldByName(QStringLiteral("EAR")).IsNull())
            continue;
        TValues v{};
        for (std::size_t i = 0; i < kValueColumns.size(); ++i) {
            const double combined = set.FieldByName(QLatin1String(kValueColumns[i])).AsFloat();
            // A share of energy is a ratio: neither scaled nor rounded.
            v[i] = def.ForEnergy != 0 ? combined : ScaledReferenceValue(combined, CalcPercent, def.Digit);
        }
        entry->EARValue = v[vEAR];
        entry->RDAValue = v[vRDA];
        entry->AIValue = v[vAI];
        entry->ULValue = v[vUL];
        entry->DGValue = v[vDG];
        entry->GULValue = v[vGoalUL];
    }
    return true;
}
