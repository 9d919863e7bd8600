/*
 * Loads the two nutrient property tables and answers lookups on them. Both constructors pass each
 * row through ReadDefinition for the shared columns, and the intake-standard table then reads its
 * own; a record joins its table only after all its reads succeeded. Load order is fixed here as
 * Index, and SELECTQCode builds its column list in that same order.
 */
#include "core/nutrient_properties.h"

#include "core/row_loader.h"
#include "platform/db/connection.h"

#include <QStringList>

TNutritionPropertys* NutritionPropertys = nullptr;
TIBNutritionPropertys* IBNutritionPropertys = nullptr;

namespace {

// Reads the columns both property tables share; Index is set when the record is appended.
void ReadDefinition(TRowReader& r, NutrientDefinition& p)
{
    // Checked as an SQL identifier while it is read; a name that does not pass makes Ok() false,
    // and the caller then drops the record.
    p.FieldName = r.Identifier(QStringLiteral("Col"));
    p.Name = r.Text(QStringLiteral("Name"));
    p.Format = r.Text(QStringLiteral("Format"));
    p.Digit = r.Integer(QStringLiteral("Digit"));
    p.Visible = r.Boolean(QStringLiteral("Visible"));
    // The captions and the unit may be NULL, which these calls turn into an empty string instead
    // of a failed row.
    p.PName1 = r.TextOrEmpty(QStringLiteral("PName1"));
    p.PName2 = r.TextOrEmpty(QStringLiteral("PName2"));
    p.PName3 = r.TextOrEmpty(QStringLiteral("PName3"));
    p.PTanni = r.TextOrEmpty(QStringLiteral("PTanni"));
}

// A template because it needs just Count() and Get() of the table and Visible of its records,
// which both tables offer.
template <class Table>
int CountVisible(const Table& table)
{
    int visibles = 0;
    for (int i = 0; i < table.Count(); ++i)
        visibles += table.Get(i)->Visible ? 1 : 0;
    return visibles;
}

} // namespace

TNutritionPropertys::TNutritionPropertys(db::Connection* con)
{
    LoadTableRows(con, QStringLiteral("NutritionPropertys"),
                  QStringLiteral("TNutritionPropertys.Create-ADODataSet[NutritionPropertys]"), [this](TRowReader& r) {
                      auto p = std::make_unique<NutritionProperty>();
                      ReadDefinition(r, *p);
                      if (!r.Ok())
                          return;
                      // Taken before Append, Count() is the position the record is about to get: 0
                      // for the first row, 2 for the third. After Append it would be one too high.
                      p->Index = Count();
                      Append(std::move(p));
                  });
}

PNutritionProperty TNutritionPropertys::NameGet(const QString& Name) const
{
    return FindByFieldName(*this, Name);
}

QString TNutritionPropertys::SELECTQCode(const QString& Head) const
{
    // Head "a" with the columns X and Y gives a."X", a."Y". Head itself goes in unquoted, so it
    // must already be a valid table name or alias.
    const QString prefix = Head.isEmpty() ? QString() : Head + QLatin1Char('.');
    QStringList columns;
    for (int i = 0; i < Count(); ++i)
        columns << prefix + db::QuoteId(Get(i)->FieldName);
    return columns.join(QLatin1String(", "));
}

int TNutritionPropertys::VisibleItem() const
{
    return CountVisible(*this);
}

TIBNutritionPropertys::TIBNutritionPropertys(db::Connection* con)
{
    LoadTableRows(con, QStringLiteral("IBNutritionPropertys"),
                  QStringLiteral("TIBNutritionPropertys.Create-ADODataSet[IBNutritionPropertys]"), [this](TRowReader& r) {
                      auto p = std::make_unique<IBNutritionProperty>();
                      ReadDefinition(r, *p);
                      // From here on a NULL fails the row, so a kind of value that does not apply
                      // must arrive as 0, not as NULL.
                      p->eqNpCol = r.Text(QStringLiteral("eqNpCol"));
                      p->ForEnergy = r.Float(QStringLiteral("ForEnergy"));
                      p->EARType = r.Integer(QStringLiteral("EAR"));
                      p->RDAType = r.Integer(QStringLiteral("RDA"));
                      p->AIType = r.Integer(QStringLiteral("AI"));
                      p->ULType = r.Integer(QStringLiteral("UL"));
                      p->DGType = r.Integer(QStringLiteral("DG"));
                      p->GULType = r.Integer(QStringLiteral("GoalUL"));
                      p->PregCalc = r.Integer(QStringLiteral("PregCalc"));
                      if (!r.Ok())
                          return;
                      // Rows that failed have returned already, so the Index values run without
                      // gaps.
                      p->Index = Count();
                      Append(std::move(p));
                  });
}

PIBNutritionProperty TIBNutritionPropertys::NameGet(const QString& Name) const
{
    return FindByFieldName(*this, Name);
}

int TIBNutritionPropertys::VisibleItem() const
{
    return CountVisible(*this);
}
