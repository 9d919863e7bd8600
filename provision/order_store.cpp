/*
 * Sets up the program's order store under one name for reading and writing, and makes each of its
 * items a TProvisionFile that the caller owns.
 */
#include "provision/order_store.h"

#include "provision/provision_file.h"

TOrderFiles* OrderFiles = nullptr;
TGlobalStore<TOrderFiles> OrderStore(OrderFiles, QStringLiteral("OrderFile"), QStringLiteral("OrderFile"));

TOrderFiles::TOrderFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = QStringLiteral("発注データ");
    SetIcons(3, 7, 11);
}

std::unique_ptr<TSVFile> TOrderFiles::CreateItem(const TFileInfo& info)
{
    return std::make_unique<TProvisionFile>(info);
}
