#pragma once

// TEditDiary: the window of one diary, "ダイアリー". A month calendar (days that hold a day menu in
// the have-data colour, holidays in red) with the era date box above it, and beside it the date
// selected and the dishes of that day with their nutrients per serving (TDayGrid), which the grid
// worker prepares away from the user-interface thread while a loading panel stands over the grid.
//
// From here the user creates or opens the menu of the selected day in the day-menu editor
// (献立作成, or a double click on the calendar), deletes it (献立削除), deletes the menus of a
// period (一括削除), adds a dish to one meal of every day of a period or changes the quantities
// of one meal of a period (一括編集, the batch edit dialog), evaluates a period in the summary
// window (栄養価集計), prints or copies the menu detail list of a period (明細表印刷) and saves
// the diary under a name (保存). Every change of a day is made by its day menu on the work rows;
// only the save writes the diary's tables.
//
// Ranges of days are copied or cut into the program's clipboard (one entry per day, empty for a
// day without a menu) and pasted onto a range of this or another diary, adding to the menus there
// or replacing them; menus of the menu library paste the same way. Menus dragged from the
// calendar, the menu library or the menu finder are dropped onto a day of the calendar.
//
// The window counts as changed after every change of its days. Closing is refused while a day
// stays open in its editor; a changed diary asks whether to save it, and a save that fails or a
// name dialog that is cancelled keeps the window open with its changes.
//
// At most one request of the day grid is with the worker at a time; a day selected meanwhile
// waits and replaces any day waiting before it, and the answer to an older request is not shown:
// the grid always ends with the day selected last. The personal and provided-meal diary windows
// derive from this window.

#include "controls/input_name.h"
#include "core/clipboard.h"
#include "core/types.h"
#include "diary/diaries/copy_mode_dialog.h"
#include "windows/library_window.h"

#include <QDate>
#include <QPointer>

#include <functional>
#include <memory>

class QFrame;
class QTimer;
class TDayGrid;
class TDiaryDataCreateThread;
class TDiFile;
class TDiKoFile;
class TDiKoFiles;
class TfrmBatch;
class TKoFinder;
class TGridCalendar;
class TplDateEdit;
class TRyouriFile;
class TSVCalc;
struct TGridDone;

class TEditDiary : public TBaseFileList, public IInputNameOwner {
    Q_OBJECT
public:
    // The window of `ParentDiary` (not owned). `AOwner` is not a parent: the main window places
    // the window. Empty until FormCreate.
    TEditDiary(QWidget* AOwner, TDiFile* ParentDiary);
    ~TEditDiary() override;

    // Makes and loads the day menus of the diary, takes the diary's caption and enters the window
    // in the "ウィンドウ" menu. False, with the user told, when the day menus cannot be read:
    // the window is then not to be shown. Whoever makes the window calls it once.
    virtual bool FormCreate();

    TDiFile* Diary;
    TDiKoFiles* KoFiles = nullptr;
    // The diary has changes that are not saved.
    bool Edit = false;
    // Refreshing the day grid is allowed: not while the window is being shown or a batch
    // operation runs (they refresh once at their end).
    bool GridChgAccept = true;
    QPointer<TfrmBatch> frmBatch;
    QPointer<TKoFinder> KoFinder;
    QPointer<TSVCalc> CalcForm;

    // The day menu of the selected date, or none.
    TDiKoFile* SelectedDay() const;
    // The day menu of `date`: the stored one, or a new one that is open in its editor.
    TDiKoFile* DayOf(const QDate& date) const;
    // A request of the day grid is with the worker or waits for it.
    bool GridPending() const { return FInFlight != 0 || FWantedFresh; }

    // A change of the day menus: the calendar is painted again, the selected date shown again,
    // and the diary counts as changed.
    void DataChange(TSVFile* chgRoot) override;
    // The window became the active one: its menu finder stays above it.
    void FormActivate() override;
    // Opens the selected day menu in its editor.
    void OpenFile() override;
    void ShowFileInfo() override;
    // Names and saves the diary with its changed days; false when the name dialog was cancelled
    // or the save failed (the user told): the changes stay then.
    virtual bool Save();

    // Commands.
    // 献立作成: opens the selected day menu, or creates one for the date.
    void OpenExecute();
    // A new day menu for the calendar's date, opened in its editor; one that does not open goes.
    void FileCreateExecute();
    // 献立削除: the selected day menu after the question.
    void FileDeleteExecute() override;
    // 栄養価集計 and 明細表印刷 over a period the user picks.
    virtual void CalcExecute();
    virtual void BitBtn6Click();
    // 献立検索: the menu finder of this window, made once and shown again.
    void KoFindExecute();
    // The menu finder closed.
    virtual void KoFinderClose();
    void BitBtn11Click();
    void btnBatchClick();
    void BtnBatchDelClick();
    void DateEditExit();
    // The day `ADay` of the month `AMonth` of `AYear` is selected (also called by the code).
    void CalendarChangeDate(int AYear, int AMonth, int ADay);

    // Copying and pasting ranges of days. CopyExecute asks for a period and fills the clipboard
    // with one entry per day (empty for a day without a menu); false, the clipboard as it was,
    // when the period was cancelled or holds no menu. コピー and 切り取り mark what it filled.
    bool CopyExecute();
    void SVCopyExecute();
    void CutExecute();
    // 貼り付け: the entries of the clipboard onto consecutive days from a start the user picks.
    // Cut days pasted into this diary in the mode "overwrite" leave their own days.
    void PastExecute();

    // Documents dropped onto `date`: one menu from the calendar or a tree, or the documents
    // selected in a list (`fromList`), each on the next day; documents that are not menus change
    // nothing (in a list they use up their day).
    void CalendarDragDrop(const QList<TSVFile*>& docs, const QDate& date, bool fromList);

    // The batch operations of the batch edit dialog over the days from `StartDay` to `EndDay`.
    // A day open in its editor is told and left alone; the others change in one transaction.
    // BatchInjection adds a copy of `AddRy` to the meal `AddMeal` of every day, making the day
    // menus the period lacks; BatchChangeTheQuantity scales the meal `Meal` of the days that
    // have a day menu to `Parcent` percent. An end before the start changes nothing.
    void BatchInjection(const QDate& StartDay, const QDate& EndDay, int AddMeal, TRyouriFile* AddRy);
    void BatchChangeTheQuantity(const QDate& StartDay, const QDate& EndDay, int Meal, int Parcent);

    // The worker's answer: the grid of the day selected last is filled, older answers are let go.
    void GridDataCreateDone(const TGridDone& result);

    // The name dialog's owner: the name typed for the save.
    void NameDocument(const QString& name) override;

    TplDateEdit* DateEdit = nullptr;
    TGridCalendar* Calendar = nullptr;
    TDayGrid* KoGrid = nullptr;
    QFrame* PnlNowLoading = nullptr;
    QAction* KoFind = nullptr;
    QAction* Calc = nullptr;
    QToolButton* BitBtn11 = nullptr;   // 保存
    QToolButton* BitBtn12 = nullptr;   // 栄養価集計
    QToolButton* BitBtn14 = nullptr;   // 献立検索
    QToolButton* btnBatch = nullptr;   // 一括編集
    QToolButton* BtnBatchDel = nullptr; // 一括削除

protected:
    void TreeView1Change() override;
    void ListView1SelectItem() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The record of a period dialog over the calendar's date.
    TCalcFlags PeriodFlags() const;
    // Empties w_CalcData and fills it with the day menus from `start` to `end` in one
    // transaction. False, with the user told, when that fails or the period holds no day menu.
    bool FillPeriod(const QDate& start, const QDate& end);
    // The detail list of a period: asks for it (with the clipboard button) over `flags`, fills
    // the table and prints the list or copies it.
    void PrintDetailList(TCalcFlags flags);

private:
    void BuildForm();
    void BuildCalendar(QWidget* parent);
    void BuildInfoPanel();
    // The first showing: the calendar on the diary's selected day.
    void FormShow();
    void ShowCaption();
    // Shows `date` as the selected one: its day menu, the actions, the grid.
    void ShowDay(const QDate& date);
    // The grid of `day` through the worker; with none, the header alone.
    void StartGridDataCreate(TDiKoFile* day);
    void IssueGridRequest();
    void ShowLoading(bool shown);
    // A day menu of this diary by its code (stored or new), or none.
    TDiKoFile* DayByCode(int code) const;
    // Closes the editors of the day menus; false when one stays open.
    bool CloseDayEditors();
    // What putting a menu on a day came to.
    enum class TPutResult { Done, Skipped, SourceGone };
    // Puts the menu of `rec` (whose document is `source`, none when it is gone) on `date`: its
    // dishes are added to the date's menu (mode Add, when the date has one) or it replaces that
    // menu. A day open in its editor is told and left alone.
    TPutResult PutOnDay(const QDate& date, const ClipRecord& rec, TSVFile* source, TCopyMode mode);
    // Whether any day from `start` on, `days` days, holds a menu.
    bool AnyDayHasMenu(const QDate& start, int days) const;
    // The drag of the selected day's menu out of the calendar.
    void CalendarStartDrag();
    // The date of the day cell at `pos` of the calendar; invalid outside a day.
    QDate DateAt(const QPoint& pos) const;
    bool CalendarDragEvent(QEvent* event);
    // The frame of both batch operations: `change` runs on every day it reaches.
    void RunBatch(const QDate& start, const QDate& end, bool createDays, const std::function<bool(TDiKoFile&)>& change);

    std::unique_ptr<TDiKoFiles> FKoFiles;
    TDiaryDataCreateThread* FWorker = nullptr;
    // The selected day menu, by its code (0: none).
    int FSelectedKo = 0;
    // The day grid's requests: the ticket with the worker (0: none), and the day the grid is to
    // show (0: the header alone), still to be asked for when FWantedFresh.
    quint64 FInFlight = 0;
    int FWantedKo = 0;
    bool FWantedFresh = false;
    QTimer* FLoadingTimer = nullptr;
    // The calendar cell under the mouse pointer, framed; -1 when none.
    int FHotCol = -1;
    int FHotRow = -1;
    // Where a left-button press on the calendar may begin a drag.
    QPoint FDragStart;
    bool FDragArmed = false;
    QString FTypedName;
    bool FFormShown = false;
    // The window has closed and closed its diary; the diary may go before the window is deleted.
    bool FClosed = false;
};

// Makes an ordinary diary (ftCallender) open in this window.
void InstallDiaryWindow();
