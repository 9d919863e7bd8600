/*
 * Writes ingredients, and the rows of other tables that carry their PecNo, through the connection
 * FCon. Save, AppendUnit, MoveToGroup and Delete each open a TransGuard, pass one status from
 * statement to statement and commit only while it is still good; leaving before the commit gives
 * up the whole operation. The private Write steps open no transaction themselves and count on the
 * one in Save. Units, order names and pending rate changes are not compared with what is stored:
 * the old rows are deleted and the new ones inserted.
 */
#include "food/ingredients/ingredient_writer.h"

#include "core/error_log.h"
#include "food/ingredients/line_use.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

#include <QStringList>

namespace {

const QString kNoConnection = QStringLiteral("no connection");

// The tables of one ingredient, all in the ingredient database: a write of them is a commit of
// that one file.
const QStringList kIngredientTables = {QStringLiteral("Zmst"), QStringLiteral("w_chg_zai"), QStringLiteral("tan_m"),
                                       QStringLiteral("OrderNameList")};

// A step that failed: its log line, and the failure for the caller.
db::Status Failed(const QString& logLine, const db::Status& s)
{
    // A caller may hand in a status that is itself a success; it is then replaced by a failure
    // carrying the log line, so the result is a failure in both cases. A real failure keeps its
    // own message.
    SVLog(logLine);
    return s ? db::Status::failure(logLine) : s;
}

// The nutrient value as zmst stores it: a floating-point value with decimals, else an integer.
QVariant StoredValue(const TZaiValue& value)
{
    // With Digit 0 a value of 12.5 is rounded half up and stored as the integer 13; with Digit 1
    // it is stored as 12.5, without rounding here.
    return value.Digit != 0 ? QVariant(value.Value) : QVariant(qint64(RoundHalfUp(value.Value, 0)));
}

// The largest value of a column of the ingredient's units; `none` when it has no unit.
db::Status MaxOfUnits(db::Connection& con, const QString& sql, int PecNo, int none, int& value)
{
    // Max over no rows still gives one row, holding NULL, and that is what selects `none`. When
    // the query fails, value is left as it was.
    QVariant max;
    const db::Status s = con.Scalar(sql, max, {PecNo});
    if (s)
        value = max.isNull() ? none : max.toInt();
    return s;
}

} // namespace

db::Status TZaiWriter::CodeInUse(const QString& code, bool& inUse)
{
    // PecNo is not part of the condition, so an ingredient that is already stored is counted under
    // its own code too. On failure inUse is not set, so the status has to be checked first.
    QVariant count;
    const db::Status s = FCon ? FCon->Scalar(QStringLiteral("SELECT count(*) FROM Zmst WHERE Code = ?"), count, {code})
                              : db::Status::failure(kNoConnection);
    if (!s)
        return Failed(QStringLiteral("TFrmZaiEdit.CheckExisting-DBOpenErr!!"), s);
    inUse = count.toInt() > 0;
    return s;
}

db::Status TZaiWriter::Save(int PecNo, const TZaiContent& content)
{
    if (!FCon || !FCon->IsOpen())
        return Failed(QStringLiteral("TFrmZaiEdit.Save-DBConnection-Error"), db::Status::failure(kNoConnection));
    db::TransGuard tx(*FCon, kIngredientTables);
    if (!tx.ok())
        return Failed(QStringLiteral("TFrmZaiEdit.Save-DBConnection-Error"), db::Status::failure(kNoConnection));
    bool ratesChanged = false;
    // This step has to come first: it compares the stored rates with the new ones before
    // overwriting them, and its answer decides whether WriteChgZai runs.
    db::Status s = WriteZmst(PecNo, content, ratesChanged);
    if (s && ratesChanged)
        s = WriteChgZai(PecNo, content);
    if (s)
        s = WriteUnits(PecNo, content);
    if (s)
        s = WriteOrderNames(PecNo, content);
    // The assignment in the condition is intended: s takes the result of the commit. The steps
    // above have already logged their own failures, so only a failed commit is logged here.
    if (s && !(s = tx.Commit()))
        return Failed(QStringLiteral("TFrmZaiEdit.Save-Commit-Error"), s);
    return s;
}

db::Status TZaiWriter::WriteZmst(int PecNo, const TZaiContent& content, bool& ratesChanged)
{
    // Read before the write, since the old rates are gone afterwards. The rowid serves the update
    // below, which therefore touches exactly one row.
    db::DataSet stored;
    if (db::Status s = stored.Open(*FCon, QStringLiteral("SELECT rowid, Ref, Wca FROM Zmst WHERE PecNo = ? LIMIT 1"), {PecNo});
        !s)
        return Failed(QStringLiteral("TFrmZaiEdit.Save-Table-Open-Error"), s);
    // A new ingredient has no rates to recalculate from.
    ratesChanged = !stored.IsEmpty()
                   && (stored.FieldByName(QStringLiteral("Ref")).AsFloat() != content.Ref
                       || stored.FieldByName(QStringLiteral("Wca")).AsFloat() != content.Wca);

    // The two lists run in parallel: whatever is added to columns needs its value at the same
    // position in values, or the bound values land in the wrong columns.
    QStringList columns{QStringLiteral("Code"),   QStringLiteral("PecNo"),  QStringLiteral("Name"),
                        QStringLiteral("D_S"),    QStringLiteral("tou_cd"), QStringLiteral("zin_cd"),
                        QStringLiteral("syou_cd")};
    QVariantList values{content.Code,   PecNo,          content.Name,   content.D_S,
                        content.tou_cd, content.zin_cd, content.syou_cd};
    for (const TZaiValue& value : content.Values) {
        // A column name cannot be bound as a parameter, so it goes into the SQL text as a quoted
        // identifier; the value itself is bound.
        columns << db::QuoteId(value.FieldName);
        values << StoredValue(value);
    }
    columns << QStringLiteral("Ref") << QStringLiteral("Wca");
    values << content.Ref << content.Wca;

    QString sql;
    if (stored.IsEmpty()) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO Zmst (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")),
                                                                      marks.join(QStringLiteral(", ")));
    } else {
        // The separator supplies the mark of every column but the last, whose mark is in the
        // pattern: Code and Name become "Code = ?, Name = ?". The rowid must be appended last, for
        // the mark in the WHERE clause.
        sql = QStringLiteral("UPDATE Zmst SET %1 = ? WHERE rowid = ?").arg(columns.join(QStringLiteral(" = ?, ")));
        values << stored.FieldByName(QStringLiteral("rowid")).Value();
    }
    if (db::Status s = FCon->Execute(sql, values); !s)
        return Failed(QStringLiteral("TFrmZaiEdit.Save-Write-Error"), s);
    return db::Status::success();
}

db::Status TZaiWriter::WriteChgZai(int PecNo, const TZaiContent& content)
{
    // An earlier pending row is replaced, so the ingredient keeps one row with the latest rates.
    // The conversion to int below cuts decimals off: 12.7 is written as 12.
    if (db::Status s = FCon->Execute(QStringLiteral("DELETE FROM w_chg_zai WHERE PecNo = ?"), {PecNo}); !s)
        return Failed(QStringLiteral("TZaiEdit.Save w_chg_zai-TableOpen-Error"), s);
    // w_chg_zai keeps whole percents.
    if (db::Status s = FCon->Execute(QStringLiteral("INSERT INTO w_chg_zai (Z_Code, PecNo, Ref, Wca) VALUES (?, ?, ?, ?)"),
                                     {content.Code, PecNo, int(content.Ref), int(content.Wca)});
        !s)
        return Failed(QStringLiteral("TZaiEdit.Save w_chg_zai-Write-Error"), s);
    return db::Status::success();
}

db::Status TZaiWriter::WriteUnits(int PecNo, const TZaiContent& content)
{
    // The content's list replaces the stored units as a whole: a unit missing from it is gone
    // after the save, and an empty list leaves the ingredient without rows in tan_m.
    if (db::Status s = FCon->Execute(QStringLiteral("DELETE FROM tan_m WHERE PecNo = ?"), {PecNo}); !s)
        return Failed(QStringLiteral("TZaiEdit.SaveTan--DeleteQueryExeCute-ADOCommandExecute ERR!"), s);
    for (const TUnitRow& row : content.Units) {
        const db::Status s = FCon->Execute(
            QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) VALUES (?, ?, ?, ?, ?, ?)"),
            {content.Code, PecNo, row.Code, row.Name, row.Jun, row.Weight});
        if (!s)
            return Failed(QStringLiteral("TZaiEdit.SaveTan-Write-Error"), s);
    }
    return db::Status::success();
}

db::Status TZaiWriter::WriteOrderNames(int PecNo, const TZaiContent& content)
{
    // Content that holds no order names leaves the stored ones alone. A list that is present but
    // empty is different: it goes on to the DELETE and removes them.
    if (!content.OrderNames)
        return db::Status::success();
    if (db::Status s = FCon->Execute(QStringLiteral("DELETE FROM OrderNameList WHERE PecNo = ?"), {PecNo}); !s)
        return Failed(QStringLiteral("TFrmRVKZaiEdit.SaveHT--DeleteQueryExeCute-ADOCommandExecute ERR!"), s);
    // Numbered 0, 1, 2 … in list order.
    const QStringList& names = *content.OrderNames;
    for (int i = 0; i < names.size(); ++i) {
        const db::Status s =
            FCon->Execute(QStringLiteral("INSERT INTO OrderNameList (jun, Z_Code, PecNo, OrderName) VALUES (?, ?, ?, ?)"),
                          {i, content.Code, PecNo, names[i]});
        if (!s)
            return Failed(QStringLiteral("TFrmRVKZaiEdit.SaveHT-Write-Error"), s);
    }
    return db::Status::success();
}

db::Status TZaiWriter::DrawUnitCode(TTaniRec& rec)
{
    if (!FCon)
        return Failed(QStringLiteral("TTanEdit.GetNewCode-DBOpenErr!!"), db::Status::failure(kNoConnection));
    int code = 0;
    if (db::Status s = MaxOfUnits(*FCon, QStringLiteral("Select Max(tan_m.tan_cd) as MaxCd From tan_m Where PecNo = ?"),
                                  rec.PecNo, 2, code);
        !s)
        return Failed(QStringLiteral("TTanEdit.GetNewCode-DBOpenErr!!"), s);
    int jun = 0;
    if (db::Status s = MaxOfUnits(*FCon, QStringLiteral("Select Max(tan_m.jun) as MaxJun From tan_m Where PecNo = ?"),
                                  rec.PecNo, 0, jun);
        !s)
        return Failed(QStringLiteral("TTanEdit.GetNewJun-DBOpenErr!!"), s);
    // The qMax keeps new codes above 2 even when the stored maximum is lower: a maximum of 1 gives
    // 3, a maximum of 5 gives 6. The first unit gets order 1. Both fields are set only after both
    // queries succeeded, so a failure leaves rec unchanged.
    rec.cd = qMax(code, 2) + 1;
    rec.jun = jun + 1;
    return db::Status::success();
}

db::Status TZaiWriter::AppendUnit(TTaniRec& rec)
{
    if (!FCon)
        return Failed(QStringLiteral("TTanEdit.SaveTan-TableOpen-Error"), db::Status::failure(kNoConnection));
    db::TransGuard tx(*FCon, {QStringLiteral("tan_m")});
    if (!tx.ok())
        return Failed(QStringLiteral("TTanEdit.SaveTan-TableOpen-Error"), db::Status::failure(kNoConnection));
    // The work is done on a copy, and rec receives the drawn code and order only after the commit.
    // After a failure its code is still 0, so another attempt draws afresh. A unit that comes with
    // a code keeps its own order as well.
    TTaniRec unit = rec;
    if (unit.cd == 0) {
        if (db::Status s = DrawUnitCode(unit); !s)
            return s;
    }
    db::Status s = FCon->Execute(
        QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) VALUES (?, ?, ?, ?, ?, ?)"),
        {unit.syoku_cd, unit.PecNo, unit.cd, unit.tan, unit.jun, unit.jyuuryou});
    if (s)
        s = tx.Commit();
    if (!s)
        return Failed(QStringLiteral("TTanEdit.SaveTan-Write-Error"), s);
    rec = unit;
    return s;
}

db::Status TZaiWriter::MoveToGroup(TZaiFilter::TGroup group, int code, const QList<int>& pecNos)
{
    const QString logLine = QStringLiteral("TZaiSctFrm.ZaiTreeDragDrop-Write-Error");
    if (!FCon)
        return Failed(logLine, db::Status::failure(kNoConnection));
    // The tree decides which column is written; its name goes into the SQL text, while the group
    // code and ingredient number are bound for each row.
    const QString sql = QStringLiteral("UPDATE Zmst SET %1 = ? WHERE PecNo = ?").arg(TZaiFilter::GroupColumn(group));
    db::TransGuard tx(*FCon, {QStringLiteral("Zmst")});
    db::Status s = tx.ok() ? db::Status::success() : db::Status::failure(kNoConnection);
    // After the first failure the remaining rounds do nothing and the commit is skipped, so the
    // ingredients move together or not at all.
    for (int pecNo : pecNos) {
        if (s)
            s = FCon->Execute(sql, {code, pecNo});
    }
    if (s)
        s = tx.Commit();
    return s ? s : Failed(logLine, s);
}

db::Status TZaiWriter::Delete(const QList<int>& pecNos, QList<int>& refused)
{
    refused.clear();
    if (!FCon)
        return Failed(QStringLiteral("ZaiSct-DeleteQueryExeCute-ADOConnection ERR!"), db::Status::failure(kNoConnection));
    db::TransGuard tx(*FCon, kIngredientTables);
    if (!tx.ok())
        return Failed(QStringLiteral("ZaiSct-DeleteQueryExeCute-ADOConnection ERR!"), db::Status::failure(kNoConnection));
    // Collected apart from refused, which is filled only after the commit: on failure the caller
    // gets an empty list, as nothing was deleted.
    QList<int> inUse;
    db::Status s;
    for (int pecNo : pecNos) {
        // A line that uses the ingredient keeps it; a use that cannot be checked stops all.
        std::optional<TLineUse> use;
        // Unit code 0 leaves the unit out of the search, so a line in whatever unit counts as a
        // use.
        s = FindLineUse(*FCon, pecNo, 0, use);
        if (!s)
            break;
        if (use) {
            inUse << pecNo;
            // A used ingredient does not stop the others. Of three ingredients with one in use,
            // two are deleted, refused holds the third and the status is still a success, so
            // callers need to look at both.
            continue;
        }
        // The ingredient goes with its units, order names and pending rate change.
        for (const char* table : {"Zmst", "tan_m", "OrderNameList", "w_chg_zai"}) {
            // Once a DELETE fails, the remaining tables are skipped, and the check after this loop
            // ends the outer one.
            if (s)
                s = FCon->Execute(QStringLiteral("DELETE FROM %1 WHERE PecNo = ?").arg(QLatin1String(table)), {pecNo});
        }
        if (!s)
            break;
    }
    if (s)
        s = tx.Commit();
    if (!s)
        return Failed(QStringLiteral("ZaiSct-DeleteQueryExeCute-ADOCommandExecute ERR!"), s);
    refused = inUse;
    return s;
}
