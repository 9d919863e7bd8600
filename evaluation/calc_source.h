#pragma once

// What every summary of the calculation table shares when it reads: the check of the reports'
// read-only connection, the document kinds, the distinct days of the table, and the rounding of
// a value to the format it is printed with.

#include "core/types.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace db {
class Connection;
class Field;
class Statement;
}

// The diary kinds: their intake figures are averaged over the distinct days of w_CalcData and
// their exchange tables show one table per day.
bool IsDiaryKind(TSVFileType kind);

// True when `con` (the reports' connection, ReportConnection()) is there; else writes
// "<step>-DBConnectionErr!!" to the error log.
bool ConnectionReady(const db::Connection* con, const QString& step);

// One distinct KDay of the calculation table: the value as stored (to filter by) and its date.
struct TCalcDay {
    QVariant Key;
    QDate Date;
};

// The distinct KDay values of `source` (w_CalcData or a saved query over it), in ascending
// order. Without `con` (ConnectionReady) nothing is read.
// A query that fails logs "<step>-DBOpenErr!!"; a day without a value logs "<step>-DBReadErr!!"
// and ends the reading; the days read before stay.
std::vector<TCalcDay> ReadCalcDays(db::Connection* con, const QString& source, const QString& step);

// The day as the reports and the window print it: "yyyy年m月d日".
QString CalcDayText(const QDate& day);

// A value rounded as its display format prints it (half away from zero on the decimal value).
double RoundToFormat(double value, const QString& format);

// The display format of a nutrient column ("0" when the nutrient is not defined).
QString NutrientFormat(const QString& fieldName);

// A number of a report's row: NULL reads as 0; false for a missing column or a value that is no
// finite number.
bool ReadReportNumber(const db::Field& field, double& value);
// The same for column `column` of a statement's current row (-1: a missing column).
bool ReadReportNumber(const db::Statement& row, int column, double& value);
