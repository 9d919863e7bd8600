/*
 * Tests the extended string grid from its column definitions and display texts up to editing, row
 * moves, frozen panes and owner drawing. The first tests work on a grid that is not shown; those
 * that need keys, focus or painting show it first, several through the EditingGrid fixture. A
 * typed text passes from the in-place editor through the column's data type into the cell, while
 * the window's callbacks record or veto what happens. The fixed rows and columns are separate
 * views inside TFrozenPanes that must follow the grid's sizes and hidden columns.
 */
#include "controls/frozen_panes.h"
#include "controls/inplace_edit_ex.h"
#include "controls/string_grid_ex.h"
#include "core/colors.h"
#include "qt_print.h"
#include "widget_helpers.h"

#include "support/qt_messages.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTableView>

#include <set>

TEST(StringGridEx, ColumnDefinitionsFollowTheColumnCount)
{
    TStringGridEx grid;
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.GridColumns().Count(), 4);
    EXPECT_EQ(grid.rowHeight(1), 20);

    // The count is lowered to 2 before the font changes, so the column at index 5 is newly made
    // afterwards. It must take its font and colour from the grid as it is then.
    grid.SetColCount(2);
    EXPECT_EQ(grid.GridColumns().Count(), 2);
    QFont font = grid.font();
    font.setPointSize(15);
    grid.setFont(font);
    grid.SetColCount(6);
    ASSERT_EQ(grid.GridColumns().Count(), 6);
    EXPECT_EQ(grid.GridColumns().Items(5)->Font().pointSize(), 15);
    EXPECT_EQ(grid.GridColumns().Items(5)->Color(), grid.palette().color(QPalette::Base));

    // The link works in both directions: adding or deleting a definition changes the grid's column
    // count too.
    grid.GridColumns().Add();
    EXPECT_EQ(grid.ColCount(), 7);
    grid.GridColumns().Delete(0);
    EXPECT_EQ(grid.ColCount(), 6);

    TGridColumn* column = grid.GridColumns().Items(1);
    // An empty caption is stored as one space, so code that looks for a missing caption can't test
    // for an empty string after this call.
    column->SetCaption(QString());
    EXPECT_EQ(column->Caption(), QStringLiteral(" "));
    column->SetCaption(QStringLiteral("正味量"));
    column->SetAlignment(Qt::AlignRight);
    grid.GridColumns().SetItems(2, *column);
    EXPECT_EQ(grid.GridColumns().Items(2)->Caption(), QStringLiteral("正味量"));
    EXPECT_EQ(grid.GridColumns().Items(2)->Alignment(), Qt::AlignRight);
}

TEST(StringGridEx, WhatCellsShow)
{
    TStringGridEx grid;
    grid.SetRowCount(6);
    grid.SetFixedRows(2);
    grid.GridColumns().Items(1)->SetCaption(QStringLiteral("食品番号"));
    grid.GridColumns().Items(2)->SetDisplayMask(QStringLiteral("#,##0.00"));
    grid.GridColumns().Items(3)->SetDisplayMask(QStringLiteral(">LL-00;0;_"));

    // A caption fills the first header row. Column 2 was given none, so its header shows the text
    // of the cell itself.
    EXPECT_EQ(grid.DisplayText(1, 0), QStringLiteral("食品番号"));
    grid.SetCells(2, 0, QStringLiteral("正味量"));
    EXPECT_EQ(grid.DisplayText(2, 0), QStringLiteral("正味量"));
    EXPECT_EQ(grid.DisplayText(1, 1), QString()); // the second header row has no caption

    // Column 2 has a number mask: -0.005 rounds away from zero to -0.01, while "1-2" is no number
    // and passes unchanged. Column 3 has an edit mask that raises letters to capitals, inserts the
    // hyphen and marks open places with "_", so "a" becomes "A_-__".
    const std::tuple<int, const char*, const char*> cases[] = {
        {2, "1234.5", "1,234.50"}, {2, "-0.005", "-0.01"}, {2, "1-2", "1-2"}, {2, "", ""},
        {3, "ab12", "AB-12"},      {3, "a", "A_-__"},
    };
    for (const auto& [col, text, shown] : cases) {
        grid.SetCells(col, 3, QString::fromLatin1(text));
        EXPECT_EQ(grid.DisplayText(col, 3), QString::fromLatin1(shown)) << text;
    }
}

TEST(StringGridEx, CellColours)
{
    TStringGridEx grid;
    const QColor white = grid.palette().color(QPalette::Base);
    grid.GridColumns().Items(1)->SetColor(Qt::yellow);
    EXPECT_EQ(grid.CellColor(1, 2), QColor(Qt::yellow));
    EXPECT_EQ(grid.CellColor(2, 2), white);
    // Striping overrides the column's own colour on both kinds of row: row 2 takes the stripe
    // colour and row 3 the base colour, although column 1 is yellow.
    grid.SetGridStyle(TGridStyle::gsStriped);
    // The number holds blue in the high byte and red in the low one: 16772057 is 0xFFEBD9, which
    // gives red D9, green EB and blue FF.
    grid.SetStripeColor(WinColor(16772057));
    EXPECT_EQ(grid.CellColor(1, 2), QColor(0xD9, 0xEB, 0xFF));
    EXPECT_EQ(grid.CellColor(1, 3), white);
}

TEST(StringGridEx, IntegerTexts)
{
    // A null second entry means the text is refused. Full-width digits and minus signs are turned
    // into plain ones, leading zeros and a plus sign are dropped, and a value beyond 32 bits such
    // as 99999999999 is refused rather than cut off.
    const std::pair<const char*, const char*> cases[] = {
        {"-", "-0"}, {"007", "7"}, {"+5", "5"}, {"", ""}, {"-12", "-12"},
        {"1.", nullptr}, {"1-2", nullptr}, {".", nullptr}, {"99999999999", nullptr},
        {"１２", "12"}, {"－３", "-3"}, {"１ｅ３", nullptr},
    };
    for (const auto& [typed, stored] : cases) {
        const std::optional<QString> result = IntegerCellText(QString::fromUtf8(typed));
        if (stored)
            EXPECT_EQ(result, QString::fromLatin1(stored)) << typed;
        else
            EXPECT_FALSE(result) << typed;
    }
}

namespace {

// A shown grid of 4 columns and 6 rows, editing on, column 1 integer, current cell (1, 1).
struct EditingGrid {
    TStringGridEx grid;
    QStringList written;

    EditingGrid()
    {
        grid.resize(400, 200);
        grid.SetRowCount(6);
        grid.SetEditing(true);
        grid.GridColumns().Items(1)->SetDataType(TInputDataType::dtInteger);
        // The callback keeps the address of this fixture, so the object has to stay where it was
        // built. It records column before row, the order that Cells uses.
        grid.OnSetEditText = [this](int c, int r, const QString& v) { written << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(v); };
        ShowActive(grid);
        grid.setFocus();
        // setCurrentCell takes the row first, whereas Cells, SetCells and CellRect take the column
        // first. The two orders are easy to swap in the tests below.
        grid.setCurrentCell(1, 1);
    }
};

} // namespace

TEST(StringGridEx, TypingIntoAnIntegerColumn)
{
    EditingGrid g;
    // With no editor open, the key goes to the grid, which opens one that starts with this
    // character.
    TypeText(&g.grid, QStringLiteral("0"));
    TInplaceEditEx* editor = g.grid.InplaceEditor();
    ASSERT_NE(editor, nullptr);
    // The "a" is rejected, and the editor keeps the leading zero while the cell gets the cleaned
    // number. The cell is written as typing goes on: "0" stores 0, "01" stores 1 and "012" stores
    // 12.
    TypeText(editor, QStringLiteral("1a2"));
    EXPECT_EQ(editor->Text(), QStringLiteral("012"));
    EXPECT_EQ(g.grid.Cells(1, 1), QStringLiteral("12"));
    // "." goes in, but "12." is no integer: the cell's text comes back, the caret one left.
    TypeText(editor, QStringLiteral("."));
    EXPECT_EQ(editor->Text(), QStringLiteral("12"));
    EXPECT_EQ(editor->textCursor().position(), 2);
    PressEnter(editor);
    EXPECT_EQ(g.grid.InplaceEditor(), nullptr);
    EXPECT_EQ(g.grid.Cells(1, 1), QStringLiteral("12"));
    EXPECT_EQ(g.written.mid(0, 3), (QStringList{QStringLiteral("1,1=0"), QStringLiteral("1,1=1"), QStringLiteral("1,1=12")}));

    // "-" alone is stored as "-0".
    TypeText(&g.grid, QStringLiteral("-"));
    EXPECT_EQ(g.grid.Cells(1, 1), QStringLiteral("-0"));
}

TEST(StringGridEx, EditorOpensWhereTheColumnAllows)
{
    EditingGrid g;
    g.grid.GridColumns().Items(2)->SetCanEdit(false);
    g.grid.GridColumns().Items(3)->SetMultiLine(true);
    g.grid.SetCells(3, 1, QStringLiteral("メモ"));
    g.grid.SetCells(1, 1, QStringLiteral("25"));

    g.grid.setCurrentCell(1, 2);
    QTest::keyClick(&g.grid, Qt::Key_F2);
    EXPECT_EQ(g.grid.InplaceEditor(), nullptr);
    TypeText(&g.grid, QStringLiteral("x"));
    EXPECT_EQ(g.grid.InplaceEditor(), nullptr);
    EXPECT_EQ(g.grid.Cells(2, 1), QString());

    g.grid.setCurrentCell(1, 3);
    PressEnter(&g.grid);
    ASSERT_NE(g.grid.InplaceEditor(), nullptr);
    // In the multi-line column the editor opens with the caret behind the two characters and
    // nothing selected. The integer column further down opens with its whole text selected, so
    // typing there replaces it.
    EXPECT_FALSE(g.grid.InplaceEditor()->textCursor().hasSelection());
    EXPECT_EQ(g.grid.InplaceEditor()->textCursor().position(), 2);
    PressEnter(g.grid.InplaceEditor());

    g.grid.setCurrentCell(1, 1);
    QTest::keyClick(&g.grid, Qt::Key_F2);
    ASSERT_NE(g.grid.InplaceEditor(), nullptr);
    EXPECT_EQ(g.grid.InplaceEditor()->textCursor().selectedText(), QStringLiteral("25"));
}

TEST(StringGridEx, TheCurrentCellStaysOutOfTheFixedCellsAndAsksTheWindow)
{
    EditingGrid g;
    QTest::keyClick(&g.grid, Qt::Key_Up);
    QTest::keyClick(&g.grid, Qt::Key_Left);
    EXPECT_EQ(g.grid.Row(), 1);
    EXPECT_EQ(g.grid.Col(), 1);
    // The callback vetoes by clearing its reference argument. Moving right would enter column 2
    // and is refused; moving down stays in column 1 and goes through.
    g.grid.OnSelectCell = [](int c, int, bool& can) { can = c != 2; };
    QTest::keyClick(&g.grid, Qt::Key_Right);
    EXPECT_EQ(g.grid.Col(), 1);
    QTest::keyClick(&g.grid, Qt::Key_Down);
    EXPECT_EQ(g.grid.Row(), 2);
}

TEST(StringGridEx, RowMoves)
{
    EditingGrid g;
    for (int r = 1; r < 6; ++r)
        g.grid.SetCells(1, r, QString::number(r));
    std::vector<std::pair<int, int>> moved;
    g.grid.OnRowMoved = [&](int from, int to) { moved.emplace_back(from, to); };

    // Row 1 is taken out and put in at index 3, so rows 2 and 3 move up by one. The current cell
    // travels with the moved row.
    g.grid.MoveRow(1, 3);
    QStringList column;
    for (int r = 1; r < 6; ++r)
        column << g.grid.Cells(1, r);
    EXPECT_EQ(column, (QStringList{"2", "3", "1", "4", "5"}));
    EXPECT_EQ(g.grid.Row(), 3);

    // Dragging by the fixed column; rows 0 (fixed) cannot be a target.
    g.grid.SetRowMoving(true);
    // The fixed column is drawn by a view of its own, so the mouse events must go to that view's
    // viewport and not to the grid.
    QWidget* handle = g.grid.findChild<TFrozenPanes*>()->LeftView()->viewport();
    const auto rowY = [&](int row) { return g.grid.CellRect(0, row).center().y(); };
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, rowY(5)));
    // Releasing over the header row is limited to the first data row, hence the recorded move from
    // 5 to 1.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(5, rowY(0)));
    EXPECT_EQ(g.grid.Cells(1, 1), QStringLiteral("5"));
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{1, 3}, {5, 1}}));
}

TEST(StringGridEx, FixedRowsStayWhileTheGridScrolls)
{
    TStringGridEx grid;
    grid.resize(300, 120);
    grid.SetRowCount(40);
    grid.SetFixedRows(2);
    ShowActive(grid);
    auto* panes = grid.findChild<TFrozenPanes*>();
    // Two fixed rows of 20 pixels give the pane its height of 40.
    EXPECT_EQ(panes->TopView()->height(), 40);

    grid.setCurrentCell(30, 1);
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(panes->TopView()->verticalScrollBar()->value(), 0);
    // Back up to the first data row: it is scrolled out from under the header rows.
    grid.setCurrentCell(2, 1);
    EXPECT_GE(grid.CellRect(1, 2).top(), panes->FixedHeight());
}

TEST(StringGridEx, OwnerDrawingGetsTheTextRectangle)
{
    TStringGridEx grid;
    grid.resize(400, 200);
    std::map<std::pair<int, int>, QRect> rects;
    grid.OnDrawCell = [&](QPainter&, int c, int r, const QRect& rect, TGridDrawState) { rects[{c, r}] = rect; };
    ShowActive(grid);
    grid.grab();
    const std::pair<int, int> data{2, 2};
    const std::pair<int, int> header{2, 0};
    // With default drawing on, the callback gets the cell less a margin, 2 pixels for data and 3
    // for headers. With it off, further down, it gets the whole cell. A cell that was not painted
    // would leave an empty rectangle here and fail the comparison.
    EXPECT_EQ(rects[data], grid.CellRect(2, 2).adjusted(2, 2, -2, -2));
    EXPECT_EQ(rects[header], grid.CellRect(2, 0).adjusted(3, 3, -3, -3));
    grid.SetDefaultDrawing(false);
    grid.grab();
    EXPECT_EQ(rects[data], grid.CellRect(2, 2));
}

TEST(StringGridEx, AHiddenColumnIsNotDrawnInTheFixedRowsEither)
{
    QtMessages messages;
    TStringGridEx grid;
    grid.resize(400, 200);
    grid.SetColCount(12);
    grid.SetRowCount(30);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    grid.setColumnHidden(3, true); // hidden before and after the panes are made
    // The set gathers cells over both grabs, before and after scrolling, so a hidden column
    // painted at either position is caught.
    std::set<std::pair<int, int>> drawn;
    grid.OnDrawCell = [&](QPainter&, int c, int r, const QRect&, TGridDrawState) { drawn.insert({c, r}); };
    grid.setColumnHidden(5, true);
    ShowActive(grid);
    grid.grab();
    // The keys scroll the grid to its last column and row; the fixed rows follow.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    grid.grab();
    auto* panes = grid.findChild<TFrozenPanes*>();
    for (const int c : {3, 5}) {
        EXPECT_TRUE(panes->TopView()->isColumnHidden(c)) << c;
        for (int r = 0; r < grid.RowCount(); ++r)
            EXPECT_FALSE(drawn.count({c, r})) << c << ',' << r;
    }
    // Qt logs a qDrawShadePanel warning for a negative size, which a hidden column of zero width
    // would produce once its rectangle is inset.
    EXPECT_EQ(messages.Containing(QStringLiteral("qDrawShadePanel")), QStringList());

    // Shown again, the column stands in the fixed rows with its width.
    grid.setColumnHidden(5, false);
    EXPECT_FALSE(panes->TopView()->isColumnHidden(5));
    EXPECT_EQ(panes->TopView()->columnWidth(5), grid.columnWidth(5));
    EXPECT_GT(grid.columnWidth(5), 0);
}
