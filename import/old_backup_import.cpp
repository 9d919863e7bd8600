/*
 * Brings the ingredients, dishes, menus and persons of the previous version's backup into the
 * program's own tables. Run opens the connection, works inside one transaction and hands the
 * connection to the steps through FCon; a step that fails stops those after it. The steps copy the
 * backup's rows into inport… work tables, give them new codes there, turn old keys into those
 * codes and then insert the rows into the final tables. Ingredients come before dishes and menus,
 * because MapLineIngredients resolves their lines from what InportZmst and ConvZmst left behind.
 * Rows dropped or altered on the way are noted for the user.
 */
#include "import/old_backup_import.h"

#include "core/app_context.h"
#include "core/export_ingredients.h"
#include "core/error_log.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <utility>

namespace {

// The previous version's nutrient columns and the columns of the master that receive them.
const QList<std::pair<QString, QString>>& NutrientMapping()
{
    // Left is the column in the backup, right the one in inportZmst and zmst. InportZmst and
    // ConvZmst both build their statements from these pairs, so a new pair needs its right-hand
    // column in both tables. The refuse rate Ref travels in the same list, so the defaults and the
    // check for negative values made for nutrients cover it too.
    static const QList<std::pair<QString, QString>> mapping = {
        {QStringLiteral("ｴﾈﾙｷﾞｰ"), QStringLiteral("Ene")},     {QStringLiteral("水分"), QStringLiteral("Wat")},
        {QStringLiteral("ﾀﾝﾊﾟｸ質"), QStringLiteral("Pro")},    {QStringLiteral("脂質"), QStringLiteral("Lip")},
        {QStringLiteral("糖質"), QStringLiteral("Car")},       {QStringLiteral("灰分"), QStringLiteral("Ash")},
        {QStringLiteral("ﾅﾄﾘｳﾑ"), QStringLiteral("Nat")},      {QStringLiteral("ｶﾘｳﾑ"), QStringLiteral("Kal")},
        {QStringLiteral("ｶﾙｼｳﾑ"), QStringLiteral("Cal")},      {QStringLiteral("ﾏｸﾞﾈｼｳﾑ"), QStringLiteral("Mag")},
        {QStringLiteral("ﾘﾝ"), QStringLiteral("Pho")},         {QStringLiteral("鉄"), QStringLiteral("Iro")},
        {QStringLiteral("亜鉛"), QStringLiteral("Zin")},       {QStringLiteral("銅"), QStringLiteral("Cop")},
        {QStringLiteral("ﾏﾝｶﾞﾝ"), QStringLiteral("Man")},      {QStringLiteral("飽和"), QStringLiteral("Sat")},
        {QStringLiteral("一価不飽和"), QStringLiteral("Mon")}, {QStringLiteral("多価不飽和"), QStringLiteral("Pol")},
        {QStringLiteral("n3"), QStringLiteral("Pn3")},         {QStringLiteral("n6"), QStringLiteral("Pn6")},
        {QStringLiteral("ｺﾚｽﾃﾛｰﾙ"), QStringLiteral("Cho")},    {QStringLiteral("水溶性"), QStringLiteral("Sol")},
        {QStringLiteral("不溶性"), QStringLiteral("Ins")},     {QStringLiteral("ﾚﾁﾉｰﾙ"), QStringLiteral("Ret")},
        {QStringLiteral("ｶﾛﾁﾝ"), QStringLiteral("Caa")},       {QStringLiteral("ｶﾛﾃﾝB"), QStringLiteral("Cab")},
        {QStringLiteral("ｸﾘ"), QStringLiteral("Cry")},         {QStringLiteral("Bｶﾛﾃﾝ"), QStringLiteral("BCa")},
        {QStringLiteral("ﾋﾞﾀﾐﾝA"), QStringLiteral("ERe")},     {QStringLiteral("ﾋﾞﾀﾐﾝD"), QStringLiteral("ViD")},
        {QStringLiteral("ﾋﾞﾀﾐﾝE"), QStringLiteral("ToA")},     {QStringLiteral("EB"), QStringLiteral("ToB")},
        {QStringLiteral("ER"), QStringLiteral("ToG")},         {QStringLiteral("EO"), QStringLiteral("ToD")},
        {QStringLiteral("ﾋﾞﾀﾐﾝK"), QStringLiteral("ViK")},     {QStringLiteral("ﾋﾞﾀﾐﾝB1"), QStringLiteral("VB1")},
        {QStringLiteral("ﾋﾞﾀﾐﾝB2"), QStringLiteral("VB2")},    {QStringLiteral("ﾅｲｱｼﾝ"), QStringLiteral("Nia")},
        {QStringLiteral("ﾋﾞﾀﾐﾝB6"), QStringLiteral("VB6")},    {QStringLiteral("ﾋﾞﾀﾐﾝB12"), QStringLiteral("B12")},
        {QStringLiteral("葉酸"), QStringLiteral("Fol")},       {QStringLiteral("ﾊﾟﾝﾄﾃﾝ酸"), QStringLiteral("Pan")},
        {QStringLiteral("ﾋﾞﾀﾐﾝC"), QStringLiteral("ViC")},     {QStringLiteral("食物繊維DF"), QStringLiteral("Tot")},
        {QStringLiteral("塩分相当"), QStringLiteral("ESa")},   {QStringLiteral("廃棄率"), QStringLiteral("Ref")},
    };
    return mapping;
}

// Nutrients the previous version did not have: 0.
const QStringList kUnmappedNutrients = {QStringLiteral("Ami"), QStringLiteral("Tri"), QStringLiteral("Iod"),
                                        QStringLiteral("Sel"), QStringLiteral("Chr"), QStringLiteral("Mol"),
                                        QStringLiteral("Bio")};

// An old key (a code of a dish, a category, a menu group) as text, however the file stored it.
QString Key(const QString& expression)
{
    // An integer 12 and a text '12' both become '12', so keys from differently typed columns can
    // be compared. NULL stays NULL and equals nothing in a join: a row without a key finds no
    // partner unless the statement handles it first.
    return QStringLiteral("CAST(%1 AS TEXT)").arg(expression);
}

// Lines of one statement each; joins the pieces with blanks.
QString Sql(std::initializer_list<QString> pieces)
{
    // The blank between two pieces is put in here, so a piece need not begin or end with one, and
    // a word must not be split across two pieces.
    return QStringList(pieces).join(QLatin1Char(' '));
}

} // namespace

// Both texts come from the same moment, so the import folder's name and the creation date of the
// imported rows agree however long the import takes. The name is "inport" followed by fourteen
// digits; dishes, menus and persons each get a folder of that name.
TOldBackupImport::TOldBackupImport(IImportProgress& progress, QDateTime now)
    : TImportStatements(progress),
      FFolderName(QStringLiteral("inport") + now.toString(QStringLiteral("yyyyMMddHHmmss"))),
      FNow(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
{
}

// Returns true only after the commit; a step that fails leaves nothing of the chosen data in the
// final tables. The links to the backup are checked and the work tables emptied before the
// transaction begins, since the steps add to the work tables without clearing them first.
bool TOldBackupImport::Run(const TOldBackupChoice& choice, const TImportStores& stores)
{
    const QString op = QStringLiteral("ImportOldBackup");
    db::Connection con;
    // Sorvane is tested first, so a missing application object ends in the same logged failure as
    // a connection that cannot be opened.
    if (!Sorvane || !Sorvane->OpenImportConnection(con))
        return Log(op, QStringLiteral("DBConnection"), QStringLiteral("Err!!"));
    // The link operation has told the user why it failed.
    if (!Sorvane->InpDBLinkedchk(con))
        return Log(op, QStringLiteral("InpDBLinkedchk"), QStringLiteral("Err!!"));
    // Rows of an earlier run must never be imported with these.
    if (!DeleteWorks(con))
        return false;
    {
        // The steps take no connection as a parameter; ConvZmst, for one, reads and writes through
        // FCon, so it must be set before the first step runs.
        FCon = &con;
        // The guard lives in this inner block so that it ends, and rolls back if need be, while
        // the connection is still open. Moving con.Close() into the block would take the
        // connection away from under it.
        db::TransGuard tx(con);
        if (!tx.ok())
            return Log(op, QStringLiteral("BeginTrans"));
        FProgress.OpenProgress();
        // The outcome is carried in ok instead of returning at the first failure, so that the
        // progress window is closed on success and on failure alike.
        bool ok = true;
        // Ingredients are imported for dishes and for menus, whichever is chosen, because the
        // lines of both refer to them. When both are chosen they are still imported once, and the
        // two imports share the codes found here.
        if (choice.Dishes || choice.Menus)
            ok = InportZmst() && ConvZmst();
        if (ok && choice.Dishes)
            ok = InportRy();
        if (ok && choice.Menus)
            ok = InportKo();
        if (ok && choice.Parsons)
            ok = InportParson();
        // The commit is tried only if the chosen steps succeeded. A commit that fails turns ok to
        // the result of the log call, so the recalculation and the stores below are not reached.
        if (ok && !tx.Commit())
            ok = Log(op, QStringLiteral("CommitTrans"));
        FProgress.CloseProgress();
        FCon = nullptr;
        // Anything not committed rolls back here.
        if (!ok)
            return false;
    }
    con.Close();
    // Runs after the commit and outside the transaction, for the two choices that can add
    // ingredients to zmst.
    if (choice.Dishes || choice.Menus)
        Sorvane->Reculc();
    // The stores are rebuilt after the commit, so they read the imported rows. Each one is a
    // replaceable function and may be empty, hence the test before the call.
    if (choice.Dishes && stores.Dishes)
        stores.Dishes();
    if (stores.Menus)
        stores.Menus();
    if (choice.Parsons && stores.Parsons)
        stores.Parsons();
    return true;
}

// Copies the user's own ingredients from the backup to inportZmst, then removes those the master
// could not hold. Nothing reaches zmst yet; ConvZmst does that once the codes are settled.
bool TOldBackupImport::InportZmst()
{
    const QString op = QStringLiteral("InportZmst");
    FProgress.SetProgress(QStringLiteral("材料データコピー中"), 1);
    // columns and values run in parallel: the nth value fills the nth column, so an entry added to
    // one list needs its partner at the same place in the other. The last four columns get the
    // same constants in each row, as nothing is read from the backup for them.
    QStringList columns = {QStringLiteral("Z_Code"), QStringLiteral("Name"), QStringLiteral("D_S"),
                           QStringLiteral("tou_cd"), QStringLiteral("zin_cd"), QStringLiteral("syou_cd")};
    QStringList values = {FoodNumber(QStringLiteral("\"食品番号\"")), QStringLiteral("\"材料名称\""), QStringLiteral("2"),
                          QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("190")};
    for (const auto& [old, column] : NutrientMapping()) {
        columns << column;
        // The backup's names contain characters that a bare SQL name may not, so they are quoted.
        // A missing value becomes 0 and not NULL, which also lets the checks for negative values
        // below compare real numbers.
        values << QStringLiteral("coalesce(CAST(%1 AS REAL), 0)").arg(db::QuoteId(old));
    }
    for (const QString& column : kUnmappedNutrients) {
        columns << column;
        values << QStringLiteral("0");
    }
    // An ingredient the master could not hold: a refuse rate outside 0 to below 100, or a
    // negative nutrient.
    QStringList impossible = {QStringLiteral("Ref >= 100")};
    // Ref is one of the mapped columns, so this loop also adds "Ref < 0" and closes the lower end
    // of the refuse rate's range. The unmapped nutrients need no check, being written as 0.
    for (const auto& mapped : NutrientMapping())
        impossible << QStringLiteral("%1 < 0").arg(mapped.second);
    // Food numbers above 49999 are taken: 49999 stays out, 50000 comes in, and a missing number
    // fails the comparison and stays out. A row without a name passes the name test, its NULL
    // being read as an empty text. Rows are inserted in order of their number, and ConvZmst
    // follows that order when codes clash. The impossible rows go right after the copy, so they
    // use up no code and no PecNo.
    return Exec(op, QStringLiteral("SQL1"),
                Sql({QStringLiteral("INSERT INTO inportZmst (%1) SELECT %2 FROM \"材料ﾏｽﾀ\"").arg(columns.join(QLatin1Char(',')),
                                                                                             values.join(QLatin1Char(','))),
                     QStringLiteral("WHERE CAST(\"食品番号\" AS INTEGER) > 49999 AND coalesce(\"材料名称\", '') <> '追加材料'"),
                     QStringLiteral("ORDER BY CAST(\"食品番号\" AS INTEGER)")}))
        && LeaveOut(op, QStringLiteral("inportZmst"), QStringLiteral("ingredients with an impossible refuse rate or nutrient left out"),
                    QStringLiteral("廃棄率が 0～100 未満の範囲外か、栄養価が負のため取り込まなかった材料"),
                    impossible.join(QLatin1String(" OR ")));
}

// Decides for each copied ingredient whether the master has it already or it needs a code of its
// own, and writes the answer to NewCode, PecNo and Matched. Ingredients with Matched = 0 are then
// added to zmst. The rows stay in inportZmst with their old Z_Code beside the new one, which is
// what MapLineIngredients uses later.
bool TOldBackupImport::ConvZmst()
{
    const QString op = QStringLiteral("ConvZmst");
    // The master by code: the names and PecNo of its ingredients.
    QHash<QString, QList<std::pair<QString, int>>> master;
    db::DataSet set;
    // The order by PecNo matters when two ingredients share code and name: the search below takes
    // the first, which is the one with the lowest PecNo.
    if (!set.Open(*FCon, QStringLiteral("SELECT Code, Name, PecNo FROM zmst ORDER BY PecNo")))
        return Log(op, QStringLiteral("SQL1"));
    for (set.First(); !set.Eof(); set.Next()) {
        // A code can stand for several ingredients in the master, so each code keeps a list and
        // not a single entry.
        master[set.FieldByName(QStringLiteral("Code")).AsString()].append(
            {set.FieldByName(QStringLiteral("Name")).AsString(), set.FieldByName(QStringLiteral("PecNo")).AsInteger()});
    }
    db::DataSet rows;
    // Going by rowid means going by old food number, so of two ingredients competing for a code
    // the one with the lower number chooses first.
    if (!rows.Open(*FCon, QStringLiteral("SELECT rowid AS r, Z_Code, Name FROM inportZmst ORDER BY rowid")))
        return Log(op, QStringLiteral("SQL2"));
    FProgress.SetProgress(QStringLiteral("材料コード変換中"), rows.RecordCount() + 3);
    QSet<QString> taken; // the codes given to the rows before
    for (rows.First(); !rows.Eof(); rows.Next()) {
        FProgress.StepProgress();
        const QString name = rows.FieldByName(QStringLiteral("Name")).AsString();
        // The code is handled as a number so that the search can count upwards from it.
        int c = rows.FieldByName(QStringLiteral("Z_Code")).AsString().toInt();
        QString code;
        int pecNo = 0;
        bool matched = false;
        // Starts at the old number and moves up until it meets the same ingredient or a free code.
        // Take old number 50010: if the master has another name there, 50011 is tried; if 50011
        // bears the same name, the row is matched to it; if nothing is there, the row becomes
        // 50011. The search ends at the first free code, so an ingredient of the same name beyond
        // a gap is not found. It comes to an end because occupied codes are finite and c grows
        // with each turn.
        for (;;) {
            // At least five digits with leading zeros, so 123 would read 00123; the text must have
            // the form of the master's codes to be found in the hash.
            code = QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0'));
            // value() gives an empty list for a code the master does not have, and does not add an
            // entry for it as operator[] would.
            const QList<std::pair<QString, int>> there = master.value(code);
            // The ingredient is in the master already: its lines go to that one.
            const auto same = std::find_if(there.begin(), there.end(), [&](const auto& z) { return z.first == name; });
            if (same != there.end()) {
                pecNo = same->second;
                matched = true;
                break;
            }
            // Both tests are needed: master was read before the loop and does not show the codes
            // just given to earlier rows. Without taken, two new ingredients could end up with the
            // same code.
            if (there.isEmpty() && !taken.contains(code))
                break;
            ++c;
        }
        taken.insert(code);
        // A number is drawn only for a new ingredient. A matched one keeps the PecNo of the
        // master's ingredient, so imported lines point to that one and no second copy arises.
        if (!matched)
            pecNo = Sorvane->NewPecNo();
        // Rows are addressed by rowid, because the old Z_Code need not be unique in the backup.
        // Matched decides below which rows are inserted.
        if (!FCon->Execute(QStringLiteral("UPDATE inportZmst SET NewCode = ?, PecNo = ?, Matched = ? WHERE rowid = ?"),
                           {code, pecNo, matched ? 1 : 0, rows.FieldByName(QStringLiteral("r")).AsLargeInt()}))
            return Log(op, QStringLiteral("SetNewCode"), QStringLiteral("Err!!"));
    }

    QStringList columns = {QStringLiteral("Code"), QStringLiteral("PecNo"), QStringLiteral("Name"), QStringLiteral("D_S"),
                           QStringLiteral("tou_cd"), QStringLiteral("zin_cd"), QStringLiteral("syou_cd")};
    // One value for each of the seven columns above, in the same order. The defaults keep a NULL
    // in the work table from reaching the master.
    QStringList values = {QStringLiteral("coalesce(NewCode, '')"), QStringLiteral("coalesce(PecNo, 0)"),
                          QStringLiteral("coalesce(Name, '')"),    QStringLiteral("coalesce(D_S, 2)"),
                          QStringLiteral("coalesce(tou_cd, 0)"),   QStringLiteral("coalesce(zin_cd, 0)"),
                          QStringLiteral("coalesce(syou_cd, 0)")};
    for (const auto& mapped : NutrientMapping())
        columns << mapped.second;
    columns << kUnmappedNutrients;
    // Starts at 7 because the first seven values are written out by hand above; index 7 is the
    // first nutrient and gives "coalesce(Ene, 0)". Adding a fixed column means raising this number
    // as well, or columns and values shift against each other.
    for (int i = 7; i < columns.size(); ++i)
        values << QStringLiteral("coalesce(%1, 0)").arg(columns[i]);
    // Unknown groups are noted before the rows enter the master. A new ingredient also gets its
    // one tan_m row, with tan_cd 1 and 'g'; the imported lines are written with Tanni 1. Matched
    // ingredients are passed over in both inserts. w_chg_zai is filled last and from the whole of
    // zmst, so it holds the new ingredients beside the old ones.
    return NoteUnknownGroups(op, QStringLiteral("inportZmst"), QStringLiteral("syou_cd"))
        && Exec(op, QStringLiteral("\"INSERT INTO Zmst\""),
                QStringLiteral("INSERT INTO zmst (%1) SELECT %2 FROM inportZmst WHERE Matched = 0 ORDER BY rowid")
                    .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))))
        && Exec(op, QStringLiteral("\"INSERT INTO tan_m\""),
                QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) "
                               "SELECT NewCode, PecNo, 1, 'g', 1, 1 FROM inportZmst WHERE Matched = 0 ORDER BY rowid"))
        && Exec(op, QStringLiteral("\"INSERT INTO w_chg_zai\""),
                QStringLiteral("INSERT INTO w_chg_zai (Z_Code, PecNo, Ref, Wca) SELECT Code, PecNo, Ref, Wca FROM zmst"));
}

// Fills the work tables, renumbers them, drops and notes what cannot be kept, and only then writes
// Ry_Lib and Ry_Lib_s. The notes come before the inserts because cut names, missing amounts and
// unknown ingredients can still be recognised in the work tables.
bool TOldBackupImport::InportRy()
{
    const QString op = QStringLiteral("InportRy");
    // The order is fixed: codes are given to copied rows, and lines are numbered within the dish
    // code they have just received. Lines without a dish share Ry 0 and are numbered as a group of
    // their own, so dropping them afterwards leaves no gap in a real dish.
    if (!InportRyWorks() || !SetNewRyCode() || !SetNewRySortNo())
        return false;
    // A line of no dish of the backup has nowhere to go.
    if (!LeaveOut(op, QStringLiteral("inportRy_Lib_s"), QStringLiteral("lines without their dish left out"),
                  QStringLiteral("料理が見つからないため取り込まなかった料理の材料の行"), QStringLiteral("coalesce(Ry, 0) = 0"))
        || !Note(op, QStringLiteral("lines without an ingredient of the master"),
                 QStringLiteral("材料マスターにない材料のまま取り込んだ料理の材料の行"),
                 QStringLiteral("SELECT count(*) FROM inportRy_Lib_s WHERE PecNo IS NULL"))
        || !NoteCutNames(op, QStringLiteral("inportRy_Lib"), QStringLiteral("Name"), QStringLiteral("料理の分類"), QStringLiteral("Type = 1"))
        || !NoteCutNames(op, QStringLiteral("inportRy_Lib"), QStringLiteral("Name"), QStringLiteral("料理"), QStringLiteral("Type = 4"))
        || !Note(op, QStringLiteral("lines without a net amount given 0 g"), QStringLiteral("正味量がないため 0 g にした料理の材料の行"),
                 QStringLiteral("SELECT count(*) FROM inportRy_Lib_s WHERE Syoumi IS NULL")))
        return false;
    // The name is cut by KeptName in the statement itself, while the work table keeps the full
    // one. Folders and dishes go in together, told apart by Type (1 and 4). A missing net amount
    // turns into 0 here, after it was counted above.
    return Exec(op, QStringLiteral("\"INSERT INTO Ry_lib\""),
                QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Ninzu, Mk_date, Type, Parent, Rymemo) "
                               "SELECT Code, %1, Ninzu, Mk_date, Type, Parent, coalesce(Rymemo, '') FROM inportRy_Lib ORDER BY Code")
                    .arg(KeptName(QStringLiteral("Name"))))
        // A line whose ingredient the master does not know keeps its old food number.
        && Exec(op, QStringLiteral("\"INSERT INTO Ry_lib_s\""),
                QStringLiteral("INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                               "SELECT Ry, sort_no, coalesce(NewZ_Code, Z_code), PecNo, coalesce(Syoumi, 0), Junbi, Tanni "
                               "FROM inportRy_Lib_s ORDER BY Ry, sort_no"));
}

// Copies categories, dishes and their lines with provisional codes. The import folder gets Code 0
// and the rest 1, which puts the folder first when SetNewRyCode sorts by Code. Old keys are kept
// in OldCode and OldParent, since the links between the rows are rebuilt from them. A dish left
// out here leaves its lines behind; they find no dish later and InportRy drops and notes them.
bool TOldBackupImport::InportRyWorks()
{
    const QString op = QStringLiteral("InportRyWorks");
    FProgress.SetProgress(QStringLiteral("料理データコピー中"), 4);
    // The import folder first, then a folder per category, a dish per dish, a line per line.
    // A dish without servings is for one person (counted); a line without an ingredient is left
    // out, counted.
    const QString servings = QStringLiteral("CAST(\"人数\" AS INTEGER)");
    // A missing amount stays NULL here. NULL passes the check for impossible amounts, as a
    // comparison with it is not true, and InportRy can still count it before writing 0.
    const QString amount = QStringLiteral("CAST(\"正味量\" AS REAL)");
    return Exec(op, QStringLiteral("SQL1"),
                QStringLiteral("INSERT INTO inportRy_Lib (Code, OldCode, Name, Ninzu, Mk_date, Type, Parent, OldParent) "
                               "VALUES (0, '0', ?, 0, ?, 1, 0, '0')"),
                {FFolderName, FNow})
        && Exec(op, QStringLiteral("SQL2"),
                Sql({QStringLiteral("INSERT INTO inportRy_Lib (Code, OldCode, Name, Ninzu, Mk_date, Type, Parent, OldParent)"),
                     QStringLiteral("SELECT 1, %1,").arg(Key(QStringLiteral("\"料理区分\""))),
                     QStringLiteral("CASE WHEN coalesce(\"料理区分名\", '') = '' THEN '名称無し' ELSE \"料理区分名\" END,"),
                     QStringLiteral("0, ?, 1, 0, '0' FROM \"料理区分ﾏｽﾀ\"")}),
                {FNow})
        && Note(op, QStringLiteral("dishes without servings given 1"), QStringLiteral("人数がないため 1 人にした料理"),
                QStringLiteral("SELECT count(*) FROM \"料理ﾃﾞｰﾀ\" WHERE %1 IS NULL").arg(servings))
        && Exec(op, QStringLiteral("SQL3"),
                Sql({QStringLiteral("INSERT INTO inportRy_Lib (Code, OldCode, Name, Ninzu, Mk_date, Type, Parent, OldParent, Rymemo)"),
                     QStringLiteral("SELECT 1, %1, coalesce(\"料理名称\", ''), coalesce(%2, 1),").arg(Key(QStringLiteral("\"料理ｺｰﾄﾞ\"")), servings),
                     QStringLiteral("?, 4, 0, %1, coalesce(\"メモ\", '') FROM \"料理ﾃﾞｰﾀ\"").arg(Key(QStringLiteral("\"料理区分\"")))}),
                {FNow})
        && Exec(op, QStringLiteral("SQL4"),
                Sql({QStringLiteral("INSERT INTO inportRy_Lib_s (Ry, OldCode, sort_no, Z_code, Syoumi, Junbi, Tanni)"),
                     QStringLiteral("SELECT 0, %1, \"ﾚｺｰﾄﾞ番号\", %2, %3, 0, 1")
                         .arg(Key(QStringLiteral("\"料理ｺｰﾄﾞ\"")), FoodNumber(QStringLiteral("\"栄大ｺｰﾄﾞ\"")), amount),
                     QStringLiteral("FROM \"料理材料ﾃﾞｰﾀ\"")}))
        && LeaveOut(op, QStringLiteral("inportRy_Lib_s"), QStringLiteral("lines without an ingredient number left out"),
                    QStringLiteral("材料番号がないため取り込まなかった料理の材料の行"), QStringLiteral("Z_code IS NULL"))
        && LeaveOut(op, QStringLiteral("inportRy_Lib"), QStringLiteral("dishes with servings out of range left out"),
                    QStringLiteral("人数が 1～99 の範囲外のため取り込まなかった料理"), QStringLiteral("Type = 4 AND (Ninzu < 1 OR Ninzu > 99)"))
        && LeaveOut(op, QStringLiteral("inportRy_Lib_s"), QStringLiteral("lines with an impossible amount left out"),
                    QStringLiteral("分量が 0～1,000,000 g の範囲外のため取り込まなかった料理の材料の行"),
                    QStringLiteral("Syoumi < 0 OR Syoumi > %1").arg(kMaxLineGrams, 0, 'f', 0));
}

// Gives folders and dishes their final codes and then rebuilds the links from the old keys:
// categories to the import folder, dishes to their category, lines to their dish. The links copy
// Code, so the numbering has to come first.
bool TOldBackupImport::SetNewRyCode()
{
    const QString op = QStringLiteral("SetNewRyCode");
    qint64 first = 0;
    // NumberRows below starts from the number left in first, so nothing can be numbered if this
    // call fails.
    if (!FirstCode(op, QStringLiteral("Ry_Lib"), 15, first))
        return false;
    // The import folder is recognised by the lowest rowid and not by its OldCode '0', because a
    // category of the backup may have the key '0' too. Where several categories or dishes share an
    // old key, min(Code) picks the first of them, so a dish or line gets one definite target.
    FProgress.SetProgress(QStringLiteral("料理コード変換中"), 4);
    // The import folder (temporary code 0) first, then the others in the order they came.
    return NumberRows(op, QStringLiteral("SetNewCode"), QStringLiteral("inportRy_Lib"), QStringLiteral("Code"), QStringLiteral("Code, rowid"), first)
        // The category folders lie in the import folder, which is the row added first.
        && Exec(op, QStringLiteral("SQL1"),
                QStringLiteral("UPDATE inportRy_Lib SET Parent = (SELECT Code FROM inportRy_Lib AS f "
                               "WHERE f.rowid = (SELECT min(rowid) FROM inportRy_Lib)) "
                               "WHERE Type = 1 AND rowid > (SELECT min(rowid) FROM inportRy_Lib)"))
        // A dish lies in its category; one whose category is unknown lies at the root.
        && Exec(op, QStringLiteral("SQL2"),
                Sql({QStringLiteral("UPDATE inportRy_Lib SET Parent = f.Code FROM"),
                     QStringLiteral("(SELECT OldCode, min(Code) AS Code FROM inportRy_Lib WHERE Type = 1"),
                     QStringLiteral("AND rowid > (SELECT min(rowid) FROM inportRy_Lib) GROUP BY OldCode) AS f"),
                     QStringLiteral("WHERE inportRy_Lib.Type = 4 AND f.OldCode = inportRy_Lib.OldParent")}))
        // A line belongs to its dish; one whose dish is unknown keeps 0.
        && Exec(op, QStringLiteral("SQL3"),
                Sql({QStringLiteral("UPDATE inportRy_Lib_s SET Ry = d.Code FROM"),
                     QStringLiteral("(SELECT OldCode, min(Code) AS Code FROM inportRy_Lib WHERE Type = 4 GROUP BY OldCode) AS d"),
                     QStringLiteral("WHERE d.OldCode = inportRy_Lib_s.OldCode")}));
}

// Needs the dish codes of SetNewRyCode, because the numbering restarts for each Ry. Equal old
// numbers are settled by rowid: old numbers 3, 7, 7 become 1, 2, 3, the two sevens in the order
// they were copied.
bool TOldBackupImport::SetNewRySortNo()
{
    const QString op = QStringLiteral("SetNewRySortNo");
    FProgress.SetProgress(QStringLiteral("料理材料コード変換中"), 4);
    // The lines of every dish numbered 1, 2, 3 … in the order of their old numbers.
    return Exec(op, QStringLiteral("SetNewSortNo"),
                Sql({QStringLiteral("UPDATE inportRy_Lib_s SET sort_no = n.No FROM"),
                     QStringLiteral("(SELECT rowid AS r, row_number() OVER (PARTITION BY Ry ORDER BY sort_no, rowid) AS No"),
                     QStringLiteral("FROM inportRy_Lib_s) AS n WHERE inportRy_Lib_s.rowid = n.r")}))
        && MapLineIngredients(op, QStringLiteral("inportRy_Lib_s"), 1);
}

// Gives the lines of a work table their PecNo and new code; ConvZmst must have run before. The
// order of the updates matters. Say user ingredient 50010 was moved to 50011 because the master
// has another 50010: the first update links its lines to that other ingredient, and the second
// corrects them to the moved one. The third then fetches the code for the PecNo found, which also
// serves lines that only the first update reached. A line that neither finds keeps PecNo and
// NewZ_Code NULL.
bool TOldBackupImport::MapLineIngredients(const QString& op, const QString& lines, int firstLabel)
{
    const QString t = db::QuoteId(lines);
    // Continues the caller's own count of statements in the log: a firstLabel of 1 gives SQL1 to
    // SQL3, and 8 gives SQL8 to SQL10, between the SQL7 and SQL11 of InportKoWorks.
    const auto label = [&](int n) { return QStringLiteral("SQL%1").arg(firstLabel + n); };
    return Exec(op, label(0),
                QStringLiteral("UPDATE %1 SET PecNo = z.PecNo FROM (SELECT Code, min(PecNo) AS PecNo FROM zmst GROUP BY Code) AS z "
                               "WHERE z.Code = %1.Z_code")
                    .arg(t))
        // The user ingredients: their new code, or the ingredient they matched.
        && Exec(op, label(1),
                QStringLiteral("UPDATE %1 SET NewZ_Code = i.NewCode, PecNo = i.PecNo FROM "
                               "(SELECT Z_Code, NewCode, PecNo FROM inportZmst WHERE rowid IN "
                               "(SELECT min(rowid) FROM inportZmst GROUP BY Z_Code)) AS i WHERE i.Z_Code = %1.Z_code")
                    .arg(t))
        && Exec(op, label(2),
                QStringLiteral("UPDATE %1 SET NewZ_Code = z.Code FROM zmst AS z WHERE z.PecNo = %1.PecNo").arg(t));
}

// Writes groups and day menus, then their dishes, then the lines, from work tables that
// InportKoWorks has already linked. Missing servings are counted first and replaced by 1 in the
// insert. The lines take NewZ_code without falling back on the old number, unlike those of
// InportRy, because lines with an unknown ingredient were not copied in the first place.
bool TOldBackupImport::InportKo()
{
    const QString op = QStringLiteral("InportKo");
    // Names are cut as every document's is; a dish whose meal gives no persons is for one.
    return InportKoWorks()
        && NoteCutNames(op, QStringLiteral("inportKo_Lib"), QStringLiteral("Name"), QStringLiteral("献立グループ"), QStringLiteral("Type = 1"))
        && NoteCutNames(op, QStringLiteral("inportKo_Lib_Ry"), QStringLiteral("Name"), QStringLiteral("献立の料理"))
        && Note(op, QStringLiteral("dishes without servings given 1"), QStringLiteral("人数がないため 1 人にした献立の料理"),
                QStringLiteral("SELECT count(*) FROM inportKo_Lib_Ry WHERE Ninzu IS NULL"))
        && Exec(op, QStringLiteral("\"INSERT INTO ko_Lib\""),
                QStringLiteral("INSERT INTO Ko_Lib (Code, Name, Mk_date, Type, Parent) "
                               "SELECT Code, %1, Mk_date, Type, Parent FROM inportKo_Lib ORDER BY Code")
                    .arg(KeptName(QStringLiteral("Name"))))
        && Exec(op, QStringLiteral("\"INSERT INTO Ko_Lib_Ry\""),
                QStringLiteral("INSERT INTO Ko_Lib_Ry (Ko, sort_no, Code, Meal, Name, Ninzu, Mk_Date, Rymemo) "
                               "SELECT Ko, sort_no, Code, Meal, %1, coalesce(Ninzu, 1), Mk_Date, Rymemo FROM inportKo_Lib_Ry "
                               "ORDER BY Ko, Meal, sort_no")
                    .arg(KeptName(QStringLiteral("Name"))))
        && Exec(op, QStringLiteral("\"INSERT INTO Ko_Lib_Ry_s\""),
                QStringLiteral("INSERT INTO Ko_Lib_Ry_s (Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                               "SELECT Ko, Meal, Ry, sort_no, NewZ_code, PecNo, Syoumi, Junbi, Tanni FROM inportKo_Lib_Ry_s "
                               "ORDER BY Ko, Meal, Ry, sort_no"));
}

// Works in two stages. The first builds the folders, that is the import folder, the menu groups
// and a day menu per day used, and gives them their final codes. The second hangs dishes and lines
// into the day menus. Dishes copy the code of their day menu as they are inserted, so the folders
// must be numbered before the first dish goes in.
bool TOldBackupImport::InportKoWorks()
{
    const QString op = QStringLiteral("InportKoWorks");
    FProgress.SetProgress(QStringLiteral("献立グループ取り込み中"), 3);
    // The import folder is the first row added, so the lowest rowid identifies it. As with the
    // dish categories, its OldCode '0' could also be the key of a real group.
    const QString importFolder = QStringLiteral("(SELECT min(rowid) FROM inportKo_Lib)");
    const QString groupKey = Key(QStringLiteral("\"献立ｷｰ\""));
    // Groups without a key are left out and noted, since nothing could be linked to them. DISTINCT
    // makes one day menu out of the several meals of a day, and min(rowid) keeps a repeated group
    // key from producing its days twice. Day 5 is named 第05日 and day 12 第12日. The codes written
    // here are provisional and are replaced by NumberRows.
    bool ok = Exec(op, QStringLiteral("SQL1"),
                   QStringLiteral("INSERT INTO inportKo_Lib (Code, OldCode, Name, Mk_date, Type, Parent, OldParent) "
                                  "VALUES (0, '0', ?, ?, 1, 0, '0')"),
                   {FFolderName, FNow})
        && Exec(op, QStringLiteral("SQL2"),
                Sql({QStringLiteral("INSERT INTO inportKo_Lib (OldCode, Code, Name, Mk_date, Type, Parent, OldParent)"),
                     QStringLiteral("SELECT %1, 0, coalesce(\"献立登録先名\", ''), ?, 1, 1, '0' FROM \"献立ｸﾞﾙｰﾌﾟﾌｧｲﾙ\"").arg(groupKey),
                     QStringLiteral("WHERE coalesce(%1, '') <> ''").arg(groupKey)}),
                {FNow})
        && Note(op, QStringLiteral("menu groups without a key left out"), QStringLiteral("キーがないため取り込まなかった献立グループ"),
                QStringLiteral("SELECT count(*) FROM \"献立ｸﾞﾙｰﾌﾟﾌｧｲﾙ\" WHERE coalesce(%1, '') = ''").arg(groupKey))
        // A day menu per day of a group that exists, in the order of the groups.
        && Exec(op, QStringLiteral("SQL3"),
                Sql({QStringLiteral("INSERT INTO inportKo_Lib (Code, Name, Mk_date, Type, Parent, OldParent, OldDay)"),
                     QStringLiteral("SELECT m.d + 16, '第' || printf('%02d', m.d) || '日', ?, 3, 0, g.OldCode, m.d FROM"),
                     QStringLiteral("(SELECT DISTINCT %1 AS k, CAST(\"献立日付\" AS INTEGER) AS d FROM \"献立食事ﾃﾞｰﾀ\"")
                         .arg(Key(QStringLiteral("\"献立ｷｰ\""))),
                     QStringLiteral("WHERE \"献立日付\" IS NOT NULL) AS m JOIN"),
                     QStringLiteral("(SELECT OldCode, min(rowid) AS r FROM inportKo_Lib WHERE Type = 1 AND rowid > %1 GROUP BY OldCode) AS g")
                         .arg(importFolder),
                     QStringLiteral("ON g.OldCode = m.k ORDER BY g.r, m.d")}),
                {FNow});
    qint64 first = 0;
    ok = ok && FirstCode(op, QStringLiteral("Ko_Lib"), 16, first);
    // Numbering by rowid follows the order of insertion: import folder, groups, then the day menus
    // sorted by group and day.
    ok = ok && NumberRows(op, QStringLiteral("SetNewCode"), QStringLiteral("inportKo_Lib"), QStringLiteral("Code"), QStringLiteral("rowid"), first);
    if (!ok)
        return false;
    FProgress.SetProgress(QStringLiteral("献立明細データ取り込み中"), 7);
    const QString line = FoodNumber(QStringLiteral("q.\"栄大ｺｰﾄﾞ\""));
    // The day menu of a row (alias `t`) of a menu group's day.
    const auto dayMenu = [](const QString& t) {
        // Made to stand inside EXISTS: t is the alias of the outer row, so "m" compares the day
        // menu with the day and key of the meal m, and "r" with those of the dish r.
        return QStringLiteral("SELECT 1 FROM inportKo_Lib AS k WHERE k.Type = 3 AND k.OldDay = %1.\"献立日付\" AND k.OldParent = %2")
            .arg(t, Key(t + QStringLiteral(".\"献立ｷｰ\"")));
    };
    // A dish belongs to the meal with the same meal division, day and group key. The same
    // condition serves the count of unplaced dishes and the join that copies the placed ones.
    const QString dishMeal = QStringLiteral("m.\"食事区分\" = r.\"食事区分\" AND m.\"献立日付\" = r.\"献立日付\" AND %1 = %2")
                                 .arg(Key(QStringLiteral("m.\"献立ｷｰ\"")), Key(QStringLiteral("r.\"献立ｷｰ\"")));
    // Mirrors the two joins of SQL6, on the meal and on the day menu, so that the dishes noted as
    // left out are those the insert passes over. A change to one has to be made in the other.
    const QString placedDish = QStringLiteral("EXISTS (SELECT 1 FROM \"献立食事ﾃﾞｰﾀ\" AS m WHERE %1) AND EXISTS (%2)").arg(dishMeal, dayMenu(QStringLiteral("r")));
    // The lines (q) of the day menus' dishes (d, of the day menu k).
    const QString dishOfLine = QStringLiteral("d.sort_no = q.\"料理№\" AND d.Meal = q.meal AND d.OldCode = %1").arg(Key(QStringLiteral("q.\"献立ｷｰ\"")));
    // Group key, meal and dish number can recur on another day of the same group, so the day is
    // needed as well. The dish row does not hold it; it is reached through the day menu that d.Ko
    // points to. OldCode of a dish row holds the old key of its menu group.
    const QString dayOfLine = QStringLiteral("k.Code = d.Ko AND k.OldDay = q.\"献立日付\"");
    // Shared by the two notes and by SQL7, so that the counts and the copied lines come from the
    // same set of rows.
    const QString lineSource = QStringLiteral("FROM InportingKo_Ry_s AS q JOIN inportKo_Lib_Ry AS d ON %1 JOIN inportKo_Lib AS k ON %2")
                                   .arg(dishOfLine, dayOfLine);
    // Looks for the old food number, which also works for the user's own ingredients: ConvZmst
    // moves one to another code only when its old number is occupied, so that number is in zmst
    // either way. MapLineIngredients settles afterwards which ingredient is really meant.
    const QString known = QStringLiteral("EXISTS (SELECT 1 FROM zmst WHERE zmst.Code = %1)").arg(line);
    // Parents first, then dishes, then lines, since lines join the copied dishes; lines of a dish
    // just left out are counted as without their dish. A dish's code is meal times 15 plus its
    // number: meal 2, dish 3 gives 33, which its lines take over as Ry. Missing servings pass the
    // range check and become 1 in InportKo. Junbi comes last because it needs the PecNo set by
    // MapLineIngredients: 80 g net at a refuse rate of 20 gives 80 / 0.8 = 100 g.
    return Exec(op, QStringLiteral("SQL4"),
                QStringLiteral("UPDATE inportKo_Lib SET Parent = (SELECT Code FROM inportKo_Lib AS f WHERE f.rowid = %1) "
                               "WHERE Type = 1 AND rowid > %1")
                    .arg(importFolder))
        && Exec(op, QStringLiteral("SQL5"),
                Sql({QStringLiteral("UPDATE inportKo_Lib SET Parent = g.Code FROM"),
                     QStringLiteral("(SELECT OldCode, min(Code) AS Code FROM inportKo_Lib WHERE Type = 1 AND rowid > %1 GROUP BY OldCode) AS g")
                         .arg(importFolder),
                     QStringLiteral("WHERE inportKo_Lib.Type = 3 AND g.OldCode = inportKo_Lib.OldParent")}))
        // A meal, dish or line of a group that is not there (or has no key), of a day without a
        // number, or of no meal finds no day menu: left out, counted.
        && Note(op, QStringLiteral("meals without their day menu left out"),
                QStringLiteral("献立グループが見つからないか日付がないため取り込まなかった献立の食事"),
                QStringLiteral("SELECT count(*) FROM \"献立食事ﾃﾞｰﾀ\" AS m WHERE NOT EXISTS (%1)").arg(dayMenu(QStringLiteral("m"))))
        && Note(op, QStringLiteral("dishes without their day menu or meal left out"),
                QStringLiteral("献立グループか日付か食事が見つからないため取り込まなかった献立の料理"),
                QStringLiteral("SELECT count(*) FROM \"献立料理ﾃﾞｰﾀ\" AS r WHERE NOT (%1)").arg(placedDish))
        // The dishes of the day menus, with the persons of their meal.
        && Exec(op, QStringLiteral("SQL6"),
                Sql({QStringLiteral("INSERT INTO inportKo_Lib_Ry (OldCode, Ko, Meal, Code, sort_no, Name, Ninzu, Mk_Date, Rymemo)"),
                     QStringLiteral("SELECT k.OldParent, k.Code, r.\"食事区分\", r.\"食事区分\" * 15 + r.\"料理№\", r.\"料理№\","),
                     QStringLiteral("coalesce(r.\"料理名\", ''), CAST(m.\"人数\" AS INTEGER), ?, coalesce(r.\"メモ\", '')"),
                     QStringLiteral("FROM \"献立料理ﾃﾞｰﾀ\" AS r JOIN \"献立食事ﾃﾞｰﾀ\" AS m ON %1").arg(dishMeal),
                     QStringLiteral("JOIN inportKo_Lib AS k ON k.Type = 3 AND k.OldDay = r.\"献立日付\" AND k.OldParent = %1")
                         .arg(Key(QStringLiteral("r.\"献立ｷｰ\""))),
                     QStringLiteral("ORDER BY k.Code, r.\"食事区分\", r.\"料理№\"")}),
                {FNow})
        && LeaveOut(op, QStringLiteral("inportKo_Lib_Ry"), QStringLiteral("dishes with servings out of range left out"),
                    QStringLiteral("人数が 1～99 の範囲外のため取り込まなかった献立の料理"), QStringLiteral("Ninzu < 1 OR Ninzu > 99"))
        && LeaveOut(op, QStringLiteral("inportKo_Lib_Ry"), QStringLiteral("dishes of an unknown meal left out"),
                    QStringLiteral("食事区分が登録されていないため取り込まなかった献立の料理"),
                    QStringLiteral("Meal IS NULL OR Meal NOT IN (SELECT Code FROM Meal)"))
        // Their lines; a line whose ingredient the master does not know is dropped, one without a
        // net amount weighs nothing.
        && Note(op, QStringLiteral("lines without their dish left out"), QStringLiteral("献立の料理が見つからないため取り込まなかった献立の材料の行"),
                QStringLiteral("SELECT count(*) FROM InportingKo_Ry_s AS q WHERE NOT EXISTS "
                               "(SELECT 1 FROM inportKo_Lib_Ry AS d JOIN inportKo_Lib AS k ON %1 WHERE %2)")
                    .arg(dayOfLine, dishOfLine))
        && Note(op, QStringLiteral("lines without an ingredient of the master left out"),
                QStringLiteral("材料マスターにない材料のため取り込まなかった献立の材料の行"),
                Sql({QStringLiteral("SELECT count(*)"), lineSource, QStringLiteral("WHERE NOT ") + known}))
        && Note(op, QStringLiteral("lines without a net amount given 0 g"), QStringLiteral("正味量がないため 0 g にした献立の材料の行"),
                Sql({QStringLiteral("SELECT count(*)"), lineSource, QStringLiteral("WHERE %1 AND q.\"正味量\" IS NULL").arg(known)}))
        && Exec(op, QStringLiteral("SQL7"),
                Sql({QStringLiteral("INSERT INTO inportKo_Lib_Ry_s (OldCode, Ko, Meal, Ry, sort_no, Z_code, Syoumi, Junbi, Tanni)"),
                     QStringLiteral("SELECT d.OldCode, d.Ko, d.Meal, d.Code, q.\"ﾚｺｰﾄﾞ番号\", %1,").arg(line),
                     QStringLiteral("coalesce(CAST(q.\"正味量\" AS REAL), 0), 0, 1"), lineSource, QStringLiteral("WHERE ") + known,
                     QStringLiteral("ORDER BY d.Ko, d.Meal, d.Code, q.\"ﾚｺｰﾄﾞ番号\"")}))
        && LeaveOut(op, QStringLiteral("inportKo_Lib_Ry_s"), QStringLiteral("lines with an impossible amount left out"),
                    QStringLiteral("分量が 0～1,000,000 g の範囲外のため取り込まなかった献立の材料の行"),
                    QStringLiteral("Syoumi < 0 OR Syoumi > %1").arg(kMaxLineGrams, 0, 'f', 0))
        && MapLineIngredients(op, QStringLiteral("inportKo_Lib_Ry_s"), 8)
        // The prepared amount from the net amount and the ingredient's refuse rate; a rate of
        // 100 or more leaves nothing to divide by, and the net amount stands.
        && Exec(op, QStringLiteral("SQL11"),
                QStringLiteral("UPDATE inportKo_Lib_Ry_s SET Junbi = CASE WHEN z.Ref IS NULL OR z.Ref >= 100 THEN Syoumi "
                               "ELSE RoundHalfUp(Syoumi / ((100 - z.Ref) / 100.0), 2) END "
                               "FROM zmst AS z WHERE z.PecNo = inportKo_Lib_Ry_s.PecNo"));
}

// Writes the persons' entries and their data from the work tables. The data rows refer to an entry
// through Parson, which InportParsonWorks has already set to the final code.
bool TOldBackupImport::InportParson()
{
    const QString op = QStringLiteral("InportParson");
    return InportParsonWorks()
        && NoteCutNames(op, QStringLiteral("inportParson"), QStringLiteral("Name"), QStringLiteral("分析対象"))
        && Exec(op, QStringLiteral("\"INSERT INTO parson\""),
                QStringLiteral("INSERT INTO Parson (Code, Name, Mk_Date, Type, Parent, Diary) "
                               "SELECT Code, %1, Mk_date, Type, Parent, Diary FROM inportParson ORDER BY Code")
                    .arg(KeptName(QStringLiteral("Name"))))
        && Exec(op, QStringLiteral("\"INSERT INTO ParsonalData\""),
                QStringLiteral("INSERT INTO ParsonalData (Parson, UserOriginal, age, sex, mens, preg, tall, weight, "
                               "ActivityLevel, memo, SetConst, GoalWeight, SetBMS, BMS, IncWeight, SetStoreUp, StoreUp, Activity) "
                               "SELECT Parson, UserOriginal, age, sex, mens, preg, tall, weight, ActivityLevel, memo, SetConst, "
                               "GoalWeight, SetBMS, BMS, IncWeight, SetStoreUp, StoreUp, Activity FROM inportParsonalData "
                               "ORDER BY Parson"));
}

// Reads the backup's person table twice, once for the entries and once for their data, and joins
// the two halves again through the old key. Entries start with provisional codes, and the data
// rows with Parson 0.
bool TOldBackupImport::InportParsonWorks()
{
    const QString op = QStringLiteral("InportParsonWorks");
    FProgress.SetProgress(QStringLiteral("個人情報の取り込み中"), 5);
    const QString key = Key(QStringLiteral("\"個人ｷｰ\""));
    // Some codes are shifted on the way. Old sex and activity values count from 1 and are stored
    // one lower: 1 becomes 0, 2 becomes 1, and a missing one counts as 1 and so gives 0. For preg,
    // values up to 2 stay, 6 becomes 0 and others drop by one, so 4 becomes 3; a missing one is
    // read as 6 and gives 0. mens is 1 only for an old value of 1.
    bool ok = Exec(op, QStringLiteral("SQL1"),
                   QStringLiteral("INSERT INTO inportParson (Code, OldCode, Name, Mk_date, Type, Parent, Diary) "
                                  "VALUES (0, '0', ?, ?, 1, 0, 0)"),
                   {FFolderName, FNow})
        && Exec(op, QStringLiteral("SQL2"),
                QStringLiteral("INSERT INTO inportParson (OldCode, Code, Name, Mk_date, Type, Parent, Diary) "
                               "SELECT %1, 0, coalesce(\"個人名称\", ''), ?, 5, 1, 0 FROM \"個人ﾃﾞｰﾀﾌｧｲﾙ\"")
                    .arg(key),
                {FNow})
        && Exec(op, QStringLiteral("SQL3"),
                Sql({QStringLiteral("INSERT INTO inportParsonalData (OldCode, age, sex, ActivityLevel, tall, weight, preg, mens,"),
                     QStringLiteral("memo, Parson, GoalWeight, BMS, IncWeight, StoreUp, Activity,"),
                     QStringLiteral("UserOriginal, SetConst, SetGoalWeight, SetBMS, SetStoreUp)"),
                     QStringLiteral("SELECT %1, coalesce(CAST(\"年齢\" AS REAL), 0),").arg(key),
                     QStringLiteral("coalesce(CAST(\"性別\" AS INTEGER), 1) - 1, coalesce(CAST(\"労作強度\" AS INTEGER), 1) - 1,"),
                     QStringLiteral("coalesce(CAST(\"身長\" AS REAL), 0), coalesce(CAST(\"体重\" AS REAL), 0),"),
                     QStringLiteral("CASE WHEN p <= 2 THEN p WHEN p = 6 THEN 0 ELSE p - 1 END,"),
                     QStringLiteral("CASE WHEN coalesce(CAST(\"閉経\" AS INTEGER), 2) = 1 THEN 1 ELSE 0 END,"),
                     QStringLiteral("coalesce(\"備考\", ''), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"),
                     QStringLiteral("FROM (SELECT *, coalesce(CAST(\"妊娠\" AS INTEGER), 6) AS p FROM \"個人ﾃﾞｰﾀﾌｧｲﾙ\")")}));
    qint64 first = 0;
    // Skipped when the copying failed; first is then not used, as the method returns below.
    ok = ok && FirstCode(op, QStringLiteral("Parson"), 16, first);
    if (!ok)
        return false;
    FProgress.SetProgress(QStringLiteral("個人情報（栄養分析）コード再設定"), 3);
    // The numbering comes first because both updates copy the new Code. Persons are placed under
    // the import folder, the one row with Type 1. If two persons share an old key, the data rows
    // of both go to the entry with the lowest code; a data row without a key matches none and
    // keeps Parson 0.
    return NumberRows(op, QStringLiteral("SetNewCode"), QStringLiteral("inportParson"), QStringLiteral("Code"), QStringLiteral("rowid"), first)
        && Exec(op, QStringLiteral("SQL4"),
                QStringLiteral("UPDATE inportParson SET Parent = (SELECT Code FROM inportParson AS f WHERE f.Type = 1 "
                               "ORDER BY f.rowid LIMIT 1) WHERE Type <> 1"))
        && Exec(op, QStringLiteral("SQL5"),
                QStringLiteral("UPDATE inportParsonalData SET Parson = p.Code FROM "
                               "(SELECT OldCode, min(Code) AS Code FROM inportParson WHERE Type <> 1 GROUP BY OldCode) AS p "
                               "WHERE p.OldCode = inportParsonalData.OldCode"));
}
