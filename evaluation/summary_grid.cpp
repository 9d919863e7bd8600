/*
 * Draws a string grid with two header rows in which runs of equal neighbouring cells look like one
 * cell. No cells are really merged: DrawCell works out the block a cell belongs to, places the
 * text in that block and paints only the cell's own slice. The owner calls Reset with the column
 * count and then AddRow for each line. RunOf compares cell texts at drawing time, so no run
 * information has to be kept up to date.
 */
#include "evaluation/summary_grid.h"

#include <QPainter>
#include <QScrollBar>
#include <qdrawutil.h>

namespace {

constexpr int kHeaderRows = 2;
// The header cells of the first two columns stand over both header rows.
constexpr int kMergedHeaderCols = 2;
constexpr int kMargin = 2;

// The whole text must be a number: "12.5" is one, while "80%" and an empty text are not and stand
// on the left.
bool IsNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

} // namespace

TSummaryGrid::TSummaryGrid(QWidget* parent) : TStringGridEx(parent)
{
    SetDefaultDrawing(false);
    SetEditing(false);
    SetColCount(1);
    SetRowCount(kHeaderRows + 1);
    // The cells draw their own borders, so a run can stand as one cell. The fixed rows' pane
    // takes the grid's setting when it is made: made again after the change.
    SetFixedRows(0);
    setShowGrid(false);
    SetFixedRows(kHeaderRows);
    SetFixedCols(0);
    OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state) {
        DrawCell(painter, col, row, rect, state);
    };
    // Column 0 cannot be selected.
    OnSelectCell = [](int col, int, bool& canSelect) { canSelect = col != 0; };
    // A run's text follows the first visible row: the whole grid is drawn again when it scrolls.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

// Drops the data rows, then blanks the header cells, which survive the change of row count.
void TSummaryGrid::Reset(int cols)
{
    SetRowCount(kHeaderRows);
    SetColCount(cols);
    for (int c = 0; c < cols; ++c) {
        SetCells(c, 0, QString());
        SetCells(c, 1, QString());
    }
}

void TSummaryGrid::FitColumnsToHeader()
{
    const QFontMetrics metrics(font());
    for (int c = 0; c < ColCount(); ++c) {
        int needed = 0;
        // Leaves room for the margin that DrawCell takes off on both sides, and 2 pixels more.
        // Columns are only ever widened.
        for (int r = 0; r < kHeaderRows; ++r)
            needed = std::max(needed, metrics.horizontalAdvance(Cells(c, r)) + 2 * kMargin + 2);
        if (columnWidth(c) < needed)
            setColumnWidth(c, needed);
    }
}

// Returns the new row's index. Texts beyond the last column are dropped, so the column count has
// to be set first.
int TSummaryGrid::AddRow(const QStringList& texts)
{
    const int row = RowCount();
    SetRowCount(row + 1);
    for (int c = 0; c < texts.size() && c < ColCount(); ++c)
        SetCells(c, row, texts[c]);
    return row;
}

QString TSummaryGrid::CopyText() const
{
    return GridCopyText(*this);
}

// Takes the header rows too, and puts a tab after every cell, the last one of a row included.
QString GridCopyText(const TStringGridEx& grid)
{
    QString text;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c)
            text += grid.Cells(c, r) + QLatin1Char('\t');
        text += QStringLiteral("\r\n");
    }
    return text;
}

// Both ends count. When `to` is less than `from` the result is 0, which DrawCell relies on at the
// edges of a block.
int TSummaryGrid::HeightOfRows(int from, int to) const
{
    int h = 0;
    for (int r = from; r <= to; ++r)
        h += rowHeight(r);
    return h;
}

// Looks one pixel below the header rows. rowAt gives -1 when no row is there, which becomes the
// first data row.
int TSummaryGrid::FirstVisibleRow() const
{
    const int row = rowAt(HeightOfRows(0, kHeaderRows - 1) + 1);
    return row < kHeaderRows ? kHeaderRows : row;
}

// The first and last row of the run that holds `row`. If rows 2 and 3 read "A", "x" and row 4
// reads "B", "x", column 1 gives {2, 3} for row 3 but {4, 4} for row 4, because column 0 differs.
std::pair<int, int> TSummaryGrid::RunOf(int col, int row) const
{
    // Equal in this column and in every column before it.
    const auto same = [this, col](int a, int b) {
        for (int c = 0; c <= col; ++c) {
            if (Cells(c, a) != Cells(c, b))
                return false;
        }
        return true;
    };
    // With RunsFromTopRow a run that began above the visible part is cut at the first visible row,
    // so its text is centred on what can be seen.
    const int top = RunsFromTopRow ? std::max(FirstVisibleRow(), kHeaderRows) : kHeaderRows;
    int first = row;
    while (first > top && same(first - 1, row))
        --first;
    int last = row;
    while (last + 1 < RowCount() && same(last + 1, row))
        ++last;
    return {first, last};
}

void TSummaryGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state)
{
    // `area` is where the text stands: the cell, or the block of cells it is drawn over.
    QRect area = rect;
    QString text = Cells(col, row);
    const bool header = row < kHeaderRows;
    bool lastOfBlock = true;
    if (header && col < kMergedHeaderCols) {
        // For row 0 the block reaches down over row 1, for row 1 up over row 0; both draw the text
        // of row 0.
        area.setTop(rect.top() - HeightOfRows(0, row - 1));
        area.setBottom(rect.bottom() + HeightOfRows(row + 1, kHeaderRows - 1));
        text = Cells(col, 0);
    } else if (!header && col < MergeCols) {
        const auto [first, last] = RunOf(col, row);
        // For a run of rows 3 to 5, row 4 extends its area up by the height of row 3 and down by
        // that of row 5. Each row of the run thus arrives at the same block.
        area.setTop(rect.top() - HeightOfRows(first, row - 1));
        area.setBottom(rect.bottom() + HeightOfRows(row + 1, last));
        lastOfBlock = row == last;
    }
    // The text is drawn at the block's position by every cell of it; the clip leaves each cell
    // only its own part, and the parts join into one text.
    painter.setClipRect(rect);
    if (header) {
        painter.fillRect(area, FixedColor());
        qDrawShadePanel(&painter, area, palette(), false, 1);
    } else {
        painter.fillRect(rect, palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::Midlight));
        painter.drawLine(rect.topRight(), rect.bottomRight());
        // Inside a run the lower line is left out, which makes its cells look like one.
        if (lastOfBlock)
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    Qt::Alignment align = IsNumber(text) ? Qt::AlignRight : Qt::AlignLeft;
    // Units are rarely numbers, so the second header row needs its own rule to stand on the right,
    // above the figures.
    if (row == 1 && UnitsRightFrom >= 0 && col >= UnitsRightFrom)
        align = Qt::AlignRight;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area.adjusted(kMargin, 0, -kMargin, 0), int(align | Qt::AlignVCenter) | Qt::TextSingleLine, text);
    if ((state & gdFocused) && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.rect = rect.adjusted(1, 1, -1, -1);
        focus.palette = palette();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
