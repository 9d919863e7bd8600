#include "food/dishes/dish_finder.h"

#include "food/dishes/dish_messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

// The frame a window stands in inside the main window, or the window itself.
QWidget* FrameOf(QWidget* window)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : window;
}

} // namespace

TRyFinder::TRyFinder(IRyFinderOwner* owner)
    : TListRy(owner->FinderOwnerWindow(), owner->FinderOwnerWindow()->windowTitle() + msg::DishFinderCaption, false),
      FOwner(owner), FOwnerWindow(owner->FinderOwnerWindow())
{
    setObjectName(QStringLiteral("RyFinder"));
    // The finder goes with its owner. The owner tells of its end from deep inside its
    // destruction, when it is no owner any more: the finder forgets it before it closes.
    connect(FOwnerWindow, &QObject::destroyed, this, [this] {
        FOwner = nullptr;
        FOwnerWindow = nullptr;
        CloseForm();
    });

    AddRy = new QAction(QStringLiteral("追加"), this);
    connect(AddRy, &QAction::triggered, this, &TRyFinder::AddRyExecute);
    BitBtn12 = ArrangeAsFinder(AddRy);
    // The list takes no drops; dishes are still dragged out of it.
    TDragHooks listHooks = DropHooks();
    listHooks.CanDrop = {};
    listHooks.Drop = {};
    ListView1->SetHooks(listHooks);

    HideCommands();
    // No document in the panel until the user picks one.
    TBaseFileList::ListView1SelectItem();
    HideCommands();
    Place();
}

TRyFinder::~TRyFinder()
{
    if (FOwnerWindow)
        disconnect(FOwnerWindow, nullptr, this, nullptr);
}

void TRyFinder::HideCommands()
{
    for (QAction* a : {SVCopy, Cut, FileDelete, ReName, Open, FileCreate, FolderCreate, ExpFile}) {
        a->setEnabled(false);
        a->setVisible(false);
    }
    Past->setVisible(false);
}

void TRyFinder::TreeView1Change()
{
    TListRy::TreeView1Change();
    HideCommands();
}

void TRyFinder::ListView1SelectItem()
{
    TListRy::ListView1SelectItem();
    HideCommands();
}

void TRyFinder::FormActivate()
{
    TListRy::FormActivate();
    Past->setEnabled(false);
}

QPoint TRyFinder::Placement(const QRect& owner, int finderWidth, int areaWidth)
{
    int left = owner.left() + 400;
    if (areaWidth < left + finderWidth)
        left = areaWidth - finderWidth;
    return {left, std::max(0, owner.top() - 300)};
}

void TRyFinder::Place()
{
    if (!FOwnerWindow)
        return;
    QWidget* frame = FrameOf(this);
    QWidget* area = frame->parentWidget();
    const int areaWidth = area ? area->width() : FrameOf(FOwnerWindow)->window()->width();
    frame->move(Placement(FrameOf(FOwnerWindow)->geometry(), frame->width(), areaWidth));
}

void TRyFinder::showEvent(QShowEvent* event)
{
    TListRy::showEvent(event);
    UsingSVFileType = TSVFileType::ftCook;
    Place();
}

void TRyFinder::AddRyExecute()
{
    const QList<TSVFile*> dishes = SelectedFiles();
    if (FOwner && !dishes.isEmpty())
        FOwner->AddRy(dishes);
}

void TRyFinder::OpenFile()
{
    AddRyExecute();
}

void TRyFinder::closeEvent(QCloseEvent* event)
{
    if (FOwner)
        FOwner->RyFinderClose();
    TListRy::closeEvent(event);
}
