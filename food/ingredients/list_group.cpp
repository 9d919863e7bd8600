/*
 * Builds the list and arrow buttons with their parent as owner, and turns the list's selection
 * into an index and back, with -1 standing for no entry.
 */
#include "food/ingredients/list_group.h"

#include <QToolButton>
#include <QTreeWidget>

QTreeWidget* NewGroupList(QWidget* parent, const QStringList& headers, const QRect& geometry)
{
    auto* list = new QTreeWidget(parent);
    list->setGeometry(geometry);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(headers);
    return list;
}

QToolButton* NewArrowButton(QWidget* parent, bool up, const QRect& geometry)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    button->setGeometry(geometry);
    return button;
}

int SelectedEntry(const QTreeWidget* list)
{
    // Single selection leaves at most one item, so the first is the answer.
    const QList<QTreeWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->indexOfTopLevelItem(items.first());
}

void SelectEntry(QTreeWidget* list, int index)
{
    // An index outside the list, -1 included, leaves the selection as it is.
    if (index >= 0 && index < list->topLevelItemCount())
        list->setCurrentItem(list->topLevelItem(index));
}
