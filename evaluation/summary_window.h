#pragma once

// TSVCalc: the nutrition summary window "集計表". It evaluates whatever ingredient lines the
// calling editor has placed in the shared calculation table w_CalcData and shows them on tabs:
// "群別集計表" (food groups) for dishes, menus and diaries, "糖尿病交換表" and "腎臓病交換表"
// (exchange tables, one day at a time) for menus and diaries. Each tab prints through its
// summary object; "クリップボードへコピー" copies the selected tab's grid as tab-separated text.
// The window reads only; it owns its summary objects.
//
// A caller (an editor) fills w_CalcData (TCalcDataWriter), fills a TCalcFlags record (FileType,
// DCode, KCode, RCode, Title1 the document's name, Title2 the day or period) and opens the
// window with Execute, keeping the returned reference:
//
//   TSVCalc::Execute(this, flags, CalcForm);   // CalcForm: QPointer<TSVCalc> of the editor
//
// The intake tab with its goal and ratio pages and the assessment need a person's data from a
// personal diary; this window is opened without it and never shows them.

#include "core/types.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class TDayStepper;
class TGunPrint;
class TExchangePrint;
class TSummaryGrid;
class TTouPrint;
class TZinPrint;

class TSVCalc : public QWidget {
    Q_OBJECT
public:
    // The window of `Flags` with `AOwner` as owner: it goes when its owner goes. Built hidden;
    // FormShow fills it.
    TSVCalc(QWidget* AOwner, const TCalcFlags& Flags);
    ~TSVCalc() override;

    // Opens the summary window of `owner`: frees the one `calcForm` still holds, builds the new
    // window and shows it inside the main window (alone when there is none), and keeps it in
    // `calcForm`. With an empty w_CalcData the user is told so and nothing stays open (nullptr).
    static TSVCalc* Execute(QWidget* owner, const TCalcFlags& flags, QPointer<TSVCalc>& calcForm);

    // Closes the window (its frame inside the main window, if any), which frees it.
    void CloseForm();
    // True once the window has closed.
    bool Closed = false;

    // The tabs, for the callers and the tests.
    QTabBar* Tabs() const { return TabControl1; }
    // Selects the tab with this caption; false when there is none.
    bool SelectTab(const QString& caption);
    // The text that "クリップボードへコピー" puts on the clipboard for the selected tab.
    QString CopyText() const;

protected:
    // Builds the window's content: tabs, the check of w_CalcData, the summaries and their
    // grids. False when w_CalcData is empty (the user has been told).
    virtual bool FormShow();
    virtual void SetTabs();
    virtual bool CheckData();
    virtual void InitGunGrid();
    virtual void SetGunGrid();
    virtual void InitTouGrid();
    virtual void InitZinGrid();
    virtual void SetTouGrid(int Day);
    virtual void SetZinGrid(int Day);

    void closeEvent(QCloseEvent* event) override;

    TSVFileType Ftype;
    TCalcFlags Flags;
    std::unique_ptr<TGunPrint> GunPrint;
    std::unique_ptr<TTouPrint> TouPrint;
    std::unique_ptr<TZinPrint> ZinPrint;

    QPushButton* BtnCopy;
    QPushButton* BtnClose;
    QTabBar* TabControl1;
    QStackedWidget* Panels;
    QWidget* GunPanel;
    TSummaryGrid* GunGrid;
    QPushButton* BtnGunPrint;
    QWidget* TouPanel;
    TDayStepper* TouDayChg;
    QLabel* TouDate;
    TSummaryGrid* TouGrid;
    QPushButton* BtnTouPrint;
    QWidget* ZinPanel;
    TDayStepper* ZinDayChg;
    QLabel* ZinDate;
    QComboBox* CmbSctType;
    TSummaryGrid* ZinGrid;
    QPushButton* BtnZinPrint;

private:
    void BuildForm();
    QWidget* NewPanel(const QString& caption);
    void TabChange(int index);
    void CmbSctTypeChange(int index);
    void CopyClick();
    void UpdatePrintButtons();
    // The grid of the selected tab; nullptr when none.
    TSummaryGrid* SelectedGrid() const;
    // The day steppers follow the days of their summaries.
    void SetDaySteppers();
    // Fills an exchange grid with the lines of day `Day` of `print`, and its date label.
    void SetExchangeGrid(TSummaryGrid& grid, QLabel& date, const TExchangePrint& print, int Day);

    QPointer<QWidget> FOwner;
};
