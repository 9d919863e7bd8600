// The person editor offscreen: a new person's derived standard and diary, the rules of the
// basic data, the input check before the standard pages, and closing.

#include "controls/dec_edit.h"
#include "controls/text_edit.h"
#include "core/nutrient_properties.h"
#include "diary/diaries/diary_store.h"
#include "diary/intake/energy_dialog.h"
#include "diary/intake/recalculation_dialog.h"
#include "diary/persons/person_editor.h"
#include "diary/persons/person_messages.h"
#include "diary/persons/person_store.h"

#include "diary_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

// Drives a real person editor window against a scratch installation and checks what it shows, what
// it holds and what reaches the database. Each test opens a new person through the fixture,
// changes controls by typing or by emitting their signals, and then reads the editor's data, the
// recorded message boxes or the tables. Modal dialogs block the calling code, so their answers
// have to be queued before the step that opens them. The two window helpers are declared here
// because focus has to move for the rules that run on leaving a box.
void ShowActive(QWidget& window);
void TypeInto(TDecEdit* edit, const QString& text);

namespace {

// Owns the editor of one test together with the timer that answers its dialogs. The stores are
// created after the program objects, and the window is destroyed before either of them goes.
class PersonEditorTest : public DiaryTest {
protected:
    void SetUp() override
    {
        // The stores need the connection and the nutrient definitions that this call sets up. A
        // fatal failure inside it only returns from the helper, so it is checked before anything
        // uses Sorvane.
        StartProgram(std::make_unique<TestInstallation>(), TProgramObjects::poPropertys | TProgramObjects::poIBPropertys);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RyouriStore.Create(Sorvane->DBName()));
        ASSERT_TRUE(DiStore.Create(Sorvane->DBName()));
        ASSERT_TRUE(PDataStore.Create(Sorvane->DBName()));
    }
    void TearDown() override
    {
        // A test that closed its window may have destroyed it already; the QPointer is null then
        // and nothing is deleted twice. The window has to go while the person and diary objects it
        // works on still exist.
        if (editor)
            delete editor.data();
        PDataStore.Free();
        DiaryTest::TearDown();
    }
    TEditParsonal* OpenNew()
    {
        // File(0) is the parent the new person is put under. Nothing is written to Parson at this
        // point; the row comes with the first successful save.
        person = static_cast<TPDataFile*>(PDataFiles->CreateNewItem(PDataFiles->Items().File(0)));
        person->Open(nullptr);
        editor = static_cast<TEditParsonal*>(person->Form());
        return editor;
    }

    // Answers the modal dialogs the editor opens next, in order, each by its handler; Asked
    // counts the dialogs that opened.
    void AnswerDialogs(std::vector<std::function<bool(QWidget*)>> handlers)
    {
        // Replaces the queue but leaves Asked as it is, so a second call in the same test goes on
        // counting from the first. The timer is made once and reused.
        pending = std::move(handlers);
        if (!watcher) {
            watcher = std::make_unique<QTimer>();
            watcher->setInterval(5);
            // A modal dialog runs its own event loop, in which this timer keeps firing; that is
            // how a handler gets to run while the test is still inside the call that opened the
            // dialog.
            QObject::connect(watcher.get(), &QTimer::timeout, [this] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || modal == lastAnswered)
                    return;
                if (pending.empty()) {
                    // One more than expected: counted and closed, so the test fails instead of waiting.
                    lastAnswered = modal;
                    ++Asked;
                    if (auto* dialog = qobject_cast<QDialog*>(modal))
                        dialog->reject();
                    return;
                }
                // A handler returns false for a dialog that is not its own. It then stays at the
                // front and is tried again at the next tick, which keeps the order of the answers
                // strict.
                if (pending.front()(modal)) {
                    lastAnswered = modal;
                    pending.erase(pending.begin());
                    ++Asked;
                }
            });
        }
        watcher->start();
    }
    // Makes a handler that presses Button1 for Yes and Button2 for No, and leaves any other kind
    // of dialog alone.
    static std::function<bool(QWidget*)> Recalculation(bool yes)
    {
        return [yes](QWidget* w) {
            auto* dialog = qobject_cast<TIBNReculcDialog*>(w);
            if (dialog)
                (yes ? dialog->Button1 : dialog->Button2)->click();
            return dialog != nullptr;
        };
    }
    // A new person of 30 with its name, height and weight typed.
    void TypeAdult()
    {
        // The window must be active first, since the typed values take effect when the box loses
        // focus.
        ShowActive(*editor);
        editor->EditName->setText(QStringLiteral("山田"));
        TypeInto(editor->EditOlder, QStringLiteral("30"));
        TypeInto(editor->EditHeight, QStringLiteral("170"));
        TypeInto(editor->EditWeight, QStringLiteral("65"));
    }
    // Reads one value of the standard the editor holds now, not the stored one. The field must
    // have an entry, as the result of the lookup is used unchecked.
    double Standard(const QString& field, double IBNutritions::*value)
    {
        return editor->Standard().NameGet(field)->*value;
    }

    TPDataFile* person = nullptr;
    // Becomes null by itself when the window is destroyed, which TearDown relies on.
    QPointer<TEditParsonal> editor;
    std::unique_ptr<QTimer> watcher;
    std::vector<std::function<bool(QWidget*)>> pending;
    QPointer<QWidget> lastAnswered; // a dialog is answered once, and a new one may take its address
    int Asked = 0;
};

} // namespace

// The editor makes a diary for the new person as soon as it opens. Answering No on closing must
// remove that diary again and end the editing state.
TEST_F(PersonEditorTest, ANewPersonGetsItsStandardAndADiaryThatGoesWhenClosedUnsaved)
{
    ASSERT_NE(OpenNew(), nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("栄養分析 > 新規対象"));
    EXPECT_EQ(editor->LblEne->text(), QStringLiteral("950"));
    TDiFile* diary = editor->DiaryFile();
    ASSERT_NE(diary, nullptr);
    EXPECT_EQ(diary->FileType(), TSVFileType::ftPsnlCallender);
    // Taken before closing, because the diary object is expected to be gone afterwards and only
    // its code can still be looked up.
    const int code = diary->FileCode();
    editor->EditName->setText(QStringLiteral("山田"));
    editor->Edited = true;
    Answer(mrNo);
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(DiFiles->GetItem(code), nullptr);
    EXPECT_FALSE(person->Editing());
}

// Yes to saving does not get round the input check: with no weight the close is refused, the first
// page is shown and no row is written. Once a weight is set the same editor saves, and the
// person's row names the editor's diary.
TEST_F(PersonEditorTest, CloseAndSaveWithoutWeightStaysOpenOnTheBasicData)
{
    ASSERT_NE(OpenNew(), nullptr);
    editor->EditName->setText(QStringLiteral("山田"));
    editor->EditHeight->SetValue(160);
    editor->Edited = true;
    Answer(mrYes);
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(Boxes.contains(msg::EnterWeight)) << Boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(editor->PageControl2->currentIndex(), 0);
    EXPECT_TRUE(editor->Edited);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Parson")), 0);

    editor->EditWeight->SetValue(55);
    EXPECT_TRUE(editor->SaveData());
    EXPECT_EQ(person->FileName(), QStringLiteral("山田"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Diary FROM Parson WHERE Code = ?"), {person->FileCode()}).toInt(),
              editor->DiaryFile()->FileCode());
    EXPECT_FALSE(editor->Edited);
}

// A refused page change has to leave the first page current as well as tell the reason.
TEST_F(PersonEditorTest, AnEmptyNameKeepsTheStandardPageClosed)
{
    ASSERT_NE(OpenNew(), nullptr);
    editor->ChoosePage(1);
    EXPECT_EQ(editor->PageControl2->currentIndex(), 0);
    EXPECT_TRUE(Boxes.contains(msg::EnterName));
}

// Two moments are checked for each age: choosing the sex and leaving the age box. They can differ,
// as at 67, where choosing the sex still enables the box and leaving the age disables it.
TEST_F(PersonEditorTest, MenstruationAndPregnancyFollowSexAndAge)
{
    ASSERT_NE(OpenNew(), nullptr);
    ShowActive(*editor);
    editor->CmbSex->setCurrentIndex(1);
    const struct {
        int age;
        bool mensOnOpen, mensAfterExit, pregAfterExit;
    } cases[] = {{70, false, false, false}, {67, true, false, false}, {12, true, true, false}, {9, false, false, false},
                 {30, true, true, true}};
    // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's choice
    // would. Going through index 0 first makes each round a real change of sex. The last case, 30,
    // leaves both controls enabled for the steps after the loop.
    for (const auto& c : cases) {
        editor->EditOlder->SetValue(c.age);
        editor->CmbSex->setCurrentIndex(0);
        emit editor->CmbSex->activated(0);
        editor->CmbSex->setCurrentIndex(1);
        emit editor->CmbSex->activated(1);
        EXPECT_EQ(editor->MensChkBox->isEnabled(), c.mensOnOpen) << c.age;
        TypeInto(editor->EditOlder, QString::number(c.age));
        EXPECT_EQ(editor->MensChkBox->isEnabled(), c.mensAfterExit) << c.age;
        EXPECT_EQ(editor->CmbPreg->isEnabled(), c.pregAfterExit) << c.age;
    }
    // あり takes a pregnancy away; lactation stays with it.
    editor->CmbPreg->setCurrentIndex(2);
    emit editor->CmbPreg->activated(2);
    EXPECT_EQ(editor->Data().Preg, 2);
    editor->ChkMensYes->click();
    EXPECT_EQ(editor->CmbPreg->currentIndex(), 0);
    EXPECT_EQ(editor->Data().Preg, 0);
    editor->CmbPreg->setCurrentIndex(4);
    emit editor->CmbPreg->activated(4);
    EXPECT_EQ(editor->Data().Preg, 4);
    EXPECT_TRUE(editor->Data().mens);
}

// Under one year the age is held as months ÷ 100. 30 switched to months is limited to 11 and held
// as 0.11; switched back, the number 11 stays and now means 11 years. Typing 18 months gives 18 ÷
// 12 = 1 completed year and turns the unit back to years.
TEST_F(PersonEditorTest, TheAgeUnitKeepsTheNumberInTheNewUnit)
{
    ASSERT_NE(OpenNew(), nullptr);
    ShowActive(*editor);
    TypeInto(editor->EditOlder, QStringLiteral("30"));
    editor->CmbSelectUnit->setCurrentIndex(1);
    emit editor->CmbSelectUnit->activated(1);
    EXPECT_EQ(editor->EditOlder->Value(), 11);
    EXPECT_DOUBLE_EQ(editor->Data().Age, 0.11);
    editor->CmbSelectUnit->setCurrentIndex(0);
    emit editor->CmbSelectUnit->activated(0);
    EXPECT_EQ(editor->EditOlder->Value(), 11);
    EXPECT_DOUBLE_EQ(editor->Data().Age, 11);
    // Months beyond eleven become completed years.
    editor->CmbSelectUnit->setCurrentIndex(1);
    emit editor->CmbSelectUnit->activated(1);
    TypeInto(editor->EditOlder, QStringLiteral("18"));
    EXPECT_EQ(editor->CmbSelectUnit->currentIndex(), 0);
    EXPECT_EQ(editor->EditOlder->Value(), 1);
    EXPECT_DOUBLE_EQ(editor->Data().Age, 1);
}

// Leaving the first page after a change of the basic data asks whether to derive the standard
// again. No keeps the old values and is remembered until the data change once more.
TEST_F(PersonEditorTest, NoToTheRecalculationKeepsTheStandardUntilTheNextChange)
{
    ASSERT_NE(OpenNew(), nullptr);
    TypeAdult();
    // Derived at opening for the defaults (age 1).
    const double childProtein = Standard(QStringLiteral("Pro"), &IBNutritions::RDAValue);
    AnswerDialogs({Recalculation(false)});
    editor->ChoosePage(1);
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(editor->PageControl2->currentIndex(), 1);
    EXPECT_EQ(Standard(QStringLiteral("Pro"), &IBNutritions::RDAValue), childProtein);
    EXPECT_EQ(editor->LblEne->text(), QStringLiteral("950"));
    // Not asked again while the basic data stay as they are.
    editor->ChoosePage(0);
    editor->ChoosePage(2);
    EXPECT_EQ(Asked, 1);

    // A change asks again; Yes derives the standard for 30 years, and the energy dialog that
    // follows, cancelled after a typed value, leaves the table's energy.
    editor->ChoosePage(0);
    ShowActive(*editor); // active again after the dialog
    TypeInto(editor->EditWeight, QStringLiteral("70"));
    double tableEnergy = 0;
    // Two dialogs are queued in the order they open. The second handler notes the energy the
    // dialog proposes before typing 1234 over it, so the test can tell the proposal from the typed
    // value after the cancel.
    AnswerDialogs({Recalculation(true), [&tableEnergy](QWidget* w) {
                       auto* dialog = qobject_cast<TEneCalcDlg*>(w);
                       if (!dialog)
                           return false;
                       tableEnergy = dialog->EditEnergy->Value();
                       dialog->EditEnergy->SetValue(1234);
                       dialog->Button2->click();
                       return true;
                   }});
    editor->ChoosePage(1);
    // One dialog from the first part and two from this one.
    EXPECT_EQ(Asked, 3);
    EXPECT_EQ(Standard(QStringLiteral("Pro"), &IBNutritions::RDAValue), 65);
    EXPECT_GT(tableEnergy, 950);
    // The same energy has to appear in the standard, in the label as a whole number and in the
    // goals; 1234 must appear in none of them.
    EXPECT_EQ(Standard(QStringLiteral("Ene"), &IBNutritions::EARValue), tableEnergy);
    EXPECT_EQ(editor->LblEne->text(), QString::number(tableEnergy, 'f', 0));
    EXPECT_EQ(editor->Goals().NameGet(QStringLiteral("Ene"))->ISValue, tableEnergy);
    EXPECT_TRUE(editor->Edited);
}

// A save that the database refuses must change neither the stored row nor the name the person
// object reports, and the typed changes must stay in the window.
TEST_F(PersonEditorTest, AFailedSaveIsToldAndKeepsTheChangesAndTheWindow)
{
    ASSERT_NE(OpenNew(), nullptr);
    TypeAdult();
    Answer(mrYes);
    editor->BtnSave->click();
    ASSERT_EQ(person->FileName(), QStringLiteral("山田"));
    ASSERT_FALSE(editor->Edited);

    // Makes SQLite abort every insert into ParsonalData. A TEMP trigger exists only on the
    // connection that created it, so it works because the save runs on the same one.
    Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_data BEFORE INSERT ON ParsonalData BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    editor->EditName->setText(QStringLiteral("佐藤"));
    TypeInto(editor->EditWeight, QStringLiteral("60"));
    // Drops the messages of the first save, so that the one found next comes from the failed save.
    Boxes.clear();
    editor->BtnSave->click();
    EXPECT_TRUE(Boxes.contains(msg::PersonNotSaved)) << Boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(editor->Edited);
    EXPECT_EQ(person->FileName(), QStringLiteral("山田"));
    EXPECT_EQ(Value(QStringLiteral("SELECT weight FROM ParsonalData WHERE Parson = ?"), {person->FileCode()}).toDouble(), 65);

    // Close + Yes with the write failing keeps the window open with its changes.
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->Edited);

    // With the trigger gone the same window closes and writes both kept changes, the name and the
    // weight of 60.
    Exec(QStringLiteral("DROP TRIGGER refuse_data"));
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Parson WHERE Code = ?"), {person->FileCode()}).toString(), QStringLiteral("佐藤"));
    EXPECT_EQ(Value(QStringLiteral("SELECT weight FROM ParsonalData WHERE Parson = ?"), {person->FileCode()}).toDouble(), 60);
}
