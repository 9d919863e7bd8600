// The day-menu editor offscreen: opened from the diary window, registering the day, the titles
// of its evaluation and the page of its detail list.

#include "diary/diaries/day_menu_editor.h"
#include "diary/diaries/diary_window_factory.h"
#include "evaluation/summary_window.h"
#include "platform/shell.h"

#include "diary_window_fixture.h"

#include <QFile>
#include <QToolButton>
#include <QUrl>

namespace {

// Drives the day-menu editor on one stored day: the fixture writes a lunch for this date, the
// diary window finds the day by it, and the tests press the buttons of the editor that opens.
// OpenWindow has to come before OpenDay, which reaches the day through the window.
const QDate kJune10(2024, 6, 10);

class DayMenuEditorTest : public DiaryWindowTest {
protected:
    void SetUp() override
    {
        DiaryWindowTest::SetUp();
        // ASSERT failures in the base SetUp do not stop this override, so it has to leave by
        // itself before it uses the fixture.
        if (HasFatalFailure())
            return;
        InstallDayMenuEditor();
        diary = NewDiary(QStringLiteral("六月の献立表"));
        StoreDay(diary->FileCode(), 15, kJune10, {{kLunch, 15, 1, QStringLiteral("うどん"), 1, {{kOnion, 30, 32}}}});
    }
    void TearDown() override
    {
        // QPointer turns null when its object dies, so an editor already destroyed is not deleted
        // twice.
        if (editor)
            delete editor.data();
        SetDayMenuEditorFactory(TSVFileType::ftPsnlCallender, {});
        DiaryWindowTest::TearDown();
    }
    TEdit_DiKo* OpenDay()
    {
        window->OpenFile();
        // The cast gives nullptr for a missing form or another kind of widget; the tests assert on
        // it before they use the editor.
        editor = qobject_cast<TEdit_DiKo*>(window->DayOf(kJune10)->Form());
        return editor;
    }

    TDiFile* diary = nullptr;
    QPointer<TEdit_DiKo> editor;
};

} // namespace

TEST_F(DayMenuEditorTest, TheDayIsRegisteredForItsDiaryAndEvaluatedUnderItsTitles)
{
    ASSERT_NE(OpenWindow(diary, kJune10), nullptr);
    ASSERT_NE(OpenDay(), nullptr);
    EXPECT_EQ(editor->BitBtn11->text(), QStringLiteral("献立登録"));
    EXPECT_TRUE(editor->BitBtn6->isHidden());
    EXPECT_TRUE(window->DayOf(kJune10)->Editing());

    editor->CalcExecute();
    // Held in a QPointer because the second evaluation may destroy this window.
    QPointer<TSVCalc> first = editor->SummaryWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CalcFlags().Title1, QStringLiteral("六月の献立表"));
    EXPECT_EQ(first->CalcFlags().Title2, QStringLiteral("2024/06/10"));
    EXPECT_EQ(first->CalcFlags().DCode, diary->FileCode());
    EXPECT_EQ(first->CalcFlags().KCode, window->DayOf(kJune10)->FileCode());
    // A second evaluation replaces the first window.
    editor->CalcExecute();
    EXPECT_NE(editor->SummaryWindow(), nullptr);
    EXPECT_NE(editor->SummaryWindow(), first.data());
    EXPECT_TRUE(first.isNull() || first->Closed);

    // 献立登録 marks the day for the diary's save; nothing is named.
    Answer(mrYes);
    // The answer has to be set before the click, as the question comes up inside it.
    editor->BitBtn11->click();
    EXPECT_TRUE(window->DayOf(kJune10)->Edited());
    EXPECT_EQ(Boxes.size(), 1);
}

TEST_F(DayMenuEditorTest, TheDetailListOfTheDayPrintsOnA3Landscape)
{
    ASSERT_NE(OpenWindow(diary, kJune10), nullptr);
    ASSERT_NE(OpenDay(), nullptr);
    QStringList opened;
    platform::SetShellOpener([&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    editor->BitBtn12Click();
    // Reset before the first ASSERT can leave the test, because the lambda holds the local list by
    // reference.
    platform::SetShellOpener({});
    ASSERT_EQ(opened.size(), 1);
    QFile pdf(opened.first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // MediaBox gives left, bottom, right and top in points: 1192 wide and 842 high is A3 on its
    // long side.
    EXPECT_TRUE(pdf.readAll().contains("/MediaBox [ 0 0 1192 842 ]"));
}
