#pragma once

// TEdit_DiKo: the editor of one day's menu of a diary. It is the menu editor over the dishes of
// the day (its work rows): "献立登録" marks the day for its diary's save instead of naming it,
// 栄養価集計 titles the summary with the diary's name and the day, and the detail list of the day
// prints on A3 landscape under the diary's name. The provided-meal day editor derives from it.
//
// TEdit_PDiKo: the editor of a day of a person's diary, which the personal diary window opens
// and hands the subject's data, intake standards and intake goals; its 栄養価集計 evaluates the
// day for the subject, as the window's own evaluation does for a period.

#include "food/menus/menu_editor.h"

class TDi_RyouriFiles;
class TDiKoFile;

class TEdit_DiKo : public TEdit_Ko {
    Q_OBJECT
public:
    // The editor of `ParentKo` (not owned) over its dishes `dishes` (owned). Empty until
    // FormCreate.
    TEdit_DiKo(QWidget* AOwner, TDiKoFile* ParentKo, std::unique_ptr<TDi_RyouriFiles> dishes);

    TDiKoFile* Day() const;
    void CalcExecute() override;
    void BitBtn12Click() override;

protected:
    // The record of the evaluation and the detail list of the day, w_CalcData filled; false (the
    // user told) when the table cannot be filled.
    bool DayFlags(TCalcFlags& flags);

    TDi_RyouriFiles* DiKoRyFs = nullptr;
};

struct PData;
class TIBNutrition;
class TISNutrition;

class TEdit_PDiKo : public TEdit_DiKo {
    Q_OBJECT
public:
    using TEdit_DiKo::TEdit_DiKo;

    // Set by the personal diary window that opened the day; not owned.
    PData* FPData = nullptr;
    TIBNutrition* FIBN = nullptr;
    TISNutrition* FISN = nullptr;

    void CalcExecute() override;
};

// Makes the days of ordinary diaries open in TEdit_DiKo and those of personal diaries in
// TEdit_PDiKo.
void InstallDayMenuEditor();
