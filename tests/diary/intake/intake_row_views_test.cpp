/*
 * Shows the standards and goals of a person as scrolling rows and checks their layout and the way
 * edits travel. A view builds its rows from the definitions in IBNutritionPropertys and is then
 * pointed at a list by ShowValues. From there a committed edit goes from the box through the row
 * into the list entry, and RowChanged reports the index of the definition. Typing needs real
 * focus, so that test puts both views into one activated window.
 */
#include "diary/intake/intake_row_views.h"

#include "controls/dec_edit.h"
#include "controls/input_panel.h"
#include "core/nutrient_properties.h"
#include "diary/intake/intake_rows.h"

#include "intake_fixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>

using IntakeRowViews = IntakeTest;

namespace {

// Gives the position of a field among the definitions, the number Row takes and RowChanged
// reports, or -1 if there is no such field. It counts hidden and omitted rows too, so it is no
// position on the screen.
int IndexOf(const char* field)
{
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
        if (IBNutritionPropertys->Get(i)->FieldName == QLatin1String(field))
            return i;
    }
    return -1;
}

} // namespace

TEST_F(IntakeRowViews, OneRowPerDefinitionStackedUnderTheHeading)
{
    TIBRowsView view(nullptr, false);
    view.resize(700, 300);
    view.show();
    QApplication::processEvents();

    // Energy is left out when the second constructor argument is false. Its index then gives null
    // and the other rows keep theirs.
    EXPECT_EQ(view.Row(IndexOf("Ene")), nullptr);
    TIBPanel* protein = view.Row(IndexOf("Pro"));
    ASSERT_NE(protein, nullptr);
    EXPECT_EQ(protein->ValName(), QStringLiteral("たんぱく質"));
    EXPECT_EQ(protein->ValTanni(), QStringLiteral("(g)"));
    EXPECT_EQ(protein->ValFormat(), QStringLiteral("0.0"));
    EXPECT_EQ(view.Row(IndexOf("ProEne"))->ULValType(), TValType::Between);
    EXPECT_EQ(view.Row(IndexOf("Tot"))->ULValType(), TValType::Over);
    EXPECT_TRUE(view.Row(IndexOf("Nat"))->isHidden()); // not shown in the property table

    // The visible rows one under the other, 1 pixel apart, as wide as the area.
    int top = 0;
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
        TIBPanel* row = view.Row(i);
        if (!row || row->isHidden())
            continue;
        EXPECT_EQ(row->geometry(), QRect(0, top, view.RowsPanel->width(), 33)) << i;
        // 33 pixels of row and 1 of gap. Hidden rows are skipped above and take up no space.
        top += 34;
    }
    // The gap after the last row counts as well, so the panel is 34 pixels high for each visible
    // row.
    EXPECT_EQ(view.RowsPanel->height(), top);
    EXPECT_GT(top, view.ScrollArea->viewport()->height()); // so it scrolls

    // The heading's columns fall on the row's boxes.
    ASSERT_EQ(view.Headings.size(), 7u);
    EXPECT_EQ(view.Headings[2]->text(), QStringLiteral("推定平均\n必要量"));
    // The row lies inside the scroll area and the heading outside it, so the row's left edge is
    // converted to the view's coordinates before the two are compared.
    const int rowLeft = protein->mapTo(&view, QPoint(0, 0)).x();
    EXPECT_EQ(view.Headings[2]->geometry().left(), rowLeft + protein->EARPanel->geometry().left());
    EXPECT_EQ(view.Headings[5]->width(), protein->DGPanel->width());

    // Every line of every heading is shown whole, broken only where its text breaks, also in a
    // narrow view.
    for (const int width : {700, 600}) {
        view.resize(width, 300);
        QApplication::processEvents();
        for (const QLabel* heading : view.Headings) {
            for (const QString& line : heading->text().split(QLatin1Char('\n')))
                EXPECT_LE(heading->fontMetrics().horizontalAdvance(line), heading->contentsRect().width())
                    << width << " " << line.toStdString();
            // A text with one line break, such as the one checked above, needs the height of two
            // lines.
            EXPECT_LE(heading->fontMetrics().lineSpacing() * (heading->text().count(QLatin1Char('\n')) + 1), heading->height());
        }
    }

    TIBRowsView withEnergy(nullptr, true);
    EXPECT_NE(withEnergy.Row(IndexOf("Ene")), nullptr);
}

TEST_F(IntakeRowViews, ShownValuesAreNoEditAndEditsGoIntoTheList)
{
    TestPersonLists lists;
    // The last value is the upper limit; for ProEne below, 13 and 20 are the goal and its upper
    // bound.
    lists.Standard("Iro") = {QStringLiteral("Iro"), 6.5, 7.5, 0, 0, 0, 50};
    lists.Standard("ProEne") = {QStringLiteral("ProEne"), 0, 0, 0, 13, 20, 0};
    lists.Goal("Iro") = {QStringLiteral("Iro"), 7.5, 50};

    QWidget window;
    auto* standard = new TIBRowsView(&window, false);
    auto* goals = new TISRowsView(&window);
    standard->resize(700, 300);
    goals->setGeometry(0, 300, 700, 300);
    // The spies are connected before the values are shown; otherwise the zero counts below would
    // prove nothing.
    QSignalSpy standardChanged(standard, &TIBRowsView::RowChanged);
    QSignalSpy goalChanged(goals, &TISRowsView::RowChanged);
    standard->ShowValues(&lists.IB);
    goals->ShowValues(&lists.IS);
    ShowActive(window);
    EXPECT_EQ(standardChanged.count(), 0);
    EXPECT_EQ(goalChanged.count(), 0);

    TIBPanel* iron = standard->Row(IndexOf("Iro"));
    EXPECT_EQ(iron->RDAPanel->Edit1()->text(), QStringLiteral("7.5"));
    EXPECT_EQ(iron->ULPanel->Edit1()->text(), QStringLiteral("50.0"));
    EXPECT_DOUBLE_EQ(standard->Row(IndexOf("ProEne"))->GUL(), 20);
    EXPECT_EQ(goals->Row(IndexOf("Iro"))->ISPanel->Edit1()->text(), QStringLiteral("7.5"));

    TypeInto(iron->RDAPanel->Edit1(), QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(lists.Standard("Iro").RDAValue, 8);
    // An edit writes its own value and leaves the others of the entry as they were.
    EXPECT_DOUBLE_EQ(lists.Standard("Iro").ULValue, 50);
    // last() needs at least one recorded signal, so the test stops here if there is none.
    ASSERT_FALSE(standardChanged.isEmpty());
    EXPECT_EQ(standardChanged.last().at(0).toInt(), IndexOf("Iro"));

    TypeInto(goals->Row(IndexOf("Iro"))->ULPanel->Edit1(), QStringLiteral("45"));
    EXPECT_DOUBLE_EQ(lists.Goal("Iro").ULValue, 45);
    EXPECT_DOUBLE_EQ(lists.Goal("Iro").ISValue, 7.5);
    EXPECT_EQ(goalChanged.last().at(0).toInt(), IndexOf("Iro"));

    // A list without an entry shows zeros and takes no edit.
    TIBNutrition empty;
    // From now on the view belongs to a different list. The edit below finds no entry there and
    // must not reach the list shown before, where iron stays at 8.
    standard->ShowValues(&empty);
    EXPECT_DOUBLE_EQ(iron->RDA(), 0);
    TypeInto(iron->RDAPanel->Edit1(), QStringLiteral("9"));
    EXPECT_DOUBLE_EQ(lists.Standard("Iro").RDAValue, 8);

    // The picture is taken only when this variable names a folder; an ordinary run skips the
    // block.
    const QString folder = qEnvironmentVariable("SV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // Puts the real values back in place of the empty list's zeros before the picture is
        // taken.
        standard->ShowValues(&lists.IB);
        window.resize(700, 600);
        QApplication::processEvents();
        window.grab().save(QDir(folder).filePath(QStringLiteral("intake_rows.png")));
    }
}
