#pragma once

#include "core/document_store.h"
#include "core/global_store.h"

// The store of the orders: root "発注データ" over the read view and write table the caller
// names ("OrderFile" and "OrderFile" for the program's store).
class TOrderFiles : public TSVFiles {
public:
    TOrderFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);
    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;
};

// The program's order store ("OrderFile", "OrderFile"), or none before it was made.
extern TOrderFiles* OrderFiles;
extern TGlobalStore<TOrderFiles> OrderStore;
