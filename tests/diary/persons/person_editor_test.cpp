// The person editor offscreen: a new person's derived standard and diary, the rules of the
// basic data, the input check before the standard pages, and closing.

#include "controls/dec_edit.h"
#include "controls/text_edit.h"
#include "core/nutrient_properties.h"
#include "diary/diaries/diary_store.h"
#include "diary/persons/person_editor.h"
#include "diary/persons/person_messages.h"
#include "diary/persons/person_store.h"

#include "diary_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

void ShowActive(QWidget& window);
void TypeInto(TDecEdit* edit, const QString& text);

namespace {

class PersonEditorTest : public DiaryTest {
protected:
    void SetUp() override
    {
        StartProgram(std::make_unique<TestInstallation>(), TProgramObjects::poPropertys | TProgramObjects::poIBPropertys);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RyouriStore.Create(Sorvane->DBName()));
        ASSERT_TRUE(DiStore.Create(Sorvane->DBName()));
        ASSERT_TRUE(PDataStore.Create(Sorvane->DBName()));
    }
    void TearDown() override
    {
        if (editor)
            delete editor.data();
        PDataStore.Free();
        DiaryTest::TearDown();
    }
    TEditParsonal* OpenNew()
    {
        person = static_cast<TPDataFile*>(PDataFiles->CreateNewItem(PDataFiles->Items().File(0)));
        person->Open(nullptr);
        editor = static_cast<TEditParsonal*>(person->Form());
        return editor;
    }

    TPDataFile* person = nullptr;
    QPointer<TEditParsonal> editor;
};

} // namespace

TEST_F(PersonEditorTest, ANewPersonGetsItsStandardAndADiaryThatGoesWhenClosedUnsaved)
{
    ASSERT_NE(OpenNew(), nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("栄養分析 > 新規対象"));
    EXPECT_EQ(editor->LblEne->text(), QStringLiteral("950"));
    TDiFile* diary = editor->DiaryFile();
    ASSERT_NE(diary, nullptr);
    EXPECT_EQ(diary->FileType(), TSVFileType::ftPsnlCallender);
    const int code = diary->FileCode();
    editor->EditName->setText(QStringLiteral("山田"));
    editor->Edited = true;
    Answer(mrNo);
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(DiFiles->GetItem(code), nullptr);
    EXPECT_FALSE(person->Editing());
}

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

TEST_F(PersonEditorTest, AnEmptyNameKeepsTheStandardPageClosed)
{
    ASSERT_NE(OpenNew(), nullptr);
    editor->ChoosePage(1);
    EXPECT_EQ(editor->PageControl2->currentIndex(), 0);
    EXPECT_TRUE(Boxes.contains(msg::EnterName));
}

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
