#pragma once

// Japanese public holidays from 20 July 1948 on: the national holidays, the one-off state
// ceremony days, the citizens' holidays between two holidays ("国民の休日"), the substitute
// holidays ("振替休日") and the equinox days by an approximation formula. The rules follow the
// holiday law as it stands (山の日, 天皇誕生日 on 23 February from 2020, スポーツの日, the
// enthronement days of 2019 and the moved days of 2020 and 2021 included).

#include <QDate>
#include <QString>

// The holiday name of a day, "振替休日" for a substitute holiday, or empty.
QString GetHolidayName(const QDate& date);

// The name of a day by the fixed and moving rules and the citizens' holiday rule, without the
// substitute holidays that follow a Sunday holiday (except 6 May, named here as the rules of
// the golden week always did); empty when none.
QString HolidayNameOf(const QDate& date);

// The day of March of the vernal equinox holiday, the day of September of the autumnal one;
// 99 outside 1948-2150.
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);
