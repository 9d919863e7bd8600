/*
 * Ties the general store of diary-owning documents to the provided-meal tables and makes each of
 * its documents a TProvideMealFile. PMStore works on the global pointer PMFiles, which starts as
 * null and is defined just before it.
 */
#include "provision/meals/provided_meal_store.h"

#include "provision/meals/meal_messages.h"

TPMFiles* PMFiles = nullptr;
TGlobalStore<TPMFiles> PMStore(PMFiles, QStringLiteral("ProvideMeal"), QStringLiteral("ProvideMeal"));

TPMFiles::TPMFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl)
    : TDiaryOwnerFiles(DB, Tbl, InfoTbl, msg::ProvideMealRootName, TSVFileType::ftProvideMeal, QStringLiteral("TPMFiles"),
                       {QStringLiteral("Groups"), QStringLiteral("GroupIB"), QStringLiteral("ParsonCount"),
                        QStringLiteral("Kousei"), QStringLiteral("BaseNutValue")})
{
}

std::unique_ptr<TSVFile> TPMFiles::CreateItem(const TFileInfo& info)
{
    return std::make_unique<TProvideMealFile>(info);
}
