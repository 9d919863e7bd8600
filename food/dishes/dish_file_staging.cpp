/*
 * Fills the two import tables from a decoded dish, renumbers the staged lines and describes the
 * rows for the dish store. StageDishFile has to succeed first, because the remapping changes the
 * rows it inserted and StagedDishRecord only names columns without reading them. The tables hold
 * one dish at a time.
 */
#include "food/dishes/dish_file_staging.h"

#include "core/error_log.h"
#include "core/ingredient_import.h"
#include "food/dishes/dish_export_file.h"
#include "platform/db/connection.h"

#include <QDateTime>

bool StageDishFile(db::Connection& con, const TDishExport& file, int kind)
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
        // After a failed insert `ok` skips the remaining ones. Tanni is written as 1 because the
        // amounts are in grams, and NewPecNo stays 0 until RemapStagedDishLines fills it.
        ok = ok
            && con.Execute(QStringLiteral("INSERT INTO FileIn_Ry_Lib_s (Ry, sort_no, PecNo, Z_code, ZaiName, Syoumi, Junbi, Tanni, "
                                          "NewPecNo) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0)"),
                           {line.Code, line.Sort, line.PecNo, line.ZCode, line.ZName, line.Syoumi, line.Junbi})
                   .ok();
    }
    // Commit is not tried after a failed insert, so the previously staged rows are not replaced by
    // half a dish.
    if (!ok || !tx.Commit()) {
        SVLog(QStringLiteral("TListRy.LoadFile--ADODataSetWrite ERR!"));
        return false;
    }
    return true;
}

db::Status RemapStagedDishLines(db::Connection& con)
{
    return RemapImportedLines(con, QStringLiteral("FileIn_Ry_Lib_s"), QStringLiteral("NewPecNo"),
                              QStringLiteral("TListRy.LoadFile-UpdateFileIn_RyLib_s-NewPecNo-Error"));
}

ClipRecord StagedDishRecord(TSVFileType kind)
{
    ClipRecord rec;
    rec.Info = QStringLiteral(" FileIn_Ry_Lib.Name, FileIn_Ry_Lib.Ninzu, FileIn_Ry_Lib.Rymemo FROM FileIn_Ry_Lib");
    // Names NewPecNo and not PecNo, so the lines must be remapped before the record is used. No
    // condition is needed, since the table holds the lines of a single dish.
    rec.Data = QStringLiteral(" FileIn_Ry_Lib_s.Z_Code, FileIn_Ry_Lib_s.NewPecNo, FileIn_Ry_Lib_s.sort_no, FileIn_Ry_Lib_s.Syoumi, "
                              "FileIn_Ry_Lib_s.Junbi, FileIn_Ry_Lib_s.Tanni FROM FileIn_Ry_Lib_s");
    rec.FileType = kind;
    return rec;
}
