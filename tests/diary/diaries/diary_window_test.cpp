// The diary window offscreen: the day grid through the worker, creating, opening and deleting the
// menu of a day, the batch operations, the evaluation and the detail list of a period, saving
// under a name and the close rules.

#include "controls/grid_calendar.h"
#include "controls/input_name.h"
#include "controls/text_edit.h"
#include "core/messages.h"
#include "diary/diaries/day_grid.h"
#include "diary/diaries/day_grid_worker.h"
#include "diary/diaries/diary_messages.h"
#include "diary/diaries/diary_window_factory.h"
#include "evaluation/summary_window.h"
#include "food/dishes/dish.h"
#include "food/dishes/dish_messages.h"
#include "platform/db/connection.h"
#include "platform/shell.h"

#include "diary_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

const QDate kJune3(2024, 6, 3);
const QDate kJune4(2024, 6, 4);
const QDate kJune5(2024, 6, 5);
const QDate kJune6(2024, 6, 6);

class EditDiaryTest : public DiaryWindowTest {
protected:
    void SetUp() override
    {
        DiaryWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        diary = NewDiary(QStringLiteral("六月の献立表"));
        code = diary->FileCode();
    }
    // June 3rd: a breakfast of three dishes and a lunch of one; June 4th: a dinner.
    void StoreJune()
    {
        StoreDay(code, 15, kJune3,
                 {{kBreakfast, 15, 1, QStringLiteral("ご飯"), 1, {{kRice, 150, 150}}},
                  {kBreakfast, 16, 2, QStringLiteral("味噌汁"), 1, {{kOnion, 30, 32}}},
                  {kBreakfast, 17, 3, QStringLiteral("粉ふき芋"), 2, {{kPotato, 100, 110}}},
                  {kLunch, 18, 1, QStringLiteral("おにぎり"), 1, {{kRice, 100, 100}}}});
        StoreDay(code, 16, kJune4, {{kDinner, 15, 1, QStringLiteral("カレー"), 1, {{kPotato, 80, 88}}}});
    }
    // Answers the name dialog with `name`, or cancels it.
    static void OnNameDialog(const QString& name)
    {
        QTimer::singleShot(0, [name] {
            auto* dialog = qobject_cast<TInputName*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (name.isEmpty()) {
                dialog->BtCancel->click();
                return;
            }
            dialog->FileName->setText(name);
            dialog->BtOk->click();
        });
    }
    QStringList WorkDishes(int ko)
    {
        return Rows(QStringLiteral("SELECT Meal, Name FROM w_D_Ry WHERE Diary = ? AND Ko = ? ORDER BY Meal, sort_no"), {code, ko});
    }

    TDiFile* diary = nullptr;
    int code = 0;
};

} // namespace

TEST_F(EditDiaryTest, TheDayGridShowsTheDishesOfTheSelectedDayWithTheirMealsSpanned)
{
    StoreJune();
    ASSERT_NE(OpenWindow(diary, kJune3), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ダイアリー > ダイアリー作成：六月の献立表ダイアリー"));
    EXPECT_EQ(window->InfFileName->text(), QStringLiteral("2024年6月3日"));
    EXPECT_EQ(GridDishes(), (QStringList{QStringLiteral("朝食|ご飯"), QStringLiteral("朝食|味噌汁"), QStringLiteral("朝食|粉ふき芋"),
                                         QStringLiteral("昼食|おにぎり")}));
    TDayGrid* grid = window->KoGrid;
    // One meal cell over its three dishes; the lunch stands alone.
    EXPECT_EQ(grid->rowSpan(TDayGrid::FirstDataRow, 0), 3);
    EXPECT_EQ(grid->rowSpan(TDayGrid::FirstDataRow + 3, 0), 1);
    // Nutrients per serving: 150 g of rice are 234 kcal, half of 100 g of potato 30 kcal.
    ASSERT_EQ(grid->Cells(2, 0), QStringLiteral("エネルギー"));
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("(kcal)"));
    EXPECT_EQ(grid->Cells(2, TDayGrid::FirstDataRow), QStringLiteral("234"));
    EXPECT_EQ(grid->Cells(2, TDayGrid::FirstDataRow + 2), QStringLiteral("30"));
    EXPECT_TRUE(window->FileDelete->isEnabled());
    // The loading panel goes shortly after the grid is filled.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->PnlNowLoading->isVisible(); }, 2000));
    EXPECT_EQ(diary->SelectedDay(), kJune3);
}

TEST_F(EditDiaryTest, ADayWithoutAMenuShowsTheHeaderAndIsCreatedAndOpened)
{
    StoreJune();
    ASSERT_NE(OpenWindow(diary, kJune3), nullptr);
    const int columns = window->KoGrid->ColCount();
    Select(kJune5);
    EXPECT_FALSE(window->GridPending());
    EXPECT_EQ(window->KoGrid->RowCount(), TDayGrid::FirstDataRow);
    EXPECT_EQ(window->KoGrid->ColCount(), columns);
    EXPECT_FALSE(window->FileDelete->isEnabled());
    EXPECT_TRUE(window->Open->isEnabled());
    EXPECT_EQ(window->SelectedDay(), nullptr);

    // 献立作成 makes the day of June 5th and opens it in its editor.
    window->Open->trigger();
    ASSERT_EQ(editedDays, QList<QDate>{kJune5});
    TDiKoFile* created = window->SelectedDay();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Date(), kJune5);
    EXPECT_TRUE(created->Editing());
    EXPECT_EQ(window->DayOf(kJune5), created);
    // A second press opens that day again rather than making another.
    window->Open->trigger();
    EXPECT_EQ(editedDays, QList<QDate>{kJune5});
    EXPECT_EQ(window->DayOf(kJune5), created);

    // Without an editor a new day goes again.
    SetDayMenuEditorFactory(TSVFileType::ftCallender, {});
    Select(kJune6);
    const int pending = window->KoFiles->PendingItems().Count();
    window->Open->trigger();
    EXPECT_EQ(Boxes.last(), msg::NotAvailableYet.arg(msg::DayMenuEditorFunction));
    EXPECT_EQ(window->DayOf(kJune6), nullptr);
    EXPECT_EQ(window->KoFiles->PendingItems().Count(), pending);
}

TEST_F(EditDiaryTest, QuickSelectionsEndWithTheDaySelectedLast)
{
    StoreJune();
    StoreDay(code, 17, kJune6, {{kLunch, 15, 1, QStringLiteral("そば"), 1, {{kRice, 50, 50}}}});
    ASSERT_NE(OpenWindow(diary, kJune5), nullptr);
    Select(kJune3);
    Select(kJune4);
    Select(kJune6);
    EXPECT_TRUE(window->PnlNowLoading->isVisible());
    WaitForGrid();
    EXPECT_EQ(GridDishes(), QStringList{QStringLiteral("昼食|そば")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT Ko FROM w_Grid_Ry_s WHERE Diary = ?"), {code}), QStringList{QStringLiteral("17")});

    // A day without a menu selected while a grid is prepared ends with the header alone.
    Select(kJune3);
    Select(kJune5);
    WaitForGrid();
    EXPECT_EQ(GridDishes(), QStringList());
}

TEST_F(EditDiaryTest, DeletingTheMenuOfADayAfterTheQuestion)
{
    StoreJune();
    ASSERT_NE(OpenWindow(diary, kJune3), nullptr);
    Answer(mrNo);
    window->FileDelete->trigger();
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("2024年6月3日 を削除します。よろしいですか？")});
    EXPECT_NE(window->SelectedDay(), nullptr);
    EXPECT_FALSE(window->Edit);

    Answer(mrYes);
    window->FileDelete->trigger();
    EXPECT_EQ(window->SelectedDay(), nullptr);
    EXPECT_EQ(window->DayOf(kJune3), nullptr);
    EXPECT_EQ(window->KoGrid->RowCount(), TDayGrid::FirstDataRow);
    EXPECT_TRUE(window->Edit);

    // The menus of a period go together; the open one stays with its own message.
    window->DayOf(kJune4)->Open(window);
    Select(kJune4);
    OnPeriod(kJune3, kJune6);
    Boxes.clear();
    window->BtnBatchDelClick();
    ASSERT_GE(Boxes.size(), 1);
    EXPECT_EQ(Boxes.first(), QStringLiteral("2024年6月3日～2024年6月6日の献立を削除します。よろしいですか？"));
    EXPECT_NE(window->DayOf(kJune4), nullptr);
}

TEST_F(EditDiaryTest, BatchOperationsCreateChangeAndSkipDays)
{
    StoreJune();
    TRyouriFile* soup = LibraryDish(QStringLiteral("豚汁"), {{kPotato, 60, 66}, {kOnion, 20, 21}});
    ASSERT_NE(OpenWindow(diary, kJune3), nullptr);
    // The day of June 4th is open in its editor.
    window->DayOf(kJune4)->Open(window);
    Boxes.clear();

    window->BatchInjection(kJune3, kJune5, kDinner, soup);
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("2024年6月4日") + msg::BatchSkipsOpenDay});
    EXPECT_EQ(WorkDishes(15), (QStringList{QStringLiteral("1|ご飯"), QStringLiteral("1|味噌汁"), QStringLiteral("1|粉ふき芋"),
                                          QStringLiteral("2|おにぎり"), QStringLiteral("4|豚汁")}));
    TDiKoFile* june5 = window->DayOf(kJune5);
    ASSERT_NE(june5, nullptr);
    EXPECT_TRUE(june5->Edited());
    EXPECT_EQ(WorkDishes(june5->FileCode()), QStringList{QStringLiteral("4|豚汁")});
    EXPECT_EQ(WorkDishes(16), QStringList{QStringLiteral("4|カレー")});
    EXPECT_TRUE(window->Edit);
    EXPECT_TRUE(window->isEnabled());

    // The quantity change leaves days without a menu alone: June 6th stays without one.
    Boxes.clear();
    window->BatchChangeTheQuantity(kJune5, kJune6, kDinner, 50);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString() << LogLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(window->DayOf(kJune6), nullptr);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Syoumi FROM w_D_Ry_s WHERE Diary = ? AND Ko = ? ORDER BY sort_no"), {code, june5->FileCode()}),
              (QStringList{QStringLiteral("30"), QStringLiteral("10")}));

    // An end before the start changes nothing.
    window->BatchChangeTheQuantity(kJune6, kJune5, kDinner, 50);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Syoumi FROM w_D_Ry_s WHERE Diary = ? AND Ko = ? ORDER BY sort_no"), {code, june5->FileCode()}),
              (QStringList{QStringLiteral("30"), QStringLiteral("10")}));
}

TEST_F(EditDiaryTest, AFailingDayOfABatchIsNamedAndTheOthersChange)
{
    StoreJune();
    TRyouriFile* soup = LibraryDish(QStringLiteral("豚汁"), {{kPotato, 60, 66}});
    ASSERT_NE(OpenWindow(diary, kJune3), nullptr);
    // The work file refuses dishes of day 16 (June 4th).
    Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_16 BEFORE INSERT ON w_D_Ry WHEN NEW.Ko = 16 AND NEW.Name = '豚汁' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Boxes.clear();
    window->BatchInjection(kJune3, kJune4, kLunch, soup);
    EXPECT_EQ(Boxes, QStringList{msg::BatchDaysNotChanged.arg(QStringLiteral("2024年6月4日"))});
    EXPECT_EQ(WorkDishes(15).last(), QStringLiteral("2|豚汁"));
    EXPECT_TRUE(window->DayOf(kJune3)->Edited());
    EXPECT_FALSE(window->DayOf(kJune4)->Edited());
}

TEST_F(EditDiaryTest, APeriodIsEvaluatedInOneFill)
{
    StoreJune();
    ASSERT_NE(OpenWindow(diary, kJune3), nullptr);
    // A period without menus: the message and an empty calculation table, no summary.
    Exec(QStringLiteral("INSERT INTO w_CalcData (DCode, Syoumi) VALUES (99, 1)"));
    OnPeriod(kJune5, kJune6);
    window->Calc->trigger();
    EXPECT_EQ(Boxes, QStringList{msg::NoDataInPeriod});
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_CalcData")), 0);
    EXPECT_EQ(window->CalcForm, nullptr);

    // Cancelling the period leaves the table alone.
    Exec(QStringLiteral("INSERT INTO w_CalcData (DCode, Syoumi) VALUES (99, 1)"));
    OnPeriod({}, {}, false, true);
    window->Calc->trigger();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_CalcData")), 1);

    // Both days, five lines, in the summary window titled by the period.
    Boxes.clear();
    OnPeriod(kJune3, kJune4);
    window->Calc->trigger();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_CalcData WHERE DCode = ?"), {code}), 5);
    ASSERT_NE(window->CalcForm, nullptr);

    // A day that cannot be written takes the whole fill back and opens no summary.
    Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_june4 BEFORE INSERT ON w_CalcData WHEN NEW.KDay LIKE '2024-06-04%' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QPointer<TSVCalc> before = window->CalcForm;
    OnPeriod(kJune3, kJune4);
    window->Calc->trigger();
    EXPECT_EQ(Boxes, QStringList{msg::DishCalcNotWritten});
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_CalcData WHERE DCode = ?"), {code}), 5);
    EXPECT_EQ(window->CalcForm, before);
}

TEST_F(EditDiaryTest, TheDetailListOfAPeriodGoesToTheClipboardOrTheViewer)
{
    StoreJune();
    ASSERT_NE(OpenWindow(diary, kJune3), nullptr);
    QGuiApplication::clipboard()->clear();
    OnPeriod(kJune3, kJune3, true);
    window->BitBtn6Click();
    EXPECT_EQ(Boxes.last(), QStringLiteral("クリップボードへコピーされました。"));
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("味噌汁"))) << copied.toStdString();
    EXPECT_FALSE(copied.contains(QStringLiteral("カレー")));

    QStringList opened;
    platform::SetShellOpener([&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    OnPeriod(kJune3, kJune4);
    window->BitBtn6Click();
    platform::SetShellOpener({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral(".pdf")));
}

TEST_F(EditDiaryTest, SavingNamesTheDiaryAndClosingFollowsTheRules)
{
    StoreJune();
    TRyouriFile* soup = LibraryDish(QStringLiteral("豚汁"), {{kPotato, 60, 66}});
    ASSERT_NE(OpenWindow(diary, kJune3), nullptr);
    window->BatchInjection(kJune3, kJune3, kDinner, soup);
    ASSERT_TRUE(window->Edit);

    // A day open in its editor keeps the window open, without a question.
    window->DayOf(kJune4)->Open(window);
    Boxes.clear();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(Boxes.isEmpty());
    window->DayOf(kJune4)->Close();

    // Yes, then a cancelled name dialog: the window stays with its changes.
    Answer(mrYes);
    OnNameDialog({});
    EXPECT_FALSE(window->close());
    EXPECT_EQ(Boxes.last(), msg::UnsavedAskSave);
    EXPECT_TRUE(window->Edit);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Ry WHERE Diary = ? AND Name = '豚汁'"), {code}), 0);

    // Cancel keeps it too; Yes with a name saves the diary and its changed day and closes.
    Answer(mrCancel);
    EXPECT_FALSE(window->close());
    Answer(mrYes);
    OnNameDialog(QStringLiteral("夏の献立表"));
    EXPECT_TRUE(window->close());
    EXPECT_EQ(diary->FileName(), QStringLiteral("夏の献立表"));
    EXPECT_FALSE(diary->Editing());
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Diary WHERE Code = ?"), {code}).toString(), QStringLiteral("夏の献立表"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Ry WHERE Diary = ? AND Ko = 15 AND Name = '豚汁'"), {code}), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT SelectDay FROM Diary WHERE Code = ?"), {code}).toDate(), kJune3);
}

TEST_F(EditDiaryTest, TheLastWindowStopsTheGridWorker)
{
    ASSERT_NE(OpenWindow(diary, kJune3), nullptr);
    TDiFile* second = NewDiary(QStringLiteral("七月の献立表"));
    second->Open(nullptr);
    QPointer<QWidget> other = second->Form();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(CurrentGridThread, nullptr);
    delete other.data();
    EXPECT_NE(CurrentGridThread, nullptr);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QTest::qWaitFor([] { return CurrentGridThread == nullptr; }, 5000));
    EXPECT_EQ(TDiaryDataCreateThread::OpenConnections(), 0);
}
