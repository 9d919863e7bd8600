#include "food/menus/menu_library.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/document_messages.h"
#include "core/error_log.h"
#include "food/dishes/dish_messages.h"
#include "food/menus/menu_export_file.h"
#include "food/menus/menu_messages.h"
#include "food/menus/menu_store.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QToolButton>

namespace {

// The codes of the meals this installation has; false when they cannot be read.
bool ReadMealCodes(db::Connection& con, QSet<int>& meals)
{
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT Code FROM Meal")))
        return false;
    for (set.First(); !set.Eof(); set.Next())
        meals.insert(set.FieldByName(QStringLiteral("Code")).AsInteger());
    return true;
}

// The menu of a file into the import tables, in one transaction.
bool FillImportTables(db::Connection& con, const TMenuExport& file, int kind)
{
    db::TransGuard tx(con);
    if (!tx.ok() || !con.Execute(QStringLiteral("DELETE FROM FileIn_Ko_Lib")) || !con.Execute(QStringLiteral("DELETE FROM FileIn_Ko_Lib_Ry"))
        || !con.Execute(QStringLiteral("DELETE FROM FileIn_Ko_Lib_Ry_s"))) {
        SVLog(QStringLiteral("TListKo.LoadFile--DeleteQueryExecute-ADOCommandExecute ERR!"));
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    if (!con.Execute(QStringLiteral("INSERT INTO FileIn_Ko_Lib (Code, Name, MK_date, Type, Parent) VALUES (?, ?, ?, ?, 0)"),
                     {file.Menu.Code, file.Menu.Name, now, kind})) {
        SVLog(QStringLiteral("TListKo.LoadFile--ADODataSetWrite ERR!"));
        return false;
    }
    for (const TKoRInfoRecord& dish : file.Dishes) {
        if (!con.Execute(QStringLiteral("INSERT INTO FileIn_Ko_Lib_Ry (Ko, sort_no, Meal, Code, Name, Ninzu, Rymemo, MK_date) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {dish.Ko, dish.Sort, dish.Meal, dish.Code, dish.Name, dish.Ninzu, dish.Memo, now})) {
            SVLog(QStringLiteral("TListRy.LoadFile--ADODataSetWrite ERR!"));
            return false;
        }
    }
    for (const TKoDataRecord& line : file.Lines) {
        if (!con.Execute(QStringLiteral("INSERT INTO FileIn_Ko_Lib_Ry_s (Ko, Meal, Ry, sort_no, PecNo, Z_code, ZaiName, Syoumi, "
                                        "Junbi, Tanni, NewPecNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"),
                         {line.Ko, line.Meal, line.Ry, line.Sort, line.PecNo, line.ZCode, line.ZName, line.Syoumi, line.Junbi})) {
            SVLog(QStringLiteral("TListKo.LoadFile--ADODataSetWrite ERR!"));
            return false;
        }
    }
    if (!tx.Commit()) {
        SVLog(QStringLiteral("TListKo.LoadFile--ADODataSetWrite ERR!"));
        return false;
    }
    return true;
}

// The lines take the food numbers their ingredients got here.
db::Status RemapImportedLines(db::Connection& con)
{
    const db::Status s = con.Execute(QStringLiteral(
        "UPDATE FileIn_Ko_Lib_Ry_s SET NewPecNo = (SELECT inportZmst.NewPecNo FROM inportZmst WHERE inportZmst.PecNo = FileIn_Ko_Lib_Ry_s.PecNo) "
        "WHERE EXISTS (SELECT 1 FROM inportZmst WHERE inportZmst.PecNo = FileIn_Ko_Lib_Ry_s.PecNo)"));
    if (!s)
        SVLog(QStringLiteral("TListKo.LoadFile-UpdateFileIn_Ko_Lib_Ry_s-NewPecNo-Error"));
    return s;
}

} // namespace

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
    QSet<int> meals;
    TIngredientGroups groups;
    if (!con || !SVFs || !ReadMealCodes(*con, meals) || !ReadIngredientGroups(*con, groups)) {
        SVLog(QStringLiteral("TListKo.LoadFile-DBConnection-Error"));
        ShowWarning(msg::DishImportFailed.arg(shown));
        return;
    }
    TMenuExport menu;
    QString reason;
    if (!DecodeMenuFile(file, meals, groups, menu, reason)) {
        RefuseDroppedFile(fileName, reason);
        return;
    }
    if (!FillImportTables(*con, menu, header.FileType)) {
        ShowWarning(msg::DishImportFailed.arg(shown));
        return;
    }
    ImportDocument(fileName, menu.Zai, menu.Tan, RemapImportedLines);
}

TSVFile* TListKo::ReceiveFileIn()
{
    TSVFile* folder = SelectedFolder();
    if (!folder || !SVFs)
        return nullptr;
    ClipRecord rec;
    rec.Info = QStringLiteral(" FileIn_Ko_Lib.Name FROM FileIn_Ko_Lib");
    rec.Data = QStringLiteral(" FileIn_Ko_Lib_Ry.sort_no, FileIn_Ko_Lib_Ry.Code, FileIn_Ko_Lib_Ry.Meal, FileIn_Ko_Lib_Ry.Name, "
                              "FileIn_Ko_Lib_Ry.Ninzu, FileIn_Ko_Lib_Ry.MK_date, FileIn_Ko_Lib_Ry.Rymemo FROM FileIn_Ko_Lib_Ry");
    rec.Data_s = QStringLiteral(" FileIn_Ko_Lib_Ry_s.Meal, FileIn_Ko_Lib_Ry_s.Ry, FileIn_Ko_Lib_Ry_s.sort_no, FileIn_Ko_Lib_Ry_s.Z_code, "
                                "FileIn_Ko_Lib_Ry_s.NewPecNo, FileIn_Ko_Lib_Ry_s.Syoumi, FileIn_Ko_Lib_Ry_s.Junbi, FileIn_Ko_Lib_Ry_s.Tanni "
                                "FROM FileIn_Ko_Lib_Ry INNER JOIN FileIn_Ko_Lib_Ry_s ON FileIn_Ko_Lib_Ry.Meal = FileIn_Ko_Lib_Ry_s.Meal "
                                "AND FileIn_Ko_Lib_Ry.Code = FileIn_Ko_Lib_Ry_s.Ry AND FileIn_Ko_Lib_Ry.Ko = FileIn_Ko_Lib_Ry_s.Ko");
    rec.FileType = UsingSVFileType;
    return SVFs->Receive(folder, &rec);
}
