/*
 * Loads diaries from their rows and creates new ones as pending documents. Both ways end in
 * CreateItem, which makes a TDiFile for whatever it is given, and the casts to TDiFile in this
 * store rest on that. The three public creation methods differ in the kind and the parent they
 * pass to CreateNewDiary.
 */
#include "diary/diaries/diary_store.h"

#include "diary/diaries/diary_messages.h"
#include "platform/db/dataset.h"

TDiFiles* DiFiles = nullptr;
TGlobalStore<TDiFiles> DiStore(DiFiles, QStringLiteral("Diary"), QStringLiteral("Diary"));

TDiFiles::TDiFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = msg::DiaryRootName;
    SetIcons(2, 6, 10);
}

std::unique_ptr<TSVFile> TDiFiles::ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template)
{
    TFileInfo info = Template;
    // A pasted diary may have been stored without one.
    const db::Field day = dataSet.FieldByName(QStringLiteral("SelectDay"));
    info.SctDay = day.Exists() ? day.AsDate() : QDate();
    // Catches both a row without the column and one whose date is not valid.
    if (!info.SctDay.isValid())
        info.SctDay = QDate::currentDate();
    return TSVFiles::ReadRowData(dataSet, info);
}

std::unique_ptr<TSVFile> TDiFiles::CreateItem(const TFileInfo& info)
{
    return std::make_unique<TDiFile>(info);
}

TDiFile* TDiFiles::CreateNewDiary(TSVFile* parent, TSVFileType kind)
{
    TFileInfo info = StoreInfo();
    info.Code = GetNewCode();
    info.FileType = kind;
    info.ObjParent = parent;
    // Without a parent the new diary keeps the tables that StoreInfo gave and gets no parent code.
    if (parent) {
        info.ParentCode = parent->FileCode();
        info.DBPath = parent->useDB();
        info.TblName = parent->readTbl();
        info.InfoTbl = parent->writeTbl();
    }
    info.DataTbl = QStringLiteral("D_Ko");
    info.Day = QDate::currentDate();
    info.SctDay = info.Day;
    return static_cast<TDiFile*>(AddPending(CreateItem(info)));
}

TSVFile* TDiFiles::CreateNewItem(TSVFile* parent)
{
    return CreateNewDiary(parent, TSVFileType::ftCallender);
}

TDiFile* TDiFiles::CreateNewPDiary()
{
    // Item 0 is the root, so the diary is not placed in a folder the user made.
    return CreateNewDiary(Items().File(0), TSVFileType::ftPsnlCallender);
}

TDiFile* TDiFiles::CreateNewPMDiary()
{
    return CreateNewDiary(Items().File(0), TSVFileType::ftPMCallender);
}
