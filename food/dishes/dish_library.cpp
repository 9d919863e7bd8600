#include "food/dishes/dish_library.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/document_messages.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "food/dishes/dish_export_file.h"
#include "food/dishes/dish_messages.h"
#include "food/dishes/dish_store.h"
#include "platform/db/connection.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QToolButton>

namespace {

// The dish of a file into the import tables, in one transaction.
bool FillImportTables(db::Connection& con, const TDishExport& file, int kind)
{
    db::TransGuard tx(con, {QStringLiteral("FileIn_Ry_Lib"), QStringLiteral("FileIn_Ry_Lib_s")});
    if (!tx.ok() || !con.Execute(QStringLiteral("DELETE FROM FileIn_Ry_Lib"))
        || !con.Execute(QStringLiteral("DELETE FROM FileIn_Ry_Lib_s"))) {
        SVLog(QStringLiteral("TListRy.LoadFile--DeleteQueryExecute-ADOCommandExecute ERR!"));
        return false;
    }
    const TRyRecord& dish = file.Dish;
    bool ok = con.Execute(QStringLiteral("INSERT INTO FileIn_Ry_Lib (Code, Name, Ninzu, kijun, Rymemo, MK_date, Type, Parent) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                          {dish.Code, dish.Name, dish.Ninzu, dish.kijun, dish.Memo, QDateTime::currentDateTime(), kind})
                  .ok();
    for (const TRDataRecord& line : file.Lines) {
        ok = ok
            && con.Execute(QStringLiteral("INSERT INTO FileIn_Ry_Lib_s (Ry, sort_no, PecNo, Z_code, ZaiName, Syoumi, Junbi, Tanni, "
                                          "NewPecNo) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0)"),
                           {line.Code, line.Sort, line.PecNo, line.ZCode, line.ZName, line.Syoumi, line.Junbi})
                   .ok();
    }
    if (!ok || !tx.Commit()) {
        SVLog(QStringLiteral("TListRy.LoadFile--ADODataSetWrite ERR!"));
        return false;
    }
    return true;
}

// The lines take the food numbers their ingredients got here.
db::Status RemapImportedLines(db::Connection& con)
{
    const db::Status s = con.Execute(QStringLiteral(
        "UPDATE FileIn_Ry_Lib_s SET NewPecNo = (SELECT inportZmst.NewPecNo FROM inportZmst WHERE inportZmst.PecNo = FileIn_Ry_Lib_s.PecNo) "
        "WHERE EXISTS (SELECT 1 FROM inportZmst WHERE inportZmst.PecNo = FileIn_Ry_Lib_s.PecNo)"));
    if (!s)
        SVLog(QStringLiteral("TListRy.LoadFile-UpdateFileIn_RyLib_s-NewPecNo-Error"));
    return s;
}

} // namespace

TListRy::TListRy(QWidget* owner) : TListRy(owner, msg::DishLibraryCaption, true) {}

TListRy::TListRy(QWidget* owner, const QString& caption, bool windowMenu)
    : TListRy(owner, caption, windowMenu, RyouriStore.Get())
{
}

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
    if (!DecodeDishFile(file, groups, dish, reason)) {
        RefuseDroppedFile(fileName, reason);
        return;
    }
    if (!FillImportTables(*con, dish, header.FileType)) {
        ShowWarning(msg::DishImportFailed.arg(shown));
        return;
    }
    ImportDocument(fileName, dish.Zai, dish.Tan, RemapImportedLines);
}

TSVFile* TListRy::ReceiveFileIn()
{
    TSVFile* folder = SelectedFolder();
    if (!folder || !SVFs)
        return nullptr;
    ClipRecord rec;
    rec.Info = QStringLiteral(" FileIn_Ry_Lib.Name, FileIn_Ry_Lib.Ninzu, FileIn_Ry_Lib.Rymemo FROM FileIn_Ry_Lib");
    rec.Data = QStringLiteral(" FileIn_Ry_Lib_s.Z_Code, FileIn_Ry_Lib_s.NewPecNo, FileIn_Ry_Lib_s.sort_no, FileIn_Ry_Lib_s.Syoumi, "
                              "FileIn_Ry_Lib_s.Junbi, FileIn_Ry_Lib_s.Tanni FROM FileIn_Ry_Lib_s");
    rec.FileType = UsingSVFileType;
    return SVFs->Receive(folder, &rec);
}
