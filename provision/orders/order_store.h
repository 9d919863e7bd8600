#pragma once

// The order store: the folders and order documents of the table OrderFile under the root
// "発注データ", every document a TOrderFile. A new document waits in the pending list, its code
// reserved, until its editor saves it.

#include "core/document_store.h"
#include "core/global_store.h"
#include "provision/orders/order_file.h"

class TOrderFiles : public TSVFiles {
public:
    // Over the read view `Tbl` and the write table `InfoTbl` ("OrderFile" and "OrderFile" for the
    // program's store); empty until Load.
    TOrderFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);

    // The store's documents, typed.
    TOrderList& OrderItem() { return FOrderItem; }

    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;
    // A new pending order document inside `parent`; it has no row until its editor saves it.
    TSVFile* CreateNewItem(TSVFile* parent) override;

private:
    TOrderList FOrderItem;
};

// The program's order store ("OrderFile", "OrderFile"), or none before it was made.
extern TOrderFiles* OrderFiles;
extern TGlobalStore<TOrderFiles> OrderStore;
