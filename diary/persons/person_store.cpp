/*
 * Defines the program's person store and has it create its documents as TPDataFile, which the cast
 * in TPDataFiles::Person relies on. The pointer stays null until PDataStore makes the store.
 */
#include "diary/persons/person_store.h"

#include "diary/persons/person_messages.h"

TPDataFiles* PDataFiles = nullptr;
TGlobalStore<TPDataFiles> PDataStore(PDataFiles, QStringLiteral("Parson"), QStringLiteral("Parson"));

TPDataFiles::TPDataFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl)
    : TDiaryOwnerFiles(DB, Tbl, InfoTbl, msg::PersonRootName, TSVFileType::ftParson, QStringLiteral("TPDataFiles"),
                       {QStringLiteral("ParsonalData"), QStringLiteral("NutritionIB"), QStringLiteral("NutritionIS")})
{
}

std::unique_ptr<TSVFile> TPDataFiles::CreateItem(const TFileInfo& info)
{
    return std::make_unique<TPDataFile>(info);
}
