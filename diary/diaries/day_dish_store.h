#pragma once

// The dishes of one day menu: the store of the dishes of a menu over the day's work rows, read
// through w_D_RyTree (the meal folders with Diary 0 and Ko 0, then the dishes of the day) under
// the root "食事", every dish a TDiRyouriFile. The day-menu editor shows it; the maker owns it.

#include "diary/diaries/day_dish.h"
#include "food/menus/menu_dish_store.h"

class TDiKoFile;

class TDi_RyouriFiles : public TKo_RyouriFiles {
public:
    // Over the read view `Tbl` ("w_D_RyTree") and the write table `InfoTbl` ("w_D_Ry") for the
    // dishes of `KoFile` (not owned); empty until Load.
    TDi_RyouriFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl, TDiKoFile* KoFile);

    TDiKoFile* ParentDiKo() const { return FParentDiKo; }

    // A dish of the day over the day's work tables.
    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;

private:
    TDiKoFile* FParentDiKo;
};
