#include "diary/diaries/menu_finder.h"

#include "controls/grid_calendar.h"
#include "core/main_frame.h"
#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary_messages.h"
#include "diary/diaries/diary_window.h"
#include "food/dishes/dish_finder.h"
#include "windows/window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QTimer>
#include <QTreeView>
#include <QListView>

TKoFinder::TKoFinder(TEditDiary* owner) : TListKo(owner), FOwner(owner)
{
    setObjectName(QStringLiteral("KoFinder"));
    setWindowTitle(owner->windowTitle() + QStringLiteral(" > ") + msg::MenuFinderFunction);
    UnregisterWindow(this);
    RegisterWindow(this, windowTitle());
    // The finder goes with its owner, which closes it at the start of its destruction.

    AddKo = new QAction(QStringLiteral("追 加"), this);
    connect(AddKo, &QAction::triggered, this, &TKoFinder::AddKoExecute);
    BtnAdd = ArrangeAsFinder(AddKo);
    // Nothing is renamed in place, and nothing is dropped here; menus are still dragged out.
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->Details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->Icons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDragHooks hooks = DropHooks();
    hooks.CanDrop = {};
    hooks.Drop = {};
    ListView1->SetHooks(hooks);
    TreeView1->Hooks = hooks;

    TBaseFileList::ListView1SelectItem();
    HideCommands();
}

void TKoFinder::HideCommands()
{
    for (QAction* a : {SVCopy, Cut, Past, FileDelete, ReName, Open, AllSelect, FileCreate, FolderCreate, ExpFile}) {
        a->setEnabled(false);
        a->setVisible(false);
    }
}

void TKoFinder::TreeView1Change()
{
    TListKo::TreeView1Change();
    HideCommands();
}

void TKoFinder::ListView1SelectItem()
{
    TListKo::ListView1SelectItem();
    HideCommands();
}

void TKoFinder::FormActivate()
{
    TListKo::FormActivate();
    HideCommands();
}

void TKoFinder::Place()
{
    if (!FOwner)
        return;
    QWidget* frame = ChildFrame(this);
    QWidget* area = frame->parentWidget();
    const int areaWidth = area ? area->width() : ChildFrame(FOwner)->window()->width();
    frame->move(TRyFinder::Placement(ChildFrame(FOwner)->geometry(), frame->width(), areaWidth));
}

void TKoFinder::showEvent(QShowEvent* event)
{
    TListKo::showEvent(event);
    Place();
    // The main window's area places a new frame after it is shown: place it again then.
    QTimer::singleShot(0, this, &TKoFinder::Place);
}

void TKoFinder::AddKoExecute()
{
    const QList<TSVFile*> selected = SelectedFiles();
    if (!FOwner || !FOwner->KoFiles || selected.isEmpty() || selected.first()->FileType() != TSVFileType::ftMenu)
        return;
    const std::unique_ptr<ClipRecord> rec = selected.first()->SendData();
    TDiKoFiles* days = FOwner->KoFiles;
    // The day store asks before it replaces a menu of that date.
    if (rec && days->Receive(days->Items().File(0), rec.get(), FOwner->Calendar->CalendarDate()))
        FOwner->DataChange(days->Items().File(0));
}

void TKoFinder::OpenFile()
{
    AddKoExecute();
}

void TKoFinder::closeEvent(QCloseEvent* event)
{
    if (FOwner)
        FOwner->KoFinderClose();
    TListKo::closeEvent(event);
}
