/*
 * Shows the dish store as a folder tree and a list with nutrient columns, and takes in dropped
 * dish files. LoadFile reads, checks and stages a file before it passes the ingredients to
 * ImportDocument, and ReceiveFileIn turns the staged rows into a dish in the selected folder, so
 * it needs them staged and remapped. InitList and ItemTexts must walk the nutrients in the same
 * order.
 */
#include "food/dishes/dish_library.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/document_messages.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "food/dishes/dish_export_file.h"
#include "food/dishes/dish_file_staging.h"
#include "food/dishes/dish_messages.h"
#include "food/dishes/dish_store.h"
#include "platform/db/connection.h"

#include <QAction>
#include <QFileInfo>
#include <QToolButton>

TListRy::TListRy(QWidget* owner) : TListRy(owner, msg::DishLibraryCaption, true) {}

TListRy::TListRy(QWidget* owner, const QString& caption, bool windowMenu)
    : TListRy(owner, caption, windowMenu, RyouriStore.Get())
{
}

// The store is set before the columns and the tree are built. Virtual calls made while this
// constructor runs do not reach the overrides of a derived window, so such a window has to apply
// its own changes afterwards.
TListRy::TListRy(QWidget* owner, const QString& caption, bool windowMenu, TRyouriFiles* files)
    : TBaseFileList(owner, nullptr, TSVFileType::ftCook)
{
    setObjectName(QStringLiteral("ListRy"));
    setWindowTitle(caption);
    resize(711, 544);
    FileCreate->setText(QStringLiteral("料理作成"));
    BitBtn6->setEnabled(false);
    BitBtn6->setVisible(false);
    SetRyFiles(files);
    InitList();
    MakeTree();
    if (windowMenu)
        RegisterWindowMenu();
}

void TListRy::SetRyFiles(TRyouriFiles* files)
{
    RyFs = files;
    SetFiles(files);
}

void TListRy::InitList()
{
    QList<TDocList::TColumn> columns = {{QStringLiteral("ﾌｧｲﾙ名"), 200, Qt::AlignLeft}};
    // Without a nutrient list there are no nutrient columns. A hidden nutrient gets width 0 and
    // keeps its column, so the positions still match the texts of ItemTexts.
    for (int i = 0; NutritionPropertys && i < NutritionPropertys->Count(); ++i) {
        const NutritionProperty* p = NutritionPropertys->Get(i);
        columns << TDocList::TColumn{p->Name, p->Visible ? 80 : 0, Qt::AlignRight};
    }
    columns << TDocList::TColumn{QStringLiteral("更新日時"), 200, Qt::AlignRight};
    ListView1->SetColumns(columns);
}

QStringList TListRy::ItemTexts(TSVFile* doc) const
{
    QStringList texts = TBaseFileList::ItemTexts(doc);
    // The cast is unchecked and relies on the list holding only documents of the dish store.
    const auto* dish = static_cast<const TRyouriFile*>(doc);
    QStringList values;
    for (int i = 0; NutritionPropertys && i < NutritionPropertys->Count(); ++i) {
        const NutritionProperty* p = NutritionPropertys->Get(i);
        values << FormatFloat(p->Format, dish->Get(p->FieldName));
    }
    // The name, the nutrients, the date.
    for (int i = 0; i < values.size(); ++i)
        texts.insert(1 + i, values[i]);
    return texts;
}

void TListRy::LoadFile(const QString& fileName)
{
    TExportHeader header;
    TExportFile file;
    if (!ReadDroppedFile(fileName, {uint8_t(TSVFileType::ftCook), uint8_t(TSVFileType::ftQRDCook)}, DishFileLayout(), header, file))
        return;
    const QString shown = QFileInfo(fileName).fileName();
    db::Connection* con = SharedConnection();
    TIngredientGroups groups;
    if (!con || !SVFs || !ReadIngredientGroups(*con, groups)) {
        SVLog(QStringLiteral("TListRy.LoadFile-DBConnection-Error"));
        ShowWarning(msg::DishImportFailed.arg(shown));
        return;
    }
    TDishExport dish;
    QString reason;
    // Comes before the staging, so a refused file leaves the import tables as they were.
    if (!DecodeDishFile(file, groups, dish, reason)) {
        RefuseDroppedFile(fileName, reason);
        return;
    }
    if (!StageDishFile(*con, dish, header.FileType)) {
        ShowWarning(msg::DishImportFailed.arg(shown));
        return;
    }
    // The remapping is passed as a function because the new food numbers exist only once the
    // ingredients have been imported.
    ImportDocument(fileName, dish.Zai, dish.Tan, RemapStagedDishLines);
}

TSVFile* TListRy::ReceiveFileIn()
{
    TSVFile* folder = SelectedFolder();
    // Without a selected folder or a store nothing is received, and the caller gets null.
    if (!folder || !SVFs)
        return nullptr;
    ClipRecord rec = StagedDishRecord(UsingSVFileType);
    return SVFs->Receive(folder, &rec);
}
