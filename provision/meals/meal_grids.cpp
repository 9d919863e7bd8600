/*
 * Reads grid cells as numbers, clipboard text and column lists, and makes a TStringGridEx react to
 * Enter and to losing the focus. The reactions come from Qt objects: an event filter on the grid,
 * its viewport and its cell editors, and a context object for the application's focus signal.
 * TGridHooks keeps weak pointers to these objects while the grid is their parent, so either side
 * may be destroyed first.
 */
#include "provision/meals/meal_grids.h"

#include "controls/inplace_edit_ex.h"
#include "controls/string_grid_ex.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

double CellNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

bool KeepFilteredEditText(TStringGridEx& grid, TKeyFilter filter, int maxLength, int ACol, int ARow, const QString& Value)
{
    // Filtering comes before the cut, so rejected characters do not use up maxLength.
    const QString kept = FilteredText(filter, QString(), Value).left(maxLength);
    if (kept == Value)
        return true;
    grid.SetCells(ACol, ARow, kept);
    if (TInplaceEditEx* editor = grid.InplaceEditor()) {
        const QSignalBlocker block(editor);
        editor->setPlainText(kept);
        editor->CaretToEnd();
    }
    return false;
}

QString GridClipText(const TStringGridEx& grid, int skipCol)
{
    QString text;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            if (c != skipCol)
                text += grid.Cells(c, r) + QLatin1Char('\t');
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

namespace {

// Watches the grid and every cell editor the grid opens (they are made in its viewport).
class TEnterMover : public QObject {
public:
    TEnterMover(TStringGridEx& grid, std::function<QPoint(int, int)> next)
        : QObject(&grid), FGrid(grid), FNext(std::move(next))
    {
        grid.installEventFilter(this);
        grid.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FGrid.viewport() && event->type() == QEvent::ChildAdded) {
            // ChildAdded can arrive while the child is still being constructed, so only its
            // QObject part is used here; the cast to an editor waits for a key press.
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::KeyPress || !IsEnterKey(*static_cast<QKeyEvent*>(event)))
            return false;
        // Finished goes out before the cursor moves, so its receivers still find the edited cell
        // as the current one.
        if (auto* editor = qobject_cast<TInplaceEditEx*>(watched))
            emit editor->Finished();
        else if (watched != &FGrid)
            return false;
        const QPoint to = FNext(FGrid.Col(), FGrid.Row());
        // A target outside the grid leaves the cursor where it is, yet the key is consumed.
        if (to.x() >= 0 && to.x() < FGrid.ColCount() && to.y() >= 0 && to.y() < FGrid.RowCount())
            FGrid.setCurrentCell(to.y(), to.x());
        FGrid.setFocus();
        return true;
    }

private:
    TStringGridEx& FGrid;
    std::function<QPoint(int, int)> FNext;
};

bool Inside(const TStringGridEx& grid, const QWidget* widget)
{
    return widget && (widget == &grid || grid.isAncestorOf(widget));
}

} // namespace

TGridHooks::~TGridHooks()
{
    // A hook that went with its grid reads as null here, and deleting null does nothing.
    for (const QPointer<QObject>& hook : FHooks)
        delete hook.data();
}

void TGridHooks::MoveCursorOnEnter(TStringGridEx& grid, std::function<QPoint(int ACol, int ARow)> next)
{
    FHooks.emplace_back(new TEnterMover(grid, std::move(next)));
}

void TGridHooks::OnGridExit(TStringGridEx& grid, std::function<void()> exited)
{
    // The connection lives as long as its context, the hook.
    auto* hook = new QObject(&grid);
    QObject::connect(qApp, &QApplication::focusChanged, hook, [&grid, exited = std::move(exited)](QWidget* old, QWidget* now) {
        // Moves between the grid and its editor stay inside. `now` is null when the whole
        // application loses the focus, which counts as leaving too.
        if (Inside(grid, old) && !Inside(grid, now))
            exited();
    });
    FHooks.emplace_back(hook);
}

void ShowRunsOnce(TStringGridEx& grid, int col, int firstRow)
{
    // Each row is compared with its neighbour above only: with firstRow 2 and the texts A, A, B, A
    // in rows 2 to 5, just row 3 is painted over.
    grid.OnDrawCell = [&grid, col, firstRow](QPainter& painter, int ACol, int ARow, const QRect& rect, TGridDrawState) {
        // The cell has been drawn with its raised edges; `rect` is the area inside them.
        if (ACol == col && ARow > firstRow && grid.Cells(ACol, ARow) == grid.Cells(ACol, ARow - 1))
            painter.fillRect(rect, grid.FixedColor());
    };
}

void FitColumnToHeader(TStringGridEx& grid, int col)
{
    const QFontMetrics metrics(grid.GridColumns().Items(col)->FixCellFont());
    int needed = grid.columnWidth(col);
    for (int row = 0; row < 2 && row < grid.RowCount(); ++row)
        needed = std::max(needed, metrics.horizontalAdvance(grid.Cells(col, row)) + 10);
    grid.setColumnWidth(col, needed);
}

std::vector<QStringList> GridColumnTexts(const TStringGridEx& grid, int firstRow)
{
    std::vector<QStringList> columns(size_t(grid.ColCount()));
    for (int c = 0; c < grid.ColCount(); ++c) {
        for (int r = firstRow; r < grid.RowCount(); ++r)
            columns[size_t(c)] << grid.Cells(c, r);
    }
    return columns;
}
