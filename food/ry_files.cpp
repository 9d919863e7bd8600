/*
 * Builds the documents of the Ry_LibTree store and manages its one global instance. CreateItem
 * makes each document a TRyouriFile with fixed write and data tables, which the cast in
 * ReadRowData relies on. The three free functions at the end load, fetch and free the instance
 * behind RyouriFiles.
 */
#include "food/ry_files.h"

#include "core/error_log.h"
#include "core/global_store.h"
#include "platform/db/dataset.h"

TRyouriFiles* RyouriFiles = nullptr;

namespace {
const QString kReadView = QStringLiteral("Ry_LibTree");
const QString kWriteTable = QStringLiteral("Ry_Lib");
const QString kDataTable = QStringLiteral("Ry_Lib_s");
} // namespace

TRyouriFiles::TRyouriFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = QStringLiteral("料理ライブラリ");
    SetIcons(0, 4, 8);
}

std::unique_ptr<TSVFile> TRyouriFiles::ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template)
{
    TFileInfo info = Template;
    // Set before the base class builds the document, which gets its record from `info`; the
    // template itself stays unchanged for other rows.
    info.Memo = dataSet.FieldByName(QStringLiteral("Rymemo")).AsString();
    std::unique_ptr<TSVFile> doc = TSVFiles::ReadRowData(dataSet, info);
    // Only rows of kind ftCook have values to read, so folders pass straight through. If the
    // values cannot be read, the row is logged and its document is dropped.
    if (doc && doc->FileType() == TSVFileType::ftCook && !static_cast<TRyouriFile*>(doc.get())->ReadValues(dataSet)) {
        SVLog(QStringLiteral("TRyouriFiles.ReadRowData-") + dataSet.FieldByName(QStringLiteral("name")).AsString()
              + QStringLiteral("エラー"));
        return nullptr;
    }
    return doc;
}

TSVFile* TRyouriFiles::CreateNewItem(TSVFile* parent)
{
    TFileInfo info = StoreInfo();
    info.Code = GetNewCode();
    info.FileType = TSVFileType::ftCook;
    info.ObjParent = parent;
    info.ParentCode = parent ? parent->FileCode() : 0;
    return AddPending(CreateItem(info));
}

std::unique_ptr<TSVFile> TRyouriFiles::CreateItem(const TFileInfo& info)
{
    TFileInfo dish = info;
    // Replaces whatever tables the record names, while its database and read view are kept.
    dish.InfoTbl = kWriteTable;
    dish.DataTbl = kDataTable;
    return std::make_unique<TRyouriFile>(dish);
}

db::Status LoadRyouriFiles(const QString& db)
{
    return CreateGlobalStore(RyouriFiles, db, kReadView, kWriteTable);
}

TRyouriFiles* GlobalRyouriFiles()
{
    // Names the same view and table as LoadRyouriFiles, so both ways lead to a store over the same
    // data.
    return EnsureGlobalStore(RyouriFiles, kReadView, kWriteTable);
}

void FreeRyouriFiles()
{
    FreeGlobalStore(RyouriFiles);
}
