#pragma once

// The menu calendar of a provided meal: TMPDiary, the personal diary window without a person,
// shown on the diary tab of the provided-meal editor, and TEdit_MPDiKo, the editor of one of its
// day menus. Both evaluate against the group intake standard of the document (TRVKCalc). The
// calendar never asks about unsaved changes: the provided-meal editor saves it, named after the
// document. A day menu opened from the calendar takes the calendar's document and standard.

#include "diary/diaries/day_menu_editor.h"
#include "diary/diaries/personal_diary_window.h"

class TIBNutrition;
class TPrintKondateBase;
class TPrintKondateWeekBase;
class TProvideMealFile;

class TMPDiary : public TPDiary {
    Q_OBJECT
public:
    TMPDiary(QWidget* AOwner, TDiFile* ParentDiary);

    // Set by the provided-meal editor; not owned.
    TProvideMealFile* FPData = nullptr;
    // Whether the menu tables print stamp boxes (the editor's "印鑑欄出力").
    bool KondateStamp = false;

    // Names the diary after the document and saves it with its day menus; false when nothing or
    // not everything was written (logged; the provided-meal editor tells the user).
    bool Save() override;
    // 栄養価集計 over a period against the group standard.
    void CalcExecute() override;
    // The planned and actual menu table of a period ("予定・実施献立表"), printed or copied.
    void BitBtn6Click() override;
    // The menu tables of the month shown: monthly with and without the snack, by meal, weekly
    // with and without the snack.
    void Kondate1Click();
    void Kondate2Click();
    void Kondate3Click();
    void Kondate4Click();
    void Kondate5Click();

    // Empties w_CalcData and fills it with the day menus from `start` to `end`; false, the user
    // told, when that fails or the period holds none.
    bool FillCalcPeriod(const QDate& start, const QDate& end) { return FillPeriod(start, end); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString DocumentName() const;
    // Prints a monthly or weekly table of the month shown, with or without the snack.
    void PrintKondate(TPrintKondateWeekBase& table, bool snack);
    void PrintMonthTable(TPrintKondateBase& table);
};

class TEdit_MPDiKo : public TEdit_DiKo {
    Q_OBJECT
public:
    TEdit_MPDiKo(QWidget* AOwner, TDiKoFile* ParentKo, std::unique_ptr<TDi_RyouriFiles> dishes);

    // Set by the calendar that opened the day; not owned.
    TProvideMealFile* FPData = nullptr;
    TIBNutrition* FIBN = nullptr;

    // 栄養価集計 of the day against the group standard.
    void CalcExecute() override;
};

// Makes the menu calendars of provided meals and their days open in these windows.
void InstallMealDiaryWindows();
