#pragma once

// The dishes of one menu: a small store over the menu's work rows with the root "食事", one
// folder per meal (the k-th meal after the root has the code k) and under each meal its dishes
// in their sort order, every one a TKoRyouriFile. The menu editor shows it; the maker owns it.
// Nothing here touches the stored menu: the menu's Save copies the work rows back.

#include "food/dishes/dish_store.h"
#include "food/menus/menu_dish.h"

#include <QList>

#include <vector>

class TKoFile;

class TKo_RyouriFiles : public TRyouriFiles {
public:
    // Over the read view `Tbl` ("w_Ko_Lib_RyTree") and the write table `InfoTbl` ("w_Ko_Lib_Ry")
    // for the dishes of `KoFile` (not owned); empty until Load.
    TKo_RyouriFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl, TKoFile* KoFile);

    TKoFile* ParentKo() const { return FParentKo; }
    // The document at `index` as a dish of the menu (none at the places of freed documents).
    TKoRyouriFile* KoRyouri(int index) { return static_cast<TKoRyouriFile*>(Items().File(index)); }

    // Reads only the meal rows and the rows of this menu (its WorkRowKey), whatever else `filter`
    // asks.
    db::Status LoadItems(TSVFile* root, const QString& filter = {}, const QVariantList& params = {}) override;
    // A row with a meal is a dish with its servings, memo, place and nutrient totals; a row without
    // one is the meal folder of that code. A row that cannot be read is logged and skipped.
    std::unique_ptr<TSVFile> ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template) override;
    // A new pending dish in the meal `parent`, the last of that meal.
    TSVFile* CreateNewItem(TSVFile* parent) override;
    // A dish of the menu over its work tables, whatever the record names.
    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;

    // 1 + the highest place of the dishes of that meal, stored or pending; 1 for an empty meal.
    virtual int GetNewSortNo(const TSVFile* folder);
    // Swaps the dish's place with that of its neighbour in its meal: the next lower place (up) or
    // the next higher (down); dishes of the same place are no neighbours. Nothing without one.
    virtual bool SortNoUp(TKoRyouriFile* dish);
    virtual bool SortNoDown(TKoRyouriFile* dish);
    // Swaps the places of two dishes in one transaction; false, with both as they were, when
    // either cannot be written.
    virtual bool SortNoSwap(TKoRyouriFile* a, TKoRyouriFile* b);
    // Gives the dishes of each run the places 1, 2, … in run order, all in one transaction;
    // false when any cannot be written (nothing is stored then).
    bool SetSortNos(const std::vector<QList<TSVFile*>>& runs);

private:
    // The neighbour of `dish` in its meal below (up) or above its place.
    TKoRyouriFile* Neighbour(const TKoRyouriFile* dish, bool up);

    TKoFile* FParentKo;
};
