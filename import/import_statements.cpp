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
