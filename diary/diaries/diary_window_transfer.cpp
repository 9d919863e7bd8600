// The diary window's moving of day menus between days: copying or cutting a range of days into
// the program's clipboard, pasting entries onto a range of days, and the drag of a day out of the
// calendar with the drops of days and menus onto it.

#include "diary/diaries/diary_window.h"

#include "controls/grid_calendar.h"
#include "controls/period.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/document_messages.h"
#include "core/messages.h"
#include "core/user_dialogs.h"
#include "core/wait_cursor.h"
#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary_messages.h"
#include "food/dishes/dish.h"
#include "food/menus/menu_dish_store.h"
#include "platform/db/connection.h"
#include "windows/drag_object.h"

#include <QAbstractItemView>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

#include <optional>
#include <vector>

namespace {

// A drag from the calendar begins once the pointer has moved this far.
constexpr int kDragDistance = 20;

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy年M月d日"));
}

// One clipboard entry as the paste took it when it began: a copy of its record (none for an
// empty entry) and its source document by store and code, which stays valid whatever the paste
// deletes meanwhile.
struct TPasteEntry {
    std::optional<ClipRecord> Rec;
    TSVFiles* Store = nullptr;
    int Code = 0;

    // The source document while it still exists as the very document the entry named.
    TSVFile* Source() const
    {
        if (!Rec || !Rec->SVFile || !TSVFiles::IsAlive(Store))
            return nullptr;
        TSVFile* doc = Store->GetItem(Code);
        return doc == Rec->SVFile ? doc : nullptr;
    }
};

std::vector<TPasteEntry> TakeClipboard()
{
    std::vector<TPasteEntry> entries;
    for (int i = 0; i < SVClipBord->Count(); ++i) {
        TPasteEntry entry;
        if (const ClipRecord* rec = SVClipBord->Get(i)) {
            entry.Rec = *rec;
            if (rec->SVFile) {
                entry.Store = rec->SVFile->FileSystem();
                entry.Code = rec->SVFile->FileCode();
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Copying and cutting

bool TEditDiary::CopyExecute()
{
    if (!KoFiles || !SVClipBord)
        return false;
    TCalcFlags flags = PeriodFlags();
    if (TPeriod(this, flags, false).exec() != mrOk)
        return false;
    const QDate start = flags.CStart.date();
    const QDate end = flags.CEnd.date();
    TWaitCursor wait;
    if (!AnyDayHasMenu(start, int(start.daysTo(end)) + 1)) {
        ShowInfo(msg::NoDataInPeriod);
        return false;
    }
    SVClipBord->Clear();
    SVClipBord->CCFlag = TCutCopyFlag::ccCopy;
    SVClipBord->FileType = TSVFileType::ftMenu;
    for (QDate date = start; date <= end; date = date.addDays(1)) {
        if (TDiKoFile* day = KoFiles->SerchDateItem(date))
            SVClipBord->AddItem(day->SendData());
        else
            SVClipBord->AddEmpty();
    }
    Past->setEnabled(true);
    return true;
}

void TEditDiary::SVCopyExecute()
{
    if (CopyExecute())
        SVClipBord->CCFlag = TCutCopyFlag::ccCopy;
}

void TEditDiary::CutExecute()
{
    if (CopyExecute())
        SVClipBord->CCFlag = TCutCopyFlag::ccCut;
}

bool TEditDiary::AnyDayHasMenu(const QDate& start, int days) const
{
    for (int i = 0; i < days; ++i) {
        if (DayOf(start.addDays(i)))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Pasting

TEditDiary::TPutResult TEditDiary::PutOnDay(const QDate& date, const ClipRecord& rec, TSVFile* source, TCopyMode mode)
{
    TDiKoFile* existing = DayOf(date);
    if (existing && existing->Editing()) {
        ShowError(msg::Quoted(DateText(date)) + msg::DayOpenCannotPaste);
        return TPutResult::Skipped;
    }
    if (existing && mode == TCopyMode::Add) {
        if (!source)
            return TPutResult::SourceGone;
        std::unique_ptr<TKo_RyouriFiles> dishes = static_cast<TKoFile*>(source)->GetRyourifiles();
        if (!dishes)
            return TPutResult::Skipped;
        for (int i = 0; i < dishes->Items().Count(); ++i) {
            TSVFile* dish = dishes->Items().File(i);
            if (dish && dish->FileType() == TSVFileType::ftCook)
                existing->Injection(static_cast<TRyouriFile*>(dish), dish->FolderCode());
        }
        return TPutResult::Done;
    }
    // A day open in its editor was told above; Delete refuses nothing else.
    if (existing && !existing->Delete())
        return TPutResult::Skipped;
    return KoFiles->Receive(KoFiles->Items().File(0), &rec, date) ? TPutResult::Done : TPutResult::Skipped;
}

void TEditDiary::PastExecute()
{
    if (!KoFiles || !SVClipBord || SVClipBord->Count() == 0 || SVClipBord->FileType != TSVFileType::ftMenu) {
        ShowInfo(msg::PasteNothing);
        return;
    }
    // The entries as they are now: deleting a day during the paste takes its entry out of the
    // clipboard, but this paste still puts every entry on its own date.
    const std::vector<TPasteEntry> entries = TakeClipboard();
    const int n = int(entries.size());
    const bool cut = SVClipBord->CCFlag == TCutCopyFlag::ccCut;

    TCalcFlags flags = PeriodFlags();
    flags.CEnd = flags.CStart.addDays(n - 1);
    if (TPeriod2(this, flags).exec() != mrYes)
        return;
    const QDate start = flags.CStart.date();
    TCopyMode mode = TCopyMode::Overwrite;
    if (AnyDayHasMenu(start, n)) {
        mode = AskCopyMode();
        if (mode == TCopyMode::Cancel)
            return;
    }

    setEnabled(false);
    GridChgAccept = false;
    const QString caption = cut ? msg::MovingCaption : msg::CopyingCaption;
    std::unique_ptr<IProgress> progress;
    if (n >= 3)
        progress = UserDialogs().Progress(caption, caption + QStringLiteral("0/") + QString::number(n), n);
    int done = 0;
    const auto advance = [&] {
        ++done;
        if (progress) {
            progress->IncValue();
            progress->SetLabelCaption(caption + QString::number(done) + QStringLiteral(" / ") + QString::number(n));
        }
    };
    bool sourceGone = false;
    for (int i = 0; i < n; ++i) {
        const TPasteEntry& entry = entries[size_t(i)];
        const QDate date = start.addDays(i);
        if (mode == TCopyMode::Add) {
            // An empty entry leaves its date as it is.
            if (!entry.Rec)
                continue;
            sourceGone = PutOnDay(date, *entry.Rec, entry.Source(), mode) == TPutResult::SourceGone || sourceGone;
            advance();
            continue;
        }
        TDiKoFile* existing = DayOf(date);
        if (!entry.Rec) {
            // An empty entry empties its date.
            if (existing && existing->Editing())
                ShowError(msg::Quoted(DateText(date)) + msg::DayOpenCannotPaste);
            else if (existing)
                existing->Delete();
        } else if (PutOnDay(date, *entry.Rec, entry.Source(), mode) == TPutResult::Done && cut && entry.Store == KoFiles) {
            // Only a day of this diary moves; its own deletion refuses while it is open.
            if (TSVFile* source = entry.Source())
                static_cast<TDiKoFile*>(source)->Delete();
        }
        advance();
    }
    if (cut) {
        SVClipBord->Clear();
        Past->setEnabled(false);
    }
    progress.reset();
    GridChgAccept = true;
    DataChange(KoFiles->Items().File(0));
    setEnabled(true);
    if (sourceGone)
        ShowWarning(msg::PasteSourceGone);
}

// ---------------------------------------------------------------------------------------------
// Dragging from and dropping onto the calendar

QDate TEditDiary::DateAt(const QPoint& pos) const
{
    int col = -1;
    int row = -1;
    if (!Calendar->MouseToCell(pos, col, row))
        return {};
    const int day = Calendar->DayOfCell(col, row);
    return day > 0 ? QDate(Calendar->Year(), Calendar->Month(), day) : QDate();
}

void TEditDiary::CalendarStartDrag()
{
    TDiKoFile* day = SelectedDay();
    if (!day)
        return;
    auto* drag = new QDrag(Calendar);
    drag->setMimeData(TCustomDragObject::MakeMimeData({day}));
    const QPixmap picture = TCustomDragObject::DragImage(InfFileName->text(), Calendar->font());
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width(), picture.height()));
    const QPointer<QWidget> calendar = Calendar;
    drag->exec(Qt::CopyAction);
    if (calendar)
        calendar->update();
}

bool TEditDiary::CalendarDragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        FDragArmed = mouse->button() == Qt::LeftButton;
        FDragStart = mouse->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (FDragArmed && (mouse->buttons() & Qt::LeftButton)
            && (mouse->position().toPoint() - FDragStart).manhattanLength() >= kDragDistance) {
            FDragArmed = false;
            CalendarStartDrag();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        FDragArmed = false;
        Calendar->update();
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const QList<TSVFile*> docs = TCustomDragObject::Documents(drag->mimeData());
        const bool menu = !docs.isEmpty() && (docs.size() > 1 || docs.first()->FileType() == TSVFileType::ftMenu);
        if (event->type() == QEvent::DragEnter ? menu : menu && DateAt(drag->position().toPoint()).isValid())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QDate date = DateAt(drop->position().toPoint());
        const QList<TSVFile*> docs = TCustomDragObject::Documents(drop->mimeData());
        if (!date.isValid() || docs.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The folder tree carries one node; the views of a document list carry their selection.
        QObject* source = drop->source();
        const bool fromList =
            docs.size() > 1 || (qobject_cast<QAbstractItemView*>(source) && !qobject_cast<QTreeWidget*>(source));
        CalendarDragDrop(docs, date, fromList);
        return true;
    }
    default:
        return false;
    }
}

void TEditDiary::CalendarDragDrop(const QList<TSVFile*>& docs, const QDate& date, bool fromList)
{
    if (!KoFiles || docs.isEmpty() || !date.isValid())
        return;
    if (!fromList) {
        TSVFile* doc = docs.first();
        // A dish, a folder or a day dropped onto its own date changes nothing.
        if (doc->FileType() != TSVFileType::ftMenu || doc == DayOf(date))
            return;
        TCopyMode mode = TCopyMode::Overwrite;
        if (DayOf(date)) {
            mode = AskCopyMode();
            if (mode == TCopyMode::Cancel)
                return;
        }
        const std::unique_ptr<ClipRecord> rec = doc->SendData();
        if (rec)
            PutOnDay(date, *rec, doc, mode);
        DataChange(KoFiles->Items().File(0));
        return;
    }

    // The documents of a list are held by store and code: a paste may free nothing, but the
    // documents are looked up again before each is used.
    struct TDropped {
        TSVFiles* Store;
        int Code;
    };
    std::vector<TDropped> dropped;
    for (TSVFile* doc : docs)
        dropped.push_back({doc->FileSystem(), doc->FileCode()});
    const int k = int(dropped.size());
    TCopyMode mode = TCopyMode::Overwrite;
    if (AnyDayHasMenu(date, k)) {
        mode = AskCopyMode();
        if (mode == TCopyMode::Cancel)
            return;
    }
    setEnabled(false);
    GridChgAccept = false;
    std::unique_ptr<IProgress> progress =
        UserDialogs().Progress(msg::CopyingCaption, msg::CopyingCaption + QStringLiteral("0/") + QString::number(k), k);
    for (int i = 0; i < k; ++i) {
        TSVFile* doc = TSVFiles::IsAlive(dropped[size_t(i)].Store) ? dropped[size_t(i)].Store->GetItem(dropped[size_t(i)].Code) : nullptr;
        // What is not a menu uses up its day.
        if (doc && doc->FileType() == TSVFileType::ftMenu && doc != DayOf(date.addDays(i))) {
            if (const std::unique_ptr<ClipRecord> rec = doc->SendData())
                PutOnDay(date.addDays(i), *rec, doc, mode);
        }
        progress->IncValue();
        progress->SetLabelCaption(msg::CopyingCaption + QString::number(i + 1) + QStringLiteral(" / ") + QString::number(k));
    }
    progress.reset();
    GridChgAccept = true;
    DataChange(KoFiles->Items().File(0));
    setEnabled(true);
}
