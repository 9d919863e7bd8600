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
// A personal diary passes its person's data, intake standards and intake goals as well:
//
//   TSVCalc::Execute(this, flags, &person, &standards, &goals, CalcForm);
//
// and a diary (DCode > 0) then also gets the tab "栄養摂取状況" with three pages: the intake
// gauges against the standards, the goal attainment (grid and radar; only with goals, for a
// personal diary), and the energy and nutrient ratios with the PFC chart; and the button
// "栄養摂取状況(総括)", which prints the assessment. The window and its reports keep their own
// copy of the person record; standards and goals are read while the window is built and not
// after.

#include "core/nutrition_values.h"
#include "core/types.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class TAssessmentPrint;
class TDayStepper;
class TIBGraph;
class TIBIntakePrint;
class TISGraph;
class TISIntakePrint;
class TPFCGraph;
class TStringGridEx;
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
    // The same with a person's data, intake standards and intake goals (each may be null).
    TSVCalc(QWidget* AOwner, const TCalcFlags& Flags, const PData* Person, TIBNutrition* IBVal, TISNutrition* ISVal);
    ~TSVCalc() override;

    // Opens the summary window of `owner`: frees the one `calcForm` still holds, builds the new
    // window and shows it inside the main window (alone when there is none), and keeps it in
    // `calcForm`. With an empty w_CalcData the user is told so and nothing stays open (nullptr).
    static TSVCalc* Execute(QWidget* owner, const TCalcFlags& flags, QPointer<TSVCalc>& calcForm);
    // The same for a personal diary, with the person's data, standards and goals.
    static TSVCalc* Execute(QWidget* owner, const TCalcFlags& flags, const PData* person, TIBNutrition* standards,
                            TISNutrition* goals, QPointer<TSVCalc>& calcForm);

    // Closes the window (its frame inside the main window, if any), which frees it.
    void CloseForm();
    // True once the window has closed.
    bool Closed = false;

    // What the window evaluates and its titles.
    const TCalcFlags& CalcFlags() const { return Flags; }
    // The tabs, for the callers and the tests.
    QTabBar* Tabs() const { return TabControl1; }
    // Selects the tab with this caption; false when there is none.
    bool SelectTab(const QString& caption);
    // The pages of the intake tab: gauges, goal attainment, ratios.
    QTabWidget* IntakePages() const { return JuPages; }
    // The text that "クリップボードへコピー" puts on the clipboard for the selected tab (on the
    // intake tab, for its selected page).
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
    // The intake tab: gauges and person labels, goal grid and radar, PFC chart and ratios.
    virtual void SetIBGraphs();
    virtual void SetISValues();
    virtual void SetNutritionRate();
    virtual void SetISGrid();
    virtual void CreateIBGraphs();
    virtual void CreatePFCAnalize();
    virtual QString CopyISGrid() const;
    virtual QString CopyIBList() const;
    virtual QString CopyRates() const;

    // Builds the intake reports, gauges, goal page and ratios (FormShow's last step).
    virtual void ShowIntake();
    // Shows the window inside the main window and keeps it in `calcForm`, after freeing the one
    // `calcForm` held; with an empty w_CalcData the window goes (nullptr).
    static TSVCalc* Present(TSVCalc* form, QPointer<TSVCalc>& calcForm);

    void closeEvent(QCloseEvent* event) override;

    TSVFileType Ftype;
    TCalcFlags Flags;
    std::unique_ptr<TGunPrint> GunPrint;
    std::unique_ptr<TTouPrint> TouPrint;
    std::unique_ptr<TZinPrint> ZinPrint;
    std::unique_ptr<TIBIntakePrint> IBPrint;
    std::vector<TIBGraph*> IBObj;
    std::unique_ptr<TISIntakePrint> ISPrint;
    // The window's copy of the person record; null without one.
    std::unique_ptr<PData> FPData;
    // Read while the window is built only.
    TIBNutrition* IBValues = nullptr;
    TISNutrition* ISValues = nullptr;
    TPFCRate PFCValue;
    std::unique_ptr<TAssessmentPrint> ASPrint;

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

    QWidget* JuPanel;
    QLabel* lblName;
    QLabel* lblAge;
    QLabel* lblSex;
    QLabel* lblActivity;
    QLabel* lblPreg;
    QLabel* lblTall;
    QLabel* lblWeight;
    QLabel* lblBMI;
    QLabel* LblIBpercent;
    QPushButton* BtnAssessment;
    QTabWidget* JuPages;
    QWidget* IBPage;
    QScrollArea* IBScroll;
    QWidget* IBPanel;
    QPushButton* BtnIBPrint;
    QWidget* ISPage;
    TStringGridEx* ISGrid;
    TISGraph* ISGraph;
    QPushButton* BtnISPrint;
    QWidget* RatePage;
    TPFCGraph* PFCGraph1;
    QLabel* PanelP;
    QLabel* PanelF;
    QLabel* PanelC;
    QLabel* PanelKoku;
    QLabel* PanelDoutan;
    QLabel* PanelShibou;
    QLabel* PanelN63;

private:
    void BuildForm();
    // The intake tab's panel and pages (summary_intake_tab.cpp).
    void BuildIntakePanel();
    QWidget* BuildGaugePage();
    QWidget* BuildGoalPage();
    QWidget* BuildRatePage();
    // True when the intake tab is built: a diary with a person's standards.
    bool HasIntakeTab() const;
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
