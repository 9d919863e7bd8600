/*
 * Era lookups and conversions rest on one table of start dates. A date is matched to its era by a
 * scan from the newest entry, and the calendar year of that era's start then converts between era
 * years and Gregorian years. The text formatter builds on the same lookups.
 */
#include "controls/eras.h"

const QList<TEra>& Eras()
{
    static const QList<TEra> eras = {
        {QStringLiteral("明治"), QDate(1868, 1, 1)},
        {QStringLiteral("大正"), QDate(1912, 7, 30)},
        {QStringLiteral("昭和"), QDate(1926, 12, 25)},
        {QStringLiteral("平成"), QDate(1989, 1, 8)},
        {QStringLiteral("令和"), QDate(2019, 5, 1)},
    };
    return eras;
}

int EraIndexOf(const QDate& date)
{
    if (!date.isValid())
        return -1;
    const QList<TEra>& eras = Eras();
    // The first start not after the date wins, which needs the table in ascending order:
    // 2019-04-30 fails 令和 and stops at 平成.
    for (int i = int(eras.size()) - 1; i >= 0; --i) {
        if (date >= eras[i].Start)
            return i;
    }
    return -1;
}

int EraYearOf(const QDate& date)
{
    const int index = EraIndexOf(date);
    // Era years turn over on 1 January, not on the era's anniversary: 2019-04-30 is 平成 31 (2019 -
    // 1989 + 1).
    return index < 0 ? 0 : date.year() - Eras()[index].Start.year() + 1;
}

int GregorianYearOf(int eraIndex, int eraYear)
{
    // The index must be valid, so callers rule out -1 first.
    return Eras()[eraIndex].Start.year() + eraYear - 1;
}

QString FormatEraDate(const QDate& date, const QString& pattern)
{
    const int era = EraIndexOf(date);
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString text;
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = QStringView(pattern).mid(i);
        if (rest.startsWith(u"ggg")) {
            text += era < 0 ? QString() : Eras()[era].Name;
            i += 3;
        } else if (rest.startsWith(u"ee")) {
            // Tested before the single "e", which would otherwise match twice and print year 6 as
            // "66".
            text += two(EraYearOf(date));
            i += 2;
        } else if (rest.startsWith(u"e")) {
            text += QString::number(EraYearOf(date));
            i += 1;
        } else if (rest.startsWith(u"yyyy")) {
            text += QString::number(date.year());
            i += 4;
        } else if (rest.startsWith(u"mm")) {
            text += two(date.month());
            i += 2;
        } else if (rest.startsWith(u"dd")) {
            text += two(date.day());
            i += 2;
        } else {
            text += pattern[i];
            ++i;
        }
    }
    return text;
}
