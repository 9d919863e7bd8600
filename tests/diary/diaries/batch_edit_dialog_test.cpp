// The batch edit dialog of a diary window: its limits on the period and the percentage, the dish
// taken by drop or through the dish finder, the meal passed by its code, and what "実 行" hands
// to the window.

#include "controls/date_edit.h"
#include "controls/dec_edit.h"
#include "core/master_lists.h"
#include "diary/diaries/batch_edit_dialog.h"
#include "food/dishes/dish.h"
#include "food/dishes/dish_store.h"
#include "windows/drag_object.h"
#include "windows/library_views.h"

#include "diary_window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

const QDate kJuly1(2024, 7, 1);
const QDate kJuly2(2024, 7, 2);

class BatchDialogTest : public DiaryWindowTest {
protected:
    void SetUp() override
    {
        DiaryWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        diary = NewDiary(QStringLiteral("七月の献立表"));
        code = diary->FileCode();
        // July 1st holds a lunch of 100 g of potato.
        StoreDay(code, 15, kJuly1, {{kLunch, 15, 1, QStringLiteral("粉ふき芋"), 1, {{kPotato, 100, 110}}}});
    }
    TfrmBatch* OpenDialog()
    {
        if (!OpenWindow(diary, kJuly1))
            return nullptr;
        window->btnBatchClick();
        dialog = window->frmBatch;
        if (dialog) {
            dialog->activateWindow();
            QApplication::setActiveWindow(dialog);
            (void)QTest::qWaitForWindowActive(dialog);
        }
        return dialog;
    }
    // Types `text` into a field and leaves it.
    void Leave(QWidget* field, QWidget* next)
    {
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void Period(const QDate& start, const QDate& end)
    {
        dialog->plDateEdit1->SetDate(start);
        dialog->plDateEdit2->SetDate(end);
    }
    QStringList Lines(int ko)
    {
        return Rows(QStringLiteral("SELECT Meal, Syoumi FROM w_D_Ry_s WHERE Diary = ? AND Ko = ? ORDER BY Meal, Ry, sort_no"), {code, ko});
    }
    int DaysOfDiary() { return window->KoFiles->Items().Count() - 1; }

    TDiFile* diary = nullptr;
    int code = 0;
    QPointer<TfrmBatch> dialog;
};

} // namespace

TEST_F(BatchDialogTest, OpensOnceWithTheCalendarsDateAndTheMealsInTheirOrder)
{
    ASSERT_NE(OpenDialog(), nullptr);
    window->btnBatchClick();
    EXPECT_EQ(window->frmBatch, dialog);
    EXPECT_EQ(dialog->plDateEdit1->Date(), kJuly1);
    EXPECT_EQ(dialog->plDateEdit2->Date(), kJuly1);
    EXPECT_EQ(dialog->windowTitle(), window->windowTitle() + QStringLiteral(" > 一括編集"));
    EXPECT_EQ(dialog->cmbMeal->count(), 4);
    EXPECT_EQ(dialog->cmbMeal->currentText(), QStringLiteral("朝食"));
    EXPECT_EQ(dialog->PageControl1->currentWidget(), dialog->TabSheet1);
    EXPECT_EQ(dialog->DecEdit1->text(), QStringLiteral("100"));
    // Closing forgets it.
    dialog->Button2->click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->frmBatch.isNull(); }, 2000));
}

TEST_F(BatchDialogTest, ThePeriodAndThePercentageAreHeldWithinTheirLimits)
{
    ASSERT_NE(OpenDialog(), nullptr);
    dialog->PageControl1->setCurrentWidget(dialog->TabSheet2);
    const struct {
        QString typed;
        QString shown;
    } percents[] = {{QStringLiteral("25"), QStringLiteral("30")}, {QStringLiteral("150"), QStringLiteral("120")},
                    {QStringLiteral("80"), QStringLiteral("80")}};
    for (const auto& p : percents) {
        dialog->DecEdit1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        dialog->DecEdit1->setText(p.typed);
        Leave(dialog->DecEdit1, dialog->cmbMeal);
        EXPECT_EQ(dialog->DecEdit1->text(), p.shown) << p.typed.toStdString();
    }
    // An end 40 days on becomes the start + 31, whichever date is left; an end before the start stays.
    const struct {
        QDate start, end, kept;
    } periods[] = {{kJuly1, kJuly1.addDays(40), kJuly1.addDays(31)},
                   {kJuly1, kJuly1.addDays(31), kJuly1.addDays(31)},
                   {kJuly2, kJuly1, kJuly1}};
    for (const auto& p : periods) {
        Period(p.start, p.end);
        Leave(dialog->plDateEdit1->YearEdit(), dialog->cmbMeal);
        EXPECT_EQ(dialog->plDateEdit2->Date(), p.kept) << p.end.toString(Qt::ISODate).toStdString();
    }
    Period(kJuly1, kJuly1.addDays(40));
    Leave(dialog->plDateEdit2->YearEdit(), dialog->cmbMeal);
    EXPECT_EQ(dialog->plDateEdit2->Date(), kJuly1.addDays(31));
}

TEST_F(BatchDialogTest, TheQuantityChangesOnlyAwayFromAHundredPercent)
{
    ASSERT_NE(OpenDialog(), nullptr);
    dialog->PageControl1->setCurrentWidget(dialog->TabSheet2);
    dialog->cmbMeal->setCurrentIndex(1); // 昼食
    Period(kJuly1, kJuly2);
    dialog->Button1->click();
    EXPECT_FALSE(window->DayOf(kJuly1)->Edited());
    EXPECT_FALSE(window->Edit);

    dialog->DecEdit1->SetValue(50);
    dialog->Button1->click();
    EXPECT_EQ(Lines(15), QStringList{QStringLiteral("2|50")});
    EXPECT_TRUE(window->Edit);
    // The dialog stays for the next change.
    EXPECT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BatchDialogTest, TheDishIsTakenByDropOrFromTheFinderAndFoundAgainWhenItRuns)
{
    TRyouriFile* soup = LibraryDish(QStringLiteral("豚汁"), {{kPotato, 60, 66}});
    ASSERT_NE(OpenDialog(), nullptr);
    // No dish: nothing happens.
    Period(kJuly1, kJuly2);
    dialog->Button1->click();
    EXPECT_EQ(DaysOfDiary(), 1);

    // A folder of the dish library is refused; a dish is taken.
    TSVFile* folder = RyouriFiles->CreateNewFolder(RyouriFiles->Items().File(0));
    ASSERT_NE(folder, nullptr);
    const std::unique_ptr<QMimeData> folderDrag(TCustomDragObject::MakeMimeData({folder}));
    const std::unique_ptr<QMimeData> dishDrag(TCustomDragObject::MakeMimeData({soup}));
    EXPECT_FALSE(dialog->Panel1->Hooks.CanDrop(folderDrag.get(), dialog->Panel1, {}));
    ASSERT_TRUE(dialog->Panel1->Hooks.CanDrop(dishDrag.get(), dialog->Panel1, {}));
    dialog->Panel1->Hooks.Drop(dishDrag.get(), dialog->Panel1, {});
    EXPECT_EQ(dialog->Panel1Caption->text(), QStringLiteral("豚汁"));
    EXPECT_EQ(dialog->DishCode(), soup->FileCode());

    // "追加" in the dish finder takes the finder's dish.
    TRyouriFile* rice = LibraryDish(QStringLiteral("ご飯"), {{kRice, 150, 150}});
    dialog->BitBtn13Click();
    ASSERT_NE(dialog->Finder(), nullptr);
    dialog->Finder()->ListView1->SelectCode(rice->FileCode());
    dialog->Finder()->AddRy->trigger();
    EXPECT_EQ(dialog->Panel1Caption->text(), QStringLiteral("ご飯"));

    // The third meal of the list is passed by its code: a meal of this installation between them.
    Exec(QStringLiteral("UPDATE Meal SET Sort_No = 9 WHERE Code = 3"));
    Exec(QStringLiteral("INSERT INTO Meal (Code, Name, Sort_No) VALUES (9, '夜食', 3)"));
    // The meals as the program reads them at start (and after a restore).
    TMealList meals(ReadConnection());
    const QScopedValueRollback<TMealList*> installationMeals(MealTable, &meals);
    dialog->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->frmBatch.isNull(); }, 2000));
    window->btnBatchClick();
    dialog = window->frmBatch;
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->cmbMeal->itemText(2), QStringLiteral("夜食"));
    dialog->cmbMeal->setCurrentIndex(2);
    dialog->AddRy({rice});
    Period(kJuly1, kJuly2);
    dialog->Button1->click();
    ASSERT_NE(window->DayOf(kJuly2), nullptr);
    EXPECT_EQ(Lines(15), (QStringList{QStringLiteral("2|100"), QStringLiteral("9|150")}));
    EXPECT_EQ(Lines(window->DayOf(kJuly2)->FileCode()), QStringList{QStringLiteral("9|150")});

    // A dish deleted after it was taken adds nothing.
    dialog->AddRy({soup});
    ASSERT_TRUE(RyouriFiles->Delete(soup));
    Period(kJuly1.addDays(5), kJuly1.addDays(6));
    const int days = DaysOfDiary();
    dialog->Button1->click();
    EXPECT_EQ(DaysOfDiary(), days);
    EXPECT_EQ(dialog->DishCode(), 0);
}
