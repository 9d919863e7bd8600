/*
 * Repairs the nutrient definitions and the ingredient master in SQL, so the rows themselves never
 * pass through C++. FixIngredientData opens the outer transaction and runs FixDigitColumn, then
 * MergeMasterUpdates, inside it. The merge depends on its order: missing ingredients are added,
 * the whole of zmst is renumbered, and only then do the tables that hold a copy of PecNo look up
 * the new number by food code.
 */
#include "maintenance/fixer/master_merge.h"

#include "core/error_log.h"
#include "maintenance/ingredient_columns.h"
#include "maintenance/logged_step.h"
#include "platform/db/connection.h"

#include <QStringList>
#include <QVariant>

namespace {

const QString kMerge = QStringLiteral("Kurvex.MergeMasterUpdates");

// The columns of the reference master that a new ingredient takes.
const QStringList& ReferenceColumns()
{
    // The same list names the target columns and builds the SELECT, so the two stay in step. PecNo
    // is absent because the merge supplies it as 0.
    static const QStringList columns = QStringLiteral(
        "Code FindNo syou_cd tou_cd zin_cd Name D_S Ref Enj Ene Wat Ami Pro Tri Cho Lip Fac Sat Mon Pol Pn3 Pn6 "
        "Ara Epa Dha Vlm Vld Tot Ply Car Ora Ash Nat Kal Cal Mag Pho Iro Zin Cop Man Iod Sel Chr Mol Ret Caa Cab "
        "Cry Bca Ere ViD ToA ToB ToG ToD ViK VB1 VB2 Nia Eni VB6 B12 Fol Pan Bio ViC Alc Esa Wca Text")
        .split(QLatin1Char(' '));
    return columns;
}

QString StepLog(int step)
{
    return kMerge + QStringLiteral("-Step%1 ERR!").arg(step);
}

QString LinesRenumber(const QString& lines)
{
    // Lines are matched by food code, not by their old PecNo, so this must run after zmst has its
    // final numbers. A line whose code is not in zmst keeps the number it has.
    return QStringLiteral("UPDATE %1 SET PecNo = z.PecNo FROM zmst AS z WHERE %1.Z_code = z.Code").arg(lines);
}

// The order tables hold the number in their keys: a row taking the number that another row
// still holds would break the key. So the rows that change are listed with their new number,
// which goes in negated first and is then turned.
bool RenumberOrderTable(TLoggedStep& step, const QString& table)
{
    const QString log = kMerge + QStringLiteral("-%1 ERR!").arg(table);
    // The list is shared by the order tables, so it is emptied for each. IS NOT also picks up rows
    // whose PecNo is NULL, and GROUP BY leaves one entry per row, as the primary key id requires.
    // With two rows moving from 3 to 5 and from 5 to 3, the first UPDATE writes -5 and -3, the
    // second 5 and 3.
    return step.Run(QStringLiteral("DELETE FROM temp.sv_order_pecno"), log)
        && step.Run(QStringLiteral("INSERT INTO temp.sv_order_pecno (id, PecNo) SELECT t.rowid, z.PecNo FROM %1 AS t "
                                   "JOIN zmst AS z ON z.Code = t.Z_Code WHERE t.PecNo IS NOT z.PecNo GROUP BY t.rowid").arg(table),
                    log)
        && step.Run(QStringLiteral("UPDATE %1 SET PecNo = -r.PecNo FROM temp.sv_order_pecno AS r WHERE %1.rowid = r.id").arg(table), log)
        && step.Run(QStringLiteral("UPDATE %1 SET PecNo = r.PecNo FROM temp.sv_order_pecno AS r WHERE %1.rowid = r.id").arg(table), log);
}

} // namespace

bool FixDigitColumn(db::Connection& con)
{
    db::TransGuard tx(con);
    db::Status s = tx.status();
    // The WHERE admits three formats, so ELSE 0 is reached by '0' alone.
    if (s)
        s = con.Execute(QStringLiteral("UPDATE ColName SET Digit = CASE Format WHEN '0.00' THEN 2 WHEN '0.0' THEN 1 "
                                       "ELSE 0 END WHERE Format IN ('0.00', '0.0', '0')"));
    if (s)
        s = tx.Commit();
    if (!s)
        SVLog(QStringLiteral("Kurvex.FixDigitColumn ERR! %1").arg(s.message));
    return s.ok();
}

// Each step runs only if the one before it returned true, so a failure anywhere skips the
// remaining steps and the commit.
bool MergeMasterUpdates(db::Connection& con)
{
    // The temporary tables of an earlier run on this connection go first.
    con.Execute(QStringLiteral("DROP TABLE IF EXISTS temp.sv_zmst_order"));
    // The CREATE statements further down have no IF NOT EXISTS, so a leftover table would make
    // them fail.
    con.Execute(QStringLiteral("DROP TABLE IF EXISTS temp.sv_order_pecno"));
    TLoggedStep step(con, kMerge);
    QVariant count, renumbered;
    // If foods 100 and 200 hold numbers 1 and 2 and food 150 is added with 0, the renumbering
    // gives 150, 100 and 200 the numbers 1, 2 and 3. The count is read after this insert, so the
    // final check compares against the enlarged master.
    return step.Run(QStringLiteral("INSERT INTO zmst (PecNo, %1) SELECT 0, %2 FROM Zmst2 AS o WHERE o.Code IS NOT NULL "
                                   "AND NOT EXISTS (SELECT 1 FROM zmst AS z WHERE z.Code = o.Code)")
                        .arg(ColumnList(ReferenceColumns()), IngredientValues(QStringLiteral("o"), ReferenceColumns())),
                    StepLog(1))
        && step.Read(QStringLiteral("SELECT count(*) FROM zmst"), count, StepLog(1))
        // The added ingredients carry 0 and come first, in food-number order.
        && step.Run(QStringLiteral("CREATE TEMP TABLE sv_zmst_order (id INTEGER PRIMARY KEY, PecNo INTEGER)"), StepLog(2))
        && step.Run(QStringLiteral("INSERT INTO temp.sv_zmst_order (id, PecNo) "
                                   "SELECT rowid, row_number() OVER (ORDER BY PecNo, Code, rowid) FROM zmst"),
                    StepLog(2))
        && step.Run(QStringLiteral("UPDATE zmst SET PecNo = o.PecNo FROM temp.sv_zmst_order AS o WHERE zmst.rowid = o.id"), StepLog(2))
        && step.Run(QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) "
                                   "SELECT t2.Z_Code, t2.PecNo, t2.tan_cd, t2.tan, t2.jun, t2.jyuuryou FROM tan_m2 AS t2 "
                                   "WHERE NOT EXISTS (SELECT 1 FROM tan_m AS t WHERE t.Z_Code = t2.Z_Code)"),
                    StepLog(3))
        && step.Run(QStringLiteral("UPDATE tan_m SET PecNo = z.PecNo FROM zmst AS z WHERE z.Code = tan_m.Z_Code"), StepLog(4))
        && step.Run(QStringLiteral("UPDATE ColName SET Name = c.Name, PName1 = c.PName1, PName2 = c.PName2, PName3 = c.PName3 "
                                   "FROM ColName2 AS c WHERE c.No = ColName.No"),
                    StepLog(5))
        && step.Run(QStringLiteral("UPDATE zmst SET syou_cd = z.syou_cd, tou_cd = z.tou_cd, zin_cd = z.zin_cd "
                                   "FROM Zmst2 AS z WHERE z.Code = zmst.Code"),
                    StepLog(6))
        && step.Run(LinesRenumber(QStringLiteral("D_Ry_s")), QStringLiteral("Update D_Ry_s_Old Error"))
        && step.Run(LinesRenumber(QStringLiteral("Ko_Lib_Ry_s")), QStringLiteral("Update Ko_Lib_Ry_s_Old Error"))
        && step.Run(LinesRenumber(QStringLiteral("Ry_lib_s")), QStringLiteral("Update Ry_lib_s_Old Error"))
        && step.Run(QStringLiteral("CREATE TEMP TABLE sv_order_pecno (id INTEGER PRIMARY KEY, PecNo INTEGER)"),
                    kMerge + QStringLiteral("-OrderNameList ERR!"))
        && RenumberOrderTable(step, QStringLiteral("OrderNameList")) && RenumberOrderTable(step, QStringLiteral("OrderData"))
        && RenumberOrderTable(step, QStringLiteral("OrderDataM"))
        // Every ingredient is still there, numbered 1 to n without gaps.
        && step.Read(QStringLiteral("SELECT count(*) = ? AND count(DISTINCT PecNo) = count(*) AND coalesce(min(PecNo), 1) = 1 "
                                    "AND coalesce(max(PecNo), 0) = count(*) FROM zmst"),
                     renumbered, kMerge + QStringLiteral("-Count ERR!"), {count})
        && step.Check(renumbered.toBool(), kMerge + QStringLiteral("-Count ERR!"))
        && step.Commit();
}

TFixResult FixIngredientData(db::Connection& con)
{
    TLoggedStep repair(con, QStringLiteral("Kurvex.StartUpdateProcess"));
    TFixResult result;
    result.Digits = repair.Ok() && FixDigitColumn(con);
    // result.Digits is not tested here: the merge also runs after failed decimals, and the commit
    // below then keeps the merge alone.
    result.Merged = repair.Ok() && MergeMasterUpdates(con);
    if (!repair.Commit())
        result = {};
    return result;
}
