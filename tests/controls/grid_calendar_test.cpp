/*
 * Checks a month grid whose row 0 holds the weekday names and whose rows 1 to 6 hold the days.
 * Layout and colours are read cell by cell through the calendar's own queries, and one test
 * compares a painted pixel with them. Two callbacks supply the holiday and data answers that
 * decide the colours. The later tests move the date by calls, clicks and keys, and count the two
 * signals.
 */
#include "controls/grid_calendar.h"
#include "controls/holidays.h"
#include "qt_print.h"
#include "widget_helpers.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

TEST(GridCalendar, LaysTheMonthOut)
{
    TGridCalendar calendar;
    calendar.SetCalendarDate(QDate(2023, 10, 5)); // 1 October 2023 is a Sunday
    EXPECT_EQ(calendar.GetCellText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(calendar.GetCellText(0, 0), QStringLiteral("日"));
    // The 5th is four days after a Sunday the 1st, which gives column 4 in the first day row.
    EXPECT_EQ(calendar.SelectedCol(), 4);
    EXPECT_EQ(calendar.SelectedRow(), 1);
    calendar.SetCalendarDate(QDate(2024, 6, 16)); // 1 June 2024 is a Saturday
    EXPECT_EQ(calendar.GetCellText(6, 1), QStringLiteral("1"));
    EXPECT_EQ(calendar.GetCellText(5, 1), QString());
    // With six empty cells in front, the 30th is at position 29 + 6 = 35: column 0, row 35 / 7 + 1
    // = 6.
    EXPECT_EQ(calendar.GetCellText(0, 6), QStringLiteral("30"));
    // Starting on Monday moves each day one column to the left, so Saturday goes from 6 to 5.
    calendar.SetStartOfWeek(1);
    EXPECT_EQ(calendar.GetCellText(0, 0), QStringLiteral("月"));
    EXPECT_EQ(calendar.GetCellText(5, 1), QStringLiteral("1"));
    calendar.SetDayName(TDayNames::dnEnglish);
    EXPECT_EQ(calendar.GetCellText(0, 0), QStringLiteral("Mon"));
}

TEST(GridCalendar, MarksHolidaysAndDaysWithData)
{
    TGridCalendar calendar;
    calendar.SetCalendarDate(QDate(2024, 8, 1)); // Thursday: day d is in column (d + 3) % 7
    std::vector<int> askedHoliday;
    calendar.OnCheckHoliday = [&](int y, int m, int d) {
        askedHoliday.push_back(d);
        // The test for a positive day comes first because empty cells are asked with 0, which
        // makes no date.
        return d > 0 && !GetHolidayName(QDate(y, m, d)).isEmpty();
    };
    calendar.OnCheckHaveData = [](int, int, int d) { return d == 20; };
    // For the 12th, 15 % 7 = 1 and 15 / 7 + 1 = 3.
    const auto cell = [](int day) { return std::pair<int, int>{(day + 3) % 7, (day + 3) / 7 + 1}; };

    const auto [c11, r11] = cell(11); // 山の日, a Sunday
    const auto [c12, r12] = cell(12); // 振替休日, a Monday
    const auto [c13, r13] = cell(13);
    const auto [c20, r20] = cell(20);
    EXPECT_EQ(calendar.CellLook(c12, r12).Text, QColor(Qt::red));
    EXPECT_EQ(calendar.CellLook(c11, r11).Text, QColor(Qt::red));
    EXPECT_EQ(calendar.CellLook(c13, r13).Text, calendar.palette().color(QPalette::WindowText));
    EXPECT_EQ(calendar.CellLook(c20, r20).Background, calendar.HaveDataColor);
    EXPECT_EQ(calendar.CellLook(c13, r13).Background, calendar.palette().color(QPalette::Base));
    // The selected day is drawn as selected, whatever its data.
    calendar.SetDay(20);
    EXPECT_EQ(calendar.CellLook(c20, r20).Background, calendar.SelectedBGColor);
    // Empty cells are asked with day 0.
    askedHoliday.clear();
    calendar.CellLook(0, 1);
    EXPECT_EQ(askedHoliday, std::vector<int>{0});

    // The painted picture follows the looks.
    calendar.SetDay(1);
    // Day 1 is selected before painting, because the 20th would otherwise show the selection
    // colour and not the data colour.
    const QImage picture = calendar.grab().toImage();
    // One pixel in from the corner, away from the number drawn in the cell.
    EXPECT_EQ(picture.pixelColor(calendar.CellRect(c20, r20).topLeft() + QPoint(1, 1)), calendar.HaveDataColor);
}

TEST(GridCalendar, TodayLosesItsBackgroundToTheDataQuestion)
{
    TGridCalendar calendar;
    calendar.TodayBGColor = Qt::yellow;
    calendar.SetCalendarDate(QDate::currentDate());
    // Some day other than today: the 2nd on the first of a month, else the 1st.
    const int day = QDate::currentDate().day() == 1 ? 2 : 1;
    calendar.SetDay(day); // today is no longer the selected cell
    int col = 0;
    int row = 0;
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (calendar.DayOfCell(c, r) == QDate::currentDate().day()) {
                col = c;
                row = r;
            }
    EXPECT_EQ(calendar.CellLook(col, row).Background, QColor(Qt::yellow));
    // The answer is no for every day, and still having the question answered is enough to take
    // today's colour away.
    calendar.OnCheckHaveData = [](int, int, int) { return false; };
    EXPECT_NE(calendar.CellLook(col, row).Background, QColor(Qt::yellow));
}

TEST(GridCalendar, MovesAndLimits)
{
    TGridCalendar calendar;
    QSignalSpy change(&calendar, &TGridCalendar::Change);
    QSignalSpy changeDate(&calendar, &TGridCalendar::ChangeDate);

    calendar.SetCalendarDate(QDate(2024, 1, 31));
    // February 2024 has no 31st, so the day falls back to the 29th, and a year earlier to the
    // 28th.
    calendar.NextMonth();
    EXPECT_EQ(calendar.CalendarDate(), QDate(2024, 2, 29));
    calendar.PrevYear();
    EXPECT_EQ(calendar.CalendarDate(), QDate(2023, 2, 28));
    // The three moves so far gave three Change signals but a single ChangeDate, so the two cannot
    // stand in for each other.
    EXPECT_EQ(changeDate.count(), 1);
    EXPECT_EQ(change.count(), 3);

    calendar.SetCalendarDate(QDate(2024, 4, 10));
    // A day the month lacks is ignored, not cut to the 30th.
    calendar.SetDay(31); // April has 30 days
    EXPECT_EQ(calendar.Day(), 10);
    // Lowering the limit pulls the present year down with it.
    calendar.SetMaxYear(2023);
    EXPECT_EQ(calendar.Year(), 2023);
    calendar.SetMonth(12);
    // The next month would be January 2024, beyond the limit, so the date stays.
    calendar.NextMonth();
    EXPECT_EQ(calendar.CalendarDate(), QDate(2023, 12, 10));
    calendar.SetYear(2030);
    EXPECT_EQ(calendar.Year(), 2023);
}

TEST(GridCalendar, ClicksAndKeysChooseDays)
{
    TGridCalendar calendar;
    ShowActive(calendar);
    calendar.SetCalendarDate(QDate(2024, 6, 16));
    QSignalSpy changeDate(&calendar, &TGridCalendar::ChangeDate);
    // The 3rd is at position 2 + 6 = 8, which is column 1, row 2.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(1, 2).center()); // Monday 3 June
    EXPECT_EQ(calendar.Day(), 3);
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(0, 1).center()); // empty cell
    EXPECT_EQ(calendar.Day(), 3);
    // One row down is a week: 3 + 7 = 10.
    QTest::keyClick(&calendar, Qt::Key_Down);
    EXPECT_EQ(calendar.Day(), 10);
    // One for the click on the 3rd and one for the key; the click on the empty cell adds none.
    EXPECT_EQ(changeDate.count(), 2);

    calendar.SetReadOnly(true);
    // This cell holds 12 June, a real day, so it is the read-only state that keeps the 10th
    // selected.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(3, 3).center());
    EXPECT_EQ(calendar.Day(), 10);
    calendar.NextMonth();
    // The 10th sits in column 1, row 3 in June but in column 3, row 2 in July, so the selected
    // cell has to follow when the month changes.
    EXPECT_EQ(calendar.DayOfCell(calendar.SelectedCol(), calendar.SelectedRow()), 10);
}
