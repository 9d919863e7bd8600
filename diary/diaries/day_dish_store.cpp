/*
 * Builds the dishes of a day so that each one reads and writes the day's work tables, whatever
 * tables the file information names.
 */
#include "diary/diaries/day_dish_store.h"

#include "diary/diaries/day_menu.h"

TDi_RyouriFiles::TDi_RyouriFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl, TDiKoFile* KoFile)
    : TKo_RyouriFiles(DB, Tbl, InfoTbl, KoFile), FParentDiKo(KoFile)
{
}

std::unique_ptr<TSVFile> TDi_RyouriFiles::CreateItem(const TFileInfo& info)
{
    TFileInfo dish = info;
    dish.InfoTbl = FParentDiKo->WorkTbl();
    dish.DataTbl = FParentDiKo->WorkTbl_s();
    return std::make_unique<TDiRyouriFile>(dish, FParentDiKo);
}
