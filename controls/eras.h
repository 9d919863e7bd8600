#pragma once

// Japanese eras from our own table (never the system locale's calendar), and date texts that
// name them.

#include <QDate>
#include <QList>
#include <QString>

struct TEra {
    QString Name;  // 明治, 大正, 昭和, 平成, 令和
    QDate Start;   // first day of the era
};

// The eras, oldest first: 明治 1868-01-01, 大正 1912-07-30, 昭和 1926-12-25, 平成 1989-01-08,
// 令和 2019-05-01.
const QList<TEra>& Eras();

// Index into Eras() of the era a date falls in; -1 before 明治 or for an invalid date.
int EraIndexOf(const QDate& date);

// The era year of a date (1 in the year an era begins); 0 when EraIndexOf gives -1.
int EraYearOf(const QDate& date);

// The Gregorian year of year `eraYear` of the era at `eraIndex`: the era's first year +
// eraYear - 1.
int GregorianYearOf(int eraIndex, int eraYear);

// A date as text by a pattern: "ggg" the era name, "ee" the era year with two digits, "e" the
// era year, "yyyy" the year, "mm" and "dd" month and day with two digits; anything else is
// copied. "ggg ee 年 mm 月 dd 日" gives "令和 06 年 06 月 16 日".
QString FormatEraDate(const QDate& date, const QString& pattern);
