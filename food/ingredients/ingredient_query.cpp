#include "food/ingredients/ingredient_query.h"

#include "core/nutrient_properties.h"
#include "platform/db/dataset.h"

QString LiteralLikePattern(const QString& text)
{
    QString escaped;
    for (QChar c : text) {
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
    default:
        return QStringLiteral("zin_cd");
    }
}

QString TZaiFilter::Where(QVariantList& params) const
{
    QStringList conditions{QStringLiteral("Name <> ?")};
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

db::Status LoadZaiRows(db::Connection& con, const TZaiFilter& filter, std::vector<TZaiRow>& rows)
{
    rows.clear();
    const QString nutrients = NutritionPropertys ? NutritionPropertys->SELECTQCode(QString()) : QString();
    QVariantList params;
    const QString sql = QStringLiteral("SELECT PecNo, Code, Name, Ref, Wca%1 FROM Zmst%2 ORDER BY Code, PecNo")
                            .arg(nutrients.isEmpty() ? QString() : QStringLiteral(", ") + nutrients,
                                 filter.Where(params));
    db::DataSet set;
    if (db::Status s = set.Open(con, sql, params); !s)
        return s;
    const int count = NutritionPropertys ? NutritionPropertys->Count() : 0;
    constexpr int kFirstNutrient = 5;
    rows.reserve(size_t(set.RecordCount()));
    for (set.First(); !set.Eof(); set.Next()) {
        TZaiRow row;
        row.PecNo = set.FieldAt(0).AsInteger();
        row.Code = set.FieldAt(1).AsString();
        row.Name = set.FieldAt(2).AsString();
        row.Ref = set.FieldAt(3).AsFloat();
        row.Wca = set.FieldAt(4).AsFloat();
        row.Values.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            row.Values.push_back(set.FieldAt(kFirstNutrient + i).AsFloat());
        rows.push_back(std::move(row));
    }
    return db::Status::success();
}
