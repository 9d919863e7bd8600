// The dish editor offscreen: what it shows of a dish, composing a dish through the lookup
// pop-up and the keys of the grid, units, moving lines, the input check and saving.

#include "dish_editor_fixture.h"

#include "controls/filter_edit.h"
#include "controls/frozen_panes.h"
#include "controls/string_grid_ex.h"
#include "controls/text_edit.h"
#include "core/messages.h"
#include "food/dishes/dish.h"
#include "food/dishes/dish_messages.h"
#include "food/ingredients/ingredient_finder.h"
#include "food/ingredients/ingredient_lookup.h"
#include "food/ingredients/unit_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Potato, 10 % refuse; pork; onion, 6 % refuse.
class EditRyouriTest : public DishEditorTest {
protected:
    // The prepared amounts match the refuse: 200 ÷ 0.9 = 222.22 for the potato, 50 ÷ 0.94 = 53.19
    // for the onion, and pork without refuse stays at 100. The lines fill grid rows 1 to 3, and
    // row 4 is the new-line row.
    TRyouriFile* Stew(int ninzu = 2)
    {
        return MakeDish(QStringLiteral("肉じゃが"), {Line(kPotato, 200, 222.22), Line(kPork, 100, 100), Line(kOnion, 50, 53.19)},
                        ninzu, nullptr, QStringLiteral("甘めの味付け"));
    }
    // Reads the table, not the editor, in line order. "0|225|50|55.56|3" is the first line:
    // potato, 50 net, 55.56 prepared, in unit 3.
    QStringList StoredLines(int code)
    {
        return Rows(QStringLiteral("SELECT sort_no, PecNo, Syoumi, Junbi, Tanni FROM Ry_Lib_s WHERE Ry = ? ORDER BY sort_no"), {code});
    }
    // Drags a grid row by its fixed cell onto another row.
    void Drag(TEditRyouri& editor, int from, int to)
    {
        // The fixed column belongs to the left view of the frozen panes, and an item view receives
        // its mouse events on its viewport, so the press and the release go there.
        QWidget* handle = editor.ZaiGrid->findChild<TFrozenPanes*>()->LeftView()->viewport();
        // The height comes from the middle of the row's fixed cell. No move event is sent between
        // press and release, so the place of the release alone decides where the row is dropped.
        const auto rowY = [&](int row) { return editor.ZaiGrid->CellRect(0, row).center().y(); };
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, rowY(from)));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(5, rowY(to)));
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(EditRyouriTest, ShowsTheDishWithItsLines)
{
    TRyouriFile* dish = MakeDish(QStringLiteral("肉じゃが"), {Line(kPotato, 200, 222.22), Line(kPork, 100, 100)}, 0, nullptr,
                                 QStringLiteral("甘めの味付け"));
    TEditRyouri* editor = OpenEditor(dish);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("料理ライブラリ > 料理作成:肉じゃが"));
    EXPECT_EQ(editor->TxtName->text(), QStringLiteral("肉じゃが"));
    // A dish saved without servings opens with one serving.
    EXPECT_EQ(editor->TxtNinzu->text(), QStringLiteral("1"));
    EXPECT_EQ(editor->RyMemo->toPlainText(), QStringLiteral("甘めの味付け"));
    // This dish has a memo, and the caption of its tab carries a star.
    EXPECT_EQ(editor->PageControl->tabText(1), QStringLiteral("メモ*"));
    EXPECT_TRUE(editor->BtnSave->isVisible());
    EXPECT_FALSE(editor->BtnSave2->isVisible());

    // The header row, two lines and the empty new-line row. Row 0 is the header, so line i of the
    // record stands in row i + 1.
    ASSERT_EQ(editor->ZaiGrid->RowCount(), 4);
    EXPECT_EQ(RowText(*editor, 1), QStringLiteral("02017|＜いも類＞　じゃがいも　塊茎　皮なし　生|200.00|222.22|g"));
    // Sections from 2 on leave out code and name, so net amount, prepared amount and unit remain.
    EXPECT_EQ(RowText(*editor, 2).section(QLatin1Char('|'), 2), QStringLiteral("100.00|100.00|g"));
    EXPECT_EQ(RowText(*editor, 3), QStringLiteral("||||"));
    EXPECT_EQ(editor->ZaiGrid->Cells(0, 1), QStringLiteral("*"));
    // The new-line row exists in the grid only and is not counted among the lines of the record.
    EXPECT_EQ(editor->DataRecord().Count(), 2);
    // Raising the servings from 0 to 1 on opening does not count as a change by the user.
    EXPECT_FALSE(editor->Edited());
}

TEST_F(EditRyouriTest, ComposesADishThroughTheLookupAndSavesIt)
{
    // The third unit of the potato, after g (1) and kg (2): one piece weighs 150 g.
    AddUnit(kPotato, 3, QStringLiteral("個"), 150);
    TEditRyouri* editor = NewDish();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("料理ライブラリ > 新規料理"));
    Focus(editor->TxtName);
    Type(QStringLiteral("粉ふきいも"));
    // Entering the field selects its text, so the typed 2 replaces what stood there instead of
    // being added to it.
    Focus(editor->TxtNinzu);
    Type(QStringLiteral("2"));

    // The code typed in the new-line row moves the pop-up; Enter takes its ingredient.
    GoTo(*editor, 1, TEditRyouri::colCode);
    ASSERT_TRUE(editor->LookUp()->isVisible());
    Type(QStringLiteral("0201"));
    ASSERT_NE(editor->LookUp()->ListTable(), nullptr);
    // "0201" is not a whole code; the pop-up moves to 02010, which begins with it. The 7 typed
    // next completes 02017.
    EXPECT_EQ(editor->LookUp()->ListTable()->Code, QStringLiteral("02010"));
    Type(QStringLiteral("7"), true);
    ASSERT_EQ(editor->DataRecord().Count(), 1);
    EXPECT_EQ(editor->DataRecord().Items(0)->PecNo, kPotato);
    // The header, the potato and a fresh new-line row, which appeared as the former one became a
    // line.
    EXPECT_EQ(editor->ZaiGrid->RowCount(), 3);
    EXPECT_EQ(editor->ZaiGrid->Col(), TEditRyouri::colSyoumi);

    // 50 g net with 10 % refuse is 55.56 g prepared.
    Type(QStringLiteral("50"), true);
    EXPECT_EQ(RowText(*editor, 1).section(QLatin1Char('|'), 2), QStringLiteral("50.00|55.56|g"));
    EXPECT_EQ(editor->ZaiGrid->Col(), TEditRyouri::colJunbi);

    // The unit: the drop-down over the unit cell; the amounts now count in pieces.
    Press(Qt::Key_Return);
    ASSERT_TRUE(editor->TanCombo->isVisible());
    EXPECT_EQ(editor->TanCombo->currentText(), QStringLiteral("g"));
    editor->TanCombo->setCurrentIndex(editor->TanCombo->findText(QStringLiteral("個")));
    Press(Qt::Key_Return);
    EXPECT_FALSE(editor->TanCombo->isVisible());
    // A new unit leaves both numbers alone: 50 g becomes 50 pieces. Only the weight of one unit in
    // the record changes, to 150 g.
    EXPECT_EQ(RowText(*editor, 1).section(QLatin1Char('|'), 2), QStringLiteral("50.00|55.56|個"));
    EXPECT_EQ(editor->DataRecord().Items(0)->Juuryou, 150);
    EXPECT_TRUE(editor->Edited());
    // Enter on the unit moved on to the code of the next line: the digits typed next land
    // there, and Escape leaves that line empty again.
    EXPECT_EQ(editor->ZaiGrid->Row(), 2);
    EXPECT_EQ(editor->ZaiGrid->Col(), TEditRyouri::colCode);
    Type(QStringLiteral("0201"));
    ASSERT_NE(editor->LookUp()->ListTable(), nullptr);
    EXPECT_EQ(editor->LookUp()->ListTable()->Code, QStringLiteral("02010"));
    EXPECT_EQ(RowText(*editor, 1).section(QLatin1Char('|'), 2), QStringLiteral("50.00|55.56|個"));
    Press(Qt::Key_Escape);
    EXPECT_EQ(RowText(*editor, 2), QStringLiteral("||||"));
    EXPECT_EQ(editor->DataRecord().Count(), 1);

    editor->BtnSave->click();
    // The fixture answers message boxes with Yes unless told otherwise, so the question is
    // recorded and the save goes ahead.
    EXPECT_EQ(Boxes, QStringList{msg::ConfirmSave});
    EXPECT_FALSE(editor->Edited());
    // The dish is fetched while the editor lives; it is needed below after the editor is gone.
    TRyouriFile* dish = editor->Document();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("料理ライブラリ > 料理作成:粉ふきいも"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name, Ninzu FROM Ry_Lib WHERE Code = ?"), {dish->FileCode()}),
              QStringList{QStringLiteral("粉ふきいも|2")});
    EXPECT_EQ(StoredLines(dish->FileCode()), QStringList{QStringLiteral("0|225|50|55.56|3")});

    // Closing an unchanged dish asks nothing; the dish opens again as it was saved.
    EXPECT_TRUE(editor->close());
    // Runs the deferred deletion after the close, so that the checks below meet a dish without an
    // editor and OpenEditor starts anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Still the one question from saving: the close added none.
    EXPECT_EQ(Boxes.size(), 1);
    EXPECT_FALSE(dish->Editing());
    TEditRyouri* again = OpenEditor(dish);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(RowText(*again, 1), QStringLiteral("02017|＜いも類＞　じゃがいも　塊茎　皮なし　生|50.00|55.56|個"));
    EXPECT_EQ(again->TxtNinzu->text(), QStringLiteral("2"));
}

TEST_F(EditRyouriTest, EveryChangeOfTheLinesMarksTheDishAndClosingAsks)
{
    // One way to change a dish: a label for failure messages, the action, and the ingredient codes
    // in the order the lines must have after it.
    struct Change {
        const char* what;
        std::function<void(TEditRyouri&)> act;
        QStringList names; // the first letters of the lines afterwards
    };
    // Takes the order from the record, which is what gets saved, and not from the cells of the
    // grid.
    const auto first = [](TEditRyouri& e) {
        QStringList names;
        for (int i = 0; i < e.DataRecord().Count(); ++i)
            names << e.DataRecord().Items(i)->ZaiCode;
        return names;
    };
    const QStringList unchanged{QStringLiteral("02017"), QStringLiteral("11130"), QStringLiteral("06153")};
    const Change changes[] = {
        {"Alt+Down", [this](TEditRyouri& e) {
             GoTo(e, 1, TEditRyouri::colCode);
             Press(Qt::Key_Down, Qt::AltModifier);
             // The selection goes along with the moved line, so pressing the keys again would move
             // the same line further.
             EXPECT_EQ(e.ZaiGrid->Row(), 2);
         }, {QStringLiteral("11130"), QStringLiteral("02017"), QStringLiteral("06153")}},
        {"Alt+Up", [this](TEditRyouri& e) {
             // Started from an amount cell to show that moving a line does not depend on the
             // column.
             GoTo(e, 3, TEditRyouri::colSyoumi);
             Press(Qt::Key_Up, Qt::AltModifier);
         }, {QStringLiteral("02017"), QStringLiteral("06153"), QStringLiteral("11130")}},
        {"drag", [this](TEditRyouri& e) { Drag(e, 1, 3); },
         {QStringLiteral("11130"), QStringLiteral("06153"), QStringLiteral("02017")}},
        {"drag onto the new-line row", [this](TEditRyouri& e) { Drag(e, 2, 4); },
         {QStringLiteral("02017"), QStringLiteral("06153"), QStringLiteral("11130")}},
        {"unit", [this](TEditRyouri& e) {
             GoTo(e, 2, TEditRyouri::colTanni);
             // A fatal assertion inside this lambda leaves only the lambda; the loop below goes on
             // with its own checks.
             ASSERT_TRUE(e.TanCombo->isVisible());
             // The choice reaches the line when Enter leaves the drop-down. kg has unit code 2,
             // and the line in row 2 is item 1 of the record.
             e.TanCombo->setCurrentIndex(e.TanCombo->findText(QStringLiteral("kg")));
             Press(Qt::Key_Return);
             EXPECT_EQ(e.DataRecord().Items(1)->Tanni, 2);
         }, unchanged},
        {"memo", [this](TEditRyouri& e) {
             // The page with the memo has to be in front first, because a hidden field cannot take
             // the focus.
             e.PageControl->setCurrentIndex(1);
             Focus(e.RyMemo);
             Type(QStringLiteral("x"));
         }, unchanged},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // A new dish for each change, so that no earlier move shifts the expected order.
        TRyouriFile* dish = Stew();
        // Kept from before the change, to compare with the table after the refused save.
        const QStringList stored = StoredLines(dish->FileCode());
        TEditRyouri* editor = OpenEditor(dish);
        ASSERT_NE(editor, nullptr);
        change.act(*editor);
        EXPECT_EQ(first(*editor), change.names);
        EXPECT_TRUE(editor->Edited());
        // No: closed without saving.
        Boxes.clear();
        // With No the editor still closes, but the changes are dropped and the stored lines stay
        // as they were.
        Answer(mrNo);
        EXPECT_TRUE(editor->close());
        EXPECT_EQ(Boxes, QStringList{msg::UnsavedAskSave});
        EXPECT_EQ(StoredLines(dish->FileCode()), stored);
        EXPECT_FALSE(dish->Editing());
        // The answer holds until it is set again, so the next round starts from Yes.
        Answer(mrYes);
    }
}

TEST_F(EditRyouriTest, MovesThatMoveNothingLeaveTheDishUnchanged)
{
    TEditRyouri* editor = OpenEditor(Stew());
    ASSERT_NE(editor, nullptr);
    // The first line has nothing above it to change places with, and below the last line comes
    // only the new-line row, which does not count as a place to move to.
    GoTo(*editor, 1, TEditRyouri::colCode);
    Press(Qt::Key_Up, Qt::AltModifier);
    GoTo(*editor, 3, TEditRyouri::colCode);
    Press(Qt::Key_Down, Qt::AltModifier);
    // The new-line row cannot be dragged; a row dropped on itself is only selected.
    Drag(*editor, 4, 1);
    Drag(*editor, 2, 2);
    EXPECT_EQ(editor->ZaiGrid->Row(), 2);
    EXPECT_EQ(editor->ZaiGrid->Col(), TEditRyouri::colCode);
    EXPECT_EQ(RowText(*editor, 4), QStringLiteral("||||"));
    EXPECT_EQ(editor->DataRecord().Items(0)->PecNo, kPotato);
    EXPECT_EQ(editor->DataRecord().Items(2)->PecNo, kOnion);
    EXPECT_FALSE(editor->Edited());
    // As nothing was marked as changed, the editor closes without a question.
    EXPECT_TRUE(editor->close());
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(EditRyouriTest, TheCodeCell)
{
    TEditRyouri* editor = OpenEditor(Stew());
    ASSERT_NE(editor, nullptr);
    // The whole row as it was, to compare with after each way of giving up an input.
    const QString potato = RowText(*editor, 1);

    // Esc puts back the ingredient the cell had.
    GoTo(*editor, 1, TEditRyouri::colCode);
    Type(QStringLiteral("06153"));
    // While typing, the pop-up already stands on the onion, but the line keeps its potato until
    // the input is taken.
    EXPECT_EQ(editor->LookUp()->ListTable()->Code, QStringLiteral("06153"));
    Press(Qt::Key_Escape);
    EXPECT_EQ(RowText(*editor, 1), potato);
    EXPECT_EQ(editor->DataRecord().Items(0)->PecNo, kPotato);

    // An emptied code puts the line's ingredient back too.
    GoTo(*editor, 1, TEditRyouri::colCode);
    // F2 opens the cell for editing, then its text is selected and removed. The cell stays empty
    // until the current cell changes, and only then does the old ingredient come back.
    Press(Qt::Key_F2);
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(editor->ZaiGrid->Cells(TEditRyouri::colCode, 1), QString());
    GoTo(*editor, 1, TEditRyouri::colSyoumi);
    EXPECT_EQ(RowText(*editor, 1), potato);

    // A code that no ingredient begins with takes the ingredient highlighted before it; the
    // new ingredient keeps the amounts and starts in its first unit.
    GoTo(*editor, 1, TEditRyouri::colCode);
    Type(QStringLiteral("11130x9"));
    // The cell refuses the x but takes the 9. No code begins with 111309, so the highlight remains
    // on 11130 and leaving the cell takes the pork.
    EXPECT_EQ(editor->ZaiGrid->Cells(TEditRyouri::colCode, 1), QStringLiteral("111309"));
    GoTo(*editor, 1, TEditRyouri::colSyoumi);
    EXPECT_EQ(editor->DataRecord().Items(0)->PecNo, kPork);
    // The amounts are those of the potato. Though pork has no refuse, 222.22 is not computed again
    // from the 200 net, since no amount was typed.
    EXPECT_EQ(RowText(*editor, 1), QStringLiteral("11130|＜畜肉類＞　ぶた　［大型種肉］　もも　脂身つき　生|200.00|222.22|g"));

    // Delete: nothing on the new-line row or while a cell is edited; a line goes at once.
    GoTo(*editor, 4, TEditRyouri::colCode);
    Press(Qt::Key_Delete);
    GoTo(*editor, 2, TEditRyouri::colSyoumi);
    // The typed 7 puts the cell into editing, so the Delete that follows belongs to the text and
    // not to the line. Escape then drops the 7 and 100.00 returns.
    Type(QStringLiteral("7"));
    Press(Qt::Key_Delete);
    EXPECT_EQ(editor->DataRecord().Count(), 3);
    Press(Qt::Key_Escape);
    EXPECT_EQ(RowText(*editor, 2).section(QLatin1Char('|'), 2, 3), QStringLiteral("100.00|100.00"));
    // Acts on the current row, 2, and asks nothing. The pork goes, the onion moves up to item 1,
    // and the grid is left with the header, two lines and the new-line row.
    editor->BtnDelete->click();
    EXPECT_EQ(editor->DataRecord().Count(), 2);
    EXPECT_EQ(editor->DataRecord().Items(1)->PecNo, kOnion);
    EXPECT_EQ(editor->ZaiGrid->RowCount(), 4);
}

TEST_F(EditRyouriTest, AmountsFollowEachOtherOnlyWhenChanged)
{
    TEditRyouri* editor = OpenEditor(Stew());
    ASSERT_NE(editor, nullptr);
    // A prepared amount of its own survives retyping the same net amount.
    GoTo(*editor, 1, TEditRyouri::colJunbi);
    // Typing the prepared amount computes the net one: 250 × 0.9 = 225 with the 10 % refuse of the
    // potato.
    Type(QStringLiteral("250"), true);
    EXPECT_EQ(RowText(*editor, 1).section(QLatin1Char('|'), 2, 3), QStringLiteral("225.00|250.00"));
    GoTo(*editor, 1, TEditRyouri::colSyoumi);
    Type(QStringLiteral("225"), true);
    EXPECT_EQ(RowText(*editor, 1).section(QLatin1Char('|'), 2, 3), QStringLiteral("225.00|250.00"));
    // Amounts take digits and one point, at most six characters.
    GoTo(*editor, 2, TEditRyouri::colSyoumi);
    // The a and the second point are dropped, and input stops at six characters, which leaves
    // "12.567". That is rounded to 12.57, and as pork has no refuse the prepared amount is the
    // same.
    Type(QStringLiteral("1a2.5.67890"), true);
    EXPECT_EQ(RowText(*editor, 2).section(QLatin1Char('|'), 2, 3), QStringLiteral("12.57|12.57"));
    // The record holds the rounded amount too, not 12.567 behind a rounded display.
    EXPECT_DOUBLE_EQ(editor->DataRecord().Items(1)->Syoumi, 12.57);
    // An emptied amount is 0.
    GoTo(*editor, 3, TEditRyouri::colSyoumi);
    Press(Qt::Key_F2);
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Return);
    EXPECT_EQ(RowText(*editor, 3).section(QLatin1Char('|'), 2, 3), QStringLiteral("0.00|0.00"));
}

TEST_F(EditRyouriTest, FullWidthAmountsAndCodesReadAsAsciiAndOtherTextsAreRefused)
{
    // Row 2 holds 100 g of pork (11130); a refused text leaves it so, and a new ingredient keeps
    // the amounts.
    const struct {
        const char* Name;
        // True sends the text through the clipboard in one piece; false types it key by key.
        bool Paste;
        int Col;
        const char* Text;
        // Expected code, net and prepared amount, joined by "|"; name and unit are left out.
        const char* Row;
    } cases[] = {
        {"full-width digits typed", false, TEditRyouri::colSyoumi, "１２", "11130|12.00|12.00"},
        {"full-width digits and point pasted", true, TEditRyouri::colSyoumi, "１２．５", "11130|12.50|12.50"},
        {"pasted into the prepared amount", true, TEditRyouri::colJunbi, "８７．５", "11130|87.50|87.50"},
        {"a negative amount", true, TEditRyouri::colSyoumi, "-5", "11130|100.00|100.00"},
        {"a full-width negative amount", true, TEditRyouri::colSyoumi, "－５", "11130|100.00|100.00"},
        {"an exponent", true, TEditRyouri::colSyoumi, "1e3", "11130|100.00|100.00"},
        {"too long", true, TEditRyouri::colSyoumi, "1234567", "11130|100.00|100.00"},
        {"a full-width code typed", false, TEditRyouri::colCode, "０２０１７", "02017|100.00|100.00"},
        {"a full-width code pasted", true, TEditRyouri::colCode, "０６１５３", "06153|100.00|100.00"},
        {"a code with a letter pasted", true, TEditRyouri::colCode, "0201x", "11130|100.00|100.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a dish of its own, so a value taken in one cannot pass for the result of
        // the next.
        TEditRyouri* editor = OpenEditor(Stew());
        ASSERT_NE(editor, nullptr);
        GoTo(*editor, 2, c.Col);
        if (c.Paste) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.Text));
            Press(Qt::Key_F2);
            Press(Qt::Key_A, Qt::ControlModifier);
            // A paste replaces the selected text and is judged as a whole. "1234567" has seven
            // characters, one too many, and leaves 100.00 rather than its first six digits.
            Press(Qt::Key_V, Qt::ControlModifier);
            Press(Qt::Key_Return);
        } else {
            Type(QString::fromUtf8(c.Text), true);
        }
        // A code is taken when its cell is left, so the cursor moves to the net amount of the same
        // row before the row is read.
        if (c.Col == TEditRyouri::colCode)
            GoTo(*editor, 2, TEditRyouri::colSyoumi);
        const QString row = RowText(*editor, 2);
        EXPECT_EQ(row.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + row.section(QLatin1Char('|'), 2, 3),
                  QString::fromUtf8(c.Row));
        // Deleting the editor directly avoids the question about unsaved changes. Its entry in the
        // fixture's list turns null, so TearDown does not delete it again.
        delete editor;
    }
}

TEST_F(EditRyouriTest, TheInputCheckNamesWhatIsMissing)
{
    TEditRyouri* editor = OpenEditor(Stew());
    ASSERT_NE(editor, nullptr);
    // Servings take whole numbers of two digits: the rest never reaches the field.
    Focus(editor->TxtNinzu);
    Type(QStringLiteral("1.5"));
    // The point is refused and both digits stay, so 1.5 reads as 15.
    EXPECT_EQ(editor->TxtNinzu->text(), QStringLiteral("15"));
    editor->TxtNinzu->clear();
    Type(QStringLiteral("1a"));
    EXPECT_EQ(editor->TxtNinzu->text(), QStringLiteral("1"));
    editor->TxtNinzu->selectAll();
    // Inserted as one text, 1.5 is refused entirely: the field keeps its 1 and does not turn into
    // 15 as it did key by key.
    editor->TxtNinzu->insert(QStringLiteral("1.5"));
    EXPECT_EQ(editor->TxtNinzu->text(), QStringLiteral("1"));

    struct Case {
        QString name;
        QString ninzu;
        QString message;
    };
    // Each case has one fault only. "00" fits the two digits the field takes, but its value of 0
    // is below one serving, so the check at saving has to catch it.
    const Case cases[] = {
        {QString(), QStringLiteral("2"), msg::EnterDishName},
        {QStringLiteral("肉じゃが"), QString(), msg::EnterNinzu},
        {QStringLiteral("肉じゃが"), QStringLiteral("00"), msg::NinzuBelowOne},
    };
    for (const Case& c : cases) {
        editor->TxtName->setText(c.name);
        editor->TxtNinzu->setText(c.ninzu);
        Boxes.clear();
        EXPECT_FALSE(editor->SaveRyouri());
        EXPECT_EQ(Boxes, QStringList{c.message});
    }
    // After the last case, which was about the servings, the focus is in that field.
    EXPECT_EQ(QApplication::focusWidget(), editor->TxtNinzu);

    TEditRyouri* empty = NewDish();
    // With a name given, the missing lines are all the check has left to report.
    empty->TxtName->setText(QStringLiteral("空"));
    Boxes.clear();
    EXPECT_FALSE(empty->SaveRyouri());
    EXPECT_EQ(Boxes, QStringList{msg::NoIngredientLine});
    // The refused save also leaves no dish without lines in the library table.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib WHERE Name = '空'")), 0);
}

TEST_F(EditRyouriTest, AFailedSaveKeepsTheEditorOpenWithItsChanges)
{
    TRyouriFile* dish = Stew();
    const QStringList stored = StoredLines(dish->FileCode());
    TEditRyouri* editor = OpenEditor(dish);
    ASSERT_NE(editor, nullptr);
    GoTo(*editor, 2, TEditRyouri::colSyoumi);
    Type(QStringLiteral("300"), true);
    // Makes SQLite refuse every new dish line. A temporary trigger exists only on the connection
    // that created it, so it works on the editor's save because that runs on the same connection.
    Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_lines BEFORE INSERT ON SVR.Ry_Lib_s BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    // The question is answered with Yes, the save fails, and the close is refused: closing now
    // would lose the 300 g.
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(Boxes, (QStringList{msg::UnsavedAskSave, msg::DishNotSaved}));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->Edited());
    EXPECT_EQ(RowText(*editor, 2).section(QLatin1Char('|'), 2, 2), QStringLiteral("300.00"));
    // The failed save must not cost the dish its old lines, so the table still holds what it held
    // before.
    EXPECT_EQ(StoredLines(dish->FileCode()), stored);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TRyouriFile.Save-[Ry_Lib_s]Write-Error")));

    Exec(QStringLiteral("DROP TRIGGER refuse_lines"));
    Boxes.clear();
    // The same editor can save once the obstacle is gone, without the amount being typed again.
    editor->BtnSave->click();
    EXPECT_EQ(Boxes, QStringList{msg::ConfirmSave});
    EXPECT_FALSE(editor->Edited());
    // Value 1 is the second stored line: sort number 1, pork, 300 net and, without refuse, 300
    // prepared, in unit 1.
    EXPECT_EQ(StoredLines(dish->FileCode()).value(1), QStringLiteral("1|1781|300|300|1"));
}

TEST_F(EditRyouriTest, AnIngredientWithoutUnitsIsWeighedInGrams)
{
    // Removed before the editor opens, so the onion has no unit of its own when it is chosen.
    Exec(QStringLiteral("DELETE FROM tan_m WHERE PecNo = ?"), {kOnion});
    TEditRyouri* editor = OpenEditor(MakeDish(QStringLiteral("サラダ"), {Line(kPotato, 100, 111.11)}));
    ASSERT_NE(editor, nullptr);
    GoTo(*editor, 2, TEditRyouri::colCode);
    Type(QStringLiteral("06153"), true);
    ASSERT_EQ(editor->DataRecord().Count(), 2);
    const RyDataRecord* onion = editor->DataRecord().Items(1);
    // The line falls back to unit 1, named g, with a weight of 1 gram, so its amounts count as
    // plain grams.
    EXPECT_EQ(onion->Tanni, 1);
    EXPECT_EQ(onion->TanniName, QStringLiteral("g"));
    EXPECT_EQ(onion->Juuryou, 1);
    GoTo(*editor, 2, TEditRyouri::colTanni);
    // Only the gram and the entry that adds a unit; kg is not offered, since it would have to come
    // from the table.
    ASSERT_EQ(editor->TanCombo->count(), 2);
    EXPECT_EQ(editor->TanCombo->itemText(0), QStringLiteral("g"));
    EXPECT_EQ(editor->TanCombo->itemText(1), QStringLiteral("新規追加"));
}

TEST_F(EditRyouriTest, TheFinderAddsTheChosenIngredientAsANewLine)
{
    TEditRyouri* editor = OpenEditor(Stew());
    ASSERT_NE(editor, nullptr);
    GoTo(*editor, 4, TEditRyouri::colCode);
    Press(Qt::Key_F3);
    TZaiFinder* finder = editor->Finder();
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->isVisible());
    EXPECT_EQ(finder->windowTitle(), QStringLiteral("料理ライブラリ > 料理作成:肉じゃが > 材料検索"));
    finder->ZaiList->selectRow(0);
    // The chosen ingredient is added behind the three lines of the stew as item 3, and the finder
    // stays open until it is closed below.
    finder->AddRy();
    ASSERT_EQ(editor->DataRecord().Count(), 4);
    EXPECT_EQ(editor->DataRecord().Items(3)->ZaiCode, QStringLiteral("01001"));
    // Rows 1 to 4 now hold lines, so row 5 is the new new-line row, ready for the next ingredient.
    EXPECT_EQ(editor->ZaiGrid->Row(), 5);
    EXPECT_TRUE(editor->Edited());
    EXPECT_TRUE(finder->close());
    // The editor's pointer to the finder is null only after the deferred deletion has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor->Finder(), nullptr);
}

TEST_F(EditRyouriTest, ANewUnitIsMadeFromTheDropDown)
{
    TRyouriFile* dish = Stew();
    TEditRyouri* editor = OpenEditor(dish);
    ASSERT_NE(editor, nullptr);
    GoTo(*editor, 1, TEditRyouri::colTanni);
    ASSERT_TRUE(editor->TanCombo->isVisible());
    // The entry that adds a unit comes last, after the units the ingredient already has.
    const int last = editor->TanCombo->count() - 1;
    ASSERT_EQ(editor->TanCombo->itemText(last), QStringLiteral("新規追加"));
    // Queued before the dialog opens, because the modal dialog holds up this test until it is
    // closed. The timer fires inside the dialog's own event loop, fills in the fields and presses
    // OK.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TTanEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->TanName->setText(QStringLiteral("個"));
        dialog->jyuuryou->setText(QStringLiteral("150"));
        dialog->BtnOk->click();
    });
    editor->TanCombo->setCurrentIndex(last);
    // Setting the index does not emit activated, so the user's choice is imitated by hand; this is
    // what brings up the dialog.
    emit editor->TanCombo->activated(last);
    // The dialog wrote the unit; the drop-down offers it and the line takes it when left.
    EXPECT_EQ(Rows(QStringLiteral("SELECT tan_cd, tan, jyuuryou FROM tan_m WHERE PecNo = ? AND tan = '個'"), {kPotato}),
              QStringList{QStringLiteral("3|個|150")});
    EXPECT_EQ(editor->TanCombo->currentText(), QStringLiteral("個"));
    EXPECT_TRUE(editor->TanCombo->isVisible());
    // Sent to the drop-down itself and not through Press, so it does not matter where the focus
    // went after the dialog closed.
    QTest::keyClick(editor->TanCombo, Qt::Key_Return);
    // The amounts keep their numbers and now count pieces; the record takes unit code 3 and the
    // 150 g per piece entered in the dialog.
    EXPECT_EQ(RowText(*editor, 1).section(QLatin1Char('|'), 2), QStringLiteral("200.00|222.22|個"));
    EXPECT_EQ(editor->DataRecord().Items(0)->Tanni, 3);
    EXPECT_EQ(editor->DataRecord().Items(0)->Juuryou, 150);
}
