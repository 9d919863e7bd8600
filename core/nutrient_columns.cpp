#include "core/nutrient_columns.h"

#include "core/error_log.h"
#include "platform/db/connection.h"

namespace {
TNutrientColumnSource& Source()
{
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
    QStringList columns;
    if (!Source())
        return columns;
    for (const QString& name : Source()()) {
        // The names come from a table of the database and go into SQL texts.
        if (db::IsSafeIdentifier(name))
            columns << name;
        else
            SVLog(QStringLiteral("NutrientColumns-[%1] ERR!").arg(name));
    }
    return columns;
}
