/*
 * Lays up to three unfocusable, uneditable copies of the grid's view over its viewport and keeps
 * them in step with it. SetFixed creates or drops the copies. Changes to header sections or to the
 * model then go through Follow, which copies sizes and hidden states before it places the panes,
 * while scrolling needs only the placing. The panes read the grid's own model, so no cell data is
 * kept twice.
 */
#include "controls/frozen_panes.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

// The grid becomes the QObject parent, and it needs its model already, because FollowModel
// connects to the model's signals.
TFrozenPanes::TFrozenPanes(QTableView* grid) : QObject(grid), FGrid(grid)
{
    // Scrolling changes no section size, so the loop over all rows and columns in SyncCells is
    // left out here.
    const auto scrolled = [this] { Arrange(); };
    // A section the grid hides is resized to nothing first.
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, &TFrozenPanes::Follow);
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this, &TFrozenPanes::Follow);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    FollowModel();
}

TFrozenPanes::~TFrozenPanes()
{
    // The views are children of the grid and not of this object, so they would stay on screen if
    // they were not deleted here.
    for (QPointer<QTableView>* view : {&FTop, &FLeft, &FCorner})
        DropView(*view);
}

void TFrozenPanes::DropView(QPointer<QTableView>& view)
{
    QTableView* gone = view;
    view = nullptr;
    delete gone;
}

void TFrozenPanes::FollowModel()
{
    // Connected after the panes, so that their own rows and columns are in place first.
    QAbstractItemModel* model = FGrid->model();
    // Removes the connections made by an earlier call, otherwise each call would make Follow run
    // once more per signal.
    disconnect(model, nullptr, this, nullptr);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TFrozenPanes::Follow);
    connect(model, &QAbstractItemModel::columnsInserted, this, &TFrozenPanes::Follow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TFrozenPanes::Follow);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &TFrozenPanes::Follow);
    connect(model, &QAbstractItemModel::modelReset, this, &TFrozenPanes::Follow);
}

namespace {

// The panes draw their cells with the grid's delegate but never edit: a delegate of their own
// keeps them out of the grid's editing signals.
class TPaintingDelegate : public QAbstractItemDelegate {
public:
    // The source delegate is borrowed and not owned, so it has to live as long as the pane that
    // paints with it.
    TPaintingDelegate(QAbstractItemDelegate* source, QObject* parent) : QAbstractItemDelegate(parent), FSource(source) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        FSource->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return FSource->sizeHint(option, index);
    }

private:
    QAbstractItemDelegate* FSource;
};

} // namespace

QTableView* TFrozenPanes::NewView()
{
    // The parent is the grid itself and not its viewport, which is why Arrange can use the
    // viewport's geometry unconverted.
    auto* view = new QTableView(FGrid);
    view->setModel(FGrid->model());
    view->setItemDelegate(new TPaintingDelegate(FGrid->itemDelegate(), view));
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Arrange copies scroll bar values unchanged, so the grid and its panes must count them in the
    // same unit, here pixels.
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setFrameStyle(QFrame::NoFrame);
    view->setShowGrid(FGrid->showGrid());
    view->setPalette(FGrid->palette());
    view->setFont(FGrid->font());
    // A child created after its parent became visible stays hidden until it is shown.
    view->show();
    return view;
}

void TFrozenPanes::SetFixed(int rows, int cols)
{
    FRows = rows;
    FCols = cols;
    // A pane that is still wanted is kept as it is. SetFixed(2, 0) leaves only the top pane,
    // SetFixed(2, 1) all three.
    const auto keep = [this](QPointer<QTableView>& view, bool wanted) {
        if (wanted && !view)
            view = NewView();
        else if (!wanted)
            DropView(view);
    };
    keep(FTop, rows > 0);
    keep(FLeft, cols > 0);
    keep(FCorner, rows > 0 && cols > 0);
    // Slots run in the order of connection, so connecting again puts Follow behind the panes
    // created just above.
    FollowModel();
    Follow();
}

void TFrozenPanes::Follow()
{
    SyncCells();
    Arrange();
}

int TFrozenPanes::FixedHeight() const
{
    int h = 0;
    // Stops at the model's last row, so asking for more fixed rows than exist adds nothing.
    for (int r = 0; r < FRows && r < FGrid->model()->rowCount(); ++r)
        h += FGrid->rowHeight(r);
    return h;
}

int TFrozenPanes::FixedWidth() const
{
    int w = 0;
    for (int c = 0; c < FCols && c < FGrid->model()->columnCount(); ++c)
        w += FGrid->columnWidth(c);
    return w;
}

void TFrozenPanes::SyncCells()
{
    for (QTableView* view : {FTop.data(), FLeft.data(), FCorner.data()}) {
        if (!view)
            continue;
        // With two fixed rows and one fixed column, the top pane shows rows 0 and 1 in full width,
        // the left pane column 0 in full height, and the corner only where they cross.
        const bool rowsOnly = view != FLeft;
        const bool colsOnly = view != FTop;
        // A section the grid hides, or shows at no size, is hidden here too: a pane would draw
        // its cells with a negative size.
        for (int c = 0; c < FGrid->model()->columnCount(); ++c) {
            const int width = FGrid->columnWidth(c);
            view->setColumnHidden(c, (colsOnly && c >= FCols) || width == 0);
            view->setColumnWidth(c, width);
        }
        for (int r = 0; r < FGrid->model()->rowCount(); ++r) {
            const int height = FGrid->rowHeight(r);
            view->setRowHidden(r, (rowsOnly && r >= FRows) || height == 0);
            view->setRowHeight(r, height);
        }
    }
}

void TFrozenPanes::Arrange()
{
    const QRect port = FGrid->viewport()->geometry();
    // Fixed rows taller than the viewport are cut to it, so a pane never covers the grid's scroll
    // bars.
    const int h = qMin(FixedHeight(), port.height());
    const int w = qMin(FixedWidth(), port.width());
    // The panes scroll along the one direction they are not fixed in.
    if (FTop) {
        FTop->setGeometry(port.x(), port.y(), port.width(), h);
        FTop->horizontalScrollBar()->setValue(FGrid->horizontalScrollBar()->value());
        FTop->raise();
    }
    if (FLeft) {
        FLeft->setGeometry(port.x(), port.y(), w, port.height());
        FLeft->verticalScrollBar()->setValue(FGrid->verticalScrollBar()->value());
        FLeft->raise();
    }
    // Raised last, because the corner overlaps both other panes and must hide the cells that
    // scroll beneath it.
    if (FCorner) {
        FCorner->setGeometry(port.x(), port.y(), w, h);
        FCorner->raise();
    }
}
