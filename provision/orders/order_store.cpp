/*
 * Defines the program's order store and makes its documents. Loaded records and new documents both
 * pass through CreateItem, so each becomes a TOrderFile.
 */
#include "provision/orders/order_store.h"

#include "provision/orders/order_messages.h"

TOrderFiles* OrderFiles = nullptr;
TGlobalStore<TOrderFiles> OrderStore(OrderFiles, QStringLiteral("OrderFile"), QStringLiteral("OrderFile"));

// FOrderItem is built on the base's Item, which already exists because bases are constructed
// before members.
TOrderFiles::TOrderFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl)
    : TSVFiles(DB, Tbl, InfoTbl), FOrderItem(Item)
{
    RootName = msg::OrderRootName;
    SetIcons(3, 7, 11);
}

std::unique_ptr<TSVFile> TOrderFiles::CreateItem(const TFileInfo& info)
{
    return std::make_unique<TOrderFile>(info);
}

TSVFile* TOrderFiles::CreateNewItem(TSVFile* parent)
{
    // Tested before GetNewCode, so a call without a parent uses up no code.
    if (!parent)
        return nullptr;
    TFileInfo info = StoreInfo();
    info.Code = GetNewCode();
    info.FileType = TSVFileType::ftOrder;
    info.ObjParent = parent;
    info.ParentCode = parent->FileCode();
    // Database and tables are taken over from the parent.
    info.DBPath = parent->useDB();
    info.TblName = parent->readTbl();
    info.InfoTbl = parent->writeTbl();
    return AddPending(CreateItem(info));
}
