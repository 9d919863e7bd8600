#pragma once

#include "core/document_store.h"
#include "core/global_store.h"

// The store of the provided meals: root "給食データ" over the read view and write table the
// caller names ("ProvideMeal" and "ProvideMeal" for the program's store).
class TPMFiles : public TSVFiles {
public:
    TPMFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);
    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;
};

// The program's provided-meal store ("ProvideMeal", "ProvideMeal"), or none before it was made.
extern TPMFiles* PMFiles;
extern TGlobalStore<TPMFiles> PMStore;
