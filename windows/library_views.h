#pragma once

// The views of a library window: the folder tree and the document list (report, icon and list
// styles over one model). Both drag documents and take drops through hooks that their window
// sets; both edit names in place with the name-key filter. Items carry the document code.

#include <QFrame>
#include <QListView>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QTreeWidget>

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

#include <functional>

class QMimeData;
class QStandardItemModel;

// Compares two texts of a list column: as numbers when both are numbers, otherwise without
// regard to letter case in the locale's order. Negative, zero or positive.
int CompareListTexts(const QString& a, const QString& b);

// Lets through only the keys that a document name may hold (the common name-key filter).
class TNameKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// In-place editors of names: the name-key filter on every editor.
class TNameEditDelegate : public QStyledItemDelegate {
public:
    explicit TNameEditDelegate(QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TNameKeyFilter* filter_;
};

// What a window does with drags and drops on one of its views. Positions are in the
// coordinates of the widget that receives the drop (a view's viewport, or the panel).
struct TDragHooks {
    std::function<void(QWidget* view)> StartDrag;
    std::function<bool(const QMimeData*, QWidget* view, const QPoint& pos)> CanDrop;
    std::function<void(const QMimeData*, QWidget* view, const QPoint& pos)> Drop;

    bool Accepts(QDropEvent* e, QWidget* view) const
    {
        return CanDrop && CanDrop(e->mimeData(), view, e->position().toPoint());
    }
    // Answers a drag entering or moving over `view`.
    void Answer(QDropEvent* e, QWidget* view) const
    {
        if (Accepts(e, view))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void Take(QDropEvent* e, QWidget* view) const
    {
        if (!Accepts(e, view)) {
            e->ignore();
            return;
        }
        e->acceptProposedAction();
        if (Drop)
            Drop(e->mimeData(), view, e->position().toPoint());
    }
};

// An item view whose drags and drops go through hooks.
template <class View>
class TDragDropView : public View {
public:
    explicit TDragDropView(QWidget* parent) : View(parent)
    {
        this->setDragEnabled(true);
        this->setAcceptDrops(true);
        this->viewport()->setAcceptDrops(true);
        this->setDropIndicatorShown(false);
        this->setDragDropMode(QAbstractItemView::DragDrop);
        this->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    TDragHooks Hooks;
    bool Editing() const { return this->state() == QAbstractItemView::EditingState; }

protected:
    void startDrag(Qt::DropActions) override
    {
        if (Hooks.StartDrag)
            Hooks.StartDrag(this);
    }
    void dragEnterEvent(QDragEnterEvent* e) override { Hooks.Answer(e, this->viewport()); }
    void dragMoveEvent(QDragMoveEvent* e) override { Hooks.Answer(e, this->viewport()); }
    void dropEvent(QDropEvent* e) override { Hooks.Take(e, this->viewport()); }
};

// A panel that takes drops through hooks.
class TDropPanel : public QFrame {
public:
    explicit TDropPanel(QWidget* parent);
    TDragHooks Hooks;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override { Hooks.Answer(e, this); }
    void dragMoveEvent(QDragMoveEvent* e) override { Hooks.Answer(e, this); }
    void dropEvent(QDropEvent* e) override { Hooks.Take(e, this); }
};

// The folder tree.
class TDocTree : public TDragDropView<QTreeWidget> {
public:
    explicit TDocTree(QWidget* parent);

    static int CodeOf(const QTreeWidgetItem* item);
    QTreeWidgetItem* FindCode(int code) const;
    // The code of the selected node (the current one), or -1.
    int SelectedCode() const;
    void SelectCode(int code);
};

// The document list.
class TDocList : public QStackedWidget {
    Q_OBJECT
public:
    enum TViewStyle { vsIcon, vsList, vsReport };
    struct TColumn {
        QString Caption;
        int Width = 100;
        Qt::Alignment Align = Qt::AlignLeft;
    };

    explicit TDocList(QWidget* parent);
    ~TDocList() override;

    // The columns of the report view; a column of width 0 is hidden, a shown one is widened to
    // its caption where the width given is narrower.
    void SetColumns(const QList<TColumn>& columns);
    int ColumnCount() const;
    void Clear();
    // One row: the caption (editable) and the texts of the further columns.
    void AddItem(int code, const QStringList& texts, const QIcon& icon);
    int ItemCount() const;
    int CodeAt(int row) const;
    QString Text(int row, int column) const;
    int RowOf(int code) const;
    // The codes of the selected rows, in list order.
    QList<int> SelectedCodes() const;
    void SelectCode(int code, bool add = false);
    void SelectAll();
    void ClearSelection();
    // The code of the row under `pos` of the current view's viewport, or -1.
    int CodeAt(const QPoint& pos) const;
    void SortBy(int column, bool ascending);
    void EditCode(int code);
    bool IsEditing() const;
    void SetViewStyle(TViewStyle style);
    TViewStyle ViewStyle() const { return FStyle; }
    // Sets the hooks of both views.
    void SetHooks(const TDragHooks& hooks);

    TDragDropView<QTreeView>* Details = nullptr;
    TDragDropView<QListView>* Icons = nullptr;

signals:
    void SelectionChanged();
    void Renamed(int code, const QString& text);
    void Activated(int code);
    // A right click at `globalPos`; `code` is -1 on empty space.
    void ContextMenu(const QPoint& globalPos, int code);
    void HeaderClicked(int column);
    // The list was entered (by focus).
    void Entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* Current() const;

    QStandardItemModel* Model = nullptr;
    TViewStyle FStyle = vsReport;
    bool FBuilding = false;
};
