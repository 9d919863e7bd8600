/*
 * Reads one ingredient, and separately its order names, through a DataSet opened with the food
 * number as bound value. Both functions empty their output first, so nothing of an earlier
 * ingredient survives a failure. The status tells whether the query worked, not whether a row was
 * found.
 */
#include "food/ingredients/ingredient_reader.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

db::Status ReadZaiContent(db::Connection& con, TZaiSource source, int PecNo, const QStringList& fields,
                          std::optional<TZaiContent>& content)
{
    content.reset();
    db::DataSet set;
    const QString sql = source == TZaiSource::Master
                            ? QStringLiteral("Select Zmst.* From Zmst Where (PecNo = ?) Order By Zmst.Code")
                            : QStringLiteral("Select Zmst2.* From Zmst2 Where PecNo = ? Order By Zmst2.PecNo");
    const db::Status s = set.Open(con, sql, {PecNo});
    // A missing row returns the successful status with `content` empty, so the caller has to test
    // both.
    if (!s || set.IsEmpty())
        return s;
    TZaiContent zai;
    zai.Code = set.FieldByName(QStringLiteral("Code")).AsString();
    zai.Name = set.FieldByName(QStringLiteral("Name")).AsString();
    zai.D_S = set.FieldByName(QStringLiteral("D_S")).AsInteger();
    zai.syou_cd = set.FieldByName(QStringLiteral("syou_cd")).AsInteger();
    zai.tou_cd = set.FieldByName(QStringLiteral("tou_cd")).AsInteger();
    zai.zin_cd = set.FieldByName(QStringLiteral("zin_cd")).AsInteger();
    // Values keep the order of `fields`, each with its column name.
    for (const QString& field : fields)
        zai.Values.push_back({field, set.FieldByName(field).AsFloat(), 0});
    zai.Ref = set.FieldByName(QStringLiteral("Ref")).AsFloat();
    zai.Wca = set.FieldByName(QStringLiteral("Wca")).AsFloat();
    // Assigned only when the record is complete, so `content` is either empty or whole.
    content = std::move(zai);
    return s;
}

db::Status ReadOrderNames(db::Connection& con, int PecNo, QStringList& names)
{
    names.clear();
    db::DataSet set;
    const db::Status s = set.Open(con,
                                  QStringLiteral("SELECT OrderNameList.jun, OrderNameList.Z_Code, OrderNameList.PecNo, "
                                                 "OrderNameList.OrderName From OrderNameList WHERE PecNo = ? Order By jun;"),
                                  {PecNo});
    // Testing `s` in the condition keeps the loop from running after a failed Open, and `names`
    // then stays empty.
    for (set.First(); s && !set.Eof(); set.Next())
        names << set.FieldByName(QStringLiteral("OrderName")).AsString();
    return s;
}
