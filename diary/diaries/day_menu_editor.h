#pragma once

// TEdit_DiKo: the editor of one day's menu of a diary. It is the menu editor over the dishes of
// the day (its work rows): "献立登録" marks the day for its diary's save instead of naming it,
// 栄養価集計 titles the summary with the diary's name and the day, and the detail list of the day
// prints on A3 landscape under the diary's name. The provided-meal day editor derives from it.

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

// Makes the days of ordinary and personal diaries open in this editor.
void InstallDayMenuEditor();
