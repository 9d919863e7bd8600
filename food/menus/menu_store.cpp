/*
 * Builds the documents of the menu store: CreateNewItem fills in a record, CreateItem makes a
 * TKoFile over the fixed dish and line tables, and AddPending takes it into the store.
 */
#include "food/menus/menu_store.h"

#include "food/menus/menu_messages.h"

TKoFiles* KoFiles = nullptr;
TGlobalStore<TKoFiles> KoStore(KoFiles, QStringLiteral("Ko_LibTree"), QStringLiteral("Ko_Lib"));

TKoFiles::TKoFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = msg::MenuLibraryCaption;
    SetIcons(1, 5, 9);
}

TSVFile* TKoFiles::CreateNewItem(TSVFile* parent)
{
    TFileInfo info = StoreInfo();
    info.Code = GetNewCode();
    info.FileType = TSVFileType::ftMenu;
    info.ObjParent = parent;
    info.ParentCode = parent ? parent->FileCode() : 0;
    info.DBPath = parent ? parent->useDB() : DBPath;
    // Without a parent the store's own names are swapped in the same way: for the program's store
    // TblName becomes Ko_Lib and InfoTbl becomes Ko_LibTree.
    info.TblName = parent ? parent->writeTbl() : InfoTbl;
    info.InfoTbl = parent ? parent->readTbl() : TblName;
    return AddPending(CreateItem(info));
}

std::unique_ptr<TSVFile> TKoFiles::CreateItem(const TFileInfo& info)
{
    TFileInfo menu = info;
    menu.DataTbl = QStringLiteral("Ko_Lib_Ry");
    menu.DataTbl_s = QStringLiteral("Ko_Lib_Ry_s");
    return std::make_unique<TKoFile>(menu);
}
