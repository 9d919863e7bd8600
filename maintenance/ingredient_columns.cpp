/*
 * Builds the two matching halves of an INSERT INTO zmst ... SELECT: the column names and the
 * NULL-proof values, both in the order of the list passed in.
 */
#include "maintenance/ingredient_columns.h"

namespace {

// The defaults of zmst (data/schema/ZMSTF.sql): texts are empty, D_S is 2, numbers are 0.
QString DefaultOf(const QString& column)
{
    static const QStringList texts = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("FindNo"),
                                      QStringLiteral("Text")};
    if (texts.contains(column, Qt::CaseInsensitive))
        return QStringLiteral("''");
    if (column.compare(QLatin1String("D_S"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("2");
    return QStringLiteral("0");
}

} // namespace

QString IngredientValues(const QString& alias, const QStringList& columns)
{
    QStringList values;
    // For alias "o" and the columns Code and D_S this yields "coalesce(o.Code, ''),
    // coalesce(o.D_S, 2)"; names go in unquoted.
    for (const QString& c : columns)
        values << QStringLiteral("coalesce(%1.%2, %3)").arg(alias, c, DefaultOf(c));
    return values.join(QLatin1String(", "));
}

QString ColumnList(const QStringList& columns)
{
    return columns.join(QLatin1String(", "));
}
