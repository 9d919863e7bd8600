/*
 * Turns the rows of the read view and newly made dishes into TRyouriFile documents. ReadRowData
 * adds the memo before the base class builds the document and then lets a dish read its own
 * values; CreateNewItem goes through CreateItem, which fixes the tables.
 */
#include "food/dishes/dish_store.h"

#include "core/error_log.h"
#include "platform/db/dataset.h"

TRyouriFiles* RyouriFiles = nullptr;
TGlobalStore<TRyouriFiles> RyouriStore(RyouriFiles, QStringLiteral("Ry_LibTree"), QStringLiteral("Ry_Lib"));

TRyouriFiles::TRyouriFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = QStringLiteral("料理ライブラリ");
    SetIcons(0, 4, 8);
}

std::unique_ptr<TSVFile> TRyouriFiles::ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template)
{
    TFileInfo info = Template;
    info.Memo = dataSet.FieldByName(QStringLiteral("Rymemo")).AsString();
    std::unique_ptr<TSVFile> doc = TSVFiles::ReadRowData(dataSet, info);
    // Other kinds of rows, such as folders, skip ReadValues. A dish whose values cannot be read is
    // logged and freed by the return.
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
    // Parent code 0 stands for a dish without a parent document.
    info.ParentCode = parent ? parent->FileCode() : 0;
    return AddPending(CreateItem(info));
}

std::unique_ptr<TSVFile> TRyouriFiles::CreateItem(const TFileInfo& info)
{
    TFileInfo dish = info;
    dish.InfoTbl = QStringLiteral("Ry_Lib");
    dish.DataTbl = QStringLiteral("Ry_Lib_s");
    return std::make_unique<TRyouriFile>(dish);
}
