// The personal diary window embedded in a host offscreen, and the diary library.

#include "controls/grid_calendar.h"
#include "core/messages.h"
#include "diary/diaries/day_menu_editor.h"
#include "diary/diaries/diary_library.h"
#include "diary/diaries/diary_window_factory.h"
#include "diary/diaries/personal_diary_window.h"
#include "core/nutrition_values.h"
#include "evaluation/summary_window.h"
#include "windows/library_views.h"

#include "diary_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The one day that has a menu in these tests: a lunch of うどん stored under code 15. Periods that
// leave it out count as empty.
const QDate kJune10(2024, 6, 10);

// Runs a TPDiary inside a panel of a host window, as opposed to the free-standing window of the
// base fixture. The inherited `window` stays null here, so helpers that go through it, such as
// WaitForGrid and Select, cannot be used; OnPeriod and Answer can.
class PersonalDiaryTest : public DiaryWindowTest {
protected:
    void SetUp() override
    {
        DiaryWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // The base fixture registers its stub editor for ftCallender only. Days of a
        // ftPsnlCallender diary need the real editor, because the tests cast the opened form to
        // TEdit_PDiKo.
        InstallDayMenuEditor();
        // The subject's name differs from the diary's name 山田 on purpose: the tests can then tell
        // which of the two a title, a label or the saved row was taken from.
        person.FileName = QStringLiteral("山田花子");
        personal = NewDiary(QStringLiteral("山田"), TSVFileType::ftPsnlCallender);
        StoreDay(personal->FileCode(), 15, kJune10, {{kLunch, 15, 1, QStringLiteral("うどん"), 1, {{kOnion, 30, 32}}}});
        // The host: a window with an edit box and the panel the diary stands in.
        host.setWindowTitle(QStringLiteral("個人データ > 山田花子"));
        auto* layout = new QVBoxLayout(&host);
        hostEdit = new QLineEdit(&host);
        panel = new QWidget(&host);
        panel->setMinimumSize(1000, 620);
        layout->addWidget(hostEdit);
        layout->addWidget(panel);
        pdiary = new TPDiary(panel, personal);
        // The order matters: the form is created first, then gets its subject, and the day is
        // selected before anything is shown, so the grid waited for below is that of 10 June.
        ASSERT_TRUE(pdiary->FormCreate());
        // A pointer, not a copy. The day editor is later expected to hold this same address, so
        // `person` has to outlive the windows; as a member it lasts until after TearDown.
        pdiary->FPData = &person;
        personal->SetSelectedDay(kJune10);
        host.show();
        pdiary->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !pdiary->GridPending(); }, 10000));
    }
    void TearDown() override
    {
        // Day editors are reached through the day list of `pdiary`, so they are deleted while that
        // window still exists. The window in turn goes before the base TearDown frees the stores
        // it works on.
        for (int i = 0; i < pdiary->KoFiles->Items().Count(); ++i) {
            if (TSVFile* day = pdiary->KoFiles->Items().File(i); day && day->Form())
                delete day->Form();
        }
        delete pdiary;
        SetDayMenuEditorFactory(TSVFileType::ftPsnlCallender, {});
        DiaryWindowTest::TearDown();
    }

    PData person;
    TDiFile* personal = nullptr;
    QWidget host;
    QLineEdit* hostEdit = nullptr;
    QWidget* panel = nullptr;
    TPDiary* pdiary = nullptr;
};

} // namespace

TEST_F(PersonalDiaryTest, TheEmbeddedWindowTakesItsHostAndEvaluatesForTheSubject)
{
    EXPECT_EQ(pdiary->parentWidget(), panel);
    EXPECT_EQ(pdiary->pos(), QPoint(0, 0));
    EXPECT_EQ(pdiary->windowTitle(), host.windowTitle());
    EXPECT_EQ(pdiary->lblPName->text(), QStringLiteral("山田花子"));
    EXPECT_TRUE(pdiary->BitBtn11->isHidden());

    // A period without menus: the message and no summary.
    OnPeriod(QDate(2024, 6, 20), QDate(2024, 6, 21));
    // The period dialog is modal and blocks inside this call, so its answer has to be queued with
    // OnPeriod beforehand.
    pdiary->CalcExecute();
    EXPECT_EQ(Boxes, QStringList{msg::NoDataInPeriod});
    EXPECT_EQ(pdiary->CalcForm, nullptr);

    OnPeriod(kJune10, QDate(2024, 6, 11));
    pdiary->CalcExecute();
    ASSERT_NE(pdiary->CalcForm, nullptr);
    // The title names the diary (山田), while the subject's data travels separately in ParsonalData
    // (山田花子).
    EXPECT_EQ(pdiary->CalcForm->CalcFlags().Title1, QStringLiteral("分析対象：山田"));
    EXPECT_EQ(pdiary->CalcForm->CalcFlags().Title2, QStringLiteral("集計期間：2024年6月10日 ～ 2024年6月11日"));
    ASSERT_NE(pdiary->CalcForm->CalcFlags().ParsonalData, nullptr);
    EXPECT_EQ(pdiary->CalcForm->CalcFlags().ParsonalData->FileName, person.FileName);
    delete pdiary->CalcForm.data();

}

TEST_F(PersonalDiaryTest, ADayOpensInTheEditorOfTheSubjectAndEvaluatesForTheSubject)
{
    TIBNutrition standards;
    TISNutrition goals;
    // Two locals whose addresses serve as markers: the editor must receive these very objects from
    // the diary window, not copies or defaults.
    pdiary->FIBN = &standards;
    pdiary->FISN = &goals;
    // The selected day opens as a double click on it opens it.
    pdiary->OpenFile();
    auto* editor = qobject_cast<TEdit_PDiKo*>(pdiary->SelectedDay()->Form());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->FPData, &person);
    EXPECT_EQ(editor->FIBN, &standards);
    EXPECT_EQ(editor->FISN, &goals);

    QTest::mouseClick(editor->BitBtn14, Qt::LeftButton);
    TSVCalc* summary = editor->SummaryWindow();
    ASSERT_NE(summary, nullptr);
    // Opened from a day, the summary is titled with the bare diary name, without the 分析対象 prefix
    // that the period summary carries.
    EXPECT_EQ(summary->CalcFlags().Title1, QStringLiteral("山田"));
    ASSERT_NE(summary->CalcFlags().ParsonalData, nullptr);
    EXPECT_EQ(summary->CalcFlags().ParsonalData->FileName, person.FileName);
    // Measured against the subject's standards.
    QStringList tabs;
    for (int i = 0; i < summary->Tabs()->count(); ++i)
        tabs << summary->Tabs()->tabText(i);
    EXPECT_TRUE(tabs.contains(QStringLiteral("栄養摂取状況"))) << tabs.join(',').toStdString();
    delete summary;
}

TEST_F(PersonalDiaryTest, TheDeleteKeyIsOnlyTheDiarysWhereTheDiaryHasTheFocus)
{
    // A widget gets the keyboard focus only in an active window. Without this wait neither
    // setFocus call would take effect and the test could not tell the two cases apart.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    hostEdit->setFocus();
    // Yes is armed before the first trigger although no question is expected there: if the action
    // did ask, the day would be deleted and the checks below would fail.
    Answer(mrYes);
    pdiary->FileDelete->trigger();
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_NE(pdiary->DayOf(kJune10), nullptr);

    pdiary->Calendar->setFocus();
    pdiary->FileDelete->trigger();
    EXPECT_EQ(Boxes.size(), 1); // the question
    EXPECT_EQ(pdiary->DayOf(kJune10), nullptr);
}

TEST_F(PersonalDiaryTest, SavingNamesTheDiaryAfterTheSubjectWithoutADialog)
{
    // Marks the diary as changed; a successful save has to clear the flag again. The name is then
    // read from the table, where the row was first written as 山田.
    pdiary->Edit = true;
    EXPECT_TRUE(pdiary->Save());
    EXPECT_FALSE(pdiary->Edit);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Diary WHERE Code = ?"), {personal->FileCode()}).toString(),
              QStringLiteral("山田花子"));
    EXPECT_TRUE(Boxes.isEmpty());
}

// Uses the plain window fixture, since an ordinary diary opens in a TEditDiary of its own and
// needs no host.
TEST_F(DiaryWindowTest, TheDiaryLibraryOpensADiaryInTheDiaryWindow)
{
    TDiFile* diary = NewDiary(QStringLiteral("六月の献立表"));
    TListDiary library;
    EXPECT_EQ(library.windowTitle(), QStringLiteral("ダイアリー"));
    EXPECT_EQ(library.FileCreate->text(), QStringLiteral("ﾀﾞｲｱﾘｰ作成"));
    EXPECT_TRUE(library.BitBtn6->isHidden());
    library.TreeView1->SelectCode(0);
    library.ListView1->SelectCode(diary->FileCode());
    library.OpenFile();
    // Stored in the fixture's `window` so that WaitForGrid can watch it and TearDown deletes it
    // before the stores are freed.
    window = qobject_cast<TEditDiary*>(diary->Form());
    ASSERT_NE(window, nullptr);
    WaitForGrid();
}
