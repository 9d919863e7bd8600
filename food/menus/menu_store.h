#pragma once

// The menu store: the folders and menus of the menu library under the root "献立ライブラリ",
// every one a TKoFile over the tables of the menus.

#include "core/document_store.h"
#include "core/global_store.h"
#include "food/menus/menu.h"

class TKoFiles : public TSVFiles {
public:
    // Over the read view `Tbl` and the write table `InfoTbl` ("Ko_LibTree" and "Ko_Lib" for the
    // program's store); empty until Load.
    TKoFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);

    // The document at `index` as a menu (none at the places of freed documents).
    TKoFile* Ko(int index) { return static_cast<TKoFile*>(Items().File(index)); }

    // A new pending menu (kind ftMenu) inside `parent`. Its read view is the parent's write table
    // and its write table the parent's read view: the menu's own steps reach its row through the
    // one, renaming and moving through the other, so both must lead to the same row.
    TSVFile* CreateNewItem(TSVFile* parent) override;
    // A menu over the tables Ko_Lib_Ry and Ko_Lib_Ry_s, whatever the record names.
    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;
};

// The program's menu store ("Ko_LibTree", "Ko_Lib"), or none before it was made.
extern TKoFiles* KoFiles;
extern TGlobalStore<TKoFiles> KoStore;
