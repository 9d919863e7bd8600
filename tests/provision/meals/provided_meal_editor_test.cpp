/*
 * Runs the editor of a provided meal through opening, adding groups, recalculating, saving and
 * closing, and checks windows, flags and database tables. Many of these actions open a modal
 * dialog that blocks until it is answered, so the tests queue the answer with OnModal or NameIt
 * before they trigger the action. Plain message boxes are answered through Answer and collected in
 * Boxes. Two flags carry the state: Edited stands for unsaved changes and BDataEdited for groups
 * changed since the last calculation.
 */
#include "provision/meals/provided_meal_editor.h"

#include "controls/date_edit.h"
#include "controls/form_panel.h"
#include "controls/input_name.h"
#include "controls/string_grid_ex.h"
#include "controls/text_edit.h"
#include "diary/diaries/diary.h"
#include "diary/intake/intake_row_views.h"
#include "provision/meals/composition_page.h"
#include "provision/meals/group_dialog.h"
#include "provision/meals/group_recalculation_dialog.h"
#include "provision/meals/meal_count_page.h"
#include "provision/meals/meal_diary_window.h"
#include "provision/meals/meal_messages.h"
#include "provision/meals/provided_meal.h"

#include "meal_fixture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Call this before the action that opens the dialog. The timer waits until an event loop runs, and
// the first to do so is normally the dialog's own, which is then the active modal widget. If
// another kind of window is active, nothing is answered.
template <class T> void OnModal(const std::function<void(T&)>& answer)
{
    // The function is copied into the timer, because the caller's object is gone by the time it
    // fires.
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            answer(*dialog);
    });
}

// Answers the name question that SaveData asks, so it has to be queued before each save.
void NameIt(const QString& name)
{
    OnModal<TInputName>([name](TInputName& d) {
        d.FileName->setText(name);
        d.accept();
    });
}

class ProvidedMealEditorTest : public MealTest {
protected:
    void SetUp() override
    {
        MealTest::SetUp();
        InstallProvideMealEditor();
    }
    void TearDown() override
    {
        // Null when the test never opened an editor or the window is already gone. Otherwise the
        // changes are discarded so that closing cannot wait for an answer.
        if (editor) {
            Answer(mrNo);
            editor->close();
            delete editor;
        }
        MealTest::TearDown();
    }
    // Returns null when the meal gives no editor, so callers assert on the result before using it.
    TfrmEditProvideMeal* Open(TProvideMealFile* meal)
    {
        meal->Open(nullptr);
        editor = qobject_cast<TfrmEditProvideMeal*>(meal->Form());
        if (editor)
            editor->show();
        return editor;
    }
    QPointer<TfrmEditProvideMeal> editor;
};

} // namespace

TEST_F(ProvidedMealEditorTest, ANewDocumentOpensOnItsCalendarAndTheStandardNeedsGroups)
{
    // A new item has no stored calendar yet; opening it has to create one, which is why DiaryCD is
    // expected above 0.
    auto* meal = static_cast<TProvideMealFile*>(PMFiles->CreateNewItem(Root()));
    ASSERT_TRUE(Open(meal));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("給食データ > 新規対象"));
    EXPECT_EQ(editor->Pages->currentWidget(), static_cast<QWidget*>(editor->DiaryPanel));
    ASSERT_NE(editor->DiaryWindow(), nullptr);
    EXPECT_GT(meal->DiaryCD(), 0);
    // Creating the calendar does not count as a change by the user.
    EXPECT_FALSE(editor->Edited);

    bool groupDialog = false;
    // Without groups the move to the second page is refused: a message appears, the first page
    // returns and the group dialog is offered. This answer only notes that the dialog came, then
    // rejects it.
    OnModal<TfrmEditGroup>([&groupDialog](TfrmEditGroup& d) {
        groupDialog = true;
        d.reject();
    });
    editor->PDchgTab->setCurrentIndex(0);
    editor->PageControl2->setCurrentIndex(1);
    EXPECT_EQ(editor->PageControl2->currentIndex(), 0);
    EXPECT_EQ(Boxes, QStringList{msg::NoRecipients});
    EXPECT_TRUE(groupDialog);
}

TEST_F(ProvidedMealEditorTest, AGroupAddedAsksForTheRecalculationUntilItIsAccepted)
{
    TProvideMealFile* meal = StoredMeal(QStringLiteral("みどり園"), {Group(10, 30, 0)});
    ASSERT_TRUE(Open(meal));
    // Confirms the dialog with the values it opens with; that is enough to add a second group.
    OnModal<TfrmEditGroup>([](TfrmEditGroup& d) { d.BitBtn1->click(); });
    editor->AddRecipient();
    EXPECT_EQ(editor->ListRecipients->topLevelItemCount(), 2);
    EXPECT_TRUE(editor->Edited);
    EXPECT_TRUE(editor->BDataEdited);

    int asked = 0;
    // Queues one answer to the recalculation question and counts it, so a question that never came
    // shows up in asked.
    const auto answer = [&asked](bool yes) {
        OnModal<TMPReculcDialog>([&asked, yes](TMPReculcDialog& d) {
            ++asked;
            (yes ? d.Button1 : d.Button2)->click();
        });
    };
    editor->PDchgTab->setCurrentIndex(0);
    answer(false);
    editor->PageControl2->setCurrentIndex(1);
    EXPECT_EQ(asked, 1);
    // Declining keeps the flag, so the old standard stays marked as outdated and the question
    // returns on the next visit.
    EXPECT_TRUE(editor->BDataEdited);
    // Back to the first page, since a tab widget reports a change only when the index really
    // differs.
    editor->PageControl2->setCurrentIndex(0);
    answer(true);
    editor->PageControl2->setCurrentIndex(1);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(editor->BDataEdited);
    // The energy of the computed standard stands in its row.
    EXPECT_GT(editor->FIBN.Get(0)->EARValue + editor->FIBN.Get(0)->RDAValue, 0);
}

// Follows one new meal through two saves, the second with a table missing. The tables are saved
// independently: a failure in one does not take back the others.
TEST_F(ProvidedMealEditorTest, SavingWritesEveryTableAndAFailedStepKeepsTheChanges)
{
    auto* meal = static_cast<TProvideMealFile*>(PMFiles->CreateNewItem(Root()));
    ASSERT_TRUE(Open(meal));
    OnModal<TfrmEditGroup>([](TfrmEditGroup& d) { d.BitBtn1->click(); });
    editor->AddRecipient();
    NameIt(QStringLiteral("ひまわり園"));
    EXPECT_TRUE(editor->SaveData());
    EXPECT_FALSE(editor->Edited);
    const int code = meal->FileCode();
    const int diary = meal->DiaryCD();
    EXPECT_EQ(Value("SELECT Name FROM ProvideMeal WHERE Code = ?", {code}).toString(), QStringLiteral("ひまわり園"));
    EXPECT_EQ(Value("SELECT Name FROM Diary WHERE Code = ?", {diary}).toString(), QStringLiteral("ひまわり園"));
    EXPECT_EQ(Count("SELECT count(*) FROM Groups WHERE ProvideMeal = ?", {code}), 1);
    EXPECT_GT(Count("SELECT count(*) FROM GroupIB WHERE ProvideMeal = ?", {code}), 0);
    // Kousei and BaseNutValue hold one row per food group, so the expected number is read from the
    // table of food groups.
    const int groups = Count("SELECT count(*) FROM Pre_Gunbetu");
    EXPECT_EQ(Count("SELECT count(*) FROM Kousei WHERE Code = ?", {code}), groups);
    EXPECT_EQ(Count("SELECT count(*) FROM BaseNutValue WHERE Code = ?", {code}), groups);
    // The month shown: a zero for every day, meal and category.
    const QDate today = QDate::currentDate();
    // The 8 is four meals times two categories, so a month of 30 days gives 240 rows. Despite the
    // column name, these rows are keyed by the calendar's code.
    EXPECT_EQ(Count("SELECT count(*) FROM ParsonCount WHERE ProvideMeal = ?", {diary}), today.daysInMonth() * 8);

    // Without Kousei the other tables are still written, and the user is told.
    Exec("DROP TABLE Kousei");
    editor->Edited = true;
    // A group is selected first, so this also adds with an existing entry as the current one.
    editor->ListRecipients->setCurrentItem(editor->ListRecipients->topLevelItem(0));
    OnModal<TfrmEditGroup>([](TfrmEditGroup& d) { d.BitBtn1->click(); });
    editor->AddRecipient();
    // Drops earlier messages, so that the list below holds only what this save reports.
    Boxes.clear();
    NameIt(QStringLiteral("ひまわり園"));
    EXPECT_FALSE(editor->SaveData());
    EXPECT_EQ(Boxes, QStringList{msg::ProvideMealNotSaved});
    // The flag stays set after a partly failed save, so the user is asked again before the changes
    // are lost.
    EXPECT_TRUE(editor->Edited);
    // The second group was stored although the save as a whole reports failure.
    EXPECT_EQ(Count("SELECT count(*) FROM Groups WHERE ProvideMeal = ?", {code}), 2);
}

TEST_F(ProvidedMealEditorTest, ClosingAsksWhileTheEditorOrItsCalendarHasChanges)
{
    TProvideMealFile* meal = StoredMeal(QStringLiteral("みどり園"), {Group(10, 30, 0)});
    ASSERT_TRUE(Open(meal));
    // Yes, then a cancelled name: the window stays with its changes.
    editor->Edited = true;
    // Agreeing to save leads to the name dialog, and rejecting that cancels the save and with it
    // the closing.
    Answer(mrYes);
    OnModal<TInputName>([](TInputName& d) { d.reject(); });
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(Boxes, QStringList{msg::UnsavedQuestion});
    EXPECT_TRUE(editor->Edited);

    // A change of the calendar alone raises the question.
    editor->Edited = false;
    // The calendar has its own flag, which the editor has to consult as well as Edited.
    editor->DiaryWindow()->Edit = true;
    Boxes.clear();
    Answer(mrCancel);
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(Boxes, QStringList{msg::UnsavedQuestion});

    // Discarding lets the window close and also releases the meal, which would otherwise still
    // count as being edited.
    Answer(mrNo);
    EXPECT_TRUE(editor->close());
    EXPECT_FALSE(meal->Editing());
}

TEST_F(ProvidedMealEditorTest, ACalendarCodeThatNamesNoDiaryGetsANewCalendar)
{
    TProvideMealFile* meal = StoredMeal(QStringLiteral("みどり園"), {}, {}, false);
    // A code without a row in Diary, as if the calendar had been removed while the meal still
    // points to it.
    meal->SetDiaryCD(987654);
    ASSERT_TRUE(Open(meal));
    ASSERT_NE(editor->DiaryWindow(), nullptr);
    EXPECT_NE(meal->DiaryCD(), 987654);
    // The editor's file and the meal must agree on the replacement code, or a later save would
    // write to different calendars.
    EXPECT_EQ(editor->FDFile->FileCode(), meal->DiaryCD());
    EXPECT_TRUE(LogLines().join('\n').contains(QStringLiteral("Diary[987654] not found")));
}
