/*
 * Builds a string grid on QTableWidget, with a definition for each column, fixed rows and columns,
 * and editing in place. The number of definitions and the table's column count follow each other,
 * whichever side changes. The delegate asks the grid for colours, display text and leave to edit;
 * what the user types goes back through EditTextChanged and StoreEditText into the cell at each
 * change, not only when the editor closes. Cells hold the plain text, and display masks affect
 * only what is drawn. Scrolling and cursor moves take the fixed panes into account, so that the
 * current cell does not end up under them.
 */
#include "controls/string_grid_ex.h"

#include "controls/fonts.h"
#include "controls/frozen_panes.h"
#include "controls/inplace_edit_ex.h"
#include "controls/key_filter.h"
#include "controls/mask_text.h"
#include "platform/numbers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <qdrawutil.h>

namespace {

// The space between a cell's edge and its text.
int CellInset(bool fixed)
{
    return fixed ? 3 : 2;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Column definitions

TGridColumn::TGridColumn(TStringGridEx* grid)
    : FGrid(grid), FColor(grid->palette().color(QPalette::Base)), FFixCellFont(grid->font()), FFont(grid->font())
{
}

// Only repaints. Row heights stay as they are, so after a change of font or wrapping the caller
// has to ask WrappedRowHeight again if the heights are to follow the text.
void TGridColumn::Changed()
{
    FGrid->viewport()->update();
}

void TGridColumn::SetAlignment(Qt::Alignment value)
{
    if (value != FAlignment) {
        FAlignment = value;
        Changed();
    }
}

void TGridColumn::SetColor(const QColor& value)
{
    if (value != FColor) {
        FColor = value;
        Changed();
    }
}

void TGridColumn::SetCaption(const QString& value)
{
    // The replacement comes before the comparison, so setting an empty caption a second time
    // counts as no change.
    const QString caption = value.isEmpty() ? QStringLiteral(" ") : value;
    if (caption != FCaption) {
        FCaption = caption;
        Changed();
    }
}

void TGridColumn::SetFixCellFont(const QFont& value)
{
    FFixCellFont = value;
    Changed();
}

void TGridColumn::SetFont(const QFont& value)
{
    FFont = value;
    Changed();
}

void TGridColumn::SetWordwrap(bool value)
{
    if (value != FWordwrap) {
        FWordwrap = value;
        Changed();
    }
}

// Copies the fields directly, which gives one repaint instead of one for each setter. FGrid is
// left alone: the column stays with its own grid.
void TGridColumn::Assign(const TGridColumn& source)
{
    FCaption = source.FCaption;
    FAlignment = source.FAlignment;
    FDataType = source.FDataType;
    FDisplayMask = source.FDisplayMask;
    FCanEdit = source.FCanEdit;
    FColor = source.FColor;
    FFont = source.FFont;
    FFixCellFont = source.FFixCellFont;
    FImeMode = source.FImeMode;
    FMultiLine = source.FMultiLine;
    FWordwrap = source.FWordwrap;
    Changed();
}

TGridColumn* TGridColumns::Add()
{
    // The definition goes in before Update widens the table, so SyncDefinitions finds the counts
    // equal and adds no second one. The returned pointer stays good when the list grows, because
    // the list holds pointers to the columns; it ends when the column is deleted.
    FItems.push_back(std::make_unique<TGridColumn>(FGrid));
    TGridColumn* column = FItems.back().get();
    Update();
    return column;
}

// The index must lie in 0 to Count() - 1; it is not checked here.
void TGridColumns::Delete(int index)
{
    FItems.erase(FItems.begin() + index);
    Update();
}

void TGridColumns::Update()
{
    // FResizeGrid is off while SyncDefinitions follows a change made on the table itself, so the
    // definitions do not set the column count in the middle of it.
    if (FResizeGrid && FGrid->columnCount() != Count())
        FGrid->setColumnCount(Count());
    FGrid->viewport()->update();
}

// Gives the text that an integer cell stores for an input: "007" becomes "7" and an empty text
// stays empty. Letters give none, and so does a number outside the range of int, such as
// "3000000000".
std::optional<QString> IntegerCellText(const QString& input)
{
    const QString typed = AsciiNumberText(input);
    if (typed.isEmpty())
        return typed;
    // A lone minus is the start of a negative number. If it were refused, EditTextChanged would
    // put the old text back before a digit could follow.
    if (typed == QLatin1String("-"))
        return QStringLiteral("-0");
    bool ok = false;
    const int value = typed.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return QString::number(value);
}

// ---------------------------------------------------------------------------------------------
// Drawing and editing of the cells

class TStringGridExDelegate : public QStyledItemDelegate {
public:
    explicit TStringGridExDelegate(TStringGridEx* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

private:
    TStringGridEx* FGrid;
};

void TStringGridExDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column();
    const int row = index.row();
    const bool fixed = FGrid->IsFixedCell(col, row);
    TGridDrawState state = fixed ? gdFixed : 0;
    // Only the current cell counts as focused; a fixed cell carries gdFixed alone, even when it is
    // selected.
    if (!fixed && index == FGrid->currentIndex())
        state |= gdSelected | gdFocused;
    else if (!fixed && FGrid->selectionModel()->isSelected(index))
        state |= gdSelected;

    QRect rect = option.rect;
    if (FGrid->DefaultDrawing() && col < FGrid->GridColumns().Count()) {
        const TGridColumn* column = FGrid->GridColumns().Items(col);
        painter->fillRect(rect, fixed ? FGrid->FixedColor() : FGrid->CellColor(col, row));
        if (fixed)
            qDrawShadePanel(painter, rect, option.palette, false, 1);
        painter->setFont(fixed ? column->FixCellFont() : column->Font());
        // A data cell may carry its own text colour (QTableWidgetItem::setForeground).
        const QVariant foreground = index.data(Qt::ForegroundRole);
        painter->setPen(!fixed && foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color()
                                                                   : option.palette.color(QPalette::WindowText));
        const int inset = CellInset(fixed);
        // The shrunken rectangle is also what OnDrawCell gets after default drawing: a data cell
        // of 64 by 20 arrives as 60 by 16. With default drawing off, the handler gets the whole
        // cell.
        rect.adjust(inset, inset, -inset, -inset);
        const int wrap = column->Wordwrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
        painter->drawText(rect, int(column->Alignment() | Qt::AlignTop) | wrap, FGrid->DisplayText(col, row));
        if ((state & gdFocused) && FGrid->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.rect = option.rect.adjusted(1, 1, -1, -1);
            focus.palette = option.palette;
            FGrid->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, FGrid);
        }
    }
    if (FGrid->OnDrawCell) {
        // Keeps the pen, font and clipping that a handler sets from reaching the cells painted
        // after this one.
        painter->save();
        FGrid->OnDrawCell(*painter, col, row, rect, state);
        painter->restore();
    }
}

QWidget* TStringGridExDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // A null editor tells the view that the cell is not edited, so this check holds for each way
    // of opening one, by mouse or by key.
    if (!FGrid->CanEditCell(index.column(), index.row()))
        return nullptr;
    auto* editor = new TInplaceEditEx(index, parent);
    if (index.column() < FGrid->GridColumns().Count()) {
        const TGridColumn* column = FGrid->GridColumns().Items(index.column());
        editor->SetImeMode(column->ImeMode());
        editor->setFont(column->Font());
        editor->SetMultiLine(column->MultiLine());
        editor->SetWordWrap(column->Wordwrap());
        editor->SetIntegerOnly(column->DataType() == TInputDataType::dtInteger);
    } else {
        editor->SetImeMode(TImeMode::imClose);
        editor->setFont(FGrid->font());
    }
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, FGrid->CellColor(index.column(), index.row()));
    editor->setPalette(palette);
    QObject::connect(editor, &QPlainTextEdit::textChanged, FGrid, [grid = FGrid, editor] { grid->EditTextChanged(editor); });
    // Commit comes before close: the view answers commitData with setModelData, which still needs
    // the editor's text. The casts are needed because createEditor is const and the signals are
    // not.
    QObject::connect(editor, &TInplaceEditEx::Finished, this, [this, editor] {
        emit const_cast<TStringGridExDelegate*>(this)->commitData(editor);
        emit const_cast<TStringGridExDelegate*>(this)->closeEditor(editor);
    });
    return editor;
}

void TStringGridExDelegate::setEditorData(QWidget* widget, const QModelIndex& index) const
{
    // The cell changes under the editor while the user types; the editor keeps its text.
    if (FGrid->FWritingBack)
        return;
    auto* editor = static_cast<TInplaceEditEx*>(widget);
    QString value = FGrid->Cells(index.column(), index.row());
    if (FGrid->OnGetEditText)
        FGrid->OnGetEditText(index.column(), index.row(), value);
    {
        // Filling the editor must not count as typing. Without the blocker EditTextChanged would
        // store the text, including whatever OnGetEditText made of it, in the cell.
        const QSignalBlocker quiet(editor);
        editor->setPlainText(value);
    }
    // FCaretToEnd is set by OpenEditorByKey and serves one opening only, so it is cleared below
    // whichever branch runs. A single-line editor has its text selected either way.
    if (FGrid->FCaretToEnd && editor->MultiLine())
        editor->CaretToEnd();
    else
        editor->selectAll();
    FGrid->FCaretToEnd = false;
}

// The text is normally in the cell already from the last change. Storing it again runs
// OnSetEditText once more, so a handler must bear being called twice with the same value.
void TStringGridExDelegate::setModelData(QWidget* widget, QAbstractItemModel*, const QModelIndex& index) const
{
    FGrid->StoreEditText(index.column(), index.row(), static_cast<TInplaceEditEx*>(widget)->Text());
}

// ---------------------------------------------------------------------------------------------
// The grid

TStringGridEx::TStringGridEx(QWidget* parent) : QTableWidget(parent), FFrozen(new TFrozenPanes(this))
{
    // Set before the columns exist, because each TGridColumn copies the grid's font when it is
    // created.
    setFont(UIFont());
    setItemDelegate(new TStringGridExDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(20);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    FStripeColor = palette().color(QPalette::Base);
    FFixedColor = palette().color(QPalette::Button);
    SetEditing(false);

    // Connected before setColumnCount, so that the first four columns get their definitions
    // through SyncDefinitions like later ones.
    connect(model(), &QAbstractItemModel::columnsInserted, this, &TStringGridEx::SyncDefinitions);
    connect(model(), &QAbstractItemModel::columnsRemoved, this, &TStringGridEx::SyncDefinitions);
    setColumnCount(4);
    setRowCount(5);
    SetFixedRows(1);
    SetFixedCols(1);
}

TStringGridEx::~TStringGridEx()
{
    // The panes follow the model, which tells its end while the grid's children go: they go
    // first, with their views, before the viewport they arrange.
    TFrozenPanes* panes = FFrozen;
    // eventFilter and viewportEvent test this pointer, and events may still arrive while the panes
    // are being deleted.
    FFrozen = nullptr;
    delete panes;
}

// Follows a column count that was changed on the table, adding or dropping definitions at the end
// until both counts agree. Pointers to dropped definitions become invalid. It works on FItems
// directly, since Add and Delete would resize the table in turn.
void TStringGridEx::SyncDefinitions()
{
    FGridColumns.FResizeGrid = false;
    while (FGridColumns.Count() < columnCount())
        FGridColumns.FItems.push_back(std::make_unique<TGridColumn>(this));
    while (FGridColumns.Count() > columnCount())
        FGridColumns.FItems.pop_back();
    FGridColumns.FResizeGrid = true;
    viewport()->update();
}

void TStringGridEx::SetGridStyle(TGridStyle value)
{
    if (value != FGridStyle) {
        FGridStyle = value;
        viewport()->update();
    }
}

void TStringGridEx::SetStripeColor(const QColor& value)
{
    if (value != FStripeColor) {
        FStripeColor = value;
        viewport()->update();
    }
}

void TStringGridEx::SetFixedColor(const QColor& value)
{
    FFixedColor = value;
    viewport()->update();
}

void TStringGridEx::SetDefaultDrawing(bool value)
{
    FDefaultDrawing = value;
    viewport()->update();
}

int TStringGridEx::FixedRows() const
{
    return FFrozen->FixedRows();
}

int TStringGridEx::FixedCols() const
{
    return FFrozen->FixedCols();
}

void TStringGridEx::SetFixedRows(int value)
{
    FFrozen->SetFixed(value, FixedCols());
    // Moves the current cell out of rows that have just become fixed: with value 1, a current row
    // 0 becomes row 1. When all rows are fixed there is no row to go to, and it stays.
    if (Row() < value && value < RowCount())
        SetRow(value);
}

void TStringGridEx::SetFixedCols(int value)
{
    FFrozen->SetFixed(FixedRows(), value);
    WatchRowDrags();
    if (Col() < value && value < ColCount())
        SetCol(value);
}

int TStringGridEx::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

// Existing rows take the new height as well, so heights set one by one, for instance from
// WrappedRowHeight, have to be set again afterwards.
void TStringGridEx::SetDefaultRowHeight(int value)
{
    verticalHeader()->setDefaultSectionSize(value);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, value);
}

// Only measures; the caller sets the height. The inset, font, alignment and wrapping must match
// those in the delegate's paint, or text would be cut off. The tallest wrapped column decides,
// never below the default: a data text 45 high gives 45 + 2 * 2 = 49, in a fixed cell 45 + 2 * 3 =
// 51.
int TStringGridEx::WrappedRowHeight(int ARow)
{
    int height = DefaultRowHeight();
    for (int c = 0; c < ColCount() && c < GridColumns().Count(); ++c) {
        const TGridColumn* column = GridColumns().Items(c);
        if (!column->Wordwrap() || isColumnHidden(c))
            continue;
        const bool fixed = IsFixedCell(c, ARow);
        const int inset = CellInset(fixed);
        const QFontMetrics metrics(fixed ? column->FixCellFont() : column->Font());
        const QRect text = metrics.boundingRect(QRect(0, 0, columnWidth(c) - 2 * inset, 100000),
                                                int(column->Alignment() | Qt::AlignTop) | Qt::TextWordWrap, DisplayText(c, ARow));
        height = std::max(height, text.height() + 2 * inset);
    }
    return height;
}

QString TStringGridEx::Cells(int ACol, int ARow) const
{
    const QTableWidgetItem* cell = item(ARow, ACol);
    return cell ? cell->text() : QString();
}

void TStringGridEx::SetCells(int ACol, int ARow, const QString& text)
{
    // An existing item is kept, and with it its own text colour; a new one belongs to the table
    // from setItem on.
    if (QTableWidgetItem* cell = item(ARow, ACol))
        cell->setText(text);
    else
        setItem(ARow, ACol, new QTableWidgetItem(text));
}

void TStringGridEx::SetEditing(bool value)
{
    FEditing = value;
    setEditTriggers(value ? (DoubleClicked | SelectedClicked | AnyKeyPressed) : NoEditTriggers);
}

// Stripes take precedence over the column colours. They count from row 0, fixed rows included:
// with one fixed row, the first data row has the base colour and the next one the stripe.
QColor TStringGridEx::CellColor(int ACol, int ARow) const
{
    const QColor gridColor = palette().color(QPalette::Base);
    if (FGridStyle == TGridStyle::gsStriped)
        return ARow % 2 == 0 ? FStripeColor : gridColor;
    return ACol < FGridColumns.Count() ? FGridColumns.Items(ACol)->Color() : gridColor;
}

QString TStringGridEx::DisplayText(int ACol, int ARow) const
{
    const QString text = Cells(ACol, ARow);
    if (ACol >= FGridColumns.Count())
        return text;
    const TGridColumn* column = FGridColumns.Items(ACol);
    // Masks do not apply to fixed cells. The caption stands in only in row 0 and only for an empty
    // cell, so a text written there hides it.
    if (IsFixedCell(ACol, ARow))
        return text.isEmpty() && ARow == 0 ? column->Caption() : text;
    const QString mask = column->DisplayMask();
    if (text.isEmpty() || mask.isEmpty())
        return text;
    // The text decides how the mask is read: "-12.5" has only number characters and is formatted
    // as a number, while "AB12" is laid into the mask as a picture.
    const bool numeric = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
    if (!numeric)
        return FormatMaskText(mask, text);
    // A text of number characters that is no number ("1-2") is shown as it is.
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? FormatFloat(mask, value) : text;
}

TInplaceEditEx* TStringGridEx::InplaceEditor() const
{
    if (state() != EditingState)
        return nullptr;
    // A closed editor is hidden until it is deleted.
    for (TInplaceEditEx* editor : findChildren<TInplaceEditEx*>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// A handler can refuse a data cell but cannot allow a fixed one. Mouse presses and cursor keys ask
// here; setCurrentCell called from code does not.
bool TStringGridEx::CanSelectCell(int ACol, int ARow)
{
    if (IsFixedCell(ACol, ARow))
        return false;
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(ACol, ARow, canSelect);
    return canSelect;
}

bool TStringGridEx::CanEditCell(int ACol, int ARow) const
{
    if (!FEditing || IsFixedCell(ACol, ARow))
        return false;
    return ACol >= FGridColumns.Count() || FGridColumns.Items(ACol)->CanEdit();
}

// Runs at each change of the editor's text, so the cell is up to date while the editor is still
// open.
void TStringGridEx::EditTextChanged(TInplaceEditEx* editor)
{
    const int col = editor->Cell().column();
    const int row = editor->Cell().row();
    const QString text = editor->Text();
    const bool integer = col < FGridColumns.Count() && FGridColumns.Items(col)->DataType() == TInputDataType::dtInteger;
    if (integer && !IntegerCellText(text)) {
        // No integer: the cell's text goes back into the editor, the caret one to the left.
        const int caret = editor->textCursor().position();
        const QSignalBlocker quiet(editor);
        editor->setPlainText(Cells(col, row));
        QTextCursor cursor = editor->textCursor();
        // With "12" in the cell, typing "a" after it leaves the caret at 3; "12" comes back and
        // the caret goes to 2. The bound covers a restored text that is shorter than the caret's
        // old place.
        cursor.setPosition(qBound(0, caret - 1, int(editor->Text().size())));
        editor->setTextCursor(cursor);
        return;
    }
    StoreEditText(col, row, text);
}

// Both the typing and the final commit end here. For an integer column the cell gets the converted
// text, or keeps its own when the input is no integer, and OnSetEditText is given the stored
// value, not the typed one: "-" arrives as "-0".
void TStringGridEx::StoreEditText(int ACol, int ARow, const QString& text)
{
    QString value = text;
    if (ACol < FGridColumns.Count() && FGridColumns.Items(ACol)->DataType() == TInputDataType::dtInteger)
        value = IntegerCellText(text).value_or(Cells(ACol, ARow));
    // Changing the item makes the view refill an open editor, which would replace "-" with "-0"
    // under the user's hands. The flag is down again before OnSetEditText, so a cell changed by
    // the handler does reach its editor.
    FWritingBack = true;
    SetCells(ACol, ARow, value);
    FWritingBack = false;
    if (OnSetEditText)
        OnSetEditText(ACol, ARow, value);
}

void TStringGridEx::OpenEditorByKey()
{
    // Set before edit(), which fills the editor through setEditorData, where the flag is read.
    FCaretToEnd = true;
    edit(currentIndex());
}

void TStringGridEx::keyPressEvent(QKeyEvent* event)
{
    const bool opens = IsEnterKey(*event) || event->key() == Qt::Key_F2;
    if (opens && state() != EditingState && CanEditCell(Col(), Row())) {
        OpenEditorByKey();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TStringGridEx::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A refused cell takes the press but does not become current; the grid only gets the focus. A
    // press on the current cell goes on without asking, so that it can still open the editor.
    if (index.isValid() && index != currentIndex() && !CanSelectCell(index.column(), index.row())) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

QModelIndex TStringGridEx::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    QModelIndex next = QTableWidget::moveCursor(cursorAction, modifiers);
    if (!next.isValid())
        return next;
    // Keeps the cursor out of the fixed cells: with one fixed row and column, a move to row 0,
    // column 0 ends at 1, 1. The inner qMin keeps the index inside the table when everything is
    // fixed. A refused cell leaves the cursor where it was; the move does not skip to the next
    // one.
    const int row = qMax(next.row(), qMin(FixedRows(), RowCount() - 1));
    const int col = qMax(next.column(), qMin(FixedCols(), ColCount() - 1));
    next = model()->index(row, col);
    return CanSelectCell(col, row) ? next : currentIndex();
}

void TStringGridEx::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const bool fixedRow = index.row() < FixedRows();
    const bool fixedCol = index.column() < FixedCols();
    if (fixedRow && fixedCol)
        return;
    QTableWidget::scrollTo(index, hint);
    // Bring the cell out from under the fixed rows and columns.
    const QRect rect = visualRect(index);
    // The base class knows nothing of the panes lying over the viewport. With a fixed height of 20
    // and the cell's top at 5, the bar goes back by 15 and the cell starts right below the pane.
    // This relies on scrolling by pixels, as set in the constructor.
    if (!fixedRow && rect.top() < FFrozen->FixedHeight())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (FFrozen->FixedHeight() - rect.top()));
    if (!fixedCol && rect.left() < FFrozen->FixedWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (FFrozen->FixedWidth() - rect.left()));
}

void TStringGridEx::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    FFrozen->Arrange();
}

bool TStringGridEx::viewportEvent(QEvent* event)
{
    // The viewport can change size without the grid, as when a scroll bar appears.
    if (event->type() == QEvent::Resize && FFrozen)
        FFrozen->Arrange();
    return QTableWidget::viewportEvent(event);
}

void TStringGridEx::WatchRowDrags()
{
    // Called after each change of the fixed columns, since there may be no left view before.
    // Installing the same filter again does not make it run twice.
    if (QTableView* left = FFrozen->LeftView())
        left->viewport()->installEventFilter(this);
}

// ToIndex is the row's final place, in both directions: the row is removed first and then inserted
// there, so moving row 0 of A, B, C, D to 2 gives B, C, A, D. Equal or invalid indexes do nothing,
// and OnRowMoved is not called.
void TStringGridEx::MoveRow(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= RowCount() || ToIndex >= RowCount())
        return;
    const bool wasCurrent = Row() == FromIndex;
    const int col = Col();
    QList<QTableWidgetItem*> cells;
    // takeItem hands the items over, so removeRow does not delete them. Positions without an item
    // give null and stay empty in the new row.
    for (int c = 0; c < ColCount(); ++c)
        cells << takeItem(FromIndex, c);
    const int height = rowHeight(FromIndex);
    removeRow(FromIndex);
    insertRow(ToIndex);
    for (int c = 0; c < ColCount(); ++c) {
        if (cells[c])
            setItem(ToIndex, c, cells[c]);
    }
    // The height went with the removed row; the inserted one starts at the default.
    setRowHeight(ToIndex, height);
    if (wasCurrent)
        setCurrentCell(ToIndex, col);
    if (OnRowMoved)
        OnRowMoved(FromIndex, ToIndex);
}

bool TStringGridEx::eventFilter(QObject* watched, QEvent* event)
{
    QTableView* left = FFrozen ? FFrozen->LeftView() : nullptr;
    if (!left || watched != left->viewport())
        return QTableWidget::eventFilter(watched, event);

    // Dragging a row by its fixed-column cell.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = left->rowAt(int(mouse->position().y()));
        if (FRowMoving && mouse->button() == Qt::LeftButton && row >= FixedRows()) {
            FDragFrom = row;
            left->viewport()->setCursor(Qt::SizeVerCursor);
        }
        // Presses on the fixed column stop here even when row moving is off, so the left view does
        // not act on them itself.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && FDragFrom >= 0) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        int to = left->rowAt(int(mouse->position().y()));
        // rowAt gives -1 where there is no row, as below the last one; such a release counts as
        // the last row. The bound below keeps a row from landing among the fixed ones.
        if (to < 0)
            to = RowCount() - 1;
        to = qBound(FixedRows(), to, RowCount() - 1);
        const int from = FDragFrom;
        // The drag is over before MoveRow runs OnRowMoved, so a handler that lets events through
        // does not find it still open. A plain click has equal rows and moves nothing.
        FDragFrom = -1;
        left->viewport()->unsetCursor();
        MoveRow(from, to);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}
