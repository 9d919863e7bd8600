/*
 * Turns a TZaiFilter into a parameterised SELECT on Zmst and reads the result into rows. Where
 * builds the condition, ZaiRowsQuery puts the column list before it, and LoadZaiRows reads the
 * columns by position, so the column order of the query and the indexes in the reader have to
 * change together.
 */
#include "food/ingredients/ingredient_query.h"

#include "core/nutrient_properties.h"
#include "platform/db/dataset.h"

QString LiteralLikePattern(const QString& text)
{
    QString escaped;
    for (QChar c : text) {
        // The escape character must be escaped too, or a backslash in the text would swallow the
        // character after it. "5%_a" becomes "%5\%\_a%".
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString TZaiFilter::GroupColumn(TGroup group)
{
    switch (group) {
    case TGroup::Gun:
        return QStringLiteral("syou_cd");
    case TGroup::Tou:
        return QStringLiteral("tou_cd");
    // Covers Zin, and also None, for which Where ignores the column.
    default:
        return QStringLiteral("zin_cd");
    }
}

QString TZaiFilter::Where(QVariantList& params) const
{
    QStringList conditions{QStringLiteral("Name <> ?")};
    // Values are bound by position, so each must be appended in the order of its "?". A name with
    // the Gun codes {1, 2} gives "Name <> ? AND Name LIKE ? ESCAPE '\' AND syou_cd IN (?, ?)" and
    // four values.
    params << kWithdrawnName;
    if (!Name.isEmpty()) {
        conditions << QStringLiteral("Name LIKE ? ESCAPE '\\'");
        params << LiteralLikePattern(Name);
    }
    const QString column = GroupColumn(Group);
    if (Group == TGroup::Gun) {
        QStringList marks;
        for (int code : Codes) {
            marks << QStringLiteral("?");
            params << code;
        }
        conditions << QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
    } else if (Group != TGroup::None && Codes.isEmpty()) {
        conditions << column + QStringLiteral(" > 0");
    } else if (Group != TGroup::None) {
        conditions << column + QStringLiteral(" = ?");
        params << Codes.first();
    }
    return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QString ZaiRowsQuery(const TZaiFilter& filter, QVariantList& params)
{
    // Without a property table the query has just the five fixed columns, and the comma before the
    // nutrients is dropped too.
    const QString nutrients = NutritionPropertys ? NutritionPropertys->SELECTQCode(QString()) : QString();
    return QStringLiteral("SELECT PecNo, Code, Name, Ref, Wca%1 FROM Zmst%2 ORDER BY Code, PecNo")
        .arg(nutrients.isEmpty() ? QString() : QStringLiteral(", ") + nutrients, filter.Where(params));
}

db::Status LoadZaiRows(db::Connection& con, const TZaiFilter& filter, std::vector<TZaiRow>& rows)
{
    rows.clear();
    QVariantList params;
    const QString sql = ZaiRowsQuery(filter, params);
    const int count = NutritionPropertys ? NutritionPropertys->Count() : 0;
    // Columns 0 to 4 are PecNo, Code, Name, Ref and Wca, so nutrient i is column 5 + i.
    constexpr int kFirstNutrient = 5;
    const db::Status s = db::ReadRows(con, sql, params, [&](const db::Statement& st) {
        TZaiRow row;
        row.PecNo = st.ColumnInt(0);
        row.Code = st.ColumnText(1);
        row.Name = st.ColumnText(2);
        row.Ref = st.ColumnDouble(3);
        row.Wca = st.ColumnDouble(4);
        row.Values.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            row.Values.push_back(st.ColumnDouble(kFirstNutrient + i));
        rows.push_back(std::move(row));
    });
    // A read that fails midway may already have added rows; a partial list must not pass for a
    // full one.
    if (!s)
        rows.clear();
    return s;
}
