/*
 * Drives the group dialog the way a user would and compares three things: what the controls show,
 * what the working copy holds and what reaches the caller's record. The helpers build steps as
 * functions, so a table row can list its clicks and the test loop runs them in order on a fresh
 * dialog. Focus matters as much as the chosen entry, because some rules run only when a control is
 * left. The record handed to the constructor changes only through BitBtn1; the other ways out must
 * leave it as it was.
 */
#include "provision/meals/group_dialog.h"

#include "controls/dec_edit.h"
#include "core/user_dialogs.h"

#include "meal_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <vector>

namespace {

using TStep = std::function<void(TfrmEditGroup&)>;

// What a user does: picks an entry, clicks a radio button, leaves a control.
void Choose(QComboBox* box, int index)
{
    // The focus moves before the index, and the events are processed in between, so the control
    // that had the focus finishes its leave handling first. ChooseSex after ChooseAge therefore
    // also leaves the age box.
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    box->setCurrentIndex(index);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so handlers on
    // that signal would not run without this line.
    emit box->activated(index);
}

void Leave(QWidget* w)
{
    // Takes the focus away without giving it to another control, so only the leave handling of w
    // runs and no other box is touched.
    w->clearFocus();
    QApplication::processEvents();
}

// The pointer is captured, not the text, so the argument has to outlive the step; the string
// literals in the table do.
TStep ChooseAge(const char* className)
{
    return [className](TfrmEditGroup& d) {
        const int index = d.CmbAge->findText(QString::fromUtf8(className));
        // A missing class gives -1. The assertion returns from this step only: the box stays
        // untouched, the failure is recorded and the test loop goes on.
        ASSERT_GE(index, 0) << className;
        Choose(d.CmbAge, index);
    };
}

// The code doubles as the position in the box: 0 is 男性 and 1 is 女性.
TStep ChooseSex(int sex)
{
    return [sex](TfrmEditGroup& d) { Choose(d.CmbSex, sex); };
}

// Positions equal the stored Preg codes, for example 1 early pregnancy, 2 middle pregnancy and 4
// lactation.
TStep ChoosePreg(int position)
{
    return [position](TfrmEditGroup& d) { Choose(d.CmbPreg, position); };
}

TStep LeaveAge()
{
    return [](TfrmEditGroup& d) { Leave(d.CmbAge); };
}

// A real click is used instead of setChecked, because setChecked does not emit clicked.
TStep ClickMens(bool yes)
{
    return [yes](TfrmEditGroup& d) {
        QRadioButton* button = yes ? d.ChkMensYes : d.ChkMensNo;
        button->setFocus(Qt::MouseFocusReason);
        button->click();
    };
}

} // namespace

using GroupDialog = MealTest;

// Checks the controls and the working copy together, since a disabled control must also have
// cleared its value. A class of 12 shows why choosing and leaving are separate steps: right after
// the choice Preg is still 4 and its box enabled, and only leaving the age box turns it to 0 and
// disables it.
TEST_F(GroupDialog, MenstruationAndPregnancyFollowAgeAndSex)
{
    const struct {
        const char* name;
        TRecipients group;
        // Run in this order; an empty list checks what the constructor alone makes of the stored
        // record.
        std::vector<TStep> steps;
        bool mensEnabled;
        bool mensShown; // "あり" checked
        bool pregEnabled;
        int pregShown;
        // This can differ from the record without any step: menstruation stored together with
        // early pregnancy opens with mens false and Preg 1.
        bool mens; // the working copy
        int preg;
    } cases[] = {
        {"a new group", Group(1, 70, 0, 0, false, 1), {}, false, false, false, 0, false, 0},
        {"stored menstruation and lactation", Group(5, 30, 1, 4, true), {}, true, true, true, 4, true, 4},
        {"stored menstruation and early pregnancy", Group(5, 30, 1, 1, true), {}, true, false, true, 1, false, 1},
        // 65 ≤ 65 when a class is chosen; 74 > 69 when a sex is chosen.
        {"class 65 for a woman", Group(5, 30, 1, 4, true), {ChooseAge("65～74（歳）")}, true, true, true, 4, true, 4},
        {"then 女性 chosen", Group(5, 30, 1, 4, true), {ChooseAge("65～74（歳）"), ChooseSex(1)}, false, false, false, 0, false, 0},
        // Pregnancy from 13 when the age box is left.
        {"class 12 chosen", Group(5, 30, 1, 4), {ChooseAge("12～14（歳）")}, true, false, true, 4, false, 4},
        {"class 12 left", Group(5, 30, 1, 4), {ChooseAge("12～14（歳）"), LeaveAge()}, true, false, false, 0, false, 0},
        {"class 8 chosen", Group(5, 30, 1, 4, true), {ChooseAge("8～9（歳）")}, false, false, false, 0, false, 0},
        {"a man made a woman", Group(5, 30, 0), {ChooseSex(1)}, true, false, true, 0, false, 0},
        {"a woman made a man", Group(5, 30, 1, 4, true), {ChooseSex(0)}, false, false, false, 0, false, 0},
        // With menstruation no pregnancy, but lactation.
        {"あり, then middle pregnancy", Group(5, 30, 1, 0, true), {ChoosePreg(2)}, true, true, true, 0, true, 0},
        {"あり, then lactation", Group(5, 30, 1, 0, true), {ChoosePreg(4)}, true, true, true, 4, true, 4},
        {"あり clicked over early pregnancy", Group(5, 30, 1, 1), {ClickMens(true)}, true, true, true, 0, true, 0},
        {"なし clicked, then pregnancy", Group(5, 30, 1, 0, true), {ClickMens(false), ChoosePreg(2)}, true, false, true, 2, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog gets a pointer, so each case works on its own copy, declared first so that it
        // outlives the dialog.
        TRecipients record = c.group;
        TfrmEditGroup dialog(nullptr, &record);
        // Widgets receive the focus only in an active window, so this has to come before the
        // steps.
        ShowActive(dialog);
        for (const TStep& step : c.steps)
            step(dialog);
        EXPECT_EQ(dialog.MensChkBox->isEnabled(), c.mensEnabled);
        EXPECT_EQ(dialog.ChkMensYes->isChecked(), c.mensShown);
        // Exactly one of the two buttons is checked, even while the group box around them is
        // disabled.
        EXPECT_NE(dialog.ChkMensNo->isChecked(), c.mensShown);
        EXPECT_EQ(dialog.CmbPreg->isEnabled(), c.pregEnabled);
        EXPECT_EQ(dialog.CmbPreg->currentIndex(), c.pregShown);
        EXPECT_EQ(dialog.WorkingCopy().mens, c.mens);
        EXPECT_EQ(dialog.WorkingCopy().Preg, c.preg);
    }
}

// Age 70 is stored as 65 although the age box is never touched here: opening on the class 65～74 is
// enough to replace it once the dialog is confirmed.
TEST_F(GroupDialog, SetCopiesTheWorkingCopyAndCancelLeavesTheRecord)
{
    // An age inside a class opens on that class and takes its lower bound.
    TRecipients record = Group(1, 70, 0, 0, false, 1);
    // A value the dialog does not show; it has to come back unchanged although the working copy is
    // written over the record.
    record.jun = 3;
    {
        TfrmEditGroup dialog(nullptr, &record);
        ShowActive(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("給食対象編集"));
        EXPECT_EQ(dialog.CmbAge->currentText(), QStringLiteral("65～74（歳）"));
        EXPECT_EQ(dialog.CmbSex->currentText(), QStringLiteral("男性"));
        EXPECT_EQ(dialog.CmbActive->currentText(), QStringLiteral("低い"));
        EXPECT_EQ(dialog.EditPCount->text(), QStringLiteral("1"));
        // This choice and the next two entries cover sex, head count and activity, so the checks
        // below see a change in each of those fields.
        Choose(dialog.CmbSex, 1);
        TypeInto(dialog.EditPCount, QStringLiteral("25"));
        Choose(dialog.CmbActive, dialog.CmbActive->findText(QStringLiteral("高い")));
        // The caption below the box follows the chosen level; comparing the first six characters
        // is enough to tell which text it is.
        EXPECT_EQ(dialog.ActCaption->text().left(6), QStringLiteral("移動や立位の"));
        dialog.BitBtn1->click();
        EXPECT_EQ(dialog.result(), mrOk);
    }
    EXPECT_EQ(record.jun, 3);
    EXPECT_EQ(record.Age, 65);
    EXPECT_EQ(record.Sex, 1);
    EXPECT_EQ(record.Parsons, 25);
    EXPECT_EQ(record.ActivityLevel, 3);

    // The record now holds the confirmed values, which are the reference for both ways of leaving
    // without saving.
    const TRecipients stored = record;
    // The two ways out differ only in their result: BitBtn2 ends with mrNo, closing the window
    // with mrCancel.
    for (bool closeBox : {false, true}) {
        TfrmEditGroup dialog(nullptr, &record);
        ShowActive(dialog);
        Choose(dialog.CmbAge, 0);
        TypeInto(dialog.EditPCount, QStringLiteral("8"));
        if (closeBox)
            dialog.close();
        else
            dialog.BitBtn2->click();
        EXPECT_EQ(dialog.result(), closeBox ? mrCancel : mrNo);
        EXPECT_EQ(record.Age, stored.Age);
        EXPECT_EQ(record.Parsons, stored.Parsons);
    }

    // The picture is written only when the variable names a folder; it checks nothing and a plain
    // run skips it.
    const QString folder = qEnvironmentVariable("SV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        TRecipients woman = Group(30, 30, 1, 4, true);
        TfrmEditGroup dialog(nullptr, &woman);
        ShowActive(dialog);
        dialog.grab().save(QDir(folder).filePath(QStringLiteral("group_dialog.png")));
    }
}

// A head count is at least 1: typing 0 or emptying the field puts 1 into both the text and the
// working copy.
TEST_F(GroupDialog, HeadCountAndActivityLevel)
{
    for (const char* typed : {"0", ""}) {
        TRecipients record = Group(12, 30, 0);
        TfrmEditGroup dialog(nullptr, &record);
        ShowActive(dialog);
        TypeInto(dialog.EditPCount, QString::fromUtf8(typed));
        EXPECT_EQ(dialog.EditPCount->text(), QStringLiteral("1")) << typed;
        EXPECT_EQ(dialog.WorkingCopy().Parsons, 1) << typed;
    }

    // Infants are offered only "ふつう": level 1 shows no entry and stays until one is picked.
    TRecipients infant = Group(3, 0, 0, 0, false, 1);
    {
        TfrmEditGroup dialog(nullptr, &infant);
        ShowActive(dialog);
        EXPECT_EQ(dialog.CmbActive->count(), 1);
        EXPECT_EQ(dialog.CmbActive->currentIndex(), -1);
        EXPECT_EQ(dialog.WorkingCopy().ActivityLevel, 1);
        // Position 0 stands for level 2 here, so the level comes from the entry and cannot be
        // derived from its position.
        Choose(dialog.CmbActive, 0);
        EXPECT_EQ(dialog.WorkingCopy().ActivityLevel, 2);
    }

    // Without activity levels the box stays empty and the level is 1.
    Exec(QStringLiteral("DELETE FROM ActLevel"));
    // Level 3 is stored so that the 1 expected below can only come from the dialog. It is not
    // shown first: the constructor alone has to settle the level.
    TRecipients record = Group(3, 30, 0, 0, false, 3);
    TfrmEditGroup dialog(nullptr, &record);
    EXPECT_EQ(dialog.CmbActive->count(), 0);
    EXPECT_EQ(dialog.WorkingCopy().ActivityLevel, 1);
}
