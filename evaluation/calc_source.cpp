/*
 * Holds the steps that summaries of the calculation table share: checking the connection, listing
 * the days, and reading and rounding numbers. ReadCalcDays checks its connection through
 * ConnectionReady, so a missing one is logged under the caller's step name and gives an empty
 * list. The two ReadReportNumber overloads follow the same rules, the statement one passing text
 * and blobs on to the field one.
 */
#include "evaluation/calc_source.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

#include <sqlite3.h>

#include <cmath>

bool IsDiaryKind(TSVFileType kind)
{
    return kind == TSVFileType::ftCallender || kind == TSVFileType::ftPsnlCallender || kind == TSVFileType::ftPMCallender;
}

bool ConnectionReady(const db::Connection* con, const QString& step)
{
    if (con && con->IsOpen())
        return true;
    SVLog(step + QStringLiteral("-DBConnectionErr!!"));
    return false;
}

std::vector<TCalcDay> ReadCalcDays(db::Connection* con, const QString& source, const QString& step)
{
    std::vector<TCalcDay> days;
    if (!ConnectionReady(con, step))
        return days;
    const QString table = db::QuoteId(source);
    db::DataSet set;
    if (!set.Open(*con, QStringLiteral("SELECT %1.KDay FROM %1 GROUP BY %1.KDay").arg(table))) {
        SVLog(step + QStringLiteral("-DBOpenErr!!"));
        return days;
    }
    for (set.First(); !set.Eof(); set.Next()) {
        const db::Field day = set.FieldByName(QStringLiteral("KDay"));
        if (day.IsNull()) {
            SVLog(step + QStringLiteral("-DBReadErr!!"));
            break;
        }
        // The key keeps the value as stored because the date alone would lose a time of day, and
        // rows are matched to their day by the key.
        days.push_back({day.Value(), day.AsDate()});
    }
    return days;
}

QString CalcDayText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy年M月d日"));
}

double RoundToFormat(double value, const QString& format)
{
    // The format only supplies the number of decimals: with "0.0", 1.25 becomes 1.3.
    return RoundHalfUp(value, FormatDecimals(format));
}

QString NutrientFormat(const QString& fieldName)
{
    const PNutritionProperty prop = NutritionPropertys ? NutritionPropertys->NameGet(fieldName) : nullptr;
    return prop ? prop->Format : QStringLiteral("0");
}

bool ReadReportNumber(const db::Field& field, double& value)
{
    value = 0;
    if (!field.Exists())
        return false;
    if (field.IsNull())
        return true;
    bool ok = false;
    value = field.Value().toDouble(&ok);
    return ok && std::isfinite(value);
}

bool ReadReportNumber(const db::Statement& row, int column, double& value)
{
    value = 0;
    if (column < 0)
        return false;
    // Numeric storage classes are read directly, without a detour through a field; an integer
    // needs no check for being finite.
    switch (sqlite3_column_type(row.handle(), column)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        value = double(sqlite3_column_int64(row.handle(), column));
        return true;
    case SQLITE_FLOAT:
        value = sqlite3_column_double(row.handle(), column);
        return std::isfinite(value);
    default: // a text or a blob reads as the number it spells
        // A text "12.5" gives 12.5, while one that spells no number returns false.
        return ReadReportNumber(db::Field(row.Column(column)), value);
    }
}
