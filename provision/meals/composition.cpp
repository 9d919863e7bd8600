/*
 * Moves a document's food-composition data between the database and plain vectors. The nutrient
 * property table drives the columns: NutrientFields lists them, and position k in that list is
 * position k in each Nutrition vector, for reading, saving and computing alike. Loading lays out
 * the food groups first and then fills in stored values; saving deletes the document's rows and
 * inserts the new ones inside one transaction.
 */
#include "provision/meals/composition.h"

#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QStringList>

namespace {

const QString kBase = QStringLiteral("BaseNutValue");
const QString kKousei = QStringLiteral("Kousei");

// The nutrient columns, in the property table's order.
QStringList NutrientFields()
{
    // Stays empty when no property table is loaded, so the callers then work with records that
    // have no nutrients.
    QStringList fields;
    for (int k = 0; NutritionPropertys && k < NutritionPropertys->Count(); ++k)
        fields << NutritionPropertys->Get(k)->FieldName;
    return fields;
}

// Returns exactly one value per entry of `fields`, in the same order; a NULL column counts as 0,
// so positions never shift.
std::vector<double> ValuesOf(const db::DataSet& set, const QStringList& fields)
{
    std::vector<double> values;
    for (const QString& field : fields) {
        const db::Field f = set.FieldByName(field);
        values.push_back(f.IsNull() ? 0 : f.AsFloat());
    }
    return values;
}

} // namespace

bool LoadKouseiGroups(db::Connection& con, const QString& logLine, std::vector<TKouseiGroup>& groups)
{
    // Cleared before the query, so a failed read leaves the list empty instead of holding an
    // earlier answer.
    groups.clear();
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT * FROM Pre_Gunbetu"))) {
        SVLog(logLine);
        return false;
    }
    for (set.First(); !set.Eof(); set.Next())
        groups.push_back({set.FieldByName(QStringLiteral("syou_cd")).AsInteger(), set.FieldByName(QStringLiteral("dai_name")).AsString(),
                          set.FieldByName(QStringLiteral("syou_name")).AsString()});
    return true;
}

// The group list decides which records exist, the stored rows just fill them. With groups 10, 20
// and 30 and one stored row for 20, the result has three records, 10 and 30 with zeros; a stored
// row for a group 40 would be ignored. Records are appended to `base`, so it has to come in empty.
bool LoadKoseiBase(db::Connection& con, int code, TBaseNutValues& base)
{
    const QStringList fields = NutrientFields();
    std::vector<TKouseiGroup> groups;
    if (!LoadKouseiGroups(con, QStringLiteral("TfrmEditProvideMeal.LoadKoseiBase[Pre_Gunbetu] Open ERR!"), groups))
        return false;
    for (const TKouseiGroup& group : groups)
        base.push_back({group.Syou_cd, group.Dai_name, group.Syou_name, std::vector<double>(std::size_t(fields.size()), 0.0)});
    db::DataSet stored;
    if (!stored.Open(con, QStringLiteral("SELECT * FROM BaseNutValue WHERE Code = ?"), {code})) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.LoadKoseiBase[BaseNutValue] Open ERR!"));
        return false;
    }
    for (stored.First(); !stored.Eof(); stored.Next()) {
        const int group = stored.FieldByName(QStringLiteral("syou_cd")).AsInteger();
        for (TBaseNutValue& rec : base) {
            if (rec.Syou_cd == group)
                rec.Nutrition = ValuesOf(stored, fields);
        }
    }
    return true;
}

// Appends to `rows` without clearing it. A row whose grams are NULL is kept as 0, which differs
// from a group that has no row.
bool LoadKousei(db::Connection& con, int code, std::vector<TKouseiRow>& rows)
{
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT syou_cd, Kousei FROM Kousei WHERE Code = ?"), {code})) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.LoadKoseiGrid[Kousei] Open ERR!"));
        return false;
    }
    for (set.First(); !set.Eof(); set.Next()) {
        const db::Field grams = set.FieldByName(QStringLiteral("Kousei"));
        rows.push_back({set.FieldByName(QStringLiteral("syou_cd")).AsInteger(), grams.IsNull() ? 0 : grams.AsFloat()});
    }
    return true;
}

bool SaveKoseiBase(db::Connection& con, int code, const TBaseNutValues& base)
{
    const QStringList fields = NutrientFields();
    // The guard covers the deletion and all inserts. Each early return below leaves without
    // Commit, so the document keeps its old rows.
    db::TransGuard tx(con, {kBase});
    if (!tx.ok()) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SaveKoseiBase-DBConnection ERR!"));
        return false;
    }
    // Removing the old rows first also drops groups that are no longer in `base`.
    if (!con.Execute(QStringLiteral("DELETE FROM BaseNutValue WHERE Code = ?"), {code})) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SaveKoseiBase [BaseNutValue] Delete ERR!"));
        return false;
    }
    // Column names cannot be bound as parameters, so they are quoted into the text while the
    // values go through placeholders. Two nutrients A and B give four columns, Code, syou_cd, A,
    // B, and four question marks; the values below must follow this same order.
    QStringList columns{QStringLiteral("Code"), QStringLiteral("syou_cd")};
    for (const QString& field : fields)
        columns << db::QuoteId(field);
    const QString insert = QStringLiteral("INSERT INTO BaseNutValue (%1) VALUES (%2)")
                               .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    for (const TBaseNutValue& rec : base) {
        QVariantList values{code, rec.Syou_cd};
        // The number of values has to match the placeholders: a record with too few nutrients is
        // filled up with 0.0 and surplus ones are left out.
        for (int k = 0; k < fields.size(); ++k)
            values << (std::size_t(k) < rec.Nutrition.size() ? rec.Nutrition[std::size_t(k)] : 0.0);
        if (!con.Execute(insert, values)) {
            SVLog(QStringLiteral("TfrmEditProvideMeal.SaveKoseiBase [BaseNutValue] Append ERR!"));
            return false;
        }
    }
    if (!tx.Commit()) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SaveKoseiBase-DBConnection ERR!"));
        return false;
    }
    return true;
}

bool SaveKosei(db::Connection& con, int code, const std::vector<TKouseiRow>& rows)
{
    db::TransGuard tx(con, {kKousei});
    if (!tx.ok()) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SaveKosei-DBConnection ERR!"));
        return false;
    }
    if (!con.Execute(QStringLiteral("DELETE FROM Kousei WHERE Code = ?"), {code})) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SaveKosei [Kouseit] Delete ERR!"));
        return false;
    }
    // One row per entry, so an empty `rows` simply clears the document's plan.
    for (const TKouseiRow& row : rows) {
        if (!con.Execute(QStringLiteral("INSERT INTO Kousei (Code, syou_cd, Kousei) VALUES (?, ?, ?)"),
                         {code, row.Syou_cd, row.Kousei})) {
            SVLog(QStringLiteral("TfrmEditProvideMeal.SaveKosei [Kosei] Append ERR!"));
            return false;
        }
    }
    if (!tx.Commit()) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SaveKosei-DBConnection ERR!"));
        return false;
    }
    return true;
}

bool ComputeKoseiBase(db::Connection& con, std::vector<TComputedBase>& rows)
{
    const QStringList fields = NutrientFields();
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT * FROM Q_KoseiBase"))) {
        SVLog(QStringLiteral("TfrmKoseiBase.btnCalcClick-QueryOpen[Q_KoseiBase]-ADOCommandExecute ERR!"));
        return false;
    }
    for (set.First(); !set.Eof(); set.Next()) {
        // A group without grams in the period has no composition to take.
        if (set.FieldByName(fields.value(0)).IsNull())
            continue;
        rows.push_back({set.FieldByName(QStringLiteral("syou_cd")).AsInteger(), ValuesOf(set, fields)});
    }
    return true;
}
