/*
 * Sets up the provided-meal store and turns its information records into TProvisionFile objects,
 * whose Delete works for folders only.
 */
#include "provision/provided_meal_store.h"

#include "provision/provision_file.h"

TPMFiles* PMFiles = nullptr;
TGlobalStore<TPMFiles> PMStore(PMFiles, QStringLiteral("ProvideMeal"), QStringLiteral("ProvideMeal"));

TPMFiles::TPMFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = QStringLiteral("給食データ");
    SetIcons(3, 7, 11);
}

std::unique_ptr<TSVFile> TPMFiles::CreateItem(const TFileInfo& info)
{
    return std::make_unique<TProvisionFile>(info);
}
