/*
 * Exercises single rows without a list behind them: TIBPanel for a standard and TISPanel for a
 * goal with its limit. A value can come in through a setter or through a box, and either way the
 * row, the box and the Change signal must agree. The setters signal only a real change, while a
 * committed box edit signals twice. The last test pins the geometry of the columns.
 */
#include "diary/intake/intake_rows.h"

#include "controls/dec_edit.h"
#include "controls/input_panel.h"

#include "intake_fixture.h"

#include <QLabel>
#include <QSignalSpy>

TEST(IntakeRows, AWriteFiresOnlyForANewValue)
{
    TIBPanel row;
    QSignalSpy change(&row, &TIBPanel::Change);
    // A new row already holds 0, so this write is no change.
    row.SetEAR(0);
    EXPECT_EQ(change.count(), 0);

    struct Case {
        void (TIBPanel::*set)(double);
        double (TIBPanel::*get)() const;
        TInputPanel* box;
        // True where the value is the second one of its box: GUL shares DGPanel with DG, which was
        // set to 7 just before.
        bool second;
    };
    const Case cases[] = {
        {&TIBPanel::SetEAR, &TIBPanel::EAR, row.EARPanel, false}, {&TIBPanel::SetRDA, &TIBPanel::RDA, row.RDAPanel, false},
        {&TIBPanel::SetAI, &TIBPanel::AI, row.AIPanel, false},    {&TIBPanel::SetDG, &TIBPanel::DG, row.DGPanel, false},
        {&TIBPanel::SetGUL, &TIBPanel::GUL, row.DGPanel, true},   {&TIBPanel::SetUL, &TIBPanel::UL, row.ULPanel, false},
    };
    int fired = 0;
    for (const Case& c : cases) {
        (row.*c.set)(7);
        // The count rises by exactly one per new value and stays there when the same value is
        // written again.
        EXPECT_EQ(change.count(), ++fired);
        EXPECT_DOUBLE_EQ((row.*c.get)(), 7);
        EXPECT_DOUBLE_EQ(c.second ? c.box->Value2() : c.box->Value(), 7);
        (row.*c.set)(7);
        EXPECT_EQ(change.count(), fired);
    }
    EXPECT_EQ(row.EARPanel->Edit1()->text(), QStringLiteral("7"));
}

TEST(IntakeRows, ABoxEditReachesTheRow)
{
    QWidget window;
    auto* row = new TIBPanel(&window);
    row->resize(600, 33);
    row->SetValFormat(QStringLiteral("0.0"));
    // Between gives the goal box its second edit, which the test needs for the upper bound.
    row->SetULValType(TValType::Between);
    ShowActive(window);
    QSignalSpy change(row, &TIBPanel::Change);

    // The goal box shows the goal and its upper bound; a typed range sets both.
    ASSERT_NE(row->DGPanel->Edit2(), nullptr);
    TypeInto(row->DGPanel->Edit1(), QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(row->DG(), 20);
    EXPECT_EQ(change.count(), 2); // the goal's write, then once more
    TypeInto(row->DGPanel->Edit2(), QStringLiteral("30"));
    EXPECT_DOUBLE_EQ(row->GUL(), 30);
    EXPECT_EQ(row->DGPanel->Edit2()->text(), QStringLiteral("30.0"));
    // Two signals for each of the two edits so far.
    EXPECT_EQ(change.count(), 4);

    // Leaving a box unchanged reports nothing.
    TypeInto(row->ULPanel->Edit1(), QStringLiteral("0"));
    // The limit was 0 already, so neither the write nor the second signal happens.
    EXPECT_EQ(change.count(), 4);
    TypeInto(row->ULPanel->Edit1(), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(row->UL(), 2.5);
    EXPECT_EQ(change.count(), 6);

    auto* goal = new TISPanel(&window);
    goal->show();
    QSignalSpy goalChange(goal, &TISPanel::Change);
    TypeInto(goal->ULPanel->Edit1(), QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(goal->ULVal(), 40);
    EXPECT_DOUBLE_EQ(goal->ISVal(), 0);
    // The goal row follows the same pattern: one signal for the write and one more after it.
    EXPECT_EQ(goalChange.count(), 2);
}

TEST(IntakeRows, ColumnsAreTruncatedPercentagesOfTheRow)
{
    TIBPanel row;
    row.SetValName(QStringLiteral("鉄"));
    row.SetValTanni(QStringLiteral("(mg)"));
    row.resize(200, 33);
    // Qt holds back the resize event of a hidden widget until it is shown, so the columns are
    // measured after this.
    row.show();
    const std::vector<QWidget*> parts{row.NameLabel, row.TanniLabel, row.EARPanel, row.RDAPanel,
                                      row.AIPanel,   row.DGPanel,    row.ULPanel};
    // Of 200 pixels these are 35, 10, 10, 10, 10, 15 and 10 percent. The first starts at 2 and
    // each begins where the one before it ends.
    const int widths[] = {70, 20, 20, 20, 20, 30, 20};
    int left = 2;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->geometry().left(), left) << i;
        EXPECT_EQ(parts[i]->width(), widths[i]) << i;
        EXPECT_EQ(parts[i]->height(), 31) << i;
        left += widths[i];
    }
    EXPECT_EQ(row.NameLabel->text(), QStringLiteral("鉄"));
    EXPECT_EQ(row.EARPanel->geometry().top(), 1);

    TISPanel goal;
    // Now 40, 10, 25 and 25 percent of 201 are 80.4, 20.1 and twice 50.25, cut to 80, 20, 50 and
    // 50. From 2 the boxes therefore start at 102 and 152.
    goal.resize(201, 33);
    goal.show();
    EXPECT_EQ(goal.NameLabel->width(), 80);
    EXPECT_EQ(goal.TanniLabel->width(), 20);
    EXPECT_EQ(goal.ISPanel->geometry(), QRect(102, 1, 50, 31));
    EXPECT_EQ(goal.ULPanel->geometry(), QRect(152, 1, 50, 31));
}
