/*
 * Opens diaries in their real window, but replaces the day-menu editor with an empty widget that
 * records the date it was opened for. SetUp registers both as factories for ordinary diaries, and
 * Open on a diary then leads to the window. The day grid fills later than the selection changes,
 * so tests wait on GridPending before reading it. TearDown deletes the window first, then clears
 * the factories and frees the stores.
 */
#include "diary_window_fixture.h"

#include "controls/date_edit.h"
#include "controls/grid_calendar.h"
#include "controls/period.h"
#include "diary/diaries/day_grid.h"
#include "diary/diaries/diary_window_factory.h"
#include "food/menus/menu_store.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void DiaryWindowTest::SetUp()
{
    DiaryTest::SetUp();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(KoStore.Create(Sorvane->DBName()));
    InstallDiaryWindow();
    // The lambda holds `this`, so it must not outlive the test object; TearDown replaces it with
    // an empty factory.
    SetDayMenuEditorFactory(TSVFileType::ftCallender, [this](QWidget*, TDiKoFile* day) {
        editedDays << day->Date();
        auto* editor = new QWidget;
        editor->setAttribute(Qt::WA_DeleteOnClose);
        return editor;
    });
}

void DiaryWindowTest::TearDown()
{
    if (window)
        delete window.data();
    SetDayMenuEditorFactory(TSVFileType::ftCallender, {});
    SetDiaryWindowFactory(TSVFileType::ftCallender, {});
    KoStore.Free();
    DiaryTest::TearDown();
}

TEditDiary* DiaryWindowTest::OpenWindow(TDiFile* diary, const QDate& day)
{
    // Set before opening, so that the window starts on this day. The result is null if the diary's
    // form is not a TEditDiary.
    diary->SetSelectedDay(day);
    diary->Open(nullptr);
    window = qobject_cast<TEditDiary*>(diary->Form());
    if (window)
        WaitForGrid();
    return window;
}

void DiaryWindowTest::Select(const QDate& date)
{
    // Moves the calendar and then calls the window's date handler directly, which stands for the
    // user's click.
    window->Calendar->SetCalendarDate(date);
    window->CalendarChangeDate(date.year(), date.month(), date.day());
}

void DiaryWindowTest::WaitForGrid()
{
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->GridPending(); }, 10000));
}

QStringList DiaryWindowTest::GridDishes() const
{
    QStringList dishes;
    for (int r = TDayGrid::FirstDataRow; r < window->KoGrid->RowCount(); ++r)
        dishes << window->KoGrid->Cells(0, r) + QLatin1Char('|') + window->KoGrid->Cells(1, r);
    return dishes;
}

void DiaryWindowTest::OnPeriod(const QDate& start, const QDate& end, bool toClipboard, bool cancel)
{
    // The zero timer fires in the event loop of the modal dialog that the caller opens next.
    // Values are captured by copy because this function has returned by then. If no TPeriod is
    // active at that moment, nothing is answered.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<TPeriod*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (cancel) {
            dialog->Button2->click();
            return;
        }
        dialog->plDateEdit1->SetDate(start);
        dialog->plDateEdit2->SetDate(end);
        (toClipboard ? dialog->Button3 : dialog->Button1)->click();
    });
}

TKoFile* DiaryWindowTest::LibraryMenu(const QString& name, int meal, const QString& dish)
{
    TKoFiles& menus = *KoStore.Get();
    auto* menu = static_cast<TKoFile*>(menus.CreateNewItem(menus.Items().File(0)));
    EXPECT_TRUE(menu->SetFileName(name));
    // The dish has code 15 and its rice line refers to it as Ry 15 under the same meal; the two
    // must agree.
    Exec(QStringLiteral("INSERT INTO Ko_Lib_Ry (Ko, Code, Meal, sort_no, Name, Ninzu, Mk_Date, Rymemo) "
                        "VALUES (?, 15, ?, 1, ?, 1, '2024-04-01 12:00:00', '')"),
         {menu->FileCode(), meal, dish});
    Exec(QStringLiteral("INSERT INTO Ko_Lib_Ry_s (Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                        "VALUES (?, ?, 15, 0, '', ?, 100, 100, 1)"),
         {menu->FileCode(), meal, kRice});
    // The rows were inserted behind the menu object's back, so it is told to refresh before a test
    // uses it.
    menu->RefreshInStore();
    return menu;
}
