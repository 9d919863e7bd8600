/*
 * Keeps the program's provided-meal store behind one global pointer, which is made anew, made on
 * demand or freed through the shared helpers for global stores.
 */
#include "provision/pm_files.h"

#include "core/global_store.h"

TPMFiles* PMFiles = nullptr;

namespace {
// Passed twice, as the read view and as the write table.
const QString kTable = QStringLiteral("ProvideMeal");
} // namespace

TPMFiles::TPMFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = QStringLiteral("給食データ");
    SetIcons(3, 7, 11);
}

db::Status LoadPMFiles(const QString& db)
{
    return CreateGlobalStore(PMFiles, db, kTable, kTable);
}

TPMFiles* GlobalPMFiles()
{
    return EnsureGlobalStore(PMFiles, kTable, kTable);
}

void FreePMFiles()
{
    FreeGlobalStore(PMFiles);
}
