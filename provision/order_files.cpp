/*
 * Keeps one order store for the program behind a global pointer; loading, fetching on demand and
 * freeing pass that same pointer to the shared helpers, with one name as both view and table.
 */
#include "provision/order_files.h"

#include "core/global_store.h"

TOrderFiles* OrderFiles = nullptr;

namespace {
const QString kTable = QStringLiteral("OrderFile");
} // namespace

TOrderFiles::TOrderFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = QStringLiteral("発注データ");
    SetIcons(3, 7, 11);
}

db::Status LoadOrderFiles(const QString& db)
{
    return CreateGlobalStore(OrderFiles, db, kTable, kTable);
}

TOrderFiles* GlobalOrderFiles()
{
    return EnsureGlobalStore(OrderFiles, kTable, kTable);
}

void FreeOrderFiles()
{
    FreeGlobalStore(OrderFiles);
}
