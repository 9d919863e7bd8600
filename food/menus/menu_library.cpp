/*
 * Sets up the library window over the menu store and imports dropped menu files. LoadFile reads
 * the file, decodes and checks it, stages it and then hands the ingredients to ImportDocument; a
 * failure at one step ends the import there. ReceiveFileIn pastes whatever the import tables hold,
 * so it relies on rows already staged and remapped.
 */
#include "food/menus/menu_library.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/document_messages.h"
#include "core/error_log.h"
#include "core/master_lists.h"
#include "food/dishes/dish_messages.h"
#include "food/menus/menu_export_file.h"
#include "food/menus/menu_file_staging.h"
#include "food/menus/menu_messages.h"
#include "food/menus/menu_store.h"
#include "platform/db/connection.h"

#include <QAction>
#include <QFileInfo>
#include <QToolButton>

TListKo::TListKo(QWidget* owner) : TBaseFileList(owner, KoStore.Get(), TSVFileType::ftMenu)
{
    setObjectName(QStringLiteral("ListKo"));
    setWindowTitle(msg::MealLibraryCaption);
    FileCreate->setText(QStringLiteral("献立作成"));
    BitBtn6->setEnabled(false);
    BitBtn6->setVisible(false);
    InitList();
    MakeTree();
    RegisterWindowMenu();
}

void TListKo::LoadFile(const QString& fileName)
{
    TExportHeader header;
    TExportFile file;
    // Dishes, diaries and the other kinds are not read here.
    if (!ReadDroppedFile(fileName, {uint8_t(UsingSVFileType)}, MenuFileLayout(), header, file))
        return;
    const QString shown = QFileInfo(fileName).fileName();
    db::Connection* con = SharedConnection();
    TIngredientGroups groups;
    // The order matters: `con` is tested before it is dereferenced, and the groups must be known
    // before DecodeMenuFile can check the ingredients against them.
    if (!con || !SVFs || !ReadIngredientGroups(*con, groups)) {
        SVLog(QStringLiteral("TListKo.LoadFile-DBConnection-Error"));
        ShowWarning(msg::DishImportFailed.arg(shown));
        return;
    }
    TMenuExport menu;
    QString reason;
    if (!DecodeMenuFile(file, MealList().Codes(), groups, menu, reason)) {
        RefuseDroppedFile(fileName, reason);
        return;
    }
    // Staging commits on its own, so an import that fails afterwards leaves rows in the import
    // tables; the next StageMenuFile clears them.
    if (!StageMenuFile(*con, menu, header.FileType)) {
        ShowWarning(msg::DishImportFailed.arg(shown));
        return;
    }
    // The remapping is passed along and not called here, because the new food numbers exist only
    // once the ingredients are imported.
    ImportDocument(fileName, menu.Zai, menu.Tan, RemapStagedMenuLines);
}

TSVFile* TListKo::ReceiveFileIn()
{
    TSVFile* folder = SelectedFolder();
    if (!folder || !SVFs)
        return nullptr;
    ClipRecord rec = StagedMenuRecord(UsingSVFileType);
    return SVFs->Receive(folder, &rec);
}
