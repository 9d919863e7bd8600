/*
 * Shows documents in a tree and in a list whose two views share one model and one selection, so
 * code that asks about rows or selection need not know which view is in front. Rows are addressed
 * from outside by document code, which AddItem stores in the cells and CodeAt and RowOf translate.
 * User actions leave the list as signals. FBuilding is raised while the list changes its own rows,
 * which keeps those changes from being reported as selections or renames. SetColumns has to come
 * before AddItem, since a row gets its cells from the model's columns.
 */
#include "windows/library_views.h"

#include "core/common.h"

#include <QCollator>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>

// Numbers compare by value, so "9" comes before "10". When just one side is a number, both are
// compared as text, with their surrounding spaces kept.
int CompareListTexts(const QString& a, const QString& b)
{
    bool okA = false;
    bool okB = false;
    const double x = a.trimmed().toDouble(&okA);
    const double y = b.trimmed().toDouble(&okB);
    if (okA && okB)
        return x < y ? -1 : (x > y ? 1 : 0);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator.compare(a, b);
}

namespace {

// A list cell that sorts by the list's comparison.
class TListCell : public QStandardItem {
public:
    explicit TListCell(const QString& text) : QStandardItem(text) {}
    // QStandardItemModel::sort orders rows through this operator, so SortBy gets the numeric
    // comparison without a proxy model.
    bool operator<(const QStandardItem& other) const override { return CompareListTexts(text(), other.text()) < 0; }
};

constexpr int kCodeRole = Qt::UserRole + 1;

} // namespace

// Returning true swallows the key press, false lets the editor have it. The filter keeps no state
// of its own: it reads the current text from the watched editor at each key.
bool TNameKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Keys without text, such as arrows, and control characters, such as Backspace or Enter, must
    // pass or the editor could not be operated.
    if (typed.isEmpty() || typed.at(0).unicode() < 0x20)
        return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const QString text = edit ? edit->text() : QString();
    for (QChar c : typed) {
        FilterSymbolKey(text, c);
        // A character that is null after FilterSymbolKey counts as refused. One refusal drops the
        // whole key press, even if it carried several characters.
        if (c.isNull())
            return true;
    }
    return false;
}

// One filter, owned by the delegate, serves all the editors it creates.
TNameEditDelegate::TNameEditDelegate(QObject* parent) : QStyledItemDelegate(parent), filter_(new TNameKeyFilter(this)) {}

QWidget* TNameEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor)
        editor->installEventFilter(filter_);
    return editor;
}

TDropPanel::TDropPanel(QWidget* parent) : QFrame(parent)
{
    setAcceptDrops(true);
}

TDocTree::TDocTree(QWidget* parent) : TDragDropView<QTreeWidget>(parent)
{
    setHeaderHidden(true);
    setIndentation(19);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new TNameEditDelegate(this));
    setContextMenuPolicy(Qt::CustomContextMenu);
}

int TDocTree::CodeOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kCodeRole).toInt() : -1;
}

QTreeWidgetItem* TDocTree::FindCode(int code) const
{
    // The iterator takes a non-const tree, hence the cast; nothing is changed. It also visits
    // nodes under collapsed parents, and the first match wins.
    for (QTreeWidgetItemIterator it(const_cast<TDocTree*>(this)); *it; ++it) {
        if (CodeOf(*it) == code)
            return *it;
    }
    return nullptr;
}

int TDocTree::SelectedCode() const
{
    // The current node: a mouse press makes a node current, and tells so, before it selects it.
    return CodeOf(currentItem());
}

void TDocTree::SelectCode(int code)
{
    if (QTreeWidgetItem* item = FindCode(code)) {
        // Opens the ancestors from the parent up to the top level, so that the node is not hidden
        // in a closed branch. An unknown code leaves the tree and its selection as they were.
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        setCurrentItem(item);
    }
}

TDocList::TDocList(QWidget* parent) : QStackedWidget(parent), Model(new QStandardItemModel(this))
{
    Details = new TDragDropView<QTreeView>(this);
    Details->setRootIsDecorated(false);
    Details->setUniformRowHeights(true);
    Details->setAlternatingRowColors(true);
    QPalette palette = Details->palette();
    palette.setColor(QPalette::AlternateBase, QColor(217, 235, 255));
    Details->setPalette(palette);
    Details->header()->setSectionsClickable(true);
    Details->header()->setSectionsMovable(false);
    Icons = new TDragDropView<QListView>(this);
    Icons->setMovement(QListView::Static);
    Icons->setResizeMode(QListView::Adjust);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(Details), static_cast<QAbstractItemView*>(Icons)}) {
        // setModel gives the view a new selection model, so the sharing of the selection and the
        // connections to it have to wait until this loop is done.
        view->setModel(Model);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setItemDelegate(new TNameEditDelegate(view));
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // Focus goes to the views and not to this widget, so Entered can be raised only by
        // watching them.
        view->installEventFilter(this);
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            emit Activated(CodeAt(index.row()));
        });
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
            emit ContextMenu(view->viewport()->mapToGlobal(pos), CodeAt(pos));
        });
        addWidget(view);
    }
    // Both views share one selection.
    Icons->setSelectionModel(Details->selectionModel());
    connect(Details->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!FBuilding)
            emit SelectionChanged();
    });
    connect(Details->header(), &QHeaderView::sectionClicked, this, &TDocList::HeaderClicked);
    // itemChanged fires for any change of a cell, icon and code included. The column test limits
    // renames to the caption, and FBuilding holds back the list's own changes.
    connect(Model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!FBuilding && item->column() == 0)
            emit Renamed(item->data(kCodeRole).toInt(), item->text());
    });
    setCurrentWidget(Details);
}

// The views and the model are children, deleted by the base class destructors after this class's
// part is gone. Cutting the connections and filters first keeps their last signals and events from
// reaching a half-destroyed list.
TDocList::~TDocList()
{
    Details->selectionModel()->disconnect(this);
    Model->disconnect(this);
    Details->removeEventFilter(this);
    Icons->removeEventFilter(this);
}

bool TDocList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        emit Entered();
    return QStackedWidget::eventFilter(watched, event);
}

QAbstractItemView* TDocList::Current() const
{
    return FStyle == vsReport ? static_cast<QAbstractItemView*>(Details) : static_cast<QAbstractItemView*>(Icons);
}

void TDocList::SetColumns(const QList<TColumn>& columns)
{
    // The old rows go first, because their cells were made for the previous columns.
    Clear();
    Model->setColumnCount(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        Model->setHeaderData(c, Qt::Horizontal, columns[c].Caption);
        // Stored as an int under the alignment role; AddItem copies it from here into the cells,
        // so caption and texts line up.
        Model->setHeaderData(c, Qt::Horizontal, QVariant::fromValue(int(columns[c].Align | Qt::AlignVCenter)),
                             Qt::TextAlignmentRole);
        // A shown column is at least as wide as its caption.
        const int width = columns[c].Width == 0 ? 0 : std::max(columns[c].Width, Details->header()->sectionSizeHint(c));
        Details->setColumnWidth(c, width);
        Details->setColumnHidden(c, width == 0);
    }
}

int TDocList::ColumnCount() const
{
    return Model->columnCount();
}

// Removes rows but keeps columns and headers. Dropping selected rows changes the selection, and
// that change is not announced: a caller that depends on it has to update itself.
void TDocList::Clear()
{
    FBuilding = true;
    Model->removeRows(0, Model->rowCount());
    FBuilding = false;
}

void TDocList::AddItem(int code, const QStringList& texts, const QIcon& icon)
{
    FBuilding = true;
    QList<QStandardItem*> row;
    for (int c = 0; c < Model->columnCount(); ++c) {
        // value() gives an empty text where `texts` is shorter than the columns; surplus texts are
        // ignored.
        auto* cell = new TListCell(texts.value(c));
        cell->setEditable(c == 0);
        // Set before the row joins the model, so no cell is ever in the list without its code.
        cell->setData(code, kCodeRole);
        cell->setData(Model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole), Qt::TextAlignmentRole);
        if (c == 0)
            cell->setIcon(icon);
        row << cell;
    }
    Model->appendRow(row);
    FBuilding = false;
}

int TDocList::ItemCount() const
{
    return Model->rowCount();
}

// A row out of range has no item and gives -1, the same answer as a point on empty space.
int TDocList::CodeAt(int row) const
{
    const QStandardItem* item = Model->item(row, 0);
    return item ? item->data(kCodeRole).toInt() : -1;
}

QString TDocList::Text(int row, int column) const
{
    const QStandardItem* item = Model->item(row, column);
    return item ? item->text() : QString();
}

int TDocList::RowOf(int code) const
{
    for (int r = 0; r < Model->rowCount(); ++r) {
        if (CodeAt(r) == code)
            return r;
    }
    return -1;
}

QList<int> TDocList::SelectedCodes() const
{
    QList<int> rows;
    // selectedRows lists a row only when all its columns are selected, and it promises no row
    // order, hence the sort below.
    for (const QModelIndex& index : Details->selectionModel()->selectedRows(0))
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QList<int> codes;
    for (const int r : rows)
        codes << CodeAt(r);
    return codes;
}

void TDocList::SelectCode(int code, bool add)
{
    const int row = RowOf(code);
    if (row < 0)
        return;
    // Rows selects the full width of the row, without which SelectedCodes would not count it. With
    // `add` the earlier selection stays; without it, this row replaces it.
    const auto flags = (add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) | QItemSelectionModel::Rows;
    Details->selectionModel()->setCurrentIndex(Model->index(row, 0), flags);
}

void TDocList::SelectAll()
{
    // Works in the icon and list styles too, since the hidden report view holds the same
    // selection.
    Details->selectAll();
}

void TDocList::ClearSelection()
{
    Details->selectionModel()->clearSelection();
}

int TDocList::CodeAt(const QPoint& pos) const
{
    const QModelIndex index = Current()->indexAt(pos);
    return index.isValid() ? CodeAt(index.row()) : -1;
}

void TDocList::SortBy(int column, bool ascending)
{
    FBuilding = true;
    Model->sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    FBuilding = false;
}

void TDocList::EditCode(int code)
{
    const int row = RowOf(code);
    // The views have their edit triggers switched off, so editing starts by this explicit call.
    // The finished text comes back through itemChanged as Renamed.
    if (row >= 0)
        Current()->edit(Model->index(row, 0));
}

bool TDocList::IsEditing() const
{
    return FStyle == vsReport ? Details->Editing() : Icons->Editing();
}

void TDocList::SetViewStyle(TViewStyle style)
{
    // Set before the views are switched, because Current and IsEditing choose the view by it.
    FStyle = style;
    if (style == vsReport) {
        setCurrentWidget(Details);
        return;
    }
    // One view serves both the icon and the list style, so what differs is set for either; a value
    // left out would carry over from the style before. The invalid QSize() turns the fixed grid
    // off again.
    Icons->setViewMode(style == vsIcon ? QListView::IconMode : QListView::ListMode);
    Icons->setIconSize(style == vsIcon ? QSize(48, 48) : QSize(16, 16));
    Icons->setFlow(style == vsIcon ? QListView::LeftToRight : QListView::TopToBottom);
    Icons->setGridSize(style == vsIcon ? QSize(96, 80) : QSize());
    Icons->setWordWrap(style == vsIcon);
    Icons->setWrapping(true);
    setCurrentWidget(Icons);
}

void TDocList::SetHooks(const TDragHooks& hooks)
{
    Details->Hooks = hooks;
    Icons->Hooks = hooks;
}
