/*
 * Drives two date range dialogs through their public fields and buttons and checks what reaches
 * the caller's TCalcFlags. TPeriod takes a start and an end and refuses a wrong order, while
 * TPeriod2 takes a start and derives the end from the length of the range it was given. Both work
 * on the caller's flags directly, so each test reads the flags again after a click. TestDialogs
 * collects the message texts that the dialogs raise.
 */
#include "controls/date_edit.h"
#include "controls/period.h"
#include "core/common.h"
#include "qt_print.h"
#include "support/test_dialogs.h"
#include "widget_helpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// Midnight is part of the value: the flags hold QDateTime, and the comparisons below would fail on
// a differing time of day.
QDateTime Day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

using Messages = TestDialogs;

} // namespace

TEST(Period, ChecksTheOrderOfTheDates)
{
    Messages messages;
    TCalcFlags flags;
    flags.CStart = Day(2024, 4, 10);
    flags.CEnd = Day(2024, 4, 1);
    flags.Title1 = QStringLiteral("keep");
    TPeriod dialog(nullptr, flags, false);
    ShowActive(dialog);
    EXPECT_FALSE(dialog.Button3->isVisible());
    EXPECT_EQ(dialog.plDateEdit1->Date(), QDate(2024, 4, 10));

    // The flags are blanked after the dialog has read them. Finding both dates there again shows
    // that the click writes the entered values back even when it then refuses their order and
    // stays open.
    flags.CStart = flags.CEnd = QDateTime();
    dialog.Button1->click();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("終了日の日付は、開始日以降になるように指定して下さい。")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(flags.CStart, Day(2024, 4, 10));
    EXPECT_EQ(flags.CEnd, Day(2024, 4, 1));

    // An end equal to the start is accepted, so a range of one day is valid.
    dialog.plDateEdit2->SetDate(QDate(2024, 4, 10));
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), int(mrOk));
    EXPECT_EQ(flags.CEnd, Day(2024, 4, 10));
    EXPECT_EQ(flags.Title1, QStringLiteral("keep"));
}

TEST(Period, ClipboardButtonAndCancel)
{
    TCalcFlags flags;
    flags.CStart = Day(2024, 5, 1);
    flags.CEnd = Day(2024, 5, 31);
    TPeriod forClip(nullptr, flags, true);
    ShowActive(forClip);
    EXPECT_TRUE(forClip.Button3->isVisible());
    forClip.Button3->click();
    EXPECT_EQ(forClip.result(), int(mrYes));

    TPeriod cancelled(nullptr, flags, false);
    ShowActive(cancelled);
    cancelled.plDateEdit1->SetDate(QDate(2020, 1, 1));
    cancelled.Button2->click();
    EXPECT_EQ(cancelled.result(), int(mrCancel));
    EXPECT_EQ(flags.CStart, Day(2024, 5, 1));
}

TEST(Period, PasteRangeKeepsItsLength)
{
    TCalcFlags flags;
    flags.CStart = Day(2024, 5, 1);
    flags.CEnd = Day(2024, 5, 7);
    TPeriod2 dialog(nullptr, flags);
    ShowActive(dialog);
    // Days is the distance between the dates, not the number of days covered: 7 - 1 = 6 for a
    // range of seven days.
    EXPECT_EQ(dialog.Days, 6);
    EXPECT_FALSE(dialog.plDateEdit2->isVisible());
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("貼り付け"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("2024 年 05 月 07 日"));

    // Typing into the start: the end follows, and an unfinished entry shows nothing.
    QLineEdit* month = dialog.plDateEdit1->MonthEdit();
    FocusOn(month);
    month->clear();
    EXPECT_EQ(dialog.Label2->text(), QString());
    TypeText(month, QStringLiteral("6"));
    // With month 6 and day 10 the start is complete again, and the end is 10 + 6 = 16 June.
    dialog.plDateEdit1->DayEdit()->setText(QStringLiteral("10"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("2024 年 06 月 16 日"));

    // The era setting of the start field also governs the label: 2024 is year 6 of Reiwa. The date
    // itself stays the same.
    dialog.plDateEdit1->SetGengo(true);
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("令和 06 年 06 月 16 日"));

    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), int(mrYes));
    EXPECT_EQ(flags.CStart, Day(2024, 6, 10));
    EXPECT_EQ(flags.CEnd, Day(2024, 6, 16));
}

TEST(Period, AnEmptiedStartIsRefusedAndNeverLoops)
{
    Messages messages;
    TCalcFlags flags;
    flags.CStart = Day(2024, 5, 1);
    flags.CEnd = Day(2024, 5, 7);
    TPeriod2 dialog(nullptr, flags);
    ShowActive(dialog);
    // Backspace in year, month and day, then Delete on the era: every change shows the end again.
    TplDateEdit* start = dialog.plDateEdit1;
    for (QLineEdit* field : {start->YearEdit(), start->MonthEdit(), start->DayEdit()}) {
        FocusOn(field);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    FocusOn(start->GengoCombo());
    QTest::keyClick(start->GengoCombo(), Qt::Key_Delete);
    ASSERT_TRUE(start->IsEmpty());
    EXPECT_EQ(dialog.Label2->text(), QString());
    // Messages raised while the fields were being emptied are dropped, so the comparison sees just
    // the one from the click.
    messages.texts.clear();
    dialog.Button1->click();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("入力欄が全て空白です．　　")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(flags.CStart, Day(2024, 5, 1));

    // Made with no start at all, and TPeriod with an emptied start alike.
    TCalcFlags none;
    TPeriod2 empty(nullptr, none);
    EXPECT_EQ(empty.Label2->text(), QString());
    TPeriod period(nullptr, flags, false);
    period.plDateEdit1->SetEditEmpty();
    period.Button1->click();
    EXPECT_NE(period.result(), int(mrOk));
    EXPECT_EQ(flags.CStart, Day(2024, 5, 1));
}
