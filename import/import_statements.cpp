#include "import/import_statements.h"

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
    SVLog(QStringLiteral("TConvFrm.%1-%2%3").arg(op, label, end));
    return false;
}

bool TImportStatements::Note(const QString& op, const QString& what, const QString& note, const QString& countSql)
{
    QVariant count;
    if (!FCon->Scalar(countSql, count))
        return Log(op, QStringLiteral("Count"));
    if (const qint64 n = count.toLongLong(); n > 0) {
        SVLog(QStringLiteral("TConvFrm.%1-%2 %3").arg(op, what).arg(n));
        FNotes << QStringLiteral("%1：%2 件").arg(note).arg(n);
    }
    return true;
}

bool TImportStatements::NoteUnknownGroups(const QString& op, const QString& table, const QString& foodGroup)
{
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
    return Note(op, what, note, QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(t, condition))
        && Exec(op, QStringLiteral("LeaveOut"), QStringLiteral("DELETE FROM %1 WHERE %2").arg(t, condition));
}

bool TImportStatements::Refuse(const QString& op, const QString& reason)
{
    SVLog(QStringLiteral("TConvFrm.%1-%2").arg(op, reason));
    FRefusal = reason;
    return false;
}

bool TImportStatements::FirstCode(const QString& op, const QString& table, int empty, int& first)
{
    QVariant max;
    if (!FCon->Scalar(QStringLiteral("SELECT Max(Code) AS MaxCD FROM %1").arg(db::QuoteId(table)), max))
        return Log(op, QStringLiteral("GetNewCD"));
    first = max.isNull() ? empty : max.toInt() + 1;
    return true;
}

QString TImportStatements::FoodNumber(const QString& expression)
{
    QString sql = QStringLiteral("(CASE WHEN typeof(@) IN ('integer', 'real') THEN printf('%05d', @) "
                                 "WHEN @ <> '' AND @ NOT GLOB '*[^0-9]*' AND length(@) < 5 THEN substr('0000' || @, -5) "
                                 "ELSE @ END)");
    return sql.replace(QLatin1Char('@'), expression);
}
