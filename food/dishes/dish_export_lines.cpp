/*
 * Reads the ingredient lines of one document joined to their masters, converts the amounts to
 * grams, and then writes the ingredient and unit records that belong to those lines. Both
 * functions build their queries from the same source, so its condition must name the line table
 * `l` and its parameters must match the placeholders of the condition. Writing a line is left to
 * the callback, which also sees the database row.
 */
#include "food/dishes/dish_export_lines.h"

#include "core/export_records.h"
#include "core/nutrient_columns.h"
#include "food/dishes/dish_export_file.h"
#include "food/dishes/dish_messages.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <limits>

db::Status ForEachExportLine(db::Connection& con, const TExportLineSource& source,
                             const std::function<db::Status(const TExportLine&, const db::DataSet&)>& write,
                             QString& refusal)
{
    db::DataSet lines;
    // The inner joins drop a line without a matching unit or ingredient. Only the table name is
    // quoted; the condition and the order enter the SQL as they are, so they must be ready SQL
    // text.
    if (db::Status s = lines.Open(con,
                                  QStringLiteral("SELECT l.*, z.Name AS ZName, t.jyuuryou AS UnitGrams, z.Ref AS ZRef, z.Wca AS ZWca "
                                                 "FROM %1 AS l JOIN tan_m AS t ON t.PecNo = l.PecNo AND t.tan_cd = l.Tanni "
                                                 "JOIN zmst AS z ON z.PecNo = l.PecNo WHERE %2 ORDER BY %3")
                                      .arg(db::QuoteId(source.Table), source.Where, source.OrderBy),
                                  source.Params);
        !s)
        return s;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const int sort = lines.FieldByName(QStringLiteral("sort_no")).AsInteger();
        // Tested before the cast below, which would turn 40000 into -25536. Only this failure sets
        // `refusal`; a database or write error leaves it as the caller passed it.
        if (sort < std::numeric_limits<int16_t>::min() || sort > std::numeric_limits<int16_t>::max()) {
            refusal = msg::DishExportSortRange;
            return db::Status::failure(QStringLiteral("sort_no %1 does not fit the line record").arg(sort));
        }
        const double syoumi = lines.FieldByName(QStringLiteral("Syoumi")).AsFloat();
        const double grams = lines.FieldByName(QStringLiteral("UnitGrams")).AsFloat();
        TExportLine line;
        line.Sort = int16_t(sort);
        line.PecNo = lines.FieldByName(QStringLiteral("PecNo")).AsInteger();
        line.ZCode = lines.FieldByName(QStringLiteral("Z_code")).AsString();
        line.ZName = lines.FieldByName(QStringLiteral("ZName")).AsString();
        // Example: 1.5 units of 60 g become 90 g.
        line.Syoumi = syoumi * grams;
        // Takes the amounts in units, not line.Syoumi, because the function multiplies by the
        // unit's grams itself.
        line.Junbi = ExportJunbiGrams(syoumi, lines.FieldByName(QStringLiteral("Junbi")).AsFloat(), grams,
                                      lines.FieldByName(QStringLiteral("ZRef")).AsFloat(),
                                      lines.FieldByName(QStringLiteral("ZWca")).AsFloat());
        // The first failed write ends the loop, and lines already handed over stay written.
        if (db::Status s = write(line, lines); !s)
            return s;
    }
    return db::Status::success();
}

db::Status ExportLineIngredients(QIODevice& out, uint8_t zaiTag, uint8_t tanTag, db::Connection& con,
                                 const TExportLineSource& source)
{
    // The lines joined to a master table (zmst or tan_m) by ingredient.
    const auto used = [&](const QString& master) {
        return QStringLiteral(" FROM %1 AS l JOIN %2 ON %2.PecNo = l.PecNo WHERE %3").arg(db::QuoteId(source.Table), master, source.Where);
    };
    QString nutrients;
    // Each column brings its own leading comma, so the text can follow the fixed columns directly,
    // even when it is empty.
    for (const QString& column : NutrientColumns())
        nutrients += QStringLiteral(", zmst.") + db::QuoteId(column);
    // DISTINCT folds repeated lines: an ingredient used in three lines gives one record.
    if (db::Status s = ExportZaiRecords(out, zaiTag,
                                        QStringLiteral("SELECT DISTINCT zmst.Code, zmst.PecNo, zmst.ManCD, zmst.Name, zmst.D_S, "
                                                       "zmst.tou_cd, zmst.zin_cd, zmst.syou_cd, zmst.Ref, zmst.Wca")
                                            + nutrients + used(QStringLiteral("zmst")) + QStringLiteral(" ORDER BY zmst.PecNo"),
                                        con, source.Params);
        !s)
        return s;
    return ExportTanRecords(out, tanTag,
                            QStringLiteral("SELECT DISTINCT tan_m.Z_Code, tan_m.PecNo, tan_m.tan_cd, tan_m.tan, tan_m.jun, tan_m.jyuuryou")
                                + used(QStringLiteral("tan_m")) + QStringLiteral(" ORDER BY tan_m.PecNo, tan_m.jun, tan_m.tan_cd"),
                            con, source.Params);
}
