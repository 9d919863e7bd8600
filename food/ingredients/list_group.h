#pragma once

// The parts of the list groups of the ingredient editor ("使用単位", "発注名称"): a list with
// whole-row single selection, the two arrow buttons that move its entries, and its selection.

#include <QStringList>

class QRect;
class QToolButton;
class QTreeWidget;
class QWidget;

QTreeWidget* NewGroupList(QWidget* parent, const QStringList& headers, const QRect& geometry);
QToolButton* NewArrowButton(QWidget* parent, bool up, const QRect& geometry);
// The selected entry's position; -1 when none.
int SelectedEntry(const QTreeWidget* list);
// Selects the entry at `index` when there is one.
void SelectEntry(QTreeWidget* list, int index);
