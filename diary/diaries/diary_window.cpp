/*
 * Shows one diary as a month calendar beside the menu of the selected day, in a library window
 * whose own views are hidden. The constructor builds the controls, FormCreate must then load the
 * day menus before the window is used, and the first show selects the diary's saved day. Selecting
 * a date goes through ShowDay, which keeps the day menu's code and asks a worker for the grid, one
 * request at a time. Edit marks unsaved changes, which closeEvent offers to save. The window owns
 * the store of day menus but not the diary.
 */
#include "diary/diaries/diary_window.h"

#include "controls/date_edit.h"
#include "controls/fonts.h"
#include "controls/grid_calendar.h"
#include "controls/holidays.h"
#include "core/app_context.h"
#include "core/colors.h"
#include "core/common.h"
#include "core/main_frame.h"
#include "core/messages.h"
#include "diary/diaries/batch_edit_dialog.h"
#include "diary/diaries/day_grid.h"
#include "diary/diaries/day_grid_worker.h"
#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_messages.h"
#include "diary/diaries/diary_window_factory.h"
#include "diary/diaries/menu_finder.h"
#include "windows/busy_picture.h"
#include "windows/library_views.h"
#include "windows/window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Days with a day menu (red 217, green 235, blue 255).
constexpr TColor kHaveDataColor = 16772057;
// The loading panel stays this long after the grid is filled.
constexpr int kLoadingAfterMsec = 100;
// How soon a grid request that waits for the shared connection's transaction tries again.
constexpr int kRetryMsec = 20;

} // namespace

// The base gets no store yet. FormCreate makes it and passes it on with SetFiles, so code that can
// run earlier has to test KoFiles.
TEditDiary::TEditDiary(QWidget*, TDiFile* ParentDiary) : TBaseFileList(nullptr, nullptr, TSVFileType::ftMenu), Diary(ParentDiary)
{
    setObjectName(QStringLiteral("EditDiary"));
    setWindowTitle(msg::DiaryWindowCaption);
    resize(980, 600);
    BuildForm();
}

TEditDiary::~TEditDiary()
{
    // The dialog and the finder of this window go while it is whole: from deeper in its
    // destruction they would reach a window that is no diary window any more.
    if (frmBatch)
        frmBatch->CloseForm();
    if (KoFinder)
        KoFinder->CloseForm();
    // Disconnecting first keeps a late answer from reaching a window that is being destroyed;
    // Release then gives back what FormCreate acquired.
    if (FWorker) {
        disconnect(FWorker, nullptr, this, nullptr);
        TDiaryDataCreateThread::Release();
    }
    // closeEvent has already closed the diary when the window was closed in the usual way; FClosed
    // prevents a second Close.
    if (!FClosed)
        Diary->Close();
    // The day menus go with the window; the base forgets the store first.
    SetFiles(nullptr);
    KoFiles = nullptr;
    FKoFiles.reset();
}

void TEditDiary::BuildForm()
{
    // The library's views, its new-document and rename commands are not part of this window.
    Splitter->setVisible(false);
    for (QToolButton* b : {BitBtn1, BitBtn2, BitBtn9})
        b->setVisible(false);
    for (QAction* a : {ReName, AllSelect, FolderCreate, ExpFile}) {
        // Hiding the buttons is not enough, as an action can still be started by its shortcut.
        a->setShortcut({});
        a->setEnabled(false);
    }
    // Ranges of days, without the library's keyboard shortcuts.
    for (QAction* a : {SVCopy, Cut, Past}) {
        a->setShortcut({});
        // Removes the connection the base class made to this same object. It has to come before
        // the connects below, or it would remove those too, and without it a command would run
        // both handlers.
        disconnect(a, &QAction::triggered, this, nullptr);
    }
    SVCopy->setEnabled(true);
    Cut->setEnabled(true);
    connect(SVCopy, &QAction::triggered, this, &TEditDiary::SVCopyExecute);
    connect(Cut, &QAction::triggered, this, &TEditDiary::CutExecute);
    connect(Past, &QAction::triggered, this, &TEditDiary::PastExecute);
    disconnect(Open, &QAction::triggered, this, nullptr);
    connect(Open, &QAction::triggered, this, &TEditDiary::OpenExecute);
    Open->setText(QStringLiteral("献立作成"));
    disconnect(FileCreate, &QAction::triggered, this, nullptr);
    connect(FileCreate, &QAction::triggered, this, &TEditDiary::FileCreateExecute);
    FileDelete->setText(QStringLiteral("献立削除"));
    KoFind = new QAction(QStringLiteral("献立検索"), this);
    connect(KoFind, &QAction::triggered, this, &TEditDiary::KoFindExecute);
    Calc = new QAction(QStringLiteral("計算"), this);
    connect(Calc, &QAction::triggered, this, &TEditDiary::CalcExecute);

    // The bar: copy, cut, paste, 一括編集, 一括削除, 栄養価集計, 明細表印刷, 保存, close.
    auto* bar = static_cast<QHBoxLayout*>(BitBtn1->parentWidget()->layout());
    const QSize large = BitBtn1->size();
    btnBatch = BarButton(BitBtn1->parentWidget(), QStringLiteral("一括編集"), large);
    BtnBatchDel = BarButton(BitBtn1->parentWidget(), QStringLiteral("一括削除"), large);
    BitBtn12 = BarButton(BitBtn1->parentWidget(), QStringLiteral("栄養価集計"), large);
    BitBtn11 = BarButton(BitBtn1->parentWidget(), QStringLiteral("保存"), large);
    BitBtn6->setText(QStringLiteral("明細表印刷"));
    // Three inserts at the same index come out in reverse order. With the print button at 5,
    // BitBtn12 goes to 5, BtnBatchDel pushes it to 6 and btnBatch pushes it to 7, which leaves
    // batch edit, batch delete, totals, print.
    const int printAt = bar->indexOf(BitBtn6);
    bar->insertWidget(printAt, BitBtn12);
    bar->insertWidget(printAt, BtnBatchDel);
    bar->insertWidget(printAt, btnBatch);
    // The index of BitBtn7 is looked up now because the inserts above have moved it.
    bar->insertWidget(bar->indexOf(BitBtn7), BitBtn11);
    connect(btnBatch, &QToolButton::clicked, this, &TEditDiary::btnBatchClick);
    connect(BtnBatchDel, &QToolButton::clicked, this, &TEditDiary::BtnBatchDelClick);
    // The button goes through the action, so it does nothing while the action is disabled.
    connect(BitBtn12, &QToolButton::clicked, Calc, &QAction::trigger);
    connect(BitBtn6, &QToolButton::clicked, this, &TEditDiary::BitBtn6Click);
    connect(BitBtn11, &QToolButton::clicked, this, &TEditDiary::BitBtn11Click);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(7, 0, 7, 7);
    body->setSpacing(8);
    auto* left = new QWidget(this);
    BuildCalendar(left);
    body->addWidget(left, 0, Qt::AlignTop);
    BuildInfoPanel();
    body->addWidget(pnlFileInfo, 1);
    MainLayout->addLayout(body, 1);
}

void TEditDiary::BuildCalendar(QWidget* parent)
{
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins(0, 0, 0, 0);
    DateEdit = new TplDateEdit(parent);
    DateEdit->SetEditStyle(TplDateEditStyle::desYearMonth);
    for (const auto& [part, caption] : {std::pair{0, "年"}, {1, "月"}, {2, "日"}})
        DateEdit->SetLabelCaption(part, QString::fromUtf8(caption));
    connect(DateEdit, &TplDateEdit::Exited, this, &TEditDiary::DateEditExit);

    Calendar = new TGridCalendar(parent);
    QFont font = DesignFont(QStringLiteral("MS UI Gothic"), 12);
    font.setPixelSize(19);
    font.setBold(true);
    Calendar->setFont(font);
    Calendar->SetDefaultColWidth(33);
    Calendar->SetDefaultRowHeight(34);
    // Seven columns of 33 and seven rows of 34 pixels plus 6 give 237 by 244; a change of the cell
    // size above has to be made here as well.
    Calendar->setFixedSize(7 * 33 + 6, 7 * 34 + 6);
    Calendar->SetStartOfWeek(0);
    // The constant holds blue in its high byte: 16772057 is hexadecimal FFEBD9, so blue FF, green
    // EB and red D9.
    Calendar->HaveDataColor = WinColor(kHaveDataColor);
    // Without tracking, Qt sends move events just while a mouse button is held, and the frame
    // would not follow the pointer.
    Calendar->setMouseTracking(true);
    Calendar->installEventFilter(this);
    Calendar->setAcceptDrops(true);
    // The calendar exists before FormCreate has loaded the days, hence the test of KoFiles. Day 0
    // is a cell outside the month and would make no valid date.
    Calendar->OnCheckHaveData = [this](int year, int month, int day) {
        return KoFiles && day > 0 && KoFiles->SerchDateItem(QDate(year, month, day)) != nullptr;
    };
    Calendar->OnCheckHoliday = [](int year, int month, int day) {
        return day > 0 && !GetHolidayName(QDate(year, month, day)).isEmpty();
    };
    // The cell under the mouse pointer gets a blue frame.
    Calendar->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect) {
        if (col == FHotCol && row == FHotRow && Calendar->DayOfCell(col, row) > 0) {
            painter.setPen(QPen(Qt::blue, 2));
            painter.drawRect(rect.adjusted(1, 1, -1, -1));
        }
    };
    connect(Calendar, &TGridCalendar::ChangeDate, this, &TEditDiary::CalendarChangeDate);
    connect(Calendar, &TGridCalendar::DoubleClicked, this, &TEditDiary::OpenExecute);

    column->addWidget(DateEdit, 0, Qt::AlignLeft);
    column->addWidget(Calendar);
    column->addStretch(1);
}

void TEditDiary::BuildInfoPanel()
{
    // The library's panel becomes the panel of the selected day: its date, the day's commands
    // and the grid. The captions of a document's kind and date stay out of sight.
    ListLayout->removeWidget(pnlFileInfo);
    pnlFileInfo->setParent(this);
    // Drops the library's callbacks, and the next two lines lift the height limits so that the
    // panel can fill the window.
    pnlFileInfo->Hooks = {};
    pnlFileInfo->setMinimumHeight(0);
    pnlFileInfo->setMaximumHeight(QWIDGETSIZE_MAX);
    // A widget takes one layout, and Qt refuses a second while the first exists. Deleting the
    // layout leaves the widgets in it alive, and the new layouts below pick up those still wanted.
    delete pnlFileInfo->layout();
    // The search is limited to direct children so that labels inside nested widgets keep their
    // state.
    for (QLabel* label : pnlFileInfo->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label != InfFileName)
            label->setVisible(false);
    }
    // The buttons get default actions below; with the old connections left, a click would run the
    // library's handler in addition to the action.
    for (QToolButton* b : {BitBtn8, BitBtn9, BitBtn10})
        disconnect(b, &QToolButton::clicked, this, nullptr);
    BitBtn8->setDefaultAction(Open);
    BitBtn10->setDefaultAction(FileDelete);
    BitBtn14 = BarButton(pnlFileInfo, QString(), BitBtn8->size());
    BitBtn14->setDefaultAction(KoFind);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(msg::DayCaption, pnlFileInfo));
    head->addWidget(InfFileName);
    head->addStretch(1);
    head->setSpacing(3);
    for (QToolButton* b : {BitBtn14, BitBtn8, BitBtn10})
        head->addWidget(b);
    KoGrid = new TDayGrid(pnlFileInfo);
    auto* panel = new QVBoxLayout(pnlFileInfo);
    panel->setContentsMargins(6, 6, 6, 6);
    panel->addLayout(head);
    panel->addWidget(KoGrid, 1);

    // The loading panel is in no layout, so it can lie over the grid; ShowLoading centres it each
    // time. Its filled background keeps the grid from showing through.
    PnlNowLoading = new QFrame(pnlFileInfo);
    PnlNowLoading->setFrameShape(QFrame::Panel);
    PnlNowLoading->setFrameShadow(QFrame::Raised);
    PnlNowLoading->setAutoFillBackground(true);
    auto* loading = new QHBoxLayout(PnlNowLoading);
    auto* picture = new TBusyPicture(PnlNowLoading);
    picture->Start(600);
    loading->addWidget(picture);
    loading->addWidget(new QLabel(msg::GridLoading, PnlNowLoading));
    PnlNowLoading->adjustSize();
    PnlNowLoading->hide();
    FLoadingTimer = new QTimer(this);
    FLoadingTimer->setSingleShot(true);
    FLoadingTimer->setInterval(kLoadingAfterMsec);
    connect(FLoadingTimer, &QTimer::timeout, PnlNowLoading, &QWidget::hide);
}

// Returns false when the day menus cannot be loaded; the caller then has to delete the window
// instead of showing it.
bool TEditDiary::FormCreate()
{
    FKoFiles = std::make_unique<TDiKoFiles>(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), Diary);
    // A diary whose days cannot be read is not shown: a day made on one of their dates would stand
    // beside the unseen one.
    if (!FKoFiles->Load()) {
        ShowError(msg::DayDishesUnreadable.arg(Diary->FileName()));
        FKoFiles.reset();
        return false;
    }
    KoFiles = FKoFiles.get();
    SetFiles(KoFiles);
    // The destructor gives the worker back. Without a worker the window still works, but
    // IssueGridRequest leaves the grid empty.
    FWorker = TDiaryDataCreateThread::Acquire();
    if (FWorker)
        connect(FWorker, &TDiaryDataCreateThread::Done, this, &TEditDiary::GridDataCreateDone);
    setWindowTitle(Diary->EditWindowCaption());
    if (Diary->FileType() == TSVFileType::ftCallender)
        RegisterWindowMenu();
    Edit = false;
    return true;
}

void TEditDiary::showEvent(QShowEvent* event)
{
    TBaseFileList::showEvent(event);
    // A window gets a show event each time it reappears; running FormShow again would throw the
    // user back to the saved day.
    if (!FFormShown) {
        FFormShown = true;
        FormShow();
    }
}

void TEditDiary::FormShow()
{
    // The calendar opens on the day selected when the diary was last saved.
    const QDate start = Diary->DefaultDay().isValid() ? Diary->DefaultDay() : QDate::currentDate();
    // While this is false, StartGridDataCreate and DataChange do nothing, so setting up the
    // controls neither asks for a grid nor marks the diary as changed.
    GridChgAccept = false;
    // The field edits year and month, so it gets the first of the month: for a saved day on the
    // 17th, the field holds the 1st and the calendar the 17th.
    DateEdit->SetDate(QDate(start.year(), start.month(), 1));
    KoGrid->InitKoGrid();
    GridChgAccept = true;
    Calendar->SetCalendarDate(start);
    CalendarChangeDate(start.year(), start.month(), start.day());
}

void TEditDiary::ShowCaption()
{
    setWindowTitle(Diary->EditWindowCaption());
    if (Diary->FileType() == TSVFileType::ftCallender) {
        // The entry in the window list carries the old title, so it is taken out and made again
        // with the new one.
        UnregisterWindow(this);
        RegisterWindow(this, windowTitle());
    }
}

// ---------------------------------------------------------------------------------------------
// The selected day

TDiKoFile* TEditDiary::DayByCode(int code) const
{
    if (!KoFiles || code <= 0)
        return nullptr;
    TSVFile* doc = KoFiles->GetItem(code);
    // The kind is checked before the cast, so a folder or other document with this code counts as
    // no day.
    return doc && doc->FileType() == TSVFileType::ftMenu ? static_cast<TDiKoFile*>(doc) : nullptr;
}

TDiKoFile* TEditDiary::DayOf(const QDate& date) const
{
    if (!KoFiles || !date.isValid())
        return nullptr;
    if (TDiKoFile* day = KoFiles->SerchDateItem(date))
        return day;
    // A new day stays out of the store until its editor marks it for the save.
    TSVFileList& pending = KoFiles->PendingItems();
    for (int i = 0; i < pending.Count(); ++i) {
        auto* day = static_cast<TDiKoFile*>(pending.File(i));
        if (day && day->Date() == date && day->Editing())
            return day;
    }
    return nullptr;
}

// The day is found by its code at each call instead of being kept as a pointer, so a day deleted
// meanwhile gives none.
TDiKoFile* TEditDiary::SelectedDay() const
{
    return DayByCode(FSelectedKo);
}

void TEditDiary::CalendarChangeDate(int AYear, int AMonth, int ADay)
{
    // Day 0 comes from a cell without a date; the selection then stays as it is.
    if (!KoFiles || ADay == 0)
        return;
    const QDate date(AYear, AMonth, ADay);
    ShowDay(date);
    Diary->SetSelectedDay(date);
}

void TEditDiary::ShowDay(const QDate& date)
{
    TDiKoFile* day = DayOf(date);
    FSelectedKo = day ? day->FileCode() : 0;
    // The grid is emptied at once, so the previous day's dishes are not seen under the new date
    // while the worker is busy.
    KoGrid->InitKoGrid();
    StartGridDataCreate(day);
    ShowFileInfo();
}

void TEditDiary::ShowFileInfo()
{
    if (!Calendar)
        return;
    InfFileName->setText(Calendar->CalendarDate().toString(QStringLiteral("yyyy年M月d日")));
    // Opening is possible on an empty day too, because OpenExecute then creates a menu; deleting
    // needs an existing one.
    Open->setEnabled(true);
    FileDelete->setEnabled(SelectedDay() != nullptr);
}

void TEditDiary::TreeView1Change()
{
    ShowFileInfo();
}

void TEditDiary::ListView1SelectItem()
{
    ShowFileInfo();
}

void TEditDiary::DateEditExit()
{
    const std::optional<QDate> month = DateEdit->Date();
    if (!month || !KoFiles)
        return;
    Calendar->SetCalendarDate(*month);
    CalendarChangeDate(month->year(), month->month(), month->day());
}

void TEditDiary::DataChange(TSVFile*)
{
    if (!KoFiles || !GridChgAccept)
        return;
    // The repaint makes the calendar ask again which days have menus, so a day just added or
    // emptied changes colour.
    Calendar->update();
    ShowDay(Calendar->CalendarDate());
    Edit = true;
}

bool TEditDiary::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Calendar && (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave)) {
        int col = -1;
        int row = -1;
        if (event->type() == QEvent::MouseMove
            && !Calendar->MouseToCell(static_cast<QMouseEvent*>(event)->position().toPoint(), col, row)) {
            // Outside the cells the pointer counts as over none, whatever MouseToCell left in the
            // two values. A Leave event keeps the -1 from above and so removes the frame.
            col = -1;
            row = -1;
        }
        // Repaints when the pointer enters another cell, not for each movement within one.
        if (col != FHotCol || row != FHotRow) {
            FHotCol = col;
            FHotRow = row;
            Calendar->update();
        }
    }
    if (watched == Calendar && CalendarDragEvent(event))
        return true;
    return TBaseFileList::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The day grid

void TEditDiary::StartGridDataCreate(TDiKoFile* day)
{
    if (!GridChgAccept)
        return;
    // Records the wish first and sends it separately: FWantedKo is the day to show, and
    // FWantedFresh says that it has not been asked for yet. A newer selection simply overwrites an
    // older one that is still waiting.
    FWantedKo = day ? day->FileCode() : 0;
    FWantedFresh = day != nullptr;
    ShowLoading(FWantedFresh);
    IssueGridRequest();
}

void TEditDiary::IssueGridRequest()
{
    // With a request under way the wish stays recorded, and GridDataCreateDone sends it when the
    // answer arrives.
    if (!FWantedFresh || FInFlight != 0)
        return;
    // The worker waits for a transaction of the shared connection: never ask inside one.
    if (db::Connection* con = SharedConnection(); con && con->TransactionDepth() > 0) {
        // Several retries may be waiting at once. The first to get through clears FWantedFresh,
        // and the others then return at the top.
        QTimer::singleShot(kRetryMsec, this, &TEditDiary::IssueGridRequest);
        return;
    }
    FWantedFresh = false;
    TDiKoFile* day = DayByCode(FWantedKo);
    // The day can have been deleted between the selection and a delayed request, so it is looked
    // up again; without it the loading panel has to go, as no answer will hide it.
    if (!day || !FWorker) {
        FWantedKo = 0;
        ShowLoading(false);
        return;
    }
    FInFlight = FWorker->Request(Diary->FileCode(), day->FileCode(), day->Edited());
}

void TEditDiary::GridDataCreateDone(const TGridDone& result)
{
    // An answer with another ticket does not belong to the request this window is waiting for.
    if (result.Ticket != FInFlight)
        return;
    FInFlight = 0;
    // A day selected meanwhile is asked for now; this answer is not shown.
    if (FWantedFresh) {
        IssueGridRequest();
        return;
    }
    // Selecting an empty day sets FWantedKo to 0 without a new request, so an answer for day menu
    // 5 still on its way ends here and the grid stays empty.
    if (result.Ko != FWantedKo)
        return;
    KoGrid->InitKoGrid();
    KoGrid->GridDataSet(result.Diary, result.Ko, result.Edited);
    FLoadingTimer->start();
}

void TEditDiary::ShowLoading(bool shown)
{
    // A hide left over from the previous day would otherwise take away the panel while the new day
    // is still loading.
    FLoadingTimer->stop();
    if (!shown) {
        PnlNowLoading->hide();
        return;
    }
    QWidget* parent = PnlNowLoading->parentWidget();
    PnlNowLoading->move((parent->width() - PnlNowLoading->width()) / 2, (parent->height() - PnlNowLoading->height()) / 2);
    PnlNowLoading->raise();
    PnlNowLoading->show();
}

// ---------------------------------------------------------------------------------------------
// One day's menu

void TEditDiary::OpenExecute()
{
    if (SelectedDay())
        OpenFile();
    else
        FileCreateExecute();
}

void TEditDiary::OpenFile()
{
    if (TDiKoFile* day = SelectedDay())
        day->Open(this);
}

void TEditDiary::FileCreateExecute()
{
    if (!KoFiles)
        return;
    const QDate date = Calendar->CalendarDate();
    TDiKoFile* day = KoFiles->CreateNewDiKoItem(nullptr, date);
    day->Open(this);
    // An editor that did not open leaves a new day nobody can fill, so it is discarded; otherwise
    // it would stay among the pending days.
    if (!day->Editing()) {
        KoFiles->DiscardNewDay(day);
        return;
    }
    // The code is kept now so that opening the same date again finds this day instead of creating
    // a second one.
    FSelectedKo = day->FileCode();
    ShowFileInfo();
}

void TEditDiary::FileDeleteExecute()
{
    TDiKoFile* day = SelectedDay();
    if (!day)
        return;
    if (ShowConfirm(InfFileName->text() + QStringLiteral(" ") + msg::ConfirmDeleteSuffix, mbYes | mbNo, mbNo) != mrYes)
        return;
    if (day->Delete())
        Edit = true;
    // The date is shown again whether or not the deletion succeeded, so the selection and the
    // buttons follow the actual state.
    const QDate date = Calendar->CalendarDate();
    CalendarChangeDate(date.year(), date.month(), date.day());
}

void TEditDiary::FormActivate()
{
    TBaseFileList::FormActivate();
    // The frame of the window (or of its host) comes to the front as it is activated, after
    // this: the finder is raised once that is done.
    QTimer::singleShot(0, this, [this] {
        if (KoFinder && KoFinder->isVisible())
            ChildFrame(KoFinder)->raise();
    });
}

void TEditDiary::KoFindExecute()
{
    // One finder exists at a time: while there is one it is brought back, and KoFinderClose clears
    // the pointer so that the next call makes a new one.
    if (KoFinder) {
        ShowInMainWindow(KoFinder);
        return;
    }
    KoFinder = new TKoFinder(this);
    ShowNewWindow(KoFinder);
}

void TEditDiary::KoFinderClose()
{
    KoFinder = nullptr;
}

bool TEditDiary::CloseDayEditors()
{
    // New days being edited are in the pending list, so both lists are gone through. KoFiles must
    // be set; closeEvent tests it before the call.
    for (TSVFileList* list : {&KoFiles->Items(), &KoFiles->PendingItems()}) {
        // By code: a closing editor may change the lists.
        QList<int> open;
        for (int i = 0; i < list->Count(); ++i) {
            if (TSVFile* doc = list->File(i); doc && doc->Editing())
                open << doc->FileCode();
        }
        for (const int code : open) {
            TDiKoFile* day = DayByCode(code);
            if (!day || !day->Editing())
                continue;
            day->FormClose();
            // An editor that stays open stops the closing. Those closed before it remain closed.
            if (day->Editing())
                return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Saving and closing

void TEditDiary::BitBtn11Click()
{
    if (ShowConfirm(msg::ConfirmSave, mbYes | mbNo) == mrYes)
        Save();
}

void TEditDiary::NameDocument(const QString& name)
{
    FTypedName = name;
}

bool TEditDiary::Save()
{
    // Emptied first so that a name from an earlier save cannot pass for one given in this dialog.
    FTypedName.clear();
    TInputName dialog(this, Diary);
    if (dialog.exec() != QDialog::Accepted || FTypedName.isEmpty())
        return false;
    const bool saved = Diary->SaveNamed(FTypedName, *KoFiles);
    // The caption is rebuilt before the result is looked at, so it matches the diary's name after
    // a failed save too.
    ShowCaption();
    if (!saved) {
        ShowError(msg::DiaryNotSaved);
        return false;
    }
    Edit = false;
    return true;
}

void TEditDiary::closeEvent(QCloseEvent* event)
{
    // The editors are closed before Edit is tested, because a change made while one closes can
    // still set it and has to be part of the question.
    if (KoFiles && !CloseDayEditors()) {
        event->ignore();
        return;
    }
    if (Edit) {
        const int answer = ShowConfirm(msg::UnsavedAskSave, mbYes | mbNo | mbCancel);
        // A cancelled name dialog or a failed save is no save: the window stays with its changes.
        if (answer == mrCancel || (answer == mrYes && !Save())) {
            event->ignore();
            return;
        }
    }
    // After the answer No the changes are given up, so a further close does not ask again.
    Edit = false;
    if (frmBatch)
        frmBatch->CloseForm();
    if (KoFinder)
        KoFinder->CloseForm();
    Diary->Close();
    FClosed = true;
    event->accept();
}

void InstallDiaryWindow()
{
    SetDiaryWindowFactory(TSVFileType::ftCallender, [](QWidget* owner, TDiFile* diary) -> QWidget* {
        auto* window = new TEditDiary(owner, diary);
        // Returning none tells the caller that there is no window; the destructor closes the diary
        // on the way, since FClosed is not set.
        if (!window->FormCreate()) {
            delete window;
            return nullptr;
        }
        return window;
    });
}
