/*
 * Finds the Japanese holiday name of a date, or an empty string, in layers from fixed rules to
 * derived ones. NationalHolidayName picks a function by month, whose year tests select the rule in
 * force; HolidayNameOf adds days that follow from their neighbours, and GetHolidayName adds the
 * remaining substitute holidays. The derived rules look for neighbours with IsNational alone, so a
 * citizens' or substitute holiday does not bring forth another. Beyond constants no state is kept,
 * and calls may come in any order.
 */
#include "controls/holidays.h"

namespace {

const QString kSubstitute = QStringLiteral("振替休日");
const QString kCitizens = QStringLiteral("国民の休日");
const QDate kFirstHoliday(1948, 7, 20);
const QDate kFirstSubstitute(1973, 4, 12);
const QDate kFirstCitizens(1985, 12, 27);
// From this day a Sunday holiday moves to the first following day that is no holiday (before,
// only to the Monday).
const QDate kSubstituteChain(2007, 1, 1);

constexpr int kMonday = 1;
constexpr int kTuesday = 2;
constexpr int kWednesday = 3;
constexpr int kSunday = 7;

bool IsMondayOfWeek(const QDate& d, int week)
{
    // Days 8 to 14 give week 2, for example (14 - 1) / 7 + 1 = 2, so the second Monday is the one
    // in that span.
    return d.dayOfWeek() == kMonday && (d.day() - 1) / 7 + 1 == week;
}

// One equinox by its formula: base + 0.242194 (Y - 1980) - int((Y - leapBase) / 4), cut to a day.
int EquinoxDay(int year, double base, int leapBase)
{
    // For 2024 with base 20.8431 this is 20.8431 + 10.6565 - 11 = 20.4996, so day 20. The division
    // is between integers and cuts toward zero; before 1980 a leapBase of 1983 is what puts the
    // step on the leap year, with -2 for 1975 and -1 for 1976.
    return int(base + 0.242194 * (year - 1980) - int((year - leapBase) / 4));
}

QString JanuaryName(const QDate& d)
{
    if (d.day() == 1)
        return QStringLiteral("元日");
    if (d.year() < 2000 ? d.day() == 15 : IsMondayOfWeek(d, 2))
        return QStringLiteral("成人の日");
    return {};
}

QString FebruaryName(const QDate& d)
{
    if (d.day() == 11 && d.year() >= 1967)
        return QStringLiteral("建国記念の日");
    if (d == QDate(1989, 2, 24))
        return QStringLiteral("昭和天皇の大喪の礼");
    if (d.day() == 23 && d.year() >= 2020)
        return QStringLiteral("天皇誕生日");
    return {};
}

QString AprilName(const QDate& d)
{
    // No lower year is tested, as NationalHolidayName has already turned away dates before
    // kFirstHoliday.
    if (d.day() == 29) {
        if (d.year() < 1989)
            return QStringLiteral("天皇誕生日");
        return d.year() <= 2006 ? QStringLiteral("みどりの日") : QStringLiteral("昭和の日");
    }
    if (d == QDate(1959, 4, 10))
        return QStringLiteral("皇太子明仁親王の結婚の儀");
    return {};
}

QString MayName(const QDate& d)
{
    switch (d.day()) {
    case 1:
        return d.year() == 2019 ? QStringLiteral("天皇の即位の日") : QString();
    case 3:
        return QStringLiteral("憲法記念日");
    case 4:
        return d.year() >= 2007 ? QStringLiteral("みどりの日") : QString();
    case 5:
        return QStringLiteral("こどもの日");
    default:
        return {};
    }
}

// 海の日 and, in the two Olympic years, スポーツの日 were moved into July.
QString JulyName(const QDate& d)
{
    const int y = d.year();
    if (y == 2020 || y == 2021) {
        const int sea = y == 2020 ? 23 : 22;
        if (d.day() == sea)
            return QStringLiteral("海の日");
        if (d.day() == sea + 1)
            return QStringLiteral("スポーツの日");
        return {};
    }
    if (y >= 1996 && (y <= 2002 ? d.day() == 20 : IsMondayOfWeek(d, 3)))
        return QStringLiteral("海の日");
    return {};
}

QString AugustName(const QDate& d)
{
    const int y = d.year();
    const int day = y == 2020 ? 10 : y == 2021 ? 8 : 11;
    if (y >= 2016 && d.day() == day)
        return QStringLiteral("山の日");
    return {};
}

QString SeptemberName(const QDate& d)
{
    if (d.day() == AutumnalEquinoxDay(d.year()))
        return QStringLiteral("秋分の日");
    const int y = d.year();
    if (y >= 1966 && (y <= 2002 ? d.day() == 15 : IsMondayOfWeek(d, 3)))
        return QStringLiteral("敬老の日");
    return {};
}

QString OctoberName(const QDate& d)
{
    const int y = d.year();
    if (d == QDate(2019, 10, 22))
        return QStringLiteral("即位礼正殿の儀");
    if (y >= 1966 && y <= 1999 && d.day() == 10)
        return QStringLiteral("体育の日");
    if (y >= 2000 && y <= 2019 && IsMondayOfWeek(d, 2))
        return QStringLiteral("体育の日");
    // 2020 and 2021 match no branch here because JulyName carries this day in those years.
    if (y >= 2022 && IsMondayOfWeek(d, 2))
        return QStringLiteral("スポーツの日");
    return {};
}

QString NovemberName(const QDate& d)
{
    if (d.day() == 3)
        return QStringLiteral("文化の日");
    if (d.day() == 23)
        return QStringLiteral("勤労感謝の日");
    if (d == QDate(1990, 11, 12))
        return QStringLiteral("即位礼正殿の儀");
    return {};
}

QString DecemberName(const QDate& d)
{
    if (d.day() == 23 && d.year() >= 1989 && d.year() <= 2018)
        return QStringLiteral("天皇誕生日");
    return {};
}

// The national holidays proper (国民の祝日): what the citizens' holiday and the substitute rules
// count as holidays.
QString NationalHolidayName(const QDate& d)
{
    if (!d.isValid() || d < kFirstHoliday)
        return {};
    switch (d.month()) {
    case 1: return JanuaryName(d);
    case 2: return FebruaryName(d);
    case 3: return d.day() == VernalEquinoxDay(d.year()) ? QStringLiteral("春分の日") : QString();
    case 4: return AprilName(d);
    case 5: return MayName(d);
    case 6: return d == QDate(1993, 6, 9) ? QStringLiteral("皇太子徳仁親王の結婚の儀") : QString();
    case 7: return JulyName(d);
    case 8: return AugustName(d);
    case 9: return SeptemberName(d);
    case 10: return OctoberName(d);
    case 11: return NovemberName(d);
    case 12: return DecemberName(d);
    default: return {};
    }
}

bool IsNational(const QDate& d)
{
    return !NationalHolidayName(d).isEmpty();
}

// Before the chain rule only the Monday after a Sunday holiday was a substitute.
bool IsMondaySubstitute(const QDate& d)
{
    // Asks for the Sunday before: 29 April 1973 was a Sunday, which makes 30 April a substitute.
    return d >= kFirstSubstitute && d.dayOfWeek() == kMonday && IsNational(d.addDays(-1));
}

// A day between two national holidays; until 2006 not on a Sunday nor on a substitute holiday.
bool IsCitizensHoliday(const QDate& d)
{
    // In 2009 the third Monday of September was the 21st and the equinox the 23rd, so the 22nd
    // qualifies. The day itself is not tested for being national; HolidayNameOf does that first.
    if (d < kFirstCitizens || !IsNational(d.addDays(-1)) || !IsNational(d.addDays(1)))
        return false;
    // 4 May 1987 was the Monday after a Sunday holiday, so it is refused here and GetHolidayName
    // names it a substitute.
    if (d < kSubstituteChain)
        return d.dayOfWeek() != kSunday && !IsMondaySubstitute(d);
    return true;
}

// From 2007: the first day after a Sunday holiday that is no national holiday.
bool IsChainSubstitute(const QDate& d)
{
    // Walks back through the unbroken run of national holidays before the day and looks for a
    // Sunday in it. For 9 August 2021 the first step finds Sunday the 8th. The day itself must
    // already be known not to be national, since it is not checked.
    for (QDate before = d.addDays(-1); IsNational(before); before = before.addDays(-1)) {
        if (before.dayOfWeek() == kSunday)
            return true;
    }
    return false;
}

} // namespace

int VernalEquinoxDay(int year)
{
    if (year >= 1948 && year <= 1979)
        return EquinoxDay(year, 20.8357, 1983);
    if (year >= 1980 && year <= 2099)
        return EquinoxDay(year, 20.8431, 1980);
    if (year >= 2100 && year <= 2150)
        return EquinoxDay(year, 21.851, 1980);
    // No month has a day 99, so outside 1948 to 2150 the comparison with the day fails and no
    // equinox is named.
    return 99;
}

int AutumnalEquinoxDay(int year)
{
    if (year >= 1948 && year <= 1979)
        return EquinoxDay(year, 23.2588, 1983);
    if (year >= 1980 && year <= 2099)
        return EquinoxDay(year, 23.2488, 1980);
    if (year >= 2100 && year <= 2150)
        return EquinoxDay(year, 24.2488, 1980);
    return 99;
}

QString HolidayNameOf(const QDate& date)
{
    const QString name = NationalHolidayName(date);
    if (!name.isEmpty())
        return name;
    if (!date.isValid() || date < kFirstHoliday)
        return {};
    const int weekday = date.dayOfWeek();
    // 3 to 5 May are all national from 2007, so a Tuesday the 6th means that the 4th was a Sunday,
    // and a Wednesday that the 3rd was. A Monday the 6th is left to GetHolidayName.
    if (date.month() == 5 && date.day() == 6 && date.year() >= 2007 && (weekday == kTuesday || weekday == kWednesday))
        return kSubstitute;
    return IsCitizensHoliday(date) ? kCitizens : QString();
}

QString GetHolidayName(const QDate& date)
{
    const QString name = HolidayNameOf(date);
    if (!name.isEmpty() || !date.isValid())
        return name;
    // Reached only by days without a name so far, which both substitute tests rely on.
    const bool substitute = date < kSubstituteChain ? IsMondaySubstitute(date) : IsChainSubstitute(date);
    return substitute ? kSubstitute : QString();
}
