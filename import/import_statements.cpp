/*
 * Runs the SQL of an import's steps on FCon and turns each outcome into a bool, so that a step can
 * chain its statements and stop at the first failure. A failed statement ends in Log, and data
 * that cannot be taken ends in Refuse, which also keeps the reason for the user. Counted rows go
 * through Note to NoteCount and gather in FNotes. FCon starts as null, so it must point to the
 * import's connection before a helper that runs SQL is called.
 */
#include "import/import_statements.h"

#include "core/document.h"
#include "core/error_log.h"
#include "platform/db/connection.h"

bool TImportStatements::Exec(const QString& op, const QString& label, const QString& sql, const QVariantList& params)
{
    FProgress.StepProgress();
    if (!FCon->Execute(sql, params))
        return Log(op, label);
    return true;
}

bool TImportStatements::Log(const QString& op, const QString& label, const QString& end)
{
    // One arg call fills the three markers in a single pass, so a "%1" inside a label is not taken
    // for a marker.
    SVLog(QStringLiteral("TConvFrm.%1-%2%3").arg(op, label, end));
    return false;
}

bool TImportStatements::Note(const QString& op, const QString& what, const QString& note, const QString& countSql)
{
    QVariant count;
    if (!FCon->Scalar(countSql, count))
        return Log(op, QStringLiteral("Count"));
    NoteCount(op, what, note, count.toLongLong());
    return true;
}

void TImportStatements::NoteCount(const QString& op, const QString& what, const QString& note, qint64 n)
{
    // Zero rows leave no trace: FNotes stays empty, and the window takes that as a plain success.
    if (n <= 0)
        return;
    SVLog(QStringLiteral("TConvFrm.%1-%2 %3").arg(op, what).arg(n));
    FNotes << QStringLiteral("%1：%2 件").arg(note).arg(n);
}

QString TImportStatements::KeptName(const QString& expression)
{
    // substr counts characters, as a document's name does: none is cut in half.
    return QStringLiteral("substr(coalesce(%1, ''), 1, %2)").arg(expression).arg(kDocumentNameLength);
}

bool TImportStatements::NoteCutNames(const QString& op, const QString& table, const QString& column, const QString& kind,
                                     const QString& written)
{
    // length counts characters as substr does in KeptName, so the names counted are the ones
    // KeptName shortens; a NULL name is not counted. `written` is joined with AND without
    // brackets, so a condition containing OR must bring its own.
    const QString where = QStringLiteral("length(%1) > %2").arg(db::QuoteId(column)).arg(kDocumentNameLength);
    return Note(op, QStringLiteral("names cut to %1 characters (%2)").arg(kDocumentNameLength).arg(table),
                QStringLiteral("名前が%1文字を超えるため先頭の%1文字にした%2").arg(kDocumentNameLength).arg(kind),
                QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(db::QuoteId(table), written.isEmpty() ? where : written + QStringLiteral(" AND ") + where));
}

bool TImportStatements::NoteUnknownGroups(const QString& op, const QString& table, const QString& foodGroup)
{
    // coalesce turns a missing group into 0, because NULL NOT IN (...) would be NULL and the row
    // would escape the count. A row that fails several of the tests still counts once.
    return Note(op, QStringLiteral("ingredients of groups the lists do not have"),
                QStringLiteral("食品群か交換表の分類が一覧にないまま取り込んだ材料"),
                QStringLiteral("SELECT count(*) FROM %1 WHERE Matched = 0 AND (coalesce(%2, 0) NOT IN (SELECT syou_cd FROM bun_m) "
                               "OR coalesce(tou_cd, 0) NOT IN (SELECT tou_cd FROM tounyou_m) "
                               "OR coalesce(zin_cd, 0) NOT IN (SELECT zin_cd FROM zin_m))")
                    .arg(db::QuoteId(table), db::QuoteId(foodGroup)));
}

bool TImportStatements::LeaveOut(const QString& op, const QString& table, const QString& what, const QString& note,
                                 const QString& condition)
{
    const QString t = db::QuoteId(table);
    // The count comes first, since the rows are gone after the DELETE; both use the same
    // condition. When the count fails, && keeps the DELETE from running.
    return Note(op, what, note, QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(t, condition))
        && Exec(op, QStringLiteral("LeaveOut"), QStringLiteral("DELETE FROM %1 WHERE %2").arg(t, condition));
}

bool TImportStatements::Refuse(const QString& op, const QString& reason)
{
    SVLog(QStringLiteral("TConvFrm.%1-%2").arg(op, reason));
    FRefusal = reason;
    return false;
}

bool TImportStatements::FirstCode(const QString& op, const QString& table, qint64 empty, qint64& first)
{
    QVariant max;
    if (!FCon->Scalar(QStringLiteral("SELECT Max(Code) AS MaxCD FROM %1").arg(db::QuoteId(table)), max))
        return Log(op, QStringLiteral("GetNewCD"));
    // Gaps are not filled: codes 3 and 7 give 8. Max over an empty table is NULL, which selects
    // `empty`.
    first = max.isNull() ? empty : max.toLongLong() + 1;
    return true;
}

bool TImportStatements::NumberRows(const QString& op, const QString& label, const QString& table, const QString& column,
                                   const QString& order, qint64 first, qint64* next)
{
    FProgress.StepProgress();
    const QString t = db::QuoteId(table);
    QVariant rows;
    if (!FCon->Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t), rows))
        return Log(op, label, QStringLiteral("Err!!"));
    // With `first` 20000 and three rows, the codes are 20000 to 20002 and `after` is 20003. The
    // limit is tested on the last code, `after` - 1, before the UPDATE, so a refusal leaves the
    // column untouched. An empty table gives `next` = `first`.
    const qint64 after = first + rows.toLongLong();
    if (after - 1 > kMaxImportCode)
        return Refuse(op, QStringLiteral("取り込むデータに付ける新しいコードが上限の %1 を超えるため、取り込めません。").arg(kMaxImportCode));
    // row_number counts from 1, hence the "- 1"; rowid ties each number back to its row. Rows that
    // are equal in `order` get their numbers in no fixed sequence, so `order` should be unique
    // where that matters.
    if (!FCon->Execute(QStringLiteral("UPDATE %1 SET %2 = ? - 1 + n.k FROM (SELECT rowid AS r, row_number() OVER (ORDER BY %3) AS k "
                                      "FROM %1) AS n WHERE %1.rowid = n.r")
                           .arg(t, db::QuoteId(column), order),
                       {first}))
        return Log(op, label, QStringLiteral("Err!!"));
    if (next)
        *next = after;
    return true;
}

QString TImportStatements::FoodNumber(const QString& expression)
{
    // The number 123 becomes '00123', and the text '42' becomes '000042', of which the last five
    // characters '00042' are kept. '12345', 'A12', the empty text and NULL pass through the ELSE
    // unchanged.
    QString sql = QStringLiteral("(CASE WHEN typeof(@) IN ('integer', 'real') THEN printf('%05d', @) "
                                 "WHEN @ <> '' AND @ NOT GLOB '*[^0-9]*' AND length(@) < 5 THEN substr('0000' || @, -5) "
                                 "ELSE @ END)");
    return sql.replace(QLatin1Char('@'), expression);
}
