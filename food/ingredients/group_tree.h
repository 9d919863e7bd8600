#pragma once

// The three trees of the selection window: food groups ("食品群" › major group › sub-group),
// diabetes exchange groups ("糖尿病交換表分類" › group) and kidney-diet exchange groups
// ("腎臓病交換表分類" › group), built from the master lists, every root expanded. Only the
// sub-groups and the exchange groups carry a group code; they accept dragged ingredients.

#include "food/ingredients/ingredient_query.h"

#include <QTreeWidget>

class TZaiTree : public QTreeWidget {
    Q_OBJECT
public:
    TZaiTree(TZaiFilter::TGroup group, QWidget* parent = nullptr);

    TZaiFilter::TGroup Group() const { return FGroup; }
    QTreeWidgetItem* Root() const { return topLevelItem(0); }
    // The group code the node carries; false for the root and the major groups.
    static bool NodeCode(const QTreeWidgetItem* node, int& code);
    // The codes of the sub-groups a food-group node stands for (itself, or its children).
    static QList<int> NodeCodes(const QTreeWidgetItem* node);

signals:
    void IngredientsDropped(QTreeWidgetItem* node, const QList<int>& pecNos);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Build();
    // The node under a drop position that takes ingredients; nullptr when none.
    QTreeWidgetItem* TargetAt(const QPoint& pos) const;

    TZaiFilter::TGroup FGroup;
};
