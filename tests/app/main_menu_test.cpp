/*
 * Drives the main menu inside a real main window and checks what its tiles look like and open. A
 * tile click goes through the global window factories to a new subwindow; library tiles add a
 * window beside the menu, while exclusive tiles first ask to close everything and then leave the
 * menu closed and "システム" disabled. The tests replace single factories or install the program's own
 * set, and the saved set is put back afterwards. Closed windows disappear only when deferred
 * deletions are delivered, so the tests send those events before they check what is left.
 */
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/window_factories.h"
#include "controls/image_button.h"
#include "core/colors.h"
#include "core/common.h"
#include "core/messages.h"
#include "food/dishes/dish_library.h"
#include "food/ingredients/ingredient_selection.h"
#include "provision/meals/provided_meal_editor.h"
#include "provision/meals/provided_meal_library.h"
#include "provision/orders/order_library.h"
#include "support/test_dialogs.h"
#include "windows/window_placement.h"

#include "support/installation.h"

#include "mdi_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEnterEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The callback reads `answer` when a box opens, not when the object is built, so a test may change
// the reply between two clicks. The default agrees to every question.
struct Boxes : TestDialogs {
    Boxes() : TestDialogs([this](TMsgKind, const QString&, TMsgButtons, TMsgButton) { return answer; }) {}
    int answer = mrYes;
};

// The running program with its main menu, and factories the test controls.
class MenuTest : public ::testing::Test {
protected:
    // The factories are copied before the test body can replace any of them, so TearDown undoes
    // whatever the test has set.
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        saved = WindowFactories();
        frame = std::make_unique<TRKVMainFrm>(inst.selfPath(), inst.userHive());
        frame->show();
        QApplication::processEvents();
        menu = frame->findChild<TfrmRKVMainMenu*>();
        ASSERT_NE(menu, nullptr);
    }
    // The window is destroyed first, while the factories it worked with are still in place; only
    // then does the saved set return.
    void TearDown() override
    {
        frame.reset();
        WindowFactories() = saved;
    }
    // The menu is a subwindow too, so tests compare this count with an earlier one instead of
    // expecting a fixed number.
    int SubWindows() const { return int(frame->MdiArea()->subWindowList().size()); }

    // Members are destroyed in reverse order, so the installation and the message box handler
    // outlive the main window that depends on them.
    TestInstallation inst;
    Boxes boxes;
    TWindowFactories saved;
    std::unique_ptr<TRKVMainFrm> frame;
    // A guarded pointer: it turns null when the menu is destroyed, which lets a test check that
    // the menu has closed without touching a dead object.
    QPointer<TfrmRKVMainMenu> menu;
};

// Ignoring the close event makes close() return false and leaves the widget open, as an editor
// does when the user decides to stay.
class Refusing : public QWidget {
protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

} // namespace

TEST_F(MenuTest, TilesStandWhereTheyBelongAndLightUnderTheMouse)
{
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("メインメニュー"));
    // Tile positions are relative to the menu's client area. plButton8 ends at 354 + 163 = 517 and
    // 277 + 81 = 358, which leaves 14 pixels to the right edge and 13 to the bottom.
    EXPECT_EQ(menu->size(), QSize(531, 371));
    TplButton* dish = menu->Tile(QStringLiteral("plButton3"));
    EXPECT_EQ(dish->geometry(), QRect(354, 16, 163, 81));
    EXPECT_EQ(menu->Tile(QStringLiteral("plButton8"))->geometry(), QRect(354, 277, 163, 81));
    EXPECT_FALSE(menu->Tile(QStringLiteral("plButton9"))->isEnabled());
    EXPECT_FALSE(menu->Tile(QStringLiteral("plButton1"))->isVisible());
    EXPECT_FALSE(menu->Tile(QStringLiteral("plButton7"))->isVisible());

    // The events are sent straight to the tile, so the result does not depend on where the real
    // mouse pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(dish, &enter);
    EXPECT_EQ(dish->GradBeginColor(), WinColor(13693365));
    EXPECT_EQ(dish->GradEndColor(), WinColor(16303528));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(dish, &leave);
    EXPECT_EQ(dish->GradBeginColor(), WinColor(16315118));
    // The empty tile gets the same enter event but keeps the colour that the dish tile has at
    // rest.
    TplButton* empty = menu->Tile(QStringLiteral("plButton12"));
    QApplication::sendEvent(empty, &enter);
    EXPECT_EQ(empty->GradBeginColor(), WinColor(16315118));
}

TEST_F(MenuTest, LibraryTileOpensOneWindow)
{
    int made = 0;
    // The factory refers to the local counter, so it must not be called once the test body has
    // ended; TearDown restores the saved set without calling it.
    WindowFactories().DishLibrary = [&] {
        ++made;
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("料理ライブラリ"));
        return w;
    };
    const int before = SubWindows();
    // The second click must find the window that the first one opened: the factory has run once,
    // one subwindow has been added and no box was shown.
    menu->Tile(QStringLiteral("plButton3"))->Click();
    menu->Tile(QStringLiteral("plButton3"))->Click();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(SubWindows(), before + 1);
    EXPECT_TRUE(boxes.texts.isEmpty());

    // A library that is not there yet says so.
    WindowFactories().MenuLibrary = {};
    menu->Tile(QStringLiteral("plButton2"))->Click();
    EXPECT_EQ(boxes.texts, QStringList{msg::NotAvailableYet.arg(QStringLiteral("献立ライブラリ"))});
}

TEST_F(MenuTest, ExclusiveTileClosesEverythingFirst)
{
    int made = 0;
    WindowFactories().IngredientSelection = [&] {
        ++made;
        return new QWidget;
    };
    // The editor has no factory of its own here; ShowChild places it directly among the subwindows
    // so that the tile finds something to close.
    auto* editor = new Refusing;
    editor->setObjectName(QStringLiteral("EditRyouri"));
    frame->ShowChild(editor);

    // An editor that keeps its window open stops the tile.
    menu->Tile(QStringLiteral("plButton5"))->Click();
    // The question was asked and answered with Yes, but the editor's refusal ends the attempt. The
    // factory is not reached, and both the menu and "システム" stay usable.
    EXPECT_TRUE(boxes.texts.contains(msg::CloseAllWindows));
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(frame->SystemMenu()->isEnabled());
    EXPECT_TRUE(menu);

    // Deleting the editor bypasses its closeEvent, which would refuse again. After that nothing
    // stands in the way of the second click.
    delete editor;
    menu->Tile(QStringLiteral("plButton5"))->Click();
    // The menu closes while a click on one of its own tiles is being handled, so its destruction
    // is deferred; the guarded pointer turns null only after these events are delivered.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(frame->SystemMenu()->isEnabled());
    EXPECT_FALSE(menu); // the menu closed itself
}

// The missing factory is noticed before the question about closing windows is asked. Comparing the
// whole list of texts proves it: the notice is the only box, and nothing has been closed or
// disabled.
TEST_F(MenuTest, ExclusiveTileOfAMissingWindowAsksNothing)
{
    WindowFactories().BackupWindow = {};
    menu->Tile(QStringLiteral("plButton6"))->Click();
    EXPECT_EQ(boxes.texts, QStringList{msg::NotAvailableYet.arg(QStringLiteral("バックアップ"))});
    EXPECT_TRUE(frame->SystemMenu()->isEnabled());
    EXPECT_TRUE(menu);
}

TEST_F(MenuTest, IngredientTileOpensTheSelectionWindowAlone)
{
    menu->Tile(QStringLiteral("plButton5"))->Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(IsIngredientSelectionOpen());
    EXPECT_FALSE(frame->SystemMenu()->isEnabled());
    QMdiSubWindow* selection = frame->MdiArea()->activeSubWindow();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->widget()->windowTitle(), QStringLiteral("材料選択"));
    // It fills the area without being maximised, so editors open over it in their own size.
    EXPECT_EQ(selection->geometry(), frame->MdiArea()->viewport()->rect());
    // Every heading of its list is shown whole.
    QTableView* list = qobject_cast<TZaiSctFrm*>(selection->widget())->ZaiList;
    QHeaderView* header = list->horizontalHeader();
    // The style leaves this margin on both sides of a heading. A text 40 pixels wide with a margin
    // of 4 therefore needs a column of at least 48.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Counts the columns really measured, so that the loop cannot pass merely because every column
    // was hidden.
    int shown = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (list->isColumnHidden(c))
            continue;
        ++shown;
        const QString heading = list->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(header->fontMetrics().horizontalAdvance(heading) + 2 * margin, list->columnWidth(c)) << heading.toStdString();
    }
    EXPECT_GT(shown, 10);

    // Closing it brings the menu back and enables "システム" again.
    EXPECT_TRUE(selection->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsIngredientSelectionOpen());
    EXPECT_TRUE(frame->SystemMenu()->isEnabled());
    EXPECT_NE(frame->findChild<TfrmRKVMainMenu*>(), nullptr);
}

// The place must outlive the menu object: the tile destroys the old menu, and a new one is created
// when the tool closes.
TEST_F(MenuTest, TheMenuComesBackWhereItStoodAfterAToolClosedEveryWindow)
{
    frame->resize(1024, 720);
    // The drag and the clicks are simulated mouse input, so the test waits until the main window
    // is active before it sends any.
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // ChildFrame returns the subwindow frame around the menu. That frame carries the title bar and
    // the position, so it is dragged and measured instead of the menu widget.
    QWidget* menuFrame = ChildFrame(menu);
    ASSERT_NE(menuFrame, menu.data());
    const QPoint centred = menuFrame->pos();

    // The user drags the menu by its title bar towards the top left corner.
    const QPoint grip(menuFrame->width() / 2, menu->mapTo(menuFrame, QPoint(0, 0)).y() / 2);
    // The grip is half way down the strip above the menu's own top edge; a title bar 30 pixels
    // high gives y = 15. Zero would mean that there is no title bar to drag.
    ASSERT_GT(grip.y(), 0);
    QTest::mouseMove(menuFrame, grip);
    QTest::mousePress(menuFrame, Qt::LeftButton, {}, grip);
    // The points are relative to a frame that moves along with the drag, so the final place is
    // read back from the frame afterwards and not worked out from these steps.
    for (const QPoint step : {QPoint(-20, -10), QPoint(-60, -40), QPoint(-100, -70)})
        QTest::mouseMove(menuFrame, grip + step);
    QTest::mouseRelease(menuFrame, Qt::LeftButton, {}, grip + QPoint(-100, -70));
    const QPoint place = menuFrame->pos();
    ASSERT_NE(place, centred);

    // 材料データ closes every window, the menu too; its 閉じる brings the menu back where it stood.
    QTest::mouseClick(menu->Tile(QStringLiteral("plButton5")), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(menu);
    ASSERT_TRUE(IsIngredientSelectionOpen());
    auto* selection = qobject_cast<TZaiSctFrm*>(frame->MdiArea()->activeSubWindow()->widget());
    ASSERT_NE(selection, nullptr);
    QTest::mouseClick(selection->BtnClose, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The guarded pointer went null with the old menu, so the new one has to be looked up.
    menu = frame->findChild<TfrmRKVMainMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ChildFrame(menu)->pos(), place);
}

TEST(MainMenu, TheLibraryTilesOpenTheProgramsLibraries)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    // The meal is written to the database before the main window starts, so the library finds it
    // when it is opened. Its code 15 is used to select it later.
    ASSERT_TRUE(ExecuteIn(inst.dbFile(QStringLiteral("SVPG.mdb")),
                          QStringLiteral("INSERT INTO ProvideMeal (Code, Name, Type, Parent) VALUES (15, '四月の給食', 10, 0)")));
    Boxes boxes;
    const TWindowFactories saved = WindowFactories();
    WindowFactories() = ProgramWindowFactories();
    {
        TRKVMainFrm frame(inst.selfPath(), inst.userHive());
        frame.show();
        QApplication::processEvents();
        auto* menu = frame.findChild<TfrmRKVMainMenu*>();
        ASSERT_NE(menu, nullptr);
        const qsizetype before = frame.MdiArea()->subWindowList().size();
        // Four clicks but three libraries: plButton3 comes twice, and its second click only brings
        // the dish library to the front.
        for (const char* tile : {"plButton4", "plButton3", "plButton11", "plButton3"})
            menu->Tile(QLatin1String(tile))->Click();
        QApplication::processEvents();
        EXPECT_TRUE(boxes.texts.isEmpty());
        EXPECT_EQ(frame.MdiArea()->subWindowList().size(), before + 3);
        TPMLib* meals = SubWindow<TPMLib>(frame);
        TListRy* dishes = SubWindow<TListRy>(frame);
        TOrdarDataList* orders = SubWindow<TOrdarDataList>(frame);
        ASSERT_TRUE(meals && dishes && orders);
        EXPECT_EQ(meals->windowTitle(), QStringLiteral("給食データ"));
        EXPECT_EQ(orders->windowTitle(), QStringLiteral("発注データ"));
        EXPECT_EQ(dishes->windowTitle(), QStringLiteral("料理ライブラリ"));
        EXPECT_EQ(dishes->size(), QSize(711, 544)); // its frame keeps the size the window gave itself
        EXPECT_EQ(frame.MdiArea()->activeSubWindow()->widget(), dishes); // the second press brings it up
        // One entry for the main menu and one for each of the three libraries.
        EXPECT_EQ(frame.WindowMenu()->actions().size(), 4);

        // Provided meals are listed, open in their editor and are deleted once it has closed;
        // neither library prints.
        ASSERT_EQ(meals->ListView1->ItemCount(), 1);
        // isVisibleTo asks whether the button would show if its library were shown, so the answer
        // does not depend on the library's own visibility.
        for (TBaseFileList* library : std::initializer_list<TBaseFileList*>{meals, orders}) {
            EXPECT_FALSE(library->BitBtn6->isVisibleTo(library));
            EXPECT_FALSE(library->BitBtn6->isEnabled());
        }
        meals->ListView1->SelectCode(15);
        meals->OpenFile();
        TfrmEditProvideMeal* editor = SubWindow<TfrmEditProvideMeal>(frame);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("給食データ > 四月の給食"));
        CloseChildForm(editor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The signal is emitted by hand because no real focus change or click takes place on the
        // list before the delete command.
        emit meals->ListView1->Entered();
        meals->FileDeleteExecute();
        EXPECT_EQ(boxes.texts, (QStringList{QStringLiteral("四月の給食 ") + msg::ConfirmDeleteSuffix}));
        EXPECT_EQ(meals->ListView1->ItemCount(), 0);

        // A library that was closed is made anew by its tile.
        dishes->CloseForm();
        // Until the deferred deletion is delivered, the closed library could still be found among
        // the subwindows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(SubWindow<TListRy>(frame), nullptr);
        menu->Tile(QStringLiteral("plButton3"))->Click();
        EXPECT_NE(SubWindow<TListRy>(frame), nullptr);
    }
    WindowFactories() = saved;
}
