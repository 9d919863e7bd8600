/*
 * Builds one of the group trees from the master lists and turns ingredients dropped on it into a
 * signal. Build stores a group code only on nodes that take ingredients, and NodeCode's answer
 * decides both which codes a node stands for and where a drop is allowed. The tree changes no data
 * on a drop: dropEvent emits IngredientsDropped and leaves the rest to the receiver.
 */
#include "food/ingredients/group_tree.h"

#include "core/master_lists.h"
#include "food/ingredients/ingredient_list_model.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>

namespace {

constexpr int kCodeRole = Qt::UserRole;

QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const QString& text)
{
    return new QTreeWidgetItem(parent, {text});
}

QTreeWidgetItem* NewGroupNode(QTreeWidgetItem* parent, const QString& text, int code)
{
    QTreeWidgetItem* node = NewNode(parent, text);
    node->setData(0, kCodeRole, code);
    return node;
}

} // namespace

TZaiTree::TZaiTree(TZaiFilter::TGroup group, QWidget* parent) : QTreeWidget(parent), FGroup(group)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    Build();
}

void TZaiTree::Build()
{
    clear();
    switch (FGroup) {
    case TZaiFilter::TGroup::Gun: {
        auto* root = new QTreeWidgetItem(this, {QStringLiteral("食品群")});
        // Without a master list the tree still gets its root, just no groups.
        for (int i = 0; GunList && i < GunList->Count(); ++i) {
            const GunRecord* g = GunList->Get(i);
            QTreeWidgetItem* major = nullptr;
            // Every row repeats the name of its major group, so an existing node is looked up by
            // that name first. Rows A/x, B/y, A/z give A with x and z, and B with y, even though
            // the rows of A are not adjacent.
            for (int c = 0; c < root->childCount() && !major; ++c) {
                if (root->child(c)->text(0) == g->dai_name)
                    major = root->child(c);
            }
            if (!major)
                major = NewNode(root, g->dai_name);
            NewGroupNode(major, g->syou_name, g->syou_cd);
        }
        break;
    }
    case TZaiFilter::TGroup::Tou: {
        auto* root = new QTreeWidgetItem(this, {QStringLiteral("糖尿病交換表分類")});
        for (int i = 0; TouList && i < TouList->Count(); ++i) {
            const TouRecord* t = TouList->Get(i);
            NewGroupNode(root, t->name + QStringLiteral("(") + t->name2 + QStringLiteral(")"), t->tou_cd);
        }
        break;
    }
    case TZaiFilter::TGroup::Zin: {
        auto* root = new QTreeWidgetItem(this, {QStringLiteral("腎臓病交換表分類")});
        for (int i = 0; ZinList && i < ZinList->Count(); ++i) {
            const ZinRecord* z = ZinList->Get(i);
            NewGroupNode(root, z->name + QStringLiteral("(") + z->name2 + QStringLiteral(")"), z->Zin_cd);
        }
        break;
    }
    case TZaiFilter::TGroup::None:
        break;
    }
    // TGroup::None makes no root.
    if (Root())
        Root()->setExpanded(true);
}

bool TZaiTree::NodeCode(const QTreeWidgetItem* node, int& code)
{
    const QVariant value = node ? node->data(0, kCodeRole) : QVariant();
    // Whether a code is present counts, not its value, so a stored 0 is still a code. `code` is
    // left untouched when there is none.
    if (!value.isValid())
        return false;
    code = value.toInt();
    return true;
}

QList<int> TZaiTree::NodeCodes(const QTreeWidgetItem* node)
{
    QList<int> codes;
    int code = 0;
    if (NodeCode(node, code))
        return {code};
    // Only direct children are asked. A major group gives its sub-groups and the root of an
    // exchange tree all its groups, but the food group root gives an empty list, because its
    // children are major groups without a code.
    for (int c = 0; node && c < node->childCount(); ++c) {
        if (NodeCode(node->child(c), code))
            codes << code;
    }
    return codes;
}

QTreeWidgetItem* TZaiTree::TargetAt(const QPoint& pos) const
{
    QTreeWidgetItem* node = itemAt(pos);
    int code = 0;
    return NodeCode(node, code) ? node : nullptr;
}

void TZaiTree::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the format is checked here, not the node: Qt sends no move events after a refused
    // enter, so a drag entering over the root could never reach a group.
    if (event->mimeData()->hasFormat(kZaiMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TZaiTree::dragMoveEvent(QDragMoveEvent* event)
{
    // Checked again on each move, so the drag is refused over a major group and accepted again
    // over its sub-groups.
    if (event->mimeData()->hasFormat(kZaiMimeType) && TargetAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TZaiTree::dropEvent(QDropEvent* event)
{
    QTreeWidgetItem* node = TargetAt(event->position().toPoint());
    const QList<int> pecNos = DraggedPecNos(event->mimeData());
    // A drop outside a group, or one that yields no ingredient numbers, emits nothing.
    if (!node || pecNos.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit IngredientsDropped(node, pecNos);
}
