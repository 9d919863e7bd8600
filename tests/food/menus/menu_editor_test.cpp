// The menu editor over a menu of the menu library: places of the dishes, tabs by the meals the
// installation has, sums and ratios, adding and moving dishes, the save and the close question,
// and the evaluation buttons when the calculation table cannot be written.

#include "controls/input_name.h"
#include "controls/text_edit.h"
#include "core/messages.h"
#include "evaluation/summary_window.h"
#include "food/dishes/dish_messages.h"
#include "food/menus/menu_editor.h"
#include "food/menus/menu_editor_factory.h"
#include "food/menus/menu_messages.h"

#include "menu_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

constexpr int kChickenBreast = 1871; // 11220 にわとり 若どり むね 皮なし 生

// A dish of one serving in a stored menu.
TMenuDish D(int meal, int code, int sort, const QString& name, const QVector<RyDataRecord>& lines = {})
{
    // One serving and no memo; a dish without lines is enough for tests that look at places alone.
    return {meal, code, sort, name, 1, QString(), lines};
}

// The tests work on a real editor window, opened through the menu as the program does it. Message
// boxes are collected in Boxes and answered by the base fixture, so no test waits for a user; the
// modal name dialog is the exception and is answered by OnNameDialog.
class KoEditorTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        if (HasFatalFailure())
            return;
        // Has to come before a menu is opened, because the menu gets its window from the installed
        // factory.
        InstallKoEditor();
    }
    void TearDown() override
    {
        // A test may have deleted the window already. The QPointer is null then and nothing is
        // deleted twice.
        if (editor)
            delete editor.data();
        // The factory is set through a free function and would outlast this test, so it is cleared
        // once the window is gone.
        SetKoEditorFactory({});
        MenuTest::TearDown();
    }
    // Opens the menu in its editor.
    TEdit_Ko* OpenEditor(TKoFile* menu)
    {
        menu->Open(nullptr);
        // Null if no form was made or if it is of another type, so callers assert on the result
        // before using it.
        editor = qobject_cast<TEdit_Ko*>(menu->Form());
        return editor;
    }
    // The places of the work dishes of a meal, "code:place" by code.
    QStringList WorkPlaces(int ko, int meal)
    {
        return Rows(QStringLiteral("SELECT Code || ':' || sort_no FROM w_Ko_Lib_Ry WHERE Ko = ? AND Meal = ? ORDER BY Code"), {ko, meal});
    }
    // The names of the list's rows, in order.
    QStringList ListNames()
    {
        QStringList names;
        for (int r = 0; r < editor->ListView1->ItemCount(); ++r)
            names << editor->ListView1->Text(r, 0);
        return names;
    }
    // The order is that of the expected lists in the tests: P, F, C and then lblProRate.
    QStringList Rates()
    {
        return {editor->lblPRate->text(), editor->lblFRate->text(), editor->lblCrate->text(), editor->lblProRate->text()};
    }
    // Runs `answer` on the modal name dialog once it is open.
    static void OnNameDialog(const std::function<void(TInputName&)>& answer)
    {
        // The dialog blocks its caller in an event loop of its own, so the answer has to be queued
        // before the call that opens it. The timer fires inside that loop. `answer` is captured by
        // copy because this function has returned by then. Without an open name dialog nothing is
        // answered.
        QTimer::singleShot(0, [answer] {
            if (auto* dialog = qobject_cast<TInputName*>(QApplication::activeModalWidget()))
                answer(*dialog);
        });
    }

    // Becomes null by itself when the window is destroyed, also when something other than the test
    // destroys it.
    QPointer<TEdit_Ko> editor;
};

} // namespace

TEST_F(KoEditorTest, OpeningNumbersTheDishesOfEveryMealOfTheInstallation)
{
    // A meal of this installation beyond the first four codes.
    Exec(QStringLiteral("INSERT INTO Meal (Code, Name, Sort_No) VALUES (9, '夜食', 5)"));
    TKoFile* menu = StoredMenu(QStringLiteral("春の献立"), {D(kBreakfast, 15, 5, QStringLiteral("味噌汁")),
                                                           D(kBreakfast, 16, 3, QStringLiteral("ご飯")),
                                                           D(kLunch, 17, 7, QStringLiteral("カレー")),
                                                           D(9, 18, 4, QStringLiteral("おにぎり")),
                                                           D(9, 19, 2, QStringLiteral("お茶"))});
    ASSERT_NE(OpenEditor(menu), nullptr) << Boxes.join(QLatin1Char('|')).toStdString();
    // Opening numbers the dishes from 1 in the order of their places: 5 and 3 become 2 and 1.
    EXPECT_EQ(WorkPlaces(menu->FileCode(), kBreakfast), (QStringList{QStringLiteral("15:2"), QStringLiteral("16:1")}));
    // A meal with one dish has no order to settle and keeps its 7.
    EXPECT_EQ(WorkPlaces(menu->FileCode(), kLunch), QStringList{QStringLiteral("17:7")});
    // Meal 9 is numbered like the others, 4 and 2 becoming 2 and 1, which a loop over the codes 1
    // to 4 would miss.
    EXPECT_EQ(WorkPlaces(menu->FileCode(), 9), (QStringList{QStringLiteral("18:2"), QStringLiteral("19:1")}));
    // Numbering wrote work rows, so the menu counts as changed, while the editor does not take it
    // for a change made by the user.
    EXPECT_TRUE(menu->Edited());
    EXPECT_FALSE(editor->Edited());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("献立ライブラリ > 献立作成:春の献立"));

    // The tabs carry the codes of the installation's meals.
    EXPECT_EQ(editor->TabMealCode(), (QVector<int>{0, 1, 2, 3, 4, 9}));
    EXPECT_EQ(editor->TabControl1->tabText(5), QStringLiteral("夜食"));
    ASSERT_TRUE(editor->SelectMealTab(9));
    // The list follows the places and not the codes, so dish 19 comes before 18.
    EXPECT_EQ(ListNames(), (QStringList{QStringLiteral("お茶"), QStringLiteral("おにぎり")}));

    // A menu whose meals hold one dish each keeps the places.
    TKoFile* single = StoredMenu(QStringLiteral("夏の献立"), {D(kDinner, 20, 6, QStringLiteral("そば"))});
    // The first window has to go before the next one is opened, as the fixture keeps hold of one
    // editor.
    delete editor.data();
    ASSERT_NE(OpenEditor(single), nullptr);
    EXPECT_EQ(WorkPlaces(single->FileCode(), kDinner), QStringList{QStringLiteral("20:6")});
    EXPECT_FALSE(single->Edited());
}

TEST_F(KoEditorTest, DeletingADishNumbersTheOthersAgain)
{
    TKoFile* menu = StoredMenu(QStringLiteral("春の献立"), {D(kBreakfast, 15, 1, QStringLiteral("ご飯")),
                                                           D(kBreakfast, 16, 2, QStringLiteral("味噌汁")),
                                                           D(kBreakfast, 17, 3, QStringLiteral("納豆"))});
    ASSERT_NE(OpenEditor(menu), nullptr);
    // A meal cannot be deleted; the dish can, after the question.
    editor->TreeView1->SelectCode(kBreakfast);
    EXPECT_FALSE(editor->FileDelete->isEnabled());
    // Called directly, past the disabled action: the handler has to refuse a meal by itself,
    // without asking.
    editor->FileDeleteExecute();
    EXPECT_TRUE(Boxes.isEmpty());
    editor->TreeView1->SelectCode(15);
    ASSERT_TRUE(editor->FileDelete->isEnabled());
    editor->FileDeleteExecute();
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("ご飯 を削除します。よろしいですか？")});
    // The gap left by the rice closes: 2 and 3 become 1 and 2.
    EXPECT_EQ(WorkPlaces(menu->FileCode(), kBreakfast), (QStringList{QStringLiteral("16:1"), QStringLiteral("17:2")}));
    EXPECT_TRUE(editor->Edited());
}

TEST_F(KoEditorTest, AClickOnTheTreeActsOnTheNodeClicked)
{
    TKoFile* menu = StoredMenu(QStringLiteral("春の献立"), {D(kBreakfast, 15, 1, QStringLiteral("ご飯")),
                                                           D(kBreakfast, 16, 2, QStringLiteral("味噌汁")),
                                                           D(kLunch, 17, 1, QStringLiteral("カレー"))});
    ASSERT_NE(OpenEditor(menu), nullptr);
    editor->show();
    editor->activateWindow();
    // Real mouse and key events follow. They need a window that is shown and active, with the tree
    // laid out so that its nodes have positions.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    // The click goes to the viewport, because visualItemRect gives coordinates in it. The
    // assertion inside leaves the lambda only; the test itself goes on.
    const auto click = [this](int code) {
        QTreeWidgetItem* node = editor->TreeView1->FindCode(code);
        ASSERT_NE(node, nullptr);
        QTest::mouseClick(editor->TreeView1->viewport(), Qt::LeftButton, {}, editor->TreeView1->visualItemRect(node).center());
    };
    // A meal is opened, never renamed or deleted; a dish is all of these.
    click(kBreakfast);
    EXPECT_EQ(editor->InfFileName->text(), editor->TreeView1->FindCode(kBreakfast)->text(0));
    EXPECT_FALSE(editor->FileDelete->isEnabled());
    EXPECT_FALSE(editor->ReName->isEnabled());
    click(16);
    EXPECT_EQ(editor->InfFileName->text(), QStringLiteral("味噌汁"));
    EXPECT_TRUE(editor->FileDelete->isEnabled());
    EXPECT_TRUE(editor->ReName->isEnabled());
    // Delete takes the dish clicked.
    QTest::keyClick(editor->TreeView1, Qt::Key_Delete);
    // The question names the soup, the node clicked last, and not the breakfast clicked before it.
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("味噌汁 を削除します。よろしいですか？")});
    EXPECT_EQ(WorkPlaces(menu->FileCode(), kBreakfast), QStringList{QStringLiteral("15:1")});
    EXPECT_EQ(WorkPlaces(menu->FileCode(), kLunch), QStringList{QStringLiteral("17:1")});
}

TEST_F(KoEditorTest, TabsSwitchTheButtonsTheListAndTheSums)
{
    TKoFile* menu = StoredMenu(QStringLiteral("春の献立"), {D(kBreakfast, 15, 1, QStringLiteral("ご飯"), {Line(kRice, 150, 150)}),
                                                           D(kLunch, 16, 1, QStringLiteral("ご飯大盛"), {Line(kRice, 300, 300)})});
    ASSERT_NE(OpenEditor(menu), nullptr);
    // Finds the row by the nutrient's name. A missing row gives an empty text, which differs from
    // the "0" of a meal without dishes.
    const auto sumOf = [this](const QString& nutrient) {
        for (int r = 0; r < editor->NutritionSums->topLevelItemCount(); ++r) {
            if (editor->NutritionSums->topLevelItem(r)->text(0) == nutrient)
                return editor->NutritionSums->topLevelItem(r)->text(1);
        }
        return QString();
    };
    // Energies as the table shows them: 150 g of rice give 156 x 1.5 = 234, 300 g give 468, and
    // the day has the sum, 702. The cases go from a meal to the whole day and back, so the panels
    // have to switch in both directions.
    struct Case {
        int meal;
        bool listShown;
        QString sumCaption;
        QString energy;
    };
    // Rice: 156 kcal per 100 g.
    const Case cases[] = {{kLunch, true, QStringLiteral("昼食計"), QStringLiteral("468")},
                          {0, false, QStringLiteral("一日計"), QStringLiteral("702")},
                          {kBreakfast, true, QStringLiteral("朝食計"), QStringLiteral("234")},
                          {kDinner, true, QStringLiteral("夕食計"), QStringLiteral("0")}};
    for (const Case& c : cases) {
        ASSERT_TRUE(editor->SelectMealTab(c.meal));
        EXPECT_EQ(editor->CurrentMealCode(), c.meal);
        // A dish is added to the meal of the tab. The whole day has no such meal, so the buttons
        // that need one are off there.
        EXPECT_EQ(editor->FileCreate->isEnabled(), c.meal != 0) << c.meal;
        EXPECT_EQ(editor->FileFind->isEnabled(), c.meal != 0) << c.meal;
        EXPECT_EQ(editor->BitBtn1->isEnabled(), c.meal != 0) << c.meal;
        EXPECT_EQ(editor->BitBtn13->isEnabled(), c.meal != 0) << c.meal;
        // The window is not shown in this test and isVisible would be false throughout;
        // isVisibleTo tells whether the panel would appear along with the editor.
        EXPECT_EQ(editor->ListPanel->isVisibleTo(editor), c.listShown) << c.meal;
        EXPECT_EQ(editor->TreePanel->isVisibleTo(editor), !c.listShown) << c.meal;
        EXPECT_EQ(editor->NutritionSums->headerItem()->text(1), c.sumCaption) << c.meal;
        EXPECT_EQ(sumOf(QStringLiteral("エネルギー")), c.energy) << c.meal;
    }
    // A dish chosen in a meal's list is not what "全て" acts on.
    ASSERT_TRUE(editor->SelectMealTab(kBreakfast));
    // The selection has to exist before the change of tab, or the checks after it would hold for
    // no reason.
    editor->ListView1->SelectCode(15);
    EXPECT_TRUE(editor->SVCopy->isEnabled());
    ASSERT_TRUE(editor->SelectMealTab(0));
    EXPECT_NE(editor->ShownFile(), editor->KoRyFiles()->GetItem(15));
    EXPECT_FALSE(editor->SVCopy->isEnabled());
    EXPECT_TRUE(editor->SelectedFiles().isEmpty());
}

TEST_F(KoEditorTest, TheRatiosFollowTheDishes)
{
    // Empty `rates` mean that the last ratio alone is compared.
    struct Case {
        const char* name;
        QVector<RyDataRecord> lines;
        QStringList rates;
    };
    // Without dishes the energy is 0, and the ratios must come out as 0.0% instead of a division
    // by zero. For rice the first three add up to 100: 6.2 + 1.7 + 92.1.
    const Case cases[] = {
        {"nothing", {}, {QStringLiteral("0.0%"), QStringLiteral("0.0%"), QStringLiteral("0.0%"), QStringLiteral("0.0%")}},
        {"rice", {Line(kRice, 150, 150)}, {QStringLiteral("6.2%"), QStringLiteral("1.7%"), QStringLiteral("92.1%"), QStringLiteral("0.0%")}},
        {"rice and chicken", {Line(kRice, 150, 150), Line(kChickenBreast, 100, 100)}, {}},
    };
    for (const Case& c : cases) {
        TKoFile* menu = StoredMenu(QString::fromLatin1(c.name), {D(kLunch, 15, 1, QStringLiteral("定食"), c.lines)});
        ASSERT_NE(OpenEditor(menu), nullptr) << c.name;
        // The last ratio is 0.0% for rice alone and rises to 86.1% with 100 g of chicken.
        if (c.rates.isEmpty())
            EXPECT_EQ(editor->lblProRate->text(), QStringLiteral("86.1%")) << c.name;
        else
            EXPECT_EQ(Rates(), c.rates) << c.name;
        delete editor.data();
    }
}

TEST_F(KoEditorTest, DishesAreAddedToTheMealOfTheTabAndMovedWithinIt)
{
    TRyouriFile* rice = MakeDish(QStringLiteral("ご飯"), {Line(kRice, 150, 150)});
    TKoFile* menu = StoredMenu(QStringLiteral("春の献立"), {D(kBreakfast, 15, 1, QStringLiteral("味噌汁"))});
    ASSERT_NE(OpenEditor(menu), nullptr);
    // "追加" of the finder adds nothing on "全て".
    editor->AddRy({rice});
    EXPECT_EQ(WorkPlaces(menu->FileCode(), kBreakfast), QStringList{QStringLiteral("15:1")});
    EXPECT_FALSE(editor->Edited());

    ASSERT_TRUE(editor->SelectMealTab(kBreakfast));
    editor->AddRy({rice});
    // The added dish goes to the end of the meal, behind the soup.
    EXPECT_EQ(ListNames(), (QStringList{QStringLiteral("味噌汁"), QStringLiteral("ご飯")}));
    EXPECT_TRUE(editor->Edited());
    // The soup has no lines, so the ratio is that of rice alone, as in the test of the ratios.
    EXPECT_EQ(editor->lblCrate->text(), QStringLiteral("92.1%"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_Ko_Lib_Ry_s WHERE Ko = ? AND Meal = ?"), {menu->FileCode(), kBreakfast}), 1);

    // The rice goes up: the places swap.
    const int riceCode = editor->ListView1->CodeAt(1);
    // The program chose the code of the added dish, so it is read from the list's second row
    // instead of being assumed.
    editor->ListView1->SelectCode(riceCode);
    EXPECT_TRUE(editor->Up->isEnabled());
    editor->Up->trigger();
    EXPECT_EQ(ListNames(), (QStringList{QStringLiteral("ご飯"), QStringLiteral("味噌汁")}));
    // The rows are sorted by code, so this order also expects the new dish to have a code above
    // 15.
    EXPECT_EQ(WorkPlaces(menu->FileCode(), kBreakfast),
              (QStringList{QStringLiteral("15:2"), QStringLiteral("%1:1").arg(riceCode)}));

    // Moved to lunch it becomes the last dish there, with its lines.
    TSVFile* lunch = editor->KoRyFiles()->GetItem(kLunch);
    editor->OnDragDrop({editor->KoRyFiles()->GetItem(riceCode)}, lunch);
    // Lunch was empty, so the rice gets place 1 there.
    EXPECT_EQ(WorkPlaces(menu->FileCode(), kLunch), QStringList{QStringLiteral("%1:1").arg(riceCode)});
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_Ko_Lib_Ry_s WHERE Ko = ? AND Meal = ?"), {menu->FileCode(), kLunch}), 1);
    // The tab is still breakfast, and its list has to lose the dish without being chosen again.
    EXPECT_EQ(ListNames(), QStringList{QStringLiteral("味噌汁")});
    // The dish library is as it was.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib_s WHERE Ry = ?"), {rice->FileCode()}), 1);
}

TEST_F(KoEditorTest, TheCloseQuestionSavesOrDiscardsOrKeepsTheWindow)
{
    TRyouriFile* rice = MakeDish(QStringLiteral("ご飯"), {Line(kRice, 150, 150)});
    TKoFile* menu = StoredMenu(QStringLiteral("春の献立"), {D(kBreakfast, 15, 1, QStringLiteral("味噌汁"))});
    const int ko = menu->FileCode();
    const QStringList stored = MenuDishRows(QStringLiteral("Ko_Lib_Ry"), ko);
    // Opens the menu and makes one unsaved change at lunch. Boxes are cleared last, so that the
    // checks see just the messages of closing.
    const auto change = [&] {
        ASSERT_NE(OpenEditor(menu), nullptr);
        editor->SelectMealTab(kLunch);
        editor->AddRy({rice});
        ASSERT_TRUE(editor->Edited());
        Boxes.clear();
    };

    // "はい", then the name dialog cancelled: the window stays with its changes.
    change();
    Answer(mrYes);
    // Queued before close(), which does not return until the dialog has been answered.
    OnNameDialog([](TInputName& dialog) { dialog.reject(); });
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(editor->Edited());
    EXPECT_EQ(Boxes, QStringList{msg::UnsavedAskSave});
    EXPECT_EQ(MenuDishRows(QStringLiteral("Ko_Lib_Ry"), ko), stored);

    // "はい" and a name, but the save fails: said so, the window stays.
    Exec(QStringLiteral("CREATE TEMP TRIGGER no_dishes BEFORE INSERT ON Ko_Lib_Ry BEGIN SELECT RAISE(ABORT, 'full'); END"));
    // The answer "はい" set above still holds, so only the name dialog needs a new reply. The
    // trigger lets the save begin and fail at the first dish.
    OnNameDialog([](TInputName& dialog) {
        dialog.FileName->setText(QStringLiteral("春の献立2"));
        dialog.BtOk->click();
    });
    Boxes.clear();
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(Boxes, (QStringList{msg::UnsavedAskSave, msg::MenuNotSaved}));
    EXPECT_TRUE(editor->Edited());
    // The new name was accepted in the dialog, but a failed save must leave the menu with its old
    // one.
    EXPECT_EQ(menu->FileName(), QStringLiteral("春の献立"));
    EXPECT_EQ(MenuDishRows(QStringLiteral("Ko_Lib_Ry"), ko), stored);
    Exec(QStringLiteral("DROP TRIGGER no_dishes"));

    // "いいえ": the window goes, the stored menu stays, the next opening shows it again.
    Answer(mrNo);
    EXPECT_TRUE(editor->close());
    // Closing may leave the object alive for a while. Deleting it here makes sure the checks see
    // the menu without its window, and deleting a null pointer does nothing if it has gone
    // already.
    delete editor.data();
    EXPECT_FALSE(menu->Editing());
    EXPECT_FALSE(menu->Edited());
    EXPECT_EQ(MenuDishRows(QStringLiteral("Ko_Lib_Ry"), ko), stored);
    // Opening again fills the work rows from the stored menu, so the discarded lunch dish must not
    // come back.
    ASSERT_NE(OpenEditor(menu), nullptr);
    EXPECT_EQ(WorkPlaces(ko, kLunch), QStringList());

    // "はい" and a name: saved under it, the window goes.
    editor->SelectMealTab(kLunch);
    editor->AddRy({rice});
    // Sets the answer back, since "いいえ" would otherwise still hold.
    Answer(mrYes);
    OnNameDialog([](TInputName& dialog) {
        dialog.FileName->setText(QStringLiteral("夏の献立"));
        dialog.BtOk->click();
    });
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(menu->FileName(), QStringLiteral("夏の献立"));
    // The row is looked up by the old code: the menu is saved over itself under a new name and not
    // as a second menu.
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Ko_Lib WHERE Code = ?"), {ko}).toString(), QStringLiteral("夏の献立"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib_Ry_s WHERE Ko = ? AND Meal = ?"), {ko, kLunch}), 1);
}

TEST_F(KoEditorTest, AnUnwritableCalculationTableIsReportedByTheButtons)
{
    TKoFile* menu = StoredMenu(QStringLiteral("春の献立"), {D(kBreakfast, 15, 1, QStringLiteral("ご飯"), {Line(kRice, 150, 150)})});
    ASSERT_NE(OpenEditor(menu), nullptr);
    // Set after the opening, so that the failure belongs to the buttons and not to the editor's
    // start.
    Exec(QStringLiteral("CREATE TEMP TRIGGER no_calc BEFORE INSERT ON w_CalcData BEGIN SELECT RAISE(ABORT, 'full'); END"));
    Boxes.clear();
    editor->CalcExecute();
    editor->BitBtn12Click();
    // One message from each of the two calls; neither may fail silently.
    EXPECT_EQ(Boxes, (QStringList{msg::DishCalcNotWritten, msg::DishCalcNotWritten}));
    // No summary may open over figures that were not written.
    EXPECT_EQ(editor->SummaryWindow(), nullptr);
}
