/*
 * Searches the line tables in a fixed order for a row with the given ingredient number and stops
 * at the first hit, so the answer names one use, not all of them.
 */
#include "food/ingredients/line_use.h"

#include "platform/db/dataset.h"

namespace {

// The line tables, their unit column, and the document table that names a line's document.
struct LineTable {
    const char* kind;
    const char* lines;
    const char* unitColumn;
    const char* documents;
    const char* documentKey;
};

const LineTable kLineTables[] = {
    {"料理", "Ry_Lib_s", "Tanni", "Ry_Lib", "Ry"},
    {"献立", "Ko_Lib_Ry_s", "Tanni", "Ko_Lib", "Ko"},
    {"ダイアリー", "D_Ry_s", "Tanni", "Diary", "Diary"},
    {"発注データ", "OrderData", "tan", "OrderFile", "OrderFile"},
    {"発注データ", "OrderDataM", "tan", "OrderFile", "OrderFile"},
};

} // namespace

QString TLineUse::Text() const
{
    return Document.isEmpty() ? Kind : Kind + QStringLiteral("「") + Document + QStringLiteral("」");
}

db::Status FindLineUse(db::Connection& con, int PecNo, int unitCode, std::optional<TLineUse>& use)
{
    // Emptied first, so a failed search also leaves no use; callers must check the status before
    // taking that as unused.
    use.reset();
    for (const LineTable& t : kLineTables) {
        // The LEFT JOIN keeps a line whose document row is missing: it still counts as a use, with
        // an empty name, and Text then gives the kind alone.
        QString sql = QStringLiteral("SELECT d.Name FROM %1 AS l LEFT JOIN %2 AS d ON d.Code = l.%3 WHERE l.PecNo = ?")
                          .arg(QLatin1String(t.lines), QLatin1String(t.documents), QLatin1String(t.documentKey));
        QVariantList params{PecNo};
        if (unitCode > 0) {
            sql += QStringLiteral(" AND l.%1 = ?").arg(QLatin1String(t.unitColumn));
            params << unitCode;
        }
        db::DataSet set;
        if (db::Status s = set.Open(con, sql + QStringLiteral(" LIMIT 1"), params); !s)
            return s;
        if (set.IsEmpty())
            continue;
        use = TLineUse{QString::fromUtf8(t.kind), set.FieldAt(0).AsString()};
        return db::Status::success();
    }
    return db::Status::success();
}
