// The ingredient finder and the lookup pop-up with a fake dish editor.
#include "choice_owner_fake.h"
#include "food_fixture.h"
#include "ingredient_list_helpers.h"

#include "food/ingredients/group_tree.h"
#include "food/ingredients/ingredient_finder.h"
#include "food/ingredients/ingredient_list_model.h"
#include "food/ingredients/ingredient_lookup.h"
#include "food/ingredients/master_changes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

namespace {

// The wait's result is dropped, so a platform that never activates the window does not stop here.
// Focus checks that follow rely on activation, since QApplication::focusWidget() reports a widget
// of the active window.
void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

// ListTable() gives a null pointer when no row is highlighted; that reads here as an empty code,
// so a comparison fails instead of crashing.
QString Highlighted(const TFindZaiLite& popup)
{
    const TZaiLiteRow* row = popup.ListTable();
    return row ? row->Code : QString();
}

} // namespace

// The cases fit x = owner's left + 400 and y = owner's top - 300, each kept inside the area. A top
// of 200 would give -100 and becomes 0. A left of 700 would end at 700 + 400 + 655 = 1755, past
// 1400, so x becomes 1400 - 655 = 745.
TEST(ZaiFinder, PlacesItselfBesideItsOwner)
{
    struct Case {
        QRect owner;
        int areaWidth;
        QPoint expected;
    };
    const Case cases[] = {
        {{100, 200, 600, 400}, 1400, {500, 0}},
        {{100, 500, 600, 400}, 1400, {500, 200}},
        {{700, 400, 600, 400}, 1400, {745, 100}}, // ends at the area's right edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinderPosition(c.owner, c.areaWidth, 655), c.expected) << c.owner.x();
}

// The fake editor starts with three lines and records each call made on it, so both the resulting
// lines and the order of the calls can be compared. The second half goes on from the lines the
// first half left.
TEST(ZaiFinder, HandsTheChosenIngredientsToTheEditor)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    FakeDishEditor owner({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    TZaiFinder finder(&owner);
    finder.show();
    EXPECT_EQ(finder.windowTitle(), QStringLiteral("料理編集 > 材料検索"));
    EXPECT_FALSE(finder.BtnOpen->isVisible());
    EXPECT_FALSE(finder.BtnDelete->isVisible());
    EXPECT_FALSE(finder.BtnPrint->isVisible());
    EXPECT_TRUE(finder.BtnNew->isVisible());
    EXPECT_EQ(finder.ZaiList->selectionMode(), QAbstractItemView::SingleSelection);
    // Showing lists every ingredient from the food-group root.
    EXPECT_EQ(finder.List()->rowCount(), f.Value(QStringLiteral("SELECT count(*) FROM zmst")).toInt());

    const int awa = PecNoOf(f, QStringLiteral("01002"));
    // Rows count from 1 while lines counts from 0: row 2 is lines[1], the line "b" that the choice
    // replaces.
    owner.row = 2;
    Select(finder, {awa});
    finder.BtnAdd->click();
    EXPECT_EQ(owner.calls, QStringList({QStringLiteral("AddZai(%1 01002 あわ　精白粒)").arg(awa),
                                        QStringLiteral("FocusZaiGrid")}));
    EXPECT_EQ(owner.lines[1], QStringLiteral("%1 01002 あわ　精白粒").arg(awa));
    EXPECT_EQ(owner.row, 4); // the new-line row

    // Several ingredients (a selection the owner's protocol allows) follow the first in list
    // order: each appended line moves below the one before it.
    finder.ZaiList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const int pecNos[] = {PecNoOf(f, QStringLiteral("01001")), PecNoOf(f, QStringLiteral("01003")),
                         PecNoOf(f, QStringLiteral("01004"))};
    Select(finder, {pecNos[0], pecNos[1], pecNos[2]});
    // Drops the calls of the first choice, so that the checks below see this run alone.
    owner.calls.clear();
    owner.row = 1;
    finder.AddRy();
    QStringList codes;
    // A line reads "number code name", so section 1 is the code; the wide space inside a name does
    // not split it. The untouched "c" has no second section and gives the empty last entry.
    for (const QString& line : owner.lines)
        codes << line.section(QLatin1Char(' '), 1, 1);
    EXPECT_EQ(codes, QStringList({QStringLiteral("01001"), QStringLiteral("01003"), QStringLiteral("01004"),
                                  QStringLiteral("01002"), QString()}));
    // 01001 replaces row 1 of the three lines. 01003 is then appended as row 4 and moved to 2, and
    // 01004 as row 5 and moved to 3, which pushes 01002 down to row 4.
    EXPECT_TRUE(owner.calls.contains(QStringLiteral("ZaiGridRowMoved(4, 2)")));
    EXPECT_TRUE(owner.calls.contains(QStringLiteral("ZaiGridRowMoved(5, 3)")));
    EXPECT_EQ(owner.calls.last(), QStringLiteral("FocusZaiGrid"));
}

// The finder's close reports to its owner and leaves pending changes alone, unlike the selection
// window, whose close works through w_chg_zai and empties it.
TEST(ZaiFinder, ClosingTellsTheEditorAndRecalculatesNothing)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    // A pending change gives a recalculation something to consume; the row still being there after
    // the close shows that none ran.
    f.Exec(QStringLiteral("INSERT INTO w_chg_zai (Z_Code, PecNo, Ref, Wca) VALUES ('01001', 1, 10, 0)"));
    FakeDishEditor owner;
    TZaiFinder finder(&owner);
    finder.show();
    EXPECT_TRUE(finder.close());
    EXPECT_EQ(owner.calls, QStringList(QStringLiteral("ZaiFinderClose")));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 1);
}

// The editor's grid keeps the keyboard focus throughout, while the pop-up's highlight is driven
// from outside by code, by steps and by the wheel.
TEST(FindZaiLite, FollowsTheTypedCode)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    FakeDishEditor owner;
    // The owner has to be active before its grid takes the focus, or the focus checks below would
    // have nothing to compare with.
    ShowActive(owner);
    owner.grid->setFocus();
    TFindZaiLite popup(&owner);
    const int awa = PecNoOf(f, QStringLiteral("01002"));
    popup.ShowLookUp(awa, QString(), 400, 120);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.parentWidget(), &owner);
    EXPECT_EQ(Highlighted(popup), QStringLiteral("01002"));
    EXPECT_EQ(popup.BCode(), awa);
    EXPECT_EQ(owner.calls, QStringList(QStringLiteral("FocusZaiGrid")));
    // The pop-up sits left of the cell, its pointer at the cell, and never takes the focus.
    EXPECT_LE(popup.geometry().right(), 400 + popup.width() * 5 / 100);
    // Together with the line above this leaves a narrow band: a pop-up 300 wide must have its
    // right edge from 401 to 415.
    EXPECT_GT(popup.geometry().right(), 400);
    EXPECT_EQ(QApplication::focusWidget(), owner.grid);

    // The lowest code with these digits is the expected hit, because a partial code goes to the
    // first match in code order.
    const QString first011 = f.Value(QStringLiteral("SELECT Code FROM zmst WHERE Code LIKE '011%' ORDER BY Code LIMIT 1")).toString();
    // The 0 stands for no ingredient number, so the typed digits alone decide.
    popup.CodeZaiFilter(QStringLiteral("011"), 0);
    EXPECT_EQ(Highlighted(popup), first011);
    // Digits that no code begins with leave the highlight where it was.
    popup.CodeZaiFilter(QStringLiteral("0119999"), 0);
    EXPECT_EQ(Highlighted(popup), first011);
    // The code and number of a line find that ingredient itself.
    popup.CodeZaiFilter(QStringLiteral("01002"), awa);
    EXPECT_EQ(Highlighted(popup), QStringLiteral("01002"));

    // A new ingredient appears once the master has changed.
    f.Exec(QStringLiteral("INSERT INTO zmst (PecNo, Code, Name) VALUES (9001, '99001', '自家製だし')"));
    // The insert goes straight to the database, so the pop-up has to be told before its list can
    // show the new row.
    ZmstChanged();
    popup.CodeZaiFilter(QStringLiteral("990"), 0);
    EXPECT_EQ(Highlighted(popup), QStringLiteral("99001"));

    popup.MoveHighlight(-1);
    EXPECT_EQ(Highlighted(popup), f.Value(QStringLiteral("SELECT max(Code) FROM zmst WHERE Code < '99001'")).toString());
    // An angle delta of -120 is one wheel notch downwards. It must move the highlight by one row,
    // undoing the step up just made, and not merely scroll the list.
    QWheelEvent wheel(QPointF(20, 60), popup.mapToGlobal(QPointF(20, 60)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(popup.List->viewport(), &wheel);
    EXPECT_EQ(Highlighted(popup), QStringLiteral("99001"));
    EXPECT_EQ(QApplication::focusWidget(), owner.grid);
}

// BCode() holds the last choice, and it is where the highlight returns both when the name is
// cleared and when the pop-up is cancelled.
TEST(FindZaiLite, NarrowsByNameAndHandsTheChoiceOver)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    FakeDishEditor owner;
    ShowActive(owner);
    TFindZaiLite popup(&owner);
    const int awa = PecNoOf(f, QStringLiteral("01002"));
    popup.ShowLookUp(awa, QString(), 400, 120);
    EXPECT_EQ(popup.NameEdit->text(), QStringLiteral("材料名検索"));
    owner.calls.clear();

    // The name is taken literally.
    popup.NameEdit->setText(QStringLiteral("0%果汁"));
    // setText() does not emit textEdited, which Qt keeps for edits by the user, so the signal is
    // sent by hand. The same goes for clear() below.
    emit popup.NameEdit->textEdited(popup.NameEdit->text());
    // The search covers code and name joined by a space. instr() has no wildcards, so the "%"
    // counts as a plain character in the expected number too.
    const int matches = f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE instr(Code || ' ' || Name, '0%果汁') > 0")).toInt();
    ASSERT_GT(matches, 0);
    EXPECT_EQ(popup.List->model()->rowCount(), matches);
    // Copied, because its values are still compared after the list has been filled again. The
    // assertion above makes sure there is a row to copy.
    const TZaiLiteRow chosen = *popup.ListTable();
    EXPECT_TRUE(chosen.ComboTxt.contains(QStringLiteral("0%果汁")));

    popup.Choose();
    EXPECT_EQ(owner.calls, QStringList({QStringLiteral("AddZai(%1 %2 %3)").arg(chosen.PecNo).arg(chosen.Code, chosen.name),
                                        QStringLiteral("FocusNetAmount")}));
    EXPECT_EQ(popup.BCode(), chosen.PecNo);

    // Clearing the name lists everything again at the last choice; Esc hides there.
    popup.NameEdit->clear();
    emit popup.NameEdit->textEdited(QString());
    EXPECT_EQ(popup.List->model()->rowCount(), f.Value(QStringLiteral("SELECT count(*) FROM zmst")).toInt());
    EXPECT_EQ(popup.ListTable()->PecNo, chosen.PecNo);
    // Moves off the last choice first, so that Cancel() has a highlight to put back.
    popup.MoveHighlight(3);
    popup.Cancel();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.ListTable()->PecNo, chosen.PecNo);
}

// Find() works on a pop-up that was never shown, and its rows must agree with the database whether
// or not a change was announced.
TEST(FindZaiLite, GivesTheRatesOfTheMasterAsItIsNow)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    FakeDishEditor owner;
    TFindZaiLite popup(&owner);
    const int awa = PecNoOf(f, QStringLiteral("01002"));
    const double ref = f.Value(QStringLiteral("SELECT ref FROM zmst WHERE PecNo = ?"), {awa}).toDouble();
    // Looking up before the update makes the pop-up read the old rate, so a row kept from then
    // would show up as a wrong value below.
    const TZaiLiteRow* row = popup.Find(awa);
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->ref, ref);

    // Saved by the ingredient editor, which tells of the change; added by an import, which does
    // not; gone from the master.
    f.Exec(QStringLiteral("UPDATE zmst SET ref = 12.5, Wca = 80 WHERE PecNo = ?"), {awa});
    // Placed between the two writes on purpose: the update is announced, while the insert after it
    // has to be found without any notice.
    ZmstChanged();
    f.Exec(QStringLiteral("INSERT INTO zmst (PecNo, Code, Name, ref, Wca) VALUES (9002, '99002', '取り込んだ材料', 7, 110)"));
    const struct {
        int PecNo;
        double ref;
        double Wca;
    } cases[] = {{awa, 12.5, 80}, {9002, 7, 110}};
    for (const auto& c : cases) {
        row = popup.Find(c.PecNo);
        ASSERT_NE(row, nullptr) << c.PecNo;
        EXPECT_DOUBLE_EQ(row->ref, c.ref) << c.PecNo;
        EXPECT_DOUBLE_EQ(row->Wca, c.Wca) << c.PecNo;
    }
    // An unknown number gives a null pointer, so callers have to test the result before using it.
    EXPECT_EQ(popup.Find(987654), nullptr);
}
