/*
 * Shows the selection window as a small form beside a dish editor and passes the chosen
 * ingredients on. Every showing runs showEvent, which moves the finder and then has FormShow
 * select the root group. The button and ListActivated both end in AddRy, which reads and changes
 * the editor's grid through FOwner alone.
 */
#include "food/ingredients/ingredient_finder.h"

#include "core/app_context.h"
#include "core/main_frame.h"
#include "food/ingredients/group_tree.h"
#include "food/ingredients/ingredient_choice_owner.h"
#include "food/ingredients/ingredient_list_model.h"
#include "windows/window_placement.h"

#include <QHBoxLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

// With the owner at left 500 and top 200, an area 1400 wide and a finder 655 wide, 900 + 655
// passes the edge, so left becomes 745, and top is held at 0.
QPoint FinderPosition(const QRect& owner, int areaWidth, int finderWidth)
{
    int left = owner.left() + 400;
    if (left + finderWidth > areaWidth)
        left = areaWidth - finderWidth;
    return {left, std::max(owner.top() - 300, 0)};
}

TZaiFinder::TZaiFinder(IZaiChoiceOwner* owner) : TZaiSctFrm(TFinderForm{}, nullptr), FOwner(owner)
{
    setObjectName(QStringLiteral("ZaiFinder"));
    setWindowTitle(FOwner->OwnerForm()->windowTitle() + QStringLiteral(" > 材料検索"));
    resize(655, 400);
    for (QPushButton* hidden : {BtnOpen, BtnDelete, BtnPrint}) {
        hidden->hide();
        hidden->setEnabled(false);
    }
    ZaiList->setSelectionMode(QAbstractItemView::SingleSelection);
    BtnAdd = new QPushButton(QStringLiteral("追加"), this);
    BottomBar->addWidget(BtnAdd);
    connect(BtnAdd, &QPushButton::clicked, this, &TZaiFinder::AddRy);
    RegisterWindow(this, windowTitle());
}

void TZaiFinder::showEvent(QShowEvent* event)
{
    // Every showing places the finder and lists again: all ingredients, or those matching the
    // name filter.
    QWidget::showEvent(event);
    PlaceBesideOwner();
    FormShow();
}

void TZaiFinder::FormShow()
{
    TZaiTree* gun = Tree(TZaiFilter::TGroup::Gun);
    Tabs->setCurrentIndex(0);
    SelectNode(gun, gun->Root(), true);
}

void TZaiFinder::PlaceBesideOwner()
{
    QWidget* frame = ChildFrame(this);
    QWidget* owner = ChildFrame(FOwner->OwnerForm());
    const QWidget* area = frame->parentWidget();
    // Without a parent widget there is no area to fit into, so the primary screen's width is the
    // limit.
    const int areaWidth = area ? area->width() : QGuiApplication::primaryScreen()->availableGeometry().width();
    frame->move(FinderPosition(owner->geometry(), areaWidth, frame->width()));
}

void TZaiFinder::ListActivated()
{
    AddRy();
}

void TZaiFinder::AddRy()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    int previous = FOwner->ZaiGridRow();
    for (int i = 0; i < rows.size(); ++i) {
        const TZaiRow& zai = List()->Row(rows[i]);
        FOwner->AddZai(zai.PecNo, zai.Code, zai.Name);
        if (i > 0) {
            // The new line went to the end: it follows the ingredient before it.
            const int appended = FOwner->ZaiGridNewRow() - 1;
            if (appended != previous + 1)
                FOwner->ZaiGridRowMoved(appended, previous + 1);
            ++previous;
        }
        FOwner->SetZaiGridRow(FOwner->ZaiGridNewRow());
    }
    FOwner->FocusZaiGrid();
}

bool TZaiFinder::FormCloseQuery()
{
    FOwner->ZaiFinderClose();
    return true;
}
