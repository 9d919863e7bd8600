/*
 * Checks the numeric and text edits, the panel that builds one or two numeric edits with a label,
 * the panel that embeds another window, and the dialog that names a document. Typing goes in as
 * real key events into shown windows, because the filters act on input and a number is taken over
 * when its edit loses the focus. Text set from code takes another path, so pasted and typed
 * content are tested separately. Signal spies and recorded message texts show how often something
 * was reported.
 */
#include "controls/dec_edit.h"
#include "controls/form_panel.h"
#include "controls/input_name.h"
#include "controls/input_panel.h"
#include "controls/text_edit.h"
#include "core/common.h"
#include "qt_print.h"
#include "support/test_dialogs.h"
#include "widget_helpers.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// A window with a decimal edit and a second control to leave it for.
struct DecEditWindow {
    // Comes first so that it exists when the two edits are created as its children; it also
    // deletes them.
    QWidget window;
    TDecEdit* edit = new TDecEdit(&window);
    QLineEdit* other = new QLineEdit(&window);

    DecEditWindow()
    {
        other->move(0, 40);
        ShowActive(window);
    }
    // Enters the edit, replaces its text by typing, and leaves it.
    void Enter(const QString& typed)
    {
        FocusOn(edit);
        // Clearing by code matters for the case with nothing to type: the edit is then left empty
        // and has to fall back to 0.
        edit->clear();
        TypeText(edit, typed);
        // Losing the focus is what turns the text into a value and shows it in the pattern, so
        // callers can check both right after this call.
        FocusOn(other);
    }
};

} // namespace

TEST(DecEdit, LeavingShowsThePatternAndTakesTheShownValue)
{
    struct Case {
        const char* format;
        double maxValue;
        // The value held before typing.
        double before;
        const char* typed;
        const char* shown;
        double value;
    };
    // 1.005 has no exact binary form and is stored slightly below, so rounding the double directly
    // would give 1.00; the expected 1.01 needs rounding on the decimal digits.
    const Case cases[] = {
        {"0.0", 0, 0, "2.35", "2.4", 2.4},     // rounded as shown, half away from zero
        {"0.00", 0, 0, "1.005", "1.01", 1.01}, // on the decimal value
        {"0", 0, 0, "", "0", 0},               // cleared
        {"0.0", 0, 5, "1..2", "1.2", 1.2},     // a second point is refused
        {"0.0", 0, 0, "１２．５", "12.5", 12.5}, // full-width digits and point
        {"0", 100, 0, "250", "100", 100},      // the maximum
        {"0", 0, 0, "250", "250", 250},        // no maximum
        {"0", 0, 0, "a-1b2", "12", 12},        // letters and the minus sign are refused
    };
    for (const Case& c : cases) {
        DecEditWindow w;
        w.edit->SetFormat(QString::fromLatin1(c.format));
        // A maximum of 0 means no limit: 250 stays 250 in that case and becomes 100 with a maximum
        // of 100.
        w.edit->SetMaxValue(c.maxValue);
        w.edit->SetValue(c.before);
        w.Enter(QString::fromUtf8(c.typed));
        EXPECT_EQ(w.edit->text(), QString::fromLatin1(c.shown)) << c.typed;
        // The value has to match what is shown, not what was typed: after 2.35 it is 2.4.
        EXPECT_DOUBLE_EQ(w.edit->Value(), c.value) << c.typed;
    }
}

TEST(DecEdit, APastedTextThatIsNoNumberKeepsTheValue)
{
    // Half of the last shown digit rounds up, so the full-width 8.25 appears as 8.3. An empty text
    // is not treated as a bad number: it gives 0 and does not bring the 7 back.
    const std::pair<const char*, const char*> cases[] = {
        {"1a2", "7.0"}, {"-5", "7.0"}, {"1e3", "7.0"}, {"1..2", "7.0"}, {"８．２５", "8.3"}, {"", "0.0"},
    };
    for (const auto& [pasted, shown] : cases) {
        DecEditWindow w;
        w.edit->SetFormat(QStringLiteral("0.0"));
        w.edit->SetValue(7);
        FocusOn(w.edit);
        // Setting the text sends no key events, so letters and signs get in here that typing would
        // have refused. They are judged as a whole on leaving: 1a2 gives back 7, where typing it
        // would have left 12.
        w.edit->setText(QString::fromUtf8(pasted));
        FocusOn(w.other);
        EXPECT_EQ(w.edit->text(), QString::fromLatin1(shown)) << pasted;
    }
    // A grouping pattern shows commas and keeps the value behind them.
    DecEditWindow w;
    w.edit->SetValue(1234567);
    // Set after the value, so the pattern change itself has to redraw the text.
    w.edit->SetFormat(QStringLiteral("#,##0"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("1,234,567"));
    EXPECT_DOUBLE_EQ(w.edit->Value(), 1234567);
    // Entering and leaving without typing has to bring the same number back in spite of the commas
    // in the shown text.
    FocusOn(w.edit);
    FocusOn(w.other);
    EXPECT_DOUBLE_EQ(w.edit->Value(), 1234567);
    EXPECT_EQ(w.edit->text(), QStringLiteral("1,234,567"));
}

TEST(DecEdit, EnterMovesOnAndAlignmentIsRestored)
{
    DecEditWindow w;
    // The alignment is set while the focus is elsewhere, so it is the one to return to after
    // editing.
    FocusOn(w.other);
    w.edit->setAlignment(Qt::AlignRight);
    FocusOn(w.edit);
    // While it has the focus the edit is aligned left with its text selected, so typing replaces
    // the old number.
    EXPECT_TRUE(w.edit->alignment() & Qt::AlignLeft);
    EXPECT_EQ(w.edit->selectedText(), QStringLiteral("0"));
    PressEnter(w.edit);
    EXPECT_TRUE(w.other->hasFocus());
    EXPECT_TRUE(w.edit->alignment() & Qt::AlignRight);
}

TEST(DecEdit, DigitFormatAndEqualValues)
{
    TDecEdit edit;
    edit.SetFormat(QStringLiteral("0.00"));
    edit.SetValue(1.25);
    // 1.25 is exact in binary and thus a true tie. It goes to 1.3, and 2.5 below goes to 3;
    // rounding half to even would give 1.2 and 2.
    edit.SetDigit(1);
    EXPECT_DOUBLE_EQ(edit.Value(), 1.3);
    edit.SetValue(2.5);
    edit.SetDigit(0);
    EXPECT_DOUBLE_EQ(edit.Value(), 3);
    // The digit count rounds the value, while the pattern still decides how many decimals are
    // shown.
    EXPECT_EQ(edit.text(), QStringLiteral("3.00"));
    // Writing the same value leaves the text alone.
    edit.setText(QStringLiteral("typed"));
    // The text serves as a marker: a rewrite would have replaced it by 3.00.
    edit.SetValue(3);
    EXPECT_EQ(edit.text(), QStringLiteral("typed"));
    // A new pattern rounds the value to what it shows.
    edit.SetValue(2.345);
    // Rounding starts from 2.345 itself and gives 2.3. Going through the 2.35 of the old pattern
    // would have given 2.4.
    edit.SetFormat(QStringLiteral("0.0"));
    EXPECT_EQ(edit.text(), QStringLiteral("2.3"));
    EXPECT_DOUBLE_EQ(edit.Value(), 2.3);
}

TEST(TextEdit, RefusesSymbolsAndMovesOnWithEnter)
{
    // A window of a derived class: Enter still finds the next control.
    class DerivedDialog : public QDialog {};
    DerivedDialog window;
    auto* edit = new TTextEdit(&window);
    auto* next = new QPushButton(QStringLiteral("次"), &window);
    next->move(0, 40);
    ShowActive(window);
    FocusOn(edit);
    // Hyphen, underscore, space and parentheses stay; the other symbols are dropped without
    // stopping the letters after them.
    TypeText(edit, QStringLiteral("山田!\"#$%&*+/=?@\\^太郎-_ (1)"));
    EXPECT_EQ(edit->text(), QStringLiteral("山田太郎-_ (1)"));

    // Text from an input method arrives as a commit event and not as key presses, so the filter
    // has to cover this path separately.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("花子?"));
    QApplication::sendEvent(edit, &commit);
    EXPECT_EQ(edit->text(), QStringLiteral("山田太郎-_ (1)花子"));

    // Pasted text goes through the same filter.
    QApplication::clipboard()->setText(QStringLiteral("佐藤#@花子"));
    // Everything is selected so that the paste replaces the old text.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("佐藤花子"));

    // Enter has a meaning of its own in a dialog, so the test also checks that moving on does not
    // reject it.
    QSignalSpy rejected(&window, &QDialog::rejected);
    PressEnter(edit);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(rejected.count(), 0);
    FocusOn(edit);
    EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST(InputPanel, KindsBuildTheirEditsAndLabels)
{
    TInputPanel panel;
    // The size matters for the rectangles below: in the two-edit layout 43 + 14 + 43 = 100 of the
    // 104 pixels are used.
    panel.resize(104, 31);
    panel.show();
    EXPECT_EQ(panel.Edit2(), nullptr);
    EXPECT_EQ(panel.ConditionLabel(), nullptr);
    EXPECT_EQ(panel.Edit1()->geometry(), QRect(10, 1, 80, 20));

    TDecEdit* single = panel.Edit1();
    // Setting this kind on a fresh panel must not rebuild the edit, so a pointer taken before
    // stays good.
    panel.SetValType(TValType::Equal);
    EXPECT_EQ(panel.Edit1(), single);

    struct Case {
        TValType type;
        const char* label;
        QRect edit1;
    };
    // Between has to stay last, since the checks after the loop look at the panel as this row
    // leaves it.
    const Case cases[] = {
        {TValType::Under, "未満", QRect(30, 1, 40, 20)},
        {TValType::Over, "以上", QRect(30, 1, 40, 20)},
        {TValType::below, "以下", QRect(30, 1, 40, 20)},
        {TValType::Between, "～", QRect(0, 1, 43, 20)},
    };
    for (const Case& c : cases) {
        panel.SetValType(c.type);
        // Stops the test here, because the next line uses the pointer.
        ASSERT_NE(panel.ConditionLabel(), nullptr);
        EXPECT_EQ(panel.ConditionLabel()->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(panel.Edit1()->geometry(), c.edit1);
        EXPECT_EQ(panel.Edit2() != nullptr, c.type == TValType::Between);
    }
    EXPECT_EQ(panel.Edit2()->geometry(), QRect(57, 1, 43, 20));
    EXPECT_EQ(panel.ConditionLabel()->geometry(), QRect(43, 1, 14, 24));
    // Going back to a single edit has to remove the second edit and the label, not just hide them.
    panel.SetValType(TValType::Equal);
    EXPECT_EQ(panel.Edit2(), nullptr);
    EXPECT_EQ(panel.ConditionLabel(), nullptr);
}

TEST(InputPanel, ValuesAndChanges)
{
    QWidget window;
    auto* panel = new TInputPanel(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 50);
    ShowActive(window);
    QSignalSpy change(panel, &TInputPanel::Change);

    panel->SetValFormat(QStringLiteral("0.0"));
    panel->SetValue2(7); // no second edit yet: only stored
    // The format did not count as a change, but the stored second value did, even with no edit to
    // show it.
    EXPECT_EQ(change.count(), 1);
    EXPECT_DOUBLE_EQ(panel->Value2(), 7);
    // Creating the second edit fills it with the stored 7 in the current pattern. No Change comes
    // with it: the count is 2 only after the next value is set.
    panel->SetValType(TValType::Between);
    EXPECT_EQ(panel->Edit2()->text(), QStringLiteral("7.0"));

    panel->SetValue(3);
    EXPECT_EQ(panel->Edit1()->text(), QStringLiteral("3.0"));
    EXPECT_EQ(change.count(), 2);

    // Leaving an edit without a change says nothing; after a change, Change once.
    FocusOn(panel->Edit2());
    FocusOn(other);
    EXPECT_EQ(change.count(), 2);
    FocusOn(panel->Edit2());
    panel->Edit2()->clear();
    TypeText(panel->Edit2(), QStringLiteral("9.25"));
    FocusOn(other);
    // Clearing and typing four characters altered the text several times, yet leaving adds a
    // single Change.
    EXPECT_EQ(change.count(), 3);
    // 9.25 is rounded to the pattern's one decimal, and the first value is untouched.
    EXPECT_DOUBLE_EQ(panel->Value2(), 9.3);
    EXPECT_DOUBLE_EQ(panel->Value(), 3);
}

TEST(FormPanel, EmbedsAndGivesTheWindowBack)
{
    QWidget owner;
    auto* panel = new TFormPanel(&owner);
    panel->setFrameStyle(QFrame::Box);
    // The frame takes 2 pixels on each side, so the form gets 200 - 4 = 196 by 100 - 4 = 96, and
    // 296 by 116 after the resize.
    panel->setLineWidth(2);
    panel->resize(200, 100);
    ShowActive(owner);
    // Has no parent, so the panel has to find it among the application's windows by its title.
    auto* form = new QWidget;
    form->setWindowTitle(QStringLiteral("ダイアリー"));
    form->setGeometry(300, 300, 50, 50);

    panel->SetFormCaption(QStringLiteral("ダイアリー"));
    ASSERT_EQ(panel->Form(), form);
    EXPECT_EQ(form->parentWidget(), panel);
    EXPECT_FALSE(form->isWindow());
    EXPECT_EQ(form->geometry(), QRect(2, 2, 196, 96));
    panel->resize(300, 120);
    EXPECT_EQ(form->geometry(), QRect(2, 2, 296, 116));

    // Releasing makes the form a window without a parent again, so its deletion is up to the test.
    // The caption is forgotten as well.
    panel->SetForm(nullptr);
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_EQ(panel->FormCaption(), QString());

    // A window freed elsewhere reads as none; releasing then leaves it alone.
    panel->SetForm(form);
    delete form;
    EXPECT_EQ(panel->Form(), nullptr);
    panel->SetForm(nullptr);
}

TEST(FormPanel, LooksAgainWhenPaintedAndMergesMenus)
{
    QMainWindow owner;
    owner.menuBar()->addMenu(QStringLiteral("ファイル"));
    auto* panel = new TFormPanel(&owner);
    owner.setCentralWidget(panel);
    owner.resize(400, 300);
    ShowActive(owner);

    // No window has this name yet, so the panel stays empty but remembers what to look for.
    panel->SetFormName(QStringLiteral("EditDiary"));
    EXPECT_EQ(panel->Form(), nullptr);
    QMainWindow form;
    form.setObjectName(QStringLiteral("EditDiary"));
    form.menuBar()->addMenu(QStringLiteral("日付"));
    // Painting starts the new search; the events are then processed so that posted work is done
    // before the check.
    panel->repaint();
    QApplication::processEvents();
    ASSERT_EQ(panel->Form(), &form);
    // One menu of the owner plus one of the form; releasing the form has to take the second away
    // again.
    EXPECT_EQ(owner.menuBar()->actions().size(), 2);
    EXPECT_EQ(owner.menuBar()->actions().last()->text(), QStringLiteral("日付"));

    panel->SetForm(nullptr);
    EXPECT_EQ(owner.menuBar()->actions().size(), 1);
}

namespace {

// A document reduced to its name, with the getter and setter that the dialog's callers work with.
struct FakeDocument {
    QString name;
    QString FileName() const { return name; }
    void SetFileName(const QString& value) { name = value; }
};

// Stands in for the menu and diary editors.
class FakeEditor : public QWidget, public IInputNameOwner {
public:
    FakeDocument document;
    // The way the dialog hands the name back to an owner that has this interface.
    void NameDocument(const QString& name) override { document.SetFileName(name); }
};

} // namespace

TEST(InputName, NamesTheOwnersDocumentOnlyWithAName)
{
    TestDialogs dialogs;
    const QStringList& messages = dialogs.texts;
    FakeEditor editor;
    editor.document.name = QStringLiteral("朝食");
    // Takes the owner and the document; the edit starts with the document's present name.
    TInputName dialog(&editor, &editor.document);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ファイル名"));
    EXPECT_EQ(dialog.FileName->text(), QStringLiteral("朝食"));
    ShowActive(dialog);

    // A name of nothing, or of blanks only, is asked for again.
    for (const QString& blank : {QString(), QStringLiteral("\u3000 ")}) {
        // The second text is a full-width and an ordinary space, so both kinds have to count as
        // blank. The dialog stays open and the document keeps its name.
        dialog.FileName->setText(blank);
        dialog.BtOk->click();
        EXPECT_EQ(messages.last(), QStringLiteral("保存します。よろしいですか？"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(editor.document.name, QStringLiteral("朝食"));
    }

    // Twenty characters at most; one beyond the basic plane counts as one and is never split.
    const QString nineteen(19, QChar(u'あ'));
    const QString yoshi = QStringLiteral("\U00020BB7"); // 𠮷, two UTF-16 units
    dialog.FileName->clear();
    // Twenty-one characters go in and the last is dropped. Counted in UTF-16 units the kept text
    // has 21, so a plain length limit of 20 would cut the pair in half.
    dialog.FileName->insert(nineteen + yoshi + QStringLiteral("い"));
    EXPECT_EQ(dialog.FileName->text(), nineteen + yoshi);
    dialog.FileName->setCursorPosition(0);
    // A full name refuses text at the front; it does not push the last character out.
    dialog.FileName->insert(QStringLiteral("う"));
    EXPECT_EQ(dialog.FileName->text(), nineteen + yoshi);
    // What is pasted into a shorter name is cut where it goes in.
    dialog.FileName->setText(QStringLiteral("あい"));
    dialog.FileName->setCursorPosition(1);
    // Two characters are there, which leaves room for 18 of the 20, and the part after the cursor
    // is kept.
    dialog.FileName->insert(QString(20, QChar(u'x')));
    EXPECT_EQ(dialog.FileName->text(), QStringLiteral("あ") + QString(18, QChar(u'x')) + QStringLiteral("い"));
    // Setting the text is limited too: 10 two-unit characters leave room for 10 of the 15 that
    // follow.
    dialog.FileName->setText(yoshi.repeated(10) + QString(15, QChar(u'y')));
    EXPECT_EQ(dialog.FileName->text(), yoshi.repeated(10) + QString(10, QChar(u'y')));

    // Left empty for the first Enter below.
    dialog.FileName->clear();

    // The prompt is shown whole above the edit; one Enter in the edit is OK, and an empty name
    // is asked for again there as well.
    ASSERT_NE(dialog.Prompt, nullptr);
    EXPECT_TRUE(dialog.Prompt->isVisible());
    EXPECT_EQ(dialog.Prompt->text(), QStringLiteral("ファイル名"));
    EXPECT_LE(dialog.Prompt->fontMetrics().horizontalAdvance(dialog.Prompt->text()), dialog.Prompt->width());
    EXPECT_LE(dialog.Prompt->geometry().bottom(), dialog.FileName->geometry().top());
    FocusOn(dialog.FileName);
    PressEnter(dialog.FileName);
    EXPECT_EQ(messages.last(), QStringLiteral("保存します。よろしいですか？"));
    EXPECT_TRUE(dialog.isVisible());
    // The slash is filtered out while typing, so the document ends up with the name without it.
    TypeText(dialog.FileName, QStringLiteral("夕食/A"));
    PressEnter(dialog.FileName);
    EXPECT_EQ(dialog.result(), int(mrOk));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(editor.document.name, QStringLiteral("夕食A"));
}

TEST(InputName, OtherOwnersAndCancel)
{
    // A plain widget without the naming interface: OK still closes the dialog, but nobody passes
    // the new name on and the document keeps the old one.
    QWidget owner;
    FakeDocument document{QStringLiteral("発注")};
    TInputName dialog(&owner, &document);
    ShowActive(dialog);
    dialog.FileName->setText(QStringLiteral("発注2"));
    dialog.BtOk->click();
    EXPECT_EQ(dialog.result(), int(mrOk));
    EXPECT_EQ(document.name, QStringLiteral("発注"));

    // This form takes the starting text directly, with no document.
    TInputName cancelled(&owner, QStringLiteral("x"));
    ShowActive(cancelled);
    QTest::keyClick(&cancelled, Qt::Key_Escape);
    EXPECT_EQ(cancelled.result(), int(mrCancel));
}
