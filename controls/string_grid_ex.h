#pragma once

// TStringGridEx: the program's string grid, a QTableWidget whose cells include the fixed
// (header) rows and fixed columns, addressed as the windows address them: Cells(ACol, ARow),
// row 0 being the first header row. On top of the table it adds:
// - a definition per column (TGridColumn: caption, alignment, fonts, colour, kind of data,
//   display mask, input method, line behaviour), kept in step with the column count;
// - fixed rows and columns that stay in place while the grid scrolls (TFrozenPanes), drawn in
//   the fixed colour with the column's FixCellFont; an empty cell of header row 0 shows the
//   column's caption;
// - an optional striped look (GridStyle gsStriped: even rows in StripeColor);
// - in-place editing (TInplaceEditEx): F2 or Enter opens the editor (in a MultiLine column
//   with the caret at the end and nothing selected, else with the whole text selected),
//   typing replaces the text, Enter ends the edit; every change of the editor's text is
//   written to the cell at once and reported through OnSetEditText; an integer column takes
//   only "-", "." and digits, stores "-" as "-0" and other text as a canonical integer, and
//   puts the previous text back when the text is no integer;
// - row moves: MoveRow, and with RowMoving the user drags a row by its fixed-column cell.
//
// Cells that are not fixed are drawn in their cell colour (selection shows as a focus frame,
// not as a filled cell), text from the top, 2 pixels in (3 in fixed cells). With a DisplayMask
// a numeric text is printed by the mask as a number pattern ("." whatever the locale) and any
// other text through the mask as an edit mask.

#include "controls/ime_mode.h"

#include <QColor>
#include <QFont>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TFrozenPanes;
class TInplaceEditEx;
class TStringGridEx;

enum class TGridStyle : uint8_t { gsNormal = 0, gsStriped = 1 };
enum class TInputDataType : uint8_t { dtString = 0, dtInteger = 1 };

// How a cell is drawn, as OnDrawCell receives it.
enum TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = int;

// The definition of one grid column. Setters of what is drawn repaint the grid.
class TGridColumn {
public:
    explicit TGridColumn(TStringGridEx* grid);

    // Qt::AlignLeft (a new column), Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment value);
    bool CanEdit() const { return FCanEdit; }
    void SetCanEdit(bool value) { FCanEdit = value; }
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    // Shown in header row 0 when that cell is empty; an empty caption is stored as " ".
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    TInputDataType DataType() const { return FDataType; }
    void SetDataType(TInputDataType value) { FDataType = value; }
    QString DisplayMask() const { return FDisplayMask; }
    void SetDisplayMask(const QString& value) { FDisplayMask = value; }
    QFont FixCellFont() const { return FFixCellFont; }
    void SetFixCellFont(const QFont& value);
    QFont Font() const { return FFont; }
    void SetFont(const QFont& value);
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode value) { FImeMode = value; }
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value) { FMultiLine = value; }
    bool Wordwrap() const { return FWordwrap; }
    void SetWordwrap(bool value);

    // Copies every setting of another definition.
    void Assign(const TGridColumn& source);

private:
    void Changed();

    TStringGridEx* FGrid;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    bool FCanEdit = true;
    QColor FColor;
    QString FCaption = QStringLiteral(" ");
    TInputDataType FDataType = TInputDataType::dtString;
    QString FDisplayMask;
    QFont FFixCellFont;
    QFont FFont;
    TImeMode FImeMode = TImeMode::imDisable;
    bool FMultiLine = false;
    bool FWordwrap = false;
};

// The column definitions of a grid, definition i for grid column i. Adding or deleting a
// definition changes the grid's column count; a new column count appends or frees definitions.
class TGridColumns {
public:
    TGridColumn* Add();
    void Delete(int index);
    TGridColumn* Items(int index) const { return FItems.at(size_t(index)).get(); }
    void SetItems(int index, const TGridColumn& value) { Items(index)->Assign(value); }
    int Count() const { return int(FItems.size()); }

private:
    friend class TStringGridEx;
    explicit TGridColumns(TStringGridEx* grid) : FGrid(grid) {}
    void Update();

    TStringGridEx* FGrid;
    std::vector<std::unique_ptr<TGridColumn>> FItems;
    bool FResizeGrid = true;
};

// The text an integer column stores for a typed text (full-width digits and signs read as
// ASCII): "-" as "-0", an integer in its canonical form, the empty text unchanged; none when the
// text is no integer.
std::optional<QString> IntegerCellText(const QString& typed);

class TStringGridEx : public QTableWidget {
    Q_OBJECT
public:
    // 4 columns with 4 definitions, 5 rows, one fixed row and one fixed column, rows 20 pixels high.
    explicit TStringGridEx(QWidget* parent = nullptr);
    ~TStringGridEx() override;

    TGridColumns& GridColumns() { return FGridColumns; }
    TGridStyle GridStyle() const { return FGridStyle; }
    void SetGridStyle(TGridStyle value);
    QColor StripeColor() const { return FStripeColor; }
    void SetStripeColor(const QColor& value);

    // The grid as the windows use it.
    int ColCount() const { return columnCount(); }
    void SetColCount(int value) { setColumnCount(value); }
    int RowCount() const { return rowCount(); }
    void SetRowCount(int value) { setRowCount(value); }
    int FixedRows() const;
    void SetFixedRows(int value);
    int FixedCols() const;
    void SetFixedCols(int value);
    QString Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const QString& text);
    // The current cell.
    int Col() const { return currentColumn(); }
    int Row() const { return currentRow(); }
    void SetCol(int ACol) { setCurrentCell(Row(), ACol); }
    void SetRow(int ARow) { setCurrentCell(ARow, Col()); }
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int value);
    // The height that row `ARow` needs to show the whole text of its word-wrapped cells as the
    // grid draws them; never less than the default row height.
    int WrappedRowHeight(int ARow);
    QColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(const QColor& value);
    // Off: only OnDrawCell draws the cells (with the whole cell rectangle).
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value);
    // Cells may be edited in place (where their column allows it).
    bool Editing() const { return FEditing; }
    void SetEditing(bool value);
    // The user may drag a row by its fixed-column cell.
    bool RowMoving() const { return FRowMoving; }
    void SetRowMoving(bool value) { FRowMoving = value; }

    // Moves a row with its cells and height, then calls OnRowMoved.
    void MoveRow(int FromIndex, int ToIndex);

    // What a cell shows: the caption in an empty cell of header row 0, the masked text of a
    // data cell.
    QString DisplayText(int ACol, int ARow) const;
    // The colour a data cell is filled with (and its editor takes).
    QColor CellColor(int ACol, int ARow) const;
    bool IsFixedCell(int ACol, int ARow) const { return ARow < FixedRows() || ACol < FixedCols(); }
    // The cell's rectangle in the viewport.
    QRect CellRect(int ACol, int ARow) const { return visualRect(model()->index(ARow, ACol)); }
    // The open in-place editor, if any.
    TInplaceEditEx* InplaceEditor() const;

    // The window's handlers.
    std::function<void(QPainter& painter, int ACol, int ARow, const QRect& rect, TGridDrawState state)> OnDrawCell;
    std::function<void(int ACol, int ARow, bool& CanSelect)> OnSelectCell;
    std::function<void(int ACol, int ARow, QString& Value)> OnGetEditText;
    std::function<void(int ACol, int ARow, const QString& Value)> OnSetEditText;
    std::function<void(int FromIndex, int ToIndex)> OnRowMoved;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TGridColumn;
    friend class TGridColumns;
    friend class TStringGridExDelegate;

    void SyncDefinitions();
    bool CanSelectCell(int ACol, int ARow);
    bool CanEditCell(int ACol, int ARow) const;
    void OpenEditorByKey();
    // The editor's text changed: store it as the column's kind requires.
    void EditTextChanged(TInplaceEditEx* editor);
    void StoreEditText(int ACol, int ARow, const QString& text);
    void WatchRowDrags();

    TGridColumns FGridColumns{this};
    TGridStyle FGridStyle = TGridStyle::gsNormal;
    QColor FStripeColor;
    QColor FFixedColor;
    bool FDefaultDrawing = true;
    bool FEditing = false;
    bool FRowMoving = false;
    bool FCaretToEnd = false;
    bool FWritingBack = false;
    int FDragFrom = -1;
    TFrozenPanes* FFrozen; // none once the grid is being destroyed
};
