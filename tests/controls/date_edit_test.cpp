/*
 * Drives a date edit the way a user does, by giving its inner year, month and day fields focus and
 * typing into them, then reads the result back. The windowed cases go through DateWindow, whose
 * recorder turns message boxes into a list of texts that the tests compare. Two moments matter:
 * reading the date runs the checks and may report, while moving focus to the other control
 * triggers the rewriting of era and year. A failed read gives an empty optional and sets a bit in
 * the error kinds. The remaining cases use a bare edit, or the static age calculation, with no
 * window at all.
 */
#include "controls/date_edit.h"
#include "core/common.h"
#include "qt_print.h"
#include "support/test_dialogs.h"
#include "widget_helpers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

// A shown window with a year-month-day edit and a control to leave it for; message boxes are
// recorded instead of shown.
struct DateWindow {
    // Declared first because the two controls below take its address as parent; as children they
    // are deleted by it, so nothing here deletes them.
    QWidget window;
    TplDateEdit* edit = new TplDateEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    TestDialogs dialogs;
    // A reference into dialogs, so it has to be declared after it; messages recorded later show up
    // here without being fetched again.
    const QStringList& messages = dialogs.texts;

    DateWindow()
    {
        // Moves the second control down so that it does not lie over the date edit at the window's
        // origin.
        other->move(0, 60);
        ShowActive(window);
    }

    // Replaces the field's text and leaves the focus in it. A test that wants the date edit left
    // as a whole has to move the focus to the other control itself.
    void Type(QLineEdit* field, const QString& text)
    {
        FocusOn(field);
        field->clear();
        TypeText(field, text);
    }
    // Ends with the focus in the day field, so the date edit has not been left yet and the typed
    // era and year still stand as entered.
    void TypeDate(const QString& year, const QString& month, const QString& day)
    {
        Type(edit->YearEdit(), year);
        Type(edit->MonthEdit(), month);
        Type(edit->DayEdit(), day);
    }
};

} // namespace

TEST(DateEdit, ShowsEraYearsAtTheBoundaries)
{
    TplDateEdit edit;
    // An era's first calendar year counts as 1, so 2019 is 2019 - 1989 + 1 = 31 in 平成 up to 30
    // April and 1 in 令和 from 1 May. 1873 is 1873 - 1868 + 1 = 6 in 明治.
    const std::tuple<QDate, const char*, const char*> cases[] = {
        {QDate(1989, 1, 7), "昭和", "64"}, {QDate(1989, 1, 8), "平成", "1"}, {QDate(2019, 4, 30), "平成", "31"},
        {QDate(2019, 5, 1), "令和", "1"},  {QDate(1912, 7, 30), "大正", "1"}, {QDate(1873, 1, 1), "明治", "6"},
    };
    for (const auto& [date, era, year] : cases) {
        // One edit serves all rows, so each date also has to replace the era and year left by the
        // row before.
        edit.SetDate(date);
        EXPECT_EQ(edit.GengoCombo()->currentText(), QString::fromUtf8(era));
        EXPECT_EQ(edit.YearEdit()->text(), QString::fromLatin1(year));
        EXPECT_EQ(edit.Date(), date);
        EXPECT_EQ(edit.GengoStr(), QString::fromUtf8(era));
    }
    // Works on the date of the last row above, 1 January 1873: switching the era display off has
    // to show the same date again as a western year.
    edit.SetGengo(false);
    EXPECT_EQ(edit.GengoCombo()->currentText(), QStringLiteral("西暦"));
    EXPECT_EQ(edit.YearEdit()->text(), QStringLiteral("1873"));
}

TEST(DateEdit, AnEraChosenByTheUserBecomesAWesternYearOnLeaving)
{
    DateWindow w;
    w.edit->SetGengo(false);
    w.edit->SetExitCheck(true);
    // Chosen by its text, so the test does not depend on the order of the eras in the list.
    w.edit->GengoCombo()->setCurrentIndex(w.edit->GengoCombo()->findText(QStringLiteral("昭和")));
    w.TypeDate(QStringLiteral("50"), QStringLiteral("4"), QStringLiteral("1"));
    // Leaving is the step that rewrites the entry: 昭和 50 becomes 1926 + 50 - 1 = 1975, and the era
    // list goes back to 西暦.
    FocusOn(w.other);
    EXPECT_TRUE(w.messages.isEmpty());
    EXPECT_EQ(w.edit->GengoCombo()->currentText(), QStringLiteral("西暦"));
    EXPECT_EQ(w.edit->YearEdit()->text(), QStringLiteral("1975"));
    EXPECT_EQ(w.edit->Date(), QDate(1975, 4, 1));
}

TEST(DateEdit, ChecksReportOnceAndGiveNoValue)
{
    struct Case {
        bool gengo;
        const char* year;
        const char* month;
        const char* day;
        // Used as a bit position, not as a mask: the test looks for 1u << error in ErrorKinds().
        TplDateEditError error;
        const char* message;
    };
    // The first row is the day just before the earliest accepted date. The others are a day that
    // February lacks, a month above 12 and a blank field, which has an error kind and a message of
    // its own.
    const Case cases[] = {
        {false, "1872", "12", "31", derBeforeBaseDate, "1873年1月1日(明治6年1月1日)より前の日付は処理できません．　　"},
        {false, "2024", "2", "30", derDateError, "日付に変換できない値です.　　　"},
        {false, "2024", "13", "1", derDateError, "日付に変換できない値です.　　　"},
        {false, "2024", "", "1", derMonthEmpty, "空白の入力欄があります．　　"},
    };
    for (const Case& c : cases) {
        DateWindow w;
        w.edit->SetGengo(c.gengo);
        // With the first entry selected the typed year is read as a western year, also when the
        // era display is on, as the loop further down shows.
        w.edit->GengoCombo()->setCurrentIndex(0);
        w.TypeDate(QString::fromLatin1(c.year), QString::fromLatin1(c.month), QString::fromLatin1(c.day));
        // This single read runs the check. The comparison with a one-element list below therefore
        // fails both when nothing is reported and when the same error is reported twice.
        EXPECT_FALSE(w.edit->DateTime()) << c.year;
        EXPECT_EQ(w.messages, QStringList{QString::fromUtf8(c.message)}) << c.year;
        EXPECT_TRUE(w.edit->ErrorKinds() & (1u << c.error)) << c.year;
        EXPECT_EQ(w.edit->Year(), 0);
    }
    // 2088 is fine with western years, and shown in the current era with the era display on.
    for (const bool gengo : {false, true}) {
        DateWindow w;
        w.edit->SetGengo(gengo);
        w.edit->SetExitCheck(true);
        w.edit->GengoCombo()->setCurrentIndex(0);
        w.TypeDate(QStringLiteral("2088"), QStringLiteral("1"), QStringLiteral("1"));
        // Read while the focus is still inside, so the year is taken as typed; the rewriting is
        // tested after the focus moves.
        EXPECT_EQ(w.edit->Date(), QDate(2088, 1, 1));
        EXPECT_EQ(w.edit->ErrorKinds(), 0);
        FocusOn(w.other);
        EXPECT_TRUE(w.messages.isEmpty());
        // With eras on, 2088 turns into 2088 - 2019 + 1 = 70 in 令和; with eras off the text stays
        // as typed.
        EXPECT_EQ(w.edit->YearEdit()->text(), QString::fromLatin1(gengo ? "70" : "2088"));
        EXPECT_EQ(w.edit->GengoCombo()->currentText(), gengo ? QStringLiteral("令和") : QStringLiteral("西暦"));
    }
}

TEST(DateEdit, EraDatesLieWithinTheirEra)
{
    struct Case {
        const char* era;
        const char* year;
        const char* month;
        const char* day;
        QDate expected;  // null: refused as no date
    };
    // The rows pair the last day of an era with the day after it, and a first day with the day
    // before. 平成 31 May 1 would be a real day in 2019, but it belongs to 令和 and is refused. Year 0
    // is refused too, while 令和 has no upper end here and accepts year 70.
    const Case cases[] = {
        {"平成", "31", "4", "30", QDate(2019, 4, 30)}, {"平成", "31", "5", "1", QDate()},
        {"令和", "1", "5", "1", QDate(2019, 5, 1)},    {"令和", "1", "4", "30", QDate()},
        {"令和", "0", "4", "1", QDate()},              {"昭和", "64", "1", "7", QDate(1989, 1, 7)},
        {"昭和", "64", "1", "8", QDate()},             {"大正", "1", "7", "30", QDate(1912, 7, 30)},
        {"大正", "1", "7", "29", QDate()},             {"明治", "45", "7", "29", QDate(1912, 7, 29)},
        {"明治", "45", "7", "30", QDate()},            {"令和", "70", "1", "1", QDate(2088, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.era) + c.year + "/" + c.month + "/" + c.day);
        DateWindow w;
        w.edit->SetGengo(true);
        w.edit->GengoCombo()->setCurrentIndex(w.edit->GengoCombo()->findText(QString::fromUtf8(c.era)));
        w.TypeDate(QString::fromLatin1(c.year), QString::fromLatin1(c.month), QString::fromLatin1(c.day));
        // Set up after the typing, whose own Change signals would otherwise be counted against the
        // read.
        QSignalSpy changes(w.edit, &TplDateEdit::Change);
        // Kept in a variable because another read of a refused entry could report again and spoil
        // the count of messages.
        const std::optional<QDate> read = w.edit->Date();
        if (c.expected.isValid()) {
            EXPECT_EQ(read, c.expected);
            EXPECT_TRUE(w.messages.isEmpty());
        } else {
            EXPECT_FALSE(read);
            EXPECT_TRUE(w.edit->ErrorKinds() & (1u << derDateError));
            EXPECT_EQ(w.messages, QStringList{QStringLiteral("日付に変換できない値です.　　　")});
        }
        // Reading changed nothing that is shown.
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(w.edit->GengoCombo()->currentText(), QString::fromUtf8(c.era));
        EXPECT_EQ(w.edit->YearEdit()->text(), QString::fromLatin1(c.year));
    }
}

TEST(DateEdit, EmptyEntries)
{
    DateWindow w;
    EXPECT_TRUE(w.edit->IsEmpty());
    // A blank entry is allowed by default and gives 31 December 1872, one day before the earliest
    // date the checks accept, so it cannot be mistaken for an entered one.
    EXPECT_EQ(w.edit->Date(), QDate(1872, 12, 31));
    // From here on the same blank entry is an error: no value and one message.
    w.edit->SetCanEmpty(false);
    EXPECT_FALSE(w.edit->Date());
    EXPECT_EQ(w.messages, QStringList{QStringLiteral("入力欄が全て空白です．　　")});

    // A year-month edit holds 1 in its hidden day: a blank entry is not all empty.
    TplDateEdit* months = new TplDateEdit(&w.window);
    months->SetEditStyle(TplDateEditStyle::desYearMonth);
    EXPECT_FALSE(months->IsEmpty());
    EXPECT_FALSE(months->DateTime());
    EXPECT_EQ(w.messages.last(), QStringLiteral("空白の入力欄があります．　　"));
    // The day is dropped in this style: 16 June goes in and 1 June comes back.
    months->SetDate(QDate(2024, 6, 16));
    EXPECT_EQ(months->Date(), QDate(2024, 6, 1));
}

TEST(DateEdit, WritingZeroNeverGivesThePreviousDate)
{
    TplDateEdit edit;
    edit.SetGengo(false);
    edit.SetDate(QDate(2024, 6, 16));
    // 30 December 1899 counts as zero and has to blank the fields. The real date written before it
    // would show through if the write were ignored.
    edit.SetDate(QDate(1899, 12, 30));
    EXPECT_TRUE(edit.IsEmpty());
    EXPECT_EQ(edit.Date(), TplDateEdit::EmptyDate());
    // Filled again so that the null date-time below has something to clear.
    edit.SetDate(QDate(2024, 6, 16));
    edit.SetDateTime(QDateTime());
    EXPECT_EQ(edit.Date(), TplDateEdit::EmptyDate());
}

TEST(DateEdit, TwoDigitYearsAndTimes)
{
    DateWindow w;
    w.edit->SetGengo(false);
    w.edit->SetYeardigit(TplYeardigitSet::yddigit2);
    w.edit->GengoCombo()->setCurrentIndex(0);
    w.TypeDate(QStringLiteral("24"), QStringLiteral("3"), QStringLiteral("9"));
    // Two digits are placed in the current century: in a year such as 2031, 2031 / 100 * 100 + 24
    // gives 2024. The field keeps the two digits.
    EXPECT_EQ(w.edit->Date(), QDate(QDate::currentDate().year() / 100 * 100 + 24, 3, 9));
    EXPECT_EQ(w.edit->YearEdit()->text(), QStringLiteral("24"));

    w.edit->SetEditStyle(TplDateEditStyle::desHourMinute);
    w.edit->SetEditAmpm(true);
    // 15:30 is split into 午後 and hour 3; the date part is the zero date.
    w.edit->SetDateTime(QDateTime(QDate(1899, 12, 30), QTime(15, 30)));
    EXPECT_EQ(w.edit->AmpmCombo()->currentText(), QStringLiteral("午後"));
    EXPECT_EQ(w.edit->HourEdit()->text(), QStringLiteral("3"));
    // With the half-day list in use the hour runs from 0 to 11, so 12 is refused although a
    // 24-hour entry would allow it.
    w.Type(w.edit->HourEdit(), QStringLiteral("12"));
    EXPECT_FALSE(w.edit->DateTime());
    EXPECT_EQ(w.messages.last(), QStringLiteral("時刻の入力可能な値は11時59分59秒までです．　　"));
    w.Type(w.edit->HourEdit(), QStringLiteral("11"));
    // 11 in the afternoon is 11 + 12 = 23; the 30 minutes are still those set above.
    EXPECT_EQ(w.edit->DateTime()->time(), QTime(23, 30));
}

TEST(DateEdit, KeysFocusAndColours)
{
    DateWindow w;
    w.edit->SetFocusedColor(Qt::yellow);
    QSignalSpy change(w.edit, &TplDateEdit::Change);
    FocusOn(w.edit->YearEdit());
    EXPECT_EQ(w.edit->YearEdit()->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_TRUE(w.edit->Focused());
    // Characters other than digits are dropped one by one, which leaves the four digits of 2024.
    TypeText(w.edit->YearEdit(), QStringLiteral("2a0/2-4"));
    EXPECT_EQ(w.edit->YearEdit()->text(), QStringLiteral("2024"));
    EXPECT_GT(change.count(), 0);
    PressEnter(w.edit->YearEdit());
    EXPECT_TRUE(w.edit->MonthEdit()->hasFocus());
    // Enter took the focus to the month, so the year field gives up the focus colour again.
    EXPECT_EQ(w.edit->YearEdit()->palette().color(QPalette::Base), QColor(Qt::white));

    FocusOn(w.edit->GengoCombo());
    // An entry has to be selected first, or Delete would have nothing to clear.
    w.edit->GengoCombo()->setCurrentIndex(2);
    QTest::keyClick(w.edit->GengoCombo(), Qt::Key_Delete);
    EXPECT_EQ(w.edit->GengoCombo()->currentIndex(), -1);
    FocusOn(w.other);
    // Focused() speaks for the whole control: it was true with the focus in the inner year field,
    // and turns false when the focus goes outside.
    EXPECT_FALSE(w.edit->Focused());
}

TEST(DateEdit, Age)
{
    // Type 1 reaches the next age a day early: someone born on 15 March 2000 is 23 years and 11
    // months on 14 March 2024 with type 0, but already 24 with type 1. A day before the birth
    // gives false with both results 0.
    const std::tuple<QDate, QDate, int, bool, int, int> cases[] = {
        {QDate(2000, 3, 15), QDate(2024, 3, 14), 0, true, 23, 11},
        {QDate(2000, 3, 15), QDate(2024, 3, 14), 1, true, 24, 0},
        {QDate(2000, 3, 15), QDate(2024, 3, 15), 0, true, 24, 0},
        {QDate(2000, 1, 1), QDate(2023, 12, 31), 1, true, 24, 0},
        {QDate(2024, 3, 15), QDate(2024, 3, 1), 0, false, 0, 0},
    };
    for (const auto& [birth, on, type, ok, years, months] : cases) {
        // Starting from -1 shows that both results are written, also in the row where the call
        // returns false.
        int age = -1;
        int month = -1;
        EXPECT_EQ(TplDateEdit::GetAge(birth, on, type, age, month), ok);
        EXPECT_EQ(age, years) << on.toString().toStdString();
        EXPECT_EQ(month, months) << on.toString().toStdString();
    }
}
