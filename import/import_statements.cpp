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
