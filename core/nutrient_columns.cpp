/*
 * Collects the nutrient column names from a replaceable source function or, without one, from the
 * global property table, and keeps those usable in SQL.
 */
#include "core/nutrient_columns.h"

#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "platform/db/connection.h"

namespace {
TNutrientColumnSource& Source()
{
    // Starts as an empty function, which NutrientColumns() takes as the sign to use the property
    // table.
    static TNutrientColumnSource source;
    return source;
}
} // namespace

void SetNutrientColumnSource(TNutrientColumnSource source)
{
    Source() = std::move(source);
}

QStringList NutrientColumns()
{
    QStringList names;
    // With neither a source nor a table, the result is an empty list.
    if (Source()) {
        names = Source()();
    } else if (NutritionPropertys) {
        for (int i = 0; i < NutritionPropertys->Count(); ++i)
            names << NutritionPropertys->Get(i)->FieldName;
    }
    QStringList columns;
    for (const QString& name : names) {
        // The names come from a table of the database and go into SQL texts.
        if (db::IsSafeIdentifier(name))
            columns << name;
        else
            SVLog(QStringLiteral("NutrientColumns-[%1] ERR!").arg(name));
    }
    return columns;
}
