// The menu finder of a diary window offscreen: adding the selected menu to the selected day,
// the double click, no renaming, and its place inside the main window.

#include "controls/grid_calendar.h"
#include "core/main_frame.h"
#include "diary/diaries/diary_messages.h"
#include "diary/diaries/menu_finder.h"
#include "windows/library_views.h"
#include "windows/window_placement.h"

#include "diary_window_fixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeView>

namespace {

const QDate kJune10(2024, 6, 10);
const QDate kJune20(2024, 6, 20);

// A main window that is only an MDI area of 1000 × 700.
class MdiFrame : public IMainFrame {
public:
    MdiFrame()
    {
        area.resize(1000, 700);
        area.show();
    }
    QWidget* Widget() override { return &area; }
    void WndMenuAdd(QWidget*, const QString&) override {}
    void WndMenuDel(QWidget*) override {}
    void ShowChild(QWidget* form) override
    {
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (!sub)
            sub = area.addSubWindow(form);
        sub->show();
    }
    void MenuItemDisable() override {}
    void MenuItemEnable() override {}
    void MainMenuShow() override {}
    bool AllWindowClose(const QString&) override { return true; }

    QMdiArea area;
};

class MenuFinderTest : public DiaryWindowTest {
protected:
    void SetUp() override
    {
        DiaryWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        diary = NewDiary(QStringLiteral("六月の献立表"));
        StoreDay(diary->FileCode(), 15, kJune10, {{kLunch, 15, 1, QStringLiteral("うどん"), 1, {{kOnion, 30, 32}}}});
        menu = LibraryMenu(QStringLiteral("朝の献立"), kBreakfast, QStringLiteral("おかゆ"));
    }
    // The finder of the window with the library menu selected in its list.
    TKoFinder* OpenFinder()
    {
        window->KoFindExecute();
        TKoFinder* finder = window->KoFinder;
        EXPECT_NE(finder, nullptr);
        finder->TreeView1->SelectCode(0);
        finder->ListView1->SelectCode(menu->FileCode());
        return finder;
    }
    QString DishesOn(const QDate& date)
    {
        return Rows(QStringLiteral("SELECT group_concat(Name) FROM w_D_Ry WHERE Diary = ? AND Ko = ?"),
                    {diary->FileCode(), window->DayOf(date) ? window->DayOf(date)->FileCode() : -1})
            .value(0);
    }

    TDiFile* diary = nullptr;
    TKoFile* menu = nullptr;
};

} // namespace

TEST_F(MenuFinderTest, AddingAsksBeforeReplacingAndADoubleClickAdds)
{
    ASSERT_NE(OpenWindow(diary, kJune10), nullptr);
    TKoFinder* finder = OpenFinder();
    EXPECT_EQ(finder->windowTitle(), window->windowTitle() + QStringLiteral(" > 献立検索"));
    // A second request shows the same finder.
    window->KoFindExecute();
    EXPECT_EQ(window->KoFinder, finder);

    // No keeps the day's menu.
    Answer(mrNo);
    finder->AddKo->trigger();
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("2024年6月10日") + msg::DayExistsAskOverwrite});
    const TDiKoFile* day = window->DayOf(kJune10);
    ASSERT_NE(day, nullptr);
    EXPECT_FALSE(day->Edited());

    // A double click on a day without a menu puts the menu there, without a question.
    Boxes.clear();
    Select(kJune20);
    QTreeView* list = finder->ListView1->Details;
    emit list->doubleClicked(list->model()->index(finder->ListView1->RowOf(menu->FileCode()), 0));
    EXPECT_TRUE(Boxes.isEmpty());
    ASSERT_NE(window->DayOf(kJune20), nullptr);
    EXPECT_EQ(DishesOn(kJune20), QStringLiteral("おかゆ"));
    EXPECT_FALSE(menu->Editing()); // added, not opened
    EXPECT_TRUE(window->Edit);

    // Nothing is renamed: neither F2 nor the command opens an editor.
    QTest::keyClick(list, Qt::Key_F2);
    EXPECT_FALSE(finder->ListView1->IsEditing());
    finder->ReNameExecute();
    EXPECT_FALSE(finder->ListView1->IsEditing());
    EXPECT_FALSE(finder->ReName->isEnabled());

    // The finder goes with its window.
    QPointer<TKoFinder> alive = finder;
    window->Edit = false;
    delete window.data();
    QTest::qWait(0);
    EXPECT_TRUE(alive.isNull() || alive->isHidden());
}

TEST_F(MenuFinderTest, TheFinderStaysInsideTheMainWindow)
{
    MdiFrame frame;
    Sorvane->SetMainFrame(&frame);
    ASSERT_NE(OpenWindow(diary, kJune10), nullptr);
    ShowInMainWindow(window);
    QWidget* owner = ChildFrame(window);
    owner->move(600, 350);
    TKoFinder* finder = OpenFinder();
    QTest::qWait(0);
    QWidget* placed = ChildFrame(finder);
    ASSERT_NE(placed, finder);
    // 400 right of its owner would pass the area's right edge: it stands against that edge.
    EXPECT_EQ(placed->x() + placed->width(), frame.area.viewport()->width());
    EXPECT_EQ(placed->y(), 50);
    finder->CloseForm();
    window->Edit = false;
    delete window.data();
    Sorvane->SetMainFrame(nullptr);
}
