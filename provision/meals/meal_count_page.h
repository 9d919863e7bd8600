#pragma once

// The page " 食数・各種報告書 " of the provided-meal editor: the meal counts of one month in a
// grid (a row per meal code for the recipients, rows 1 to 4, and for the staff, rows 5 to 8; a
// column per day), the month chosen in the date box, bulk input over a range of days, and the
// buttons of the provided-meal reports. The months shown are kept in the work table
// (TMealCountWork) until the document is saved.

#include "provision/meals/meal_counts.h"
#include "provision/meals/meal_grids.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QPushButton;
class TIBNutrition;
class TMPDiary;
class TProvideMealFile;
class TRecipient;
class TStringGridEx;
class TplDateEdit;

class TPCountPage : public QWidget {
    Q_OBJECT
public:
    // The counts of the calendar `diaryCode`; `edited` marks the editor's document as changed.
    TPCountPage(QWidget* parent, int diaryCode, std::function<void()> edited);

    // Set by the editor; not owned.
    TProvideMealFile* FPFile = nullptr;
    TMPDiary* Calendar = nullptr;
    const TRecipient* FRData = nullptr;
    TIBNutrition* FIBN = nullptr; // the group standard, for the nutrition report

    TplDateEdit* PCDateEdit = nullptr;
    QPushButton* bntEditPC = nullptr;
    TStringGridEx* PCGrid = nullptr;
    QPushButton* BitBtn1 = nullptr;      // 食数表
    QPushButton* BtnTyouri = nullptr;    // 献立指示書
    QCheckBox* chkMemoOut = nullptr;
    QPushButton* BtnKensyoku = nullptr;  // 検食簿
    QPushButton* BtnHoukoku = nullptr;   // 栄養報告
    QPushButton* BitBtn2 = nullptr;      // 栄養出納表
    QPushButton* BitBtn5 = nullptr;      // 献立表
    QPushButton* BitBtn6 = nullptr;      // 予定実施献立表
    QCheckBox* StampOutput = nullptr;

    TMealCountWork& Work() { return FWork; }
    int BeforeY = 0;
    int BeforeM = 0;

    // Builds the grid of the month with its meals and zeros.
    void SetPC(int Year, int Month);
    // Fills the grid from the work rows of the month.
    void SetPCData(int Year, int Month);
    // Shows `month` (its first day): the month shown so far goes into the work table first.
    void ShowMonth(const QDate& month, bool keepShown = true);
    // The grid's month into the work table; false when it could not be written.
    bool SavePCWorks();
    // The month in the date box was left.
    void PCDateEditExit();
    // A count typed into a cell: at most four digits, shown as an integer.
    void CommitCount(int ACol, int ARow, const QString& text);
    // 一括入力.
    void bntEditPCClick();

    // The reports.
    void BitBtn1Click();
    void BtnKensyokuClick();
    void BtnHoukokuClick();
    void BitBtn2Click();
    void BtnTyouriClick();
    void BitBtn5Click();

    // The month of the date box, or none.
    std::optional<QDate> ShownMonth() const;

private:
    // Fills w_CalcData with the period's day menus and loads the counts of its months; false,
    // the user told, when there is nothing to report on.
    bool PrepareReport(const QDate& start, const QDate& end);

    TMealCountWork FWork;
    std::function<void()> FEdited;
    TGridHooks FGridHooks;
    bool FFilling = false;
};
