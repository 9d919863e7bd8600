#pragma once

// The dish store: the folders and dishes of the dish library under the root "料理ライブラリ",
// every one a TRyouriFile with its servings, memo and nutrient totals from the read view.

#include "core/document_store.h"
#include "core/global_store.h"
#include "food/dishes/dish.h"
#include "platform/db/status.h"

class TRyouriFiles : public TSVFiles {
public:
    // Over the read view `Tbl` and the write table `InfoTbl` ("Ry_LibTree" and "Ry_Lib" for the
    // program's store); empty until Load.
    TRyouriFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);

    // The document at `index` as a dish (none at the places of freed documents).
    TRyouriFile* Ryouri(int index) { return static_cast<TRyouriFile*>(Items().File(index)); }

    // A row becomes a dish with its memo; a row of kind ftCook also brings its servings and
    // nutrient totals. A row that cannot be read is logged and skipped.
    std::unique_ptr<TSVFile> ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template) override;
    // A new pending dish (kind ftCook) inside `parent`.
    TSVFile* CreateNewItem(TSVFile* parent) override;
    // A dish over the tables Ry_Lib and Ry_Lib_s, whatever the record names.
    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;
};

// The program's dish store ("Ry_LibTree", "Ry_Lib"), or none before it was made.
extern TRyouriFiles* RyouriFiles;
extern TGlobalStore<TRyouriFiles> RyouriStore;
