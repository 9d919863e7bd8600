/*
 * Carries a decoded menu through the import tables, which hold one menu at a time. StageMenuFile
 * empties and refills them, RemapStagedMenuLines then fills NewPecNo, and StagedMenuRecord
 * describes the columns the menu store reads. NewPecNo is one of those columns, so the lines must
 * be remapped before the record is received.
 */
#include "food/menus/menu_file_staging.h"

#include "core/error_log.h"
#include "core/ingredient_import.h"
#include "food/menus/menu_export_file.h"
#include "platform/db/connection.h"

#include <QDateTime>

bool StageMenuFile(db::Connection& con, const TMenuExport& file, int kind)
{
    // Every early return below leaves before Commit, so the deletes are undone together with the
    // inserts and the rows staged earlier stay.
    db::TransGuard tx(con);
    if (!tx.ok() || !con.Execute(QStringLiteral("DELETE FROM FileIn_Ko_Lib")) || !con.Execute(QStringLiteral("DELETE FROM FileIn_Ko_Lib_Ry"))
        || !con.Execute(QStringLiteral("DELETE FROM FileIn_Ko_Lib_Ry_s"))) {
        SVLog(QStringLiteral("TListKo.LoadFile--DeleteQueryExecute-ADOCommandExecute ERR!"));
        return false;
    }
    // Taken once, so that the menu and all its dishes carry the same MK_date.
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
        // Tanni is written as the constant 1 because the amounts are in grams. PecNo keeps the
        // number from the file, and NewPecNo stays 0 until RemapStagedMenuLines sets it.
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

db::Status RemapStagedMenuLines(db::Connection& con)
{
    return RemapImportedLines(con, QStringLiteral("FileIn_Ko_Lib_Ry_s"), QStringLiteral("NewPecNo"),
                              QStringLiteral("TListKo.LoadFile-UpdateFileIn_Ko_Lib_Ry_s-NewPecNo-Error"));
}

ClipRecord StagedMenuRecord(TSVFileType kind)
{
    ClipRecord rec;
    // These texts are column lists with their FROM part but no SELECT, and each begins with a
    // space.
    rec.Info = QStringLiteral(" FileIn_Ko_Lib.Name FROM FileIn_Ko_Lib");
    rec.Data = QStringLiteral(" FileIn_Ko_Lib_Ry.sort_no, FileIn_Ko_Lib_Ry.Code, FileIn_Ko_Lib_Ry.Meal, FileIn_Ko_Lib_Ry.Name, "
                              "FileIn_Ko_Lib_Ry.Ninzu, FileIn_Ko_Lib_Ry.MK_date, FileIn_Ko_Lib_Ry.Rymemo FROM FileIn_Ko_Lib_Ry");
    // The join takes a line only with its dish, matched by menu, meal and code. It hands over
    // NewPecNo and not PecNo, since the file's own food numbers mean nothing in this database.
    rec.Data_s = QStringLiteral(" FileIn_Ko_Lib_Ry_s.Meal, FileIn_Ko_Lib_Ry_s.Ry, FileIn_Ko_Lib_Ry_s.sort_no, FileIn_Ko_Lib_Ry_s.Z_code, "
                                "FileIn_Ko_Lib_Ry_s.NewPecNo, FileIn_Ko_Lib_Ry_s.Syoumi, FileIn_Ko_Lib_Ry_s.Junbi, FileIn_Ko_Lib_Ry_s.Tanni "
                                "FROM FileIn_Ko_Lib_Ry INNER JOIN FileIn_Ko_Lib_Ry_s ON FileIn_Ko_Lib_Ry.Meal = FileIn_Ko_Lib_Ry_s.Meal "
                                "AND FileIn_Ko_Lib_Ry.Code = FileIn_Ko_Lib_Ry_s.Ry AND FileIn_Ko_Lib_Ry.Ko = FileIn_Ko_Lib_Ry_s.Ko");
    rec.FileType = kind;
    return rec;
}
