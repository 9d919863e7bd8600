/*
 * Carries the data of an earlier installation into the current database from the linked tables
 * named "..._Old"; SQLite ignores case in names, so "_old" is the same. Each Copy method is one
 * TLoggedStep: a failure undoes that method's changes, while methods committed before it keep
 * theirs. CopyIngredientMaster has to run first, since the line tables take their numbers from
 * zmst and convert amounts through tan_m. CopyProvideMeals has to precede CopyIntakeGroups,
 * because it empties Groups for it. The recalculation is tracked through w_chg_zai, which the
 * master copy fills and RecalcFinished counts.
 */
#include "maintenance/updater/carry_over.h"

#include "maintenance/ingredient_columns.h"
#include "maintenance/logged_step.h"
#include "platform/db/connection.h"

#include <QStringList>

namespace {

// The columns of the earlier master that are copied, and those that the earlier versions did
// not have (0 for the carried-over ingredients).
const QStringList& CopiedIngredientColumns()
{
    // The list supplies both the target columns and the values read from the earlier table, so the
    // two sides keep the same order when a name is added or removed.
    static const QStringList columns = QStringLiteral(
        "Code Name D_S tou_cd zin_cd syou_cd Ref Wca Ene Enj Wat Ami Pro Tri Cho Lip Sat Mon Pol Vlm Tot Car Ora "
        "Ash Nat Kal Cal Mag Pho Iro Zin Cop Man Iod Sel Chr Mol Ret Caa Cab Cry Bca Ere ViD ToA ToB ToG ToD ViK "
        "VB1 VB2 Nia VB6 B12 Fol Pan Bio ViC Alc Esa").split(QLatin1Char(' '));
    return columns;
}

const QStringList& NewIngredientColumns()
{
    // CopyIngredientMaster makes one 0 for each name here, so the list can change without touching
    // the statement. A name must not stand in both lists, or the INSERT would name that column
    // twice.
    static const QStringList columns =
        QStringLiteral("Fac Pn3 Pn6 Ara Epa Dha Cvl Vld Ply Eni").split(QLatin1Char(' '));
    return columns;
}

QString Step(const char* method)
{
    // Step("CopyOrders") gives "TForm1.CopyOrders", from which TLoggedStep makes lines such as
    // "TForm1.CopyOrders-CommitTrans ERR!".
    return QStringLiteral("TForm1.") + QLatin1String(method);
}

QString Delete(const QString& table)
{
    // A table name cannot be bound as a parameter, so it is put into the text; the callers in this
    // file pass fixed names.
    return QStringLiteral("DELETE FROM %1").arg(table);
}

QString Copy(const QString& target, const QString& columns, const QString& source, const QString& values)
{
    // Columns and values are matched by position, not by name, so both lists need the same length
    // and order. That is how a constant gets in: a 0 at the place of PecNo gives each copied line
    // the number 0 until RenumberLines runs.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4").arg(target, columns, values, source);
}

// The ingredient lines of withdrawn ingredients (DeleteZmst) go to the replacement: the amount
// in grams through the weight of the line's unit, unit 1, the prepared amount left to the
// recalculation. A withdrawn ingredient without a replacement keeps its lines.
QString RemapLines(const QString& lines)
{
    // A line of 2 in a unit that weighs 50 becomes 100 in unit 1. The right-hand sides see the row
    // as it was before the update, so setting Tanni to 1 in the same statement does not disturb
    // the conversion. The unit is looked up under the withdrawn code, so tan_m must still hold
    // that ingredient's units; a line whose unit has no row there is not matched and stays
    // unchanged.
    return QStringLiteral("UPDATE %1 SET Z_code = d.NewCode, Syoumi = %1.Syoumi * u.jyuuryou, Junbi = 0, Tanni = 1 "
                          "FROM DeleteZmst AS d JOIN tan_m AS u ON u.Z_Code = d.Code "
                          "WHERE %1.Z_code = d.Code AND u.tan_cd = %1.Tanni AND coalesce(d.NewCode, '') <> ''")
        .arg(lines);
}

// Every line takes the number of its ingredient.
QString RenumberLines(const QString& lines, const QString& codeColumn = QStringLiteral("Z_code"))
{
    // This has to follow RemapLines, or a remapped line would keep the number of the withdrawn
    // ingredient. A line whose code is missing from zmst is not matched and keeps the 0 it was
    // copied with.
    return QStringLiteral("UPDATE %1 SET PecNo = z.PecNo FROM zmst AS z WHERE %1.%2 = z.Code").arg(lines, codeColumn);
}

// The default units: "g" (code 1) to every ingredient without units, then "kg" (code 2) to every
// ingredient with exactly one unit that is not already code 2. The row just added counts: an
// ingredient without units ends with g and kg.
const QString kAddGrams = QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) "
                                         "SELECT z.Code, z.PecNo, 1, 'g', 1, 1 FROM zmst AS z LEFT JOIN tan_m AS t "
                                         "ON t.PecNo = z.PecNo AND t.Z_Code = z.Code WHERE t.Z_Code IS NULL");
// A comparison is 1 or 0 in SQLite, so max(tan_cd = 2) is 1 when the single unit already has code
// 2, and the group is left out. With the one unit "g" the count is 1 and the maximum 0, so "kg" is
// added with the weight 1000; an ingredient with two units gets nothing.
const QString kAddKilograms = QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) "
                                             "SELECT Z_Code, PecNo, 2, 'kg', 2, 1000 FROM tan_m GROUP BY Z_Code, PecNo "
                                             "HAVING count(*) = 1 AND max(tan_cd = 2) = 0");

// A Boolean of Access is -1 when true.
QString Boolean(const QString& column)
{
    // Gives 1 for -1, and 0 for both 0 and null, so the target holds the 0 or 1 that SQLite itself
    // uses for truth values.
    return QStringLiteral("(coalesce(%1, 0) <> 0)").arg(column);
}

} // namespace

// Merges the earlier ingredients into the current master instead of replacing it: an ingredient
// that is already there keeps its values and takes the earlier name, and one that is missing is
// added with its units. The statements build on each other, and && stops the chain at the first
// failure, so Commit is reached just when all of them have run.
bool TCarryOver::CopyIngredientMaster()
{
    TLoggedStep step(FCon, Step("CopyIngredientMaster"));
    QStringList zeros;
    for (int i = 0; i < NewIngredientColumns().size(); ++i)
        zeros << QStringLiteral("0");
    // PecNo is 0 for the added ingredients. This marks them as new until the numbering statement,
    // which picks its rows by PecNo = 0.
    const QString columns = QStringLiteral("PecNo, %1, %2").arg(ColumnList(CopiedIngredientColumns()), ColumnList(NewIngredientColumns()));
    const QString values = QStringLiteral("0, %1, %2").arg(IngredientValues(QStringLiteral("o"), CopiedIngredientColumns()), zeros.join(QLatin1String(", ")));
    // The highest number is read after the new rows are in, which does no harm as they hold 0.
    // With a highest number of 1800, two new ingredients get 1801 and 1802.
    QVariant highest;
    // The units are inserted with the number 0 and take the ingredient's number before the default
    // units are added. That order matters: kAddGrams joins on number and code together, so units
    // still numbered 0 would not be found and their ingredient would get a second set. The
    // withdrawn mark is four characters long, which is why substr compares four. The rows for
    // w_chg_zai come last, when the numbers are final.
    return step.Run(QStringLiteral("INSERT INTO zmst (%1) SELECT %2 FROM Zmst_old AS o WHERE o.Code IS NOT NULL "
                                   "AND NOT EXISTS (SELECT 1 FROM zmst AS z WHERE z.Code = o.Code)").arg(columns, values),
                    QStringLiteral("Insert zmst Error"))
        && step.Run(QStringLiteral("UPDATE zmst SET Name = o.Name FROM Zmst_old AS o WHERE zmst.Code = o.Code AND o.Name IS NOT NULL"),
                    QStringLiteral("Zmst.Name Update Error"))
        && step.Run(QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) "
                                   "SELECT o.Z_code, 0, o.tan_cd, coalesce(o.tan, ''), coalesce(o.jun, 0), coalesce(o.jyuuryou, 0) "
                                   "FROM tan_m_old AS o WHERE o.Z_code IS NOT NULL AND o.tan_cd IS NOT NULL "
                                   "AND NOT EXISTS (SELECT 1 FROM tan_m AS t WHERE t.tan_cd = o.tan_cd AND t.Z_Code = o.Z_code)"),
                    QStringLiteral("Insert tan_m Error"))
        && step.Read(QStringLiteral("SELECT coalesce(max(PecNo), 0) FROM zmst"), highest, QStringLiteral("Zmst PecNo Read Error"))
        // The new ingredients, numbered 0 so far, follow the highest number in food-number order.
        && step.Run(QStringLiteral("UPDATE zmst SET PecNo = ? + r.n FROM (SELECT rowid AS id, "
                                   "row_number() OVER (ORDER BY Code, rowid) AS n FROM zmst WHERE PecNo = 0) AS r "
                                   "WHERE zmst.rowid = r.id"),
                    QStringLiteral("Zmst PecNo Write Error"), {highest.toLongLong()})
        && step.Run(QStringLiteral("UPDATE tan_m SET PecNo = z.PecNo FROM zmst AS z WHERE tan_m.Z_Code = z.Code"),
                    QStringLiteral("Tan_m PecNo Update Error"))
        // The carried-over ingredients take their default units with them.
        && step.Run(kAddGrams, QStringLiteral("Insert tan_m g Error"))
        && step.Run(kAddKilograms, QStringLiteral("Insert tan_m kg Error"))
        // The earlier name may carry the mark already.
        && step.Run(QStringLiteral("UPDATE zmst SET Name = '[欠番]' || Name WHERE Code IN (SELECT Code FROM DeleteZmst) "
                                   "AND substr(Name, 1, 4) <> '[欠番]'"),
                    QStringLiteral("DeleteZaiName Update Error"))
        && step.Run(QStringLiteral("INSERT INTO w_chg_zai (Z_Code, PecNo, Wca, Ref) SELECT Code, PecNo, Wca, Ref FROM zmst"),
                    QStringLiteral("w_chg_zai Insert Error"))
        && step.Commit();
}

// Replaces both recipe tables with the earlier ones. The lines go through three stages: copied
// with the number 0, moved from withdrawn ingredients to their replacements, then numbered from
// zmst.
bool TCarryOver::CopyRecipeLibrary()
{
    TLoggedStep step(FCon, Step("CopyRecipeLibrary"));
    // The deletes share the transaction with the copies, so a failed copy brings the current
    // recipes back. datetime() gives the dates one form: '2020-04-01' becomes '2020-04-01
    // 00:00:00', and a text it cannot read as a date becomes null.
    return step.Run(Delete(QStringLiteral("Ry_Lib")), QStringLiteral("delete Ry_Lib Error"))
        && step.Run(Delete(QStringLiteral("Ry_Lib_s")), QStringLiteral("delete Ry_Lib_s Error"))
        && step.Run(Copy(QStringLiteral("Ry_Lib"), QStringLiteral("Code, Name, Ninzu, Mk_date, Type, Parent, Rymemo"),
                         QStringLiteral("Ry_lib_old"), QStringLiteral("Code, Name, Ninzu, datetime(Mk_date), Type, Parent, Rymemo")),
                    QStringLiteral("Insert Ry_lib_old Error"))
        && step.Run(Copy(QStringLiteral("Ry_Lib_s"), QStringLiteral("Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni"),
                         QStringLiteral("Ry_lib_s_Old"), QStringLiteral("Ry, sort_no, Z_code, 0, Syoumi, Junbi, Tanni")),
                    QStringLiteral("Insert Ry_lib_s_Old Error"))
        && step.Run(RemapLines(QStringLiteral("Ry_Lib_s")), QStringLiteral("UpDate Ry_lib_s_Old Error"))
        && step.Run(RenumberLines(QStringLiteral("Ry_Lib_s")), QStringLiteral("Update Ry_lib_s_Old Error"))
        && step.Commit();
}

// Replaces three tables that belong together, in one transaction, so that they cannot end up from
// different installations. Just Ko_Lib_Ry_s has ingredient codes, so it alone is remapped and
// renumbered.
bool TCarryOver::CopyMenuLibrary()
{
    TLoggedStep step(FCon, Step("CopyMenuLibrary"));
    return step.Run(Delete(QStringLiteral("Ko_Lib")), QStringLiteral("delete Ko_Lib Error"))
        && step.Run(Delete(QStringLiteral("Ko_Lib_Ry")), QStringLiteral("delete Ko_Lib_Ry Error"))
        && step.Run(Delete(QStringLiteral("Ko_Lib_Ry_s")), QStringLiteral("delete Ko_Lib_Ry_s Error"))
        && step.Run(Copy(QStringLiteral("Ko_Lib"), QStringLiteral("Code, Name, Mk_date, Type, Parent"), QStringLiteral("Ko_lib_old"),
                         QStringLiteral("Code, Name, datetime(Mk_date), Type, Parent")),
                    QStringLiteral("Insert Ko_lib_old Error"))
        && step.Run(Copy(QStringLiteral("Ko_Lib_Ry"), QStringLiteral("Ko, sort_no, Code, Meal, Name, Ninzu, Mk_date, Rymemo"),
                         QStringLiteral("Ko_Lib_Ry_old"),
                         QStringLiteral("Ko, sort_no, Code, Meal, Name, Ninzu, datetime(Mk_date), Rymemo")),
                    QStringLiteral("Insert Ko_Lib_Ry_old Error"))
        && step.Run(Copy(QStringLiteral("Ko_Lib_Ry_s"), QStringLiteral("Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni"),
                         QStringLiteral("Ko_Lib_Ry_s_Old"),
                         QStringLiteral("Ko, meal, Ry, sort_no, Z_code, 0, Syoumi, Junbi, Tanni")),
                    QStringLiteral("Insert Ko_Lib_Ry_s_Old Error"))
        && step.Run(RemapLines(QStringLiteral("Ko_Lib_Ry_s")), QStringLiteral("UpDate Ko_Lib_ry_s_Old Error"))
        && step.Run(RenumberLines(QStringLiteral("Ko_Lib_Ry_s")), QStringLiteral("Update Ko_Lib_Ry_s_Old Error"))
        && step.Commit();
}

// Replaces the four diary tables in the same way as the libraries; the ingredient lines are in
// D_Ry_s.
bool TCarryOver::CopyDiaries()
{
    TLoggedStep step(FCon, Step("CopyDiaries"));
    // SelectDay and Day go through date(), which drops a time of day: '2020-04-01 00:00:00'
    // becomes '2020-04-01'. Mk_date goes through datetime() and keeps its time.
    return step.Run(Delete(QStringLiteral("Diary")), QStringLiteral("delete Diary Error"))
        && step.Run(Delete(QStringLiteral("D_Ko")), QStringLiteral("delete D_Ko Error"))
        && step.Run(Delete(QStringLiteral("D_Ry")), QStringLiteral("delete D_ry Error"))
        && step.Run(Delete(QStringLiteral("D_Ry_s")), QStringLiteral("delete D_ry_s Error"))
        && step.Run(Copy(QStringLiteral("Diary"), QStringLiteral("Code, Name, Mk_date, Type, Parent, SelectDay"), QStringLiteral("Diary_old"),
                         QStringLiteral("Code, Name, datetime(Mk_date), Type, Parent, date(SelectDay)")),
                    QStringLiteral("Insert Diary_old Error"))
        && step.Run(Copy(QStringLiteral("D_Ko"), QStringLiteral("Diary, Day, Code, Name, Mk_date, Type, Parent"), QStringLiteral("D_ko_old"),
                         QStringLiteral("Diary, date(Day), Code, Name, datetime(Mk_date), Type, Parent")),
                    QStringLiteral("Insert D_ko_old Error"))
        && step.Run(Copy(QStringLiteral("D_Ry"), QStringLiteral("Diary, Ko, Meal, sort_no, Code, Name, Ninzu, Mk_date, Rymemo"),
                         QStringLiteral("D_ry_old"),
                         QStringLiteral("Diary, Ko, Meal, sort_no, Code, Name, Ninzu, datetime(Mk_date), Rymemo")),
                    QStringLiteral("Insert D_ry_old Error"))
        && step.Run(Copy(QStringLiteral("D_Ry_s"), QStringLiteral("Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni"),
                         QStringLiteral("D_Ry_s_Old"),
                         QStringLiteral("Diary, Ko, meal, Ry, sort_no, Z_code, 0, Syoumi, Junbi, Tanni")),
                    QStringLiteral("Insert D_Ry_s_Old Error"))
        && step.Run(RemapLines(QStringLiteral("D_Ry_s")), QStringLiteral("UpDate D_Ry_s_Old Error"))
        && step.Run(RenumberLines(QStringLiteral("D_Ry_s")), QStringLiteral("Update D_Ry_s_Old Error"))
        && step.Commit();
}

// Replaces dealers, order documents, their groups and the order names. OrderData and OrderDataM
// are emptied and not filled again, so the documents arrive without their day and meal lines.
bool TCarryOver::CopyOrders()
{
    TLoggedStep step(FCon, Step("CopyOrders"));
    // "Add" stands in quotes because ADD is an SQL keyword. Nulls in OrderNameList become 0 or an
    // empty text on the way. Its rows are renumbered but not remapped, so a name given to a
    // withdrawn ingredient stays with that ingredient.
    return step.Run(Delete(QStringLiteral("Dealers")), QStringLiteral("delete Dealers Error"))
        && step.Run(Delete(QStringLiteral("OrderData")), QStringLiteral("delete OrderData Error"))
        // The meal-wise lines belong to the order documents replaced here as much as the day lines.
        && step.Run(Delete(QStringLiteral("OrderDataM")), QStringLiteral("delete OrderDataM Error"))
        && step.Run(Delete(QStringLiteral("OrderFile")), QStringLiteral("delete OrderFile Error"))
        && step.Run(Delete(QStringLiteral("OrderGroup")), QStringLiteral("delete OrderGroup Error"))
        && step.Run(Delete(QStringLiteral("OrderNameList")), QStringLiteral("delete OrderNameList Error"))
        && step.Run(Copy(QStringLiteral("Dealers"), QStringLiteral("Code, Name, t_name, yuubin, add1, add2, tel, fax, stop"),
                         QStringLiteral("Dealers_Old"),
                         QStringLiteral("Code, Name, t_name, yuubin, add1, add2, tel, fax, %1").arg(Boolean(QStringLiteral("stop")))),
                    QStringLiteral("Insert Dealers_Old Error"))
        && step.Run(Copy(QStringLiteral("OrderFile"), QStringLiteral("Code, Name, Mk_Date, Type, Parent, InstName, T_Name, Zip, \"Add\", Tel, Fax"),
                         QStringLiteral("OrderFile_Old"),
                         QStringLiteral("Code, Name, datetime(Mk_Date), Type, Parent, InstName, T_Name, Zip, \"Add\", tel, fax")),
                    QStringLiteral("Insert OrderFile_Old Error"))
        && step.Run(Copy(QStringLiteral("OrderGroup"), QStringLiteral("OrderFile, Diary"), QStringLiteral("OrderGroup_Old"),
                         QStringLiteral("OrderFile, Diary")),
                    QStringLiteral("Insert OrderGroup_Old Error"))
        && step.Run(Copy(QStringLiteral("OrderNameList"), QStringLiteral("jun, Z_Code, PecNo, OrderName"), QStringLiteral("OrderNameList_Old"),
                         QStringLiteral("coalesce(jun, 0), coalesce(Z_Code, ''), 0, coalesce(OrderName, '')")),
                    QStringLiteral("Insert OrderNameList_Old Error"))
        && step.Run(RenumberLines(QStringLiteral("OrderNameList"), QStringLiteral("Z_Code")), QStringLiteral("Update OrderNameList Error"))
        && step.Commit();
}

// Replaces the person counts; the day is reduced to a plain date without a time, as in the
// diaries.
bool TCarryOver::CopyPersonCounts()
{
    TLoggedStep step(FCon, Step("CopyPersonCounts"));
    return step.Run(Delete(QStringLiteral("ParsonCount")), QStringLiteral("delete ParsonCount Error"))
        && step.Run(Copy(QStringLiteral("ParsonCount"), QStringLiteral("ProvideMeal, Date, Meal, type, Count"), QStringLiteral("ParsonCount_Old"),
                         QStringLiteral("ProvideMeal, date(Date), Meal, type, Count")),
                    QStringLiteral("Insert ParsonCount_old Error"))
        && step.Commit();
}

// Replaces the meal records and empties the two tables whose rows name a ProvideMeal, so that no
// group of the current data is left attached to a carried-over meal.
bool TCarryOver::CopyProvideMeals()
{
    TLoggedStep step(FCon, Step("CopyProvideMeals"));
    // The dependent tables are emptied before ProvideMeal itself. Groups and GroupIB stay empty
    // unless CopyIntakeGroups runs afterwards.
    return step.Run(Delete(QStringLiteral("GroupIB")), QStringLiteral("delete GroupIB Error"))
        && step.Run(Delete(QStringLiteral("Groups")), QStringLiteral("delete Groups Error"))
        && step.Run(Delete(QStringLiteral("ProvideMeal")), QStringLiteral("delete ProvideMeal Error"))
        && step.Run(Copy(QStringLiteral("ProvideMeal"), QStringLiteral("Code, Name, Mk_date, Type, Parent, Diary, Parcent"),
                         QStringLiteral("ProvideMeal_old"), QStringLiteral("Code, Name, datetime(Mk_date), Type, Parent, Diary, Parcent")),
                    QStringLiteral("Insert ProvideMeal_old Error"))
        && step.Commit();
}

// Fills the groups and their values for the meals that CopyProvideMeals has carried over.
bool TCarryOver::CopyIntakeGroups()
{
    TLoggedStep step(FCon, Step("CopyIntakeGroups"));
    // GroupIB is emptied here but Groups is not: it must already be empty from CopyProvideMeals,
    // or the earlier rows would be added to those present.
    return step.Run(Delete(QStringLiteral("GroupIB")), QStringLiteral("delete GroupIB Error"))
        && step.Run(Copy(QStringLiteral("Groups"), QStringLiteral("ProvideMeal, Jun, age, sex, mens, preg, ActivityLevel, ParsonCount"),
                         QStringLiteral("Groups_Old"),
                         QStringLiteral("ProvideMeal, Jun, age, sex, %1, preg, ActivityLevel, ParsonCount").arg(Boolean(QStringLiteral("mens")))),
                    QStringLiteral("Insert Groups_Old_Old Error"))
        && step.Run(Copy(QStringLiteral("GroupIB"), QStringLiteral("ProvideMeal, Nutrition, EAR, RDA, AI, UL, DG, GoalUL"),
                         QStringLiteral("GroupIB_Old"), QStringLiteral("ProvideMeal, Nutrition, EAR, RDA, AI, UL, DG, GoalUL")),
                    QStringLiteral("Insert GroupIB_Old Error"))
        && step.Commit();
}

// A query that fails counts as not finished, so true means that the table was read and held no
// row.
bool TCarryOver::RecalcFinished()
{
    QVariant left;
    return FCon.Scalar(QStringLiteral("SELECT count(*) FROM w_chg_zai"), left) && left.toInt() == 0;
}

// Opens the ingredient file directly, so zmst and tan_m are its own tables here and no link is
// needed. The caller gets no result: if the file cannot be opened or a statement fails, the file
// simply stays as it was. A second run adds no units if they were not changed in between, since by
// then each ingredient has either two or more units or just the one with code 2.
void AddDefaultUnits(const QString& zmstPath)
{
    db::Connection con;
    if (!con.Open(zmstPath, db::OpenMode::ReadWrite))
        return;
    db::TransGuard tx(con);
    // The grams have to go in before the kilograms, which look for ingredients with exactly one
    // unit. An UPDATE that finds no row with the code 00070 is no failure and does not hold back
    // the units.
    const bool ok = tx.ok() && con.Execute(kAddGrams) && con.Execute(kAddKilograms)
        && con.Execute(QStringLiteral("UPDATE zmst SET Wat = 100.0 WHERE Code = '00070'"));
    // Without Commit the guard rolls back when it goes out of scope, so a partial set of units is
    // not kept.
    if (ok)
        tx.Commit();
}
