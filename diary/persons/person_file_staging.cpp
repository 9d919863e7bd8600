/*
 * Carries a decoded person and its diary through the FileIn_ tables. StagePersonFile fills the
 * tables, RemapStagedPersonLines then corrects the food numbers of the staged lines, and the two
 * record functions describe the rows as pieces of SELECT text that a store can read. The tables
 * are the only state these steps share, so staging has to come first; the record functions build
 * text and touch no database themselves. The column lists of the inserts and of the records name
 * the same columns, so a renamed column has to change in both.
 */
#include "diary/persons/person_file_staging.h"

#include "core/document.h"
#include "core/error_log.h"
#include "core/ingredient_import.h"
#include "diary/persons/person_export_file.h"
#include "platform/db/connection.h"

#include <QDateTime>

namespace {

// Holds each table that StagePersonFile inserts into. The delete loop over this list is all that
// removes the rows of an earlier import, so a new import table has to be added here too, or the
// rows of two persons would mix.
const QStringList kImportTables{QStringLiteral("FileIn_Parson"), QStringLiteral("FileIn_ParsonalData"),
                                QStringLiteral("FileIn_NutritionIB"), QStringLiteral("FileIn_NutritionIS"),
                                QStringLiteral("FileIn_Diary"), QStringLiteral("FileIn_D_Ko"),
                                QStringLiteral("FileIn_D_Ry"), QStringLiteral("FileIn_D_Ry_s")};

// Runs `sql` with `params`; a failure writes `log`.
bool Put(db::Connection& con, const QString& sql, const QVariantList& params, const QString& log)
{
    // The values are bound in the order of the question marks in `sql`, so a quote in a name or
    // memo needs no escaping.
    if (con.Execute(sql, params))
        return true;
    SVLog(log);
    return false;
}

} // namespace

// A single `ok` runs through the whole function: every insert stands behind `ok &&`, so after the
// first failure the loops still turn but execute nothing more. Leaving without Commit lets the
// guard roll back, which also brings back the rows deleted at the start.
bool StagePersonFile(db::Connection& con, const TPersonExport& file)
{
    // The guard is opened before the deletes, so that emptying the tables and filling them again
    // belong to one transaction.
    db::TransGuard tx(con);
    bool ok = tx.ok();
    for (const QString& table : kImportTables) {
        if (ok)
            ok = con.Execute(QStringLiteral("DELETE FROM %1").arg(table)).ok();
    }
    if (!ok) {
        SVLog(QStringLiteral("TListParsonal.LoadFile--DeleteQueryExecute-ADOCommandExecute ERR!"));
        return false;
    }
    // Taken once, so that the person, the diary, its days and its dishes all carry the same
    // creation time.
    const QDateTime now = StoredNow();
    const PData& p = file.Basic.Data;
    // The `&&` between the two calls keeps the basic data from being written when the person row
    // failed. The second insert has 21 columns, 21 question marks and 21 values that match by
    // position only; a new column has to go into the same place in all three. The flags are stored
    // as 1 or 0.
    ok = Put(con, QStringLiteral("INSERT INTO FileIn_Parson (Code, Name, MK_date, Type, Parent) VALUES (?, ?, ?, 5, 0)"),
             {file.Person.Code, file.Person.Name, now}, QStringLiteral("TListParson.LoadFile--[FileIn_Parson]ADODataSetWrite ERR!"))
        && Put(con,
               QStringLiteral("INSERT INTO FileIn_ParsonalData (Parson, UserOriginal, age, sex, mens, preg, tall, weight, "
                              "ActivityLevel, memo, SetConst, NutritionType, GoalWeight, SetBMS, CalcType, BMS, IncWeight, "
                              "SetStoreUp, StoreUp, Activity, IBPercent) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?)"),
               {p.FileCode, p.UserOriginal ? 1 : 0, p.Age, p.Sex, p.mens ? 1 : 0, p.Preg, p.Tall, p.Weight, p.ActivityLevel,
                p.memo, p.SetConst ? 1 : 0, p.NutritionType, p.GoalWeight, p.SetBMS ? 1 : 0, p.CalcType, p.BMS, p.IncWeight,
                p.SetStoreUp ? 1 : 0, p.StoreUp, p.Activity, p.IBPercent},
               QStringLiteral("TListParson.LoadFile--[FileIn_ParsonalData]ADODataSetWrite ERR!"));
    // A file without standards simply leaves this table empty. `ok` is tested first in each round,
    // so the first failure is the only one logged.
    for (const TPIBRecord& r : file.Standards) {
        const IBNutritions& v = r.Values;
        ok = ok
            && Put(con, QStringLiteral("INSERT INTO FileIn_NutritionIB (Parson, Nutrition, EAR, RDA, AI, UL, DG, GoalUL) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {r.Code, v.FieldName, v.EARValue, v.RDAValue, v.AIValue, v.ULValue, v.DGValue, v.GULValue},
                   QStringLiteral("TListParson.LoadFile--[FileIn_NutritionIB]ADODataSetWrite ERR!"));
    }
    // The names differ between record and table: ISValue goes into IBase and ULValue into ILimit.
    for (const TPISRecord& r : file.Goals) {
        ok = ok
            && Put(con, QStringLiteral("INSERT INTO FileIn_NutritionIS (Parson, Nutrition, IBase, ILimit) VALUES (?, ?, ?, ?)"),
                   {r.Code, r.Values.FieldName, r.Values.ISValue, r.Values.ULValue},
                   QStringLiteral("TListParson.LoadFile--[FileIn_NutritionIS]ADODataSetWrite ERR!"));
    }
    // A file without diary records still gives the person an empty diary.
    const TDInfoRecord diary = file.Diary.value_or(TDInfoRecord{});
    // The diary is given the person's name, whether or not the file had a diary record.
    ok = ok
        && Put(con, QStringLiteral("INSERT INTO FileIn_Diary (Code, Name, MK_date, Type, SelectDay, Parent) VALUES (?, ?, ?, 9, ?, 0)"),
               {diary.Code, file.Person.Name, now, diary.SelectDay.date()},
               QStringLiteral("TListParsonal.LoadFile-[FileIn_Diary]ADODataSetWrite ERR!"));
    // The day's number Ko is stored in the column Code here, while the dishes and lines below
    // carry the same number in their column Ko. Only the date of Day is kept, without its time.
    for (const TDKoInfoRecord& d : file.Days) {
        ok = ok
            && Put(con, QStringLiteral("INSERT INTO FileIn_D_Ko (Diary, Code, Day, Type, MK_date, Parent) VALUES (?, ?, ?, 3, ?, 0)"),
                   {d.Code, d.Ko, d.Day.date(), now}, QStringLiteral("TListParsonal.LoadFile--[FileIn_D_Ko]ADODataSetWrite ERR!"));
    }
    // As with the days, the dish's own number Ry goes into Code, and the lines refer to it in
    // their column Ry.
    for (const TDRInfoRecord& d : file.Dishes) {
        ok = ok
            && Put(con, QStringLiteral("INSERT INTO FileIn_D_Ry (Diary, Ko, sort_no, Meal, Code, Name, Ninzu, Rymemo, MK_date) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {d.Code, d.Ko, d.Sort, d.Meal, d.Ry, d.Name, d.Ninzu, d.Memo, now},
                   QStringLiteral("TListParsonal.LoadFile--ADODataSet[FileIn_D_Ry]Write ERR!"));
    }
    // PecNo is still the number from the file here; RemapStagedPersonLines replaces it later.
    // Tanni is the constant 1 for each line, not a value of the file.
    for (const TDRDataRecord& l : file.Lines) {
        ok = ok
            && Put(con, QStringLiteral("INSERT INTO FileIn_D_Ry_s (Diary, Ko, Meal, Ry, sort_no, PecNo, Z_code, ZaiName, Syoumi, "
                                       "Junbi, Tanni) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                   {l.Code, l.Ko, l.Meal, l.Ry, l.Sort, l.PecNo, l.ZCode, l.ZName, l.Syoumi, l.Junbi},
                   QStringLiteral("TListParsonal.LoadFile--ADODataSet[FileIn_D_Ry_s]Write ERR!"));
    }
    // Commit is tried only when every insert succeeded. After a failed insert, whose reason Put
    // has logged, control drops to the last return with false and the guard rolls back.
    if (ok && !tx.Commit()) {
        SVLog(QStringLiteral("TListParsonal.LoadFile-DBConnection-Error"));
        return false;
    }
    return ok;
}

// Has the signature of a step that takes only the connection, so TListParsonal::LoadFile can pass
// it to ImportDocument as a function. It works on rows already staged, so it has no use before
// StagePersonFile.
db::Status RemapStagedPersonLines(db::Connection& con)
{
    return RemapImportedLines(con, StagedPersonLineTable(), QStringLiteral("PecNo"),
                              QStringLiteral("TListParsonal.LoadFile-UpdateFileIn_D_Ry_s-PecNo-Error"));
}

// Lets the ingredient check and the remapping address the same table. The delete list, the insert
// and StagedPersonDiaryRecord spell the name out themselves, so a renamed table has to be changed
// there as well.
QString StagedPersonLineTable()
{
    return QStringLiteral("FileIn_D_Ry_s");
}

// The pieces go from the outside in: Info is the diary, Data its days, Data_s the dishes and
// Data_ss the lines. Each begins with a space and has no SELECT, and Info has its FROM apart in
// InfoFilter. No piece filters by diary; that works because the tables hold one import at a time.
ClipRecord StagedPersonDiaryRecord()
{
    ClipRecord day;
    day.Info = QStringLiteral(" FileIn_Diary.Name");
    day.InfoFilter = QStringLiteral(" FROM FileIn_Diary");
    // The staged days have no name column, so a constant blank stands in for Name.
    day.Data = QStringLiteral(" FileIn_D_Ko.Day, FileIn_D_Ko.Code, ' ' AS Name, FileIn_D_Ko.Mk_date, FileIn_D_Ko.Type, "
                              "FileIn_D_Ko.Parent FROM FileIn_D_Ko");
    day.Data_s = QStringLiteral(" FileIn_D_Ry.Ko, FileIn_D_Ry.sort_no, FileIn_D_Ry.Code, FileIn_D_Ry.Meal, FileIn_D_Ry.Name, "
                                "FileIn_D_Ry.Ninzu, FileIn_D_Ry.Mk_Date, FileIn_D_Ry.Rymemo FROM FileIn_D_Ry");
    // The ingredient name staged in ZaiName is not among these columns.
    day.Data_ss = QStringLiteral(" FileIn_D_Ry_s.Ko, FileIn_D_Ry_s.meal, FileIn_D_Ry_s.Ry, FileIn_D_Ry_s.sort_no, FileIn_D_Ry_s.Z_code, "
                                 "FileIn_D_Ry_s.PecNo, FileIn_D_Ry_s.Syoumi, FileIn_D_Ry_s.Junbi, FileIn_D_Ry_s.Tanni FROM FileIn_D_Ry_s");
    day.FileType = TSVFileType::ftPsnlCallender;
    return day;
}

// Built like the diary's record: Data is the basic data, Data_s the standards and Data_ss the
// goals. The column Parson, the person's code in the file, is selected nowhere, and there is no
// WHERE, so the rows must belong to a single person.
ClipRecord StagedPersonRecord()
{
    ClipRecord rec;
    rec.Info = QStringLiteral(" FileIn_Parson.Name");
    rec.InfoFilter = QStringLiteral(" FROM FileIn_Parson");
    rec.Data = QStringLiteral(
        " FileIn_ParsonalData.UserOriginal, FileIn_ParsonalData.age, FileIn_ParsonalData.sex, FileIn_ParsonalData.mens, "
        "FileIn_ParsonalData.preg, FileIn_ParsonalData.tall, FileIn_ParsonalData.weight, FileIn_ParsonalData.ActivityLevel, "
        "FileIn_ParsonalData.memo, FileIn_ParsonalData.SetConst, FileIn_ParsonalData.NutritionType, "
        "FileIn_ParsonalData.GoalWeight, FileIn_ParsonalData.SetBMS, FileIn_ParsonalData.CalcType, FileIn_ParsonalData.BMS, "
        "FileIn_ParsonalData.IncWeight, FileIn_ParsonalData.SetStoreUp, FileIn_ParsonalData.StoreUp, "
        "FileIn_ParsonalData.Activity, FileIn_ParsonalData.IBPercent FROM FileIn_ParsonalData");
    rec.Data_s = QStringLiteral(" FileIn_NutritionIB.Nutrition, FileIn_NutritionIB.EAR, FileIn_NutritionIB.RDA, FileIn_NutritionIB.AI, "
                                "FileIn_NutritionIB.UL, FileIn_NutritionIB.DG, FileIn_NutritionIB.GoalUL FROM FileIn_NutritionIB");
    rec.Data_ss = QStringLiteral(" FileIn_NutritionIS.Nutrition, FileIn_NutritionIS.IBase, FileIn_NutritionIS.ILimit FROM FileIn_NutritionIS");
    rec.FileType = TSVFileType::ftParson;
    return rec;
}
