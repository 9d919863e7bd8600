/*
 * Carries ingredient and unit records from an export into the master in two stages, with
 * inportZmst and inporttan_m as the staging tables. Staging pairs each record's old PecNo with the
 * NewPecNo it will have here, and that pairing is then used to renumber units and document lines.
 * The second stage drops what the master already holds and copies the rest. The order matters:
 * document lines must be renumbered while the pairing is complete, before the second stage deletes
 * rows. ImportWithIngredients runs the whole sequence inside one transaction.
 */
#include "core/ingredient_import.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/document_messages.h"
#include "core/document_store.h"
#include "core/error_log.h"
#include "core/nutrient_columns.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace {

// The first nutrient columns, as many as an ingredient record carries.
QStringList RecordNutrients()
{
    // AppendZaiRecords uses a position in this list as the index into a record's Nutrition, so the
    // order of the columns must match that array and the cut at kZaiNutritionCount keeps the index
    // in range.
    const QStringList columns = NutrientColumns();
    return columns.mid(0, kZaiNutritionCount);
}

// One "?" for each bound value: 3 gives "?, ?, ?".
QString Placeholders(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

// The columns with a table name in front of each, joined by ", ".
QString Qualified(const QString& head, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out << head + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

// Hands the status back unchanged, so a step can be logged and tested in one expression; a success
// writes nothing.
db::Status Logged(const db::Status& s, const QString& line)
{
    if (!s)
        SVLog(line);
    return s;
}

db::Status AppendZaiRecords(db::Connection& con, const QVector<TZaiRecord>& records)
{
    // The nutrient names go last in the column list, and their values are appended last below.
    // Binding is by position, so both lists must be extended together and in the same order.
    const QStringList nutrients = RecordNutrients();
    QStringList columns = {QStringLiteral("Z_Code"),  QStringLiteral("PecNo"),  QStringLiteral("ManCD"),
                           QStringLiteral("Name"),    QStringLiteral("D_S"),    QStringLiteral("tou_cd"),
                           QStringLiteral("zin_cd"),  QStringLiteral("syou_cd"), QStringLiteral("Ref"),
                           QStringLiteral("Wca"),     QStringLiteral("NewPecNo")};
    columns += nutrients;
    const QString sql = QStringLiteral("INSERT INTO inportZmst (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), Placeholders(columns.size()));
    for (const TZaiRecord& z : records) {
        // The closing 0 goes to NewPecNo and means "no number yet"; the later passes of LoadZmst
        // look for it.
        QVariantList values = {z.ZCode, z.PecNo, z.Mancd, z.Name, z.DS, z.tou_cd, z.zin_cd, z.syou_cd, z.ref, z.wca, 0};
        for (qsizetype i = 0; i < nutrients.size(); ++i)
            values << z.Nutrition[size_t(i)];
        if (db::Status s = con.Execute(sql, values); !s)
            return s;
    }
    return db::Status::success();
}

db::Status AppendTanRecords(db::Connection& con, const QVector<TtanRecord>& records)
{
    // Units also start with NewPecNo 0 and get their number only after their ingredients have
    // theirs.
    for (const TtanRecord& t : records) {
        if (db::Status s = con.Execute(QStringLiteral("INSERT INTO inporttan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou, "
                                                      "NewPecNo) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                                       {t.ZCode, t.PecNo, t.TanCd, t.Name, t.jun, t.jyuuryou});
            !s)
            return s;
    }
    return db::Status::success();
}

// A new food number for every imported ingredient that matched none of the master.
db::Status NumberNewIngredients(db::Connection& con)
{
    // Rows are addressed by rowid, so each update reaches exactly one staged row even if two share
    // a code or an old number.
    db::DataSet rows;
    if (db::Status s = rows.Open(con, QStringLiteral("SELECT rowid AS r FROM inportZmst WHERE NewPecNo = 0")); !s)
        return s;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Tested inside the loop, so an import whose ingredients all matched the master succeeds
        // without an application context.
        if (!Sorvane)
            return db::Status::failure(QStringLiteral("no application context"));
        if (db::Status s = con.Execute(QStringLiteral("UPDATE inportZmst SET NewPecNo = ? WHERE rowid = ?"),
                                       {Sorvane->NewPecNo(), rows.FieldByName(QStringLiteral("r")).AsLargeInt()});
            !s)
            return s;
    }
    return db::Status::success();
}

} // namespace

bool CheckFileVersion(const QByteArray& header)
{
    TExportHeader h;
    // An unreadable header, or no application context to compare with, answers false without a
    // warning from here.
    if (!TExportHeader::Decode(header, h) || !Sorvane)
        return false;
    if (h.Maj == Sorvane->Maj() && h.Min == Sorvane->Min())
        return true;
    // The minor version counts only when the major ones are equal: a 3.9 file is older for program
    // 4.1, while a 4.2 file is newer.
    const bool older = h.Maj < Sorvane->Maj() || (h.Maj == Sorvane->Maj() && h.Min < Sorvane->Min());
    ShowWarning(older ? msg::OlderVersionFile : msg::NewerVersionFile);
    return false;
}

db::Status inportZstDelete(db::Connection& con)
{
    db::TransGuard tx(con);
    if (!tx.ok())
        return Logged(tx.status(), QStringLiteral("TBaseFileForm.inportZstDelete-DeleteQueryExeCute-ADOConnection ERR!"));
    // Both tables are emptied or neither is: the commit is reached only when both deletes
    // succeeded.
    db::Status s = con.Execute(QStringLiteral("DELETE FROM inportZmst"));
    if (s)
        s = con.Execute(QStringLiteral("DELETE FROM inporttan_m"));
    if (s)
        s = tx.Commit();
    return Logged(s, QStringLiteral("-TBaseFileForm.inportZstDeleteDeleteQueryExeCute-ADOCommandExecute ERR!"));
}

db::Status LoadZmst(const QVector<TZaiRecord>& zaiRecords, db::Connection& con, const QVector<TtanRecord>& tanRecords)
{
    // Rows left from an earlier import could share a PecNo with the new ones and mislead the
    // lookups by PecNo, so the tables are cleared first.
    if (db::Status s = inportZstDelete(con); !s)
        return s;
    if (db::Status s = Logged(AppendZaiRecords(con, zaiRecords), QStringLiteral("ListBase.inportZmst-inportZmstAppendErr")); !s)
        return s;
    if (db::Status s = Logged(AppendTanRecords(con, tanRecords), QStringLiteral("ListBase.inportZmst-inportTanAppendError"));
        !s)
        return s;
    // An imported ingredient whose code and name both match one of the master takes its number.
    if (db::Status s = Logged(con.Execute(QStringLiteral(
                                  "UPDATE inportZmst SET NewPecNo = (SELECT Zmst.PecNo FROM Zmst "
                                  "WHERE Zmst.Name = inportZmst.Name COLLATE NOCASE "
                                  "AND Zmst.Code = inportZmst.Z_Code COLLATE NOCASE) "
                                  "WHERE EXISTS (SELECT 1 FROM Zmst WHERE Zmst.Name = inportZmst.Name COLLATE NOCASE "
                                  "AND Zmst.Code = inportZmst.Z_Code COLLATE NOCASE)")),
                              QStringLiteral("ListBase.LoadZmst-SQL-setNewPecNoExecute-Error"));
        !s)
        return s;
    // Food numbers are unique in the master: one that the master holds under another name is that
    // ingredient, not a second one with the same number.
    if (db::Status s = Logged(con.Execute(QStringLiteral(
                                  "UPDATE inportZmst SET NewPecNo = (SELECT min(Zmst.PecNo) FROM Zmst "
                                  "WHERE Zmst.Code = inportZmst.Z_Code COLLATE NOCASE) "
                                  "WHERE NewPecNo = 0 AND EXISTS (SELECT 1 FROM Zmst WHERE Zmst.Code = inportZmst.Z_Code COLLATE NOCASE)")),
                              QStringLiteral("ListBase.LoadZmst-SQL-setNewPecNoExecute-Error"));
        !s)
        return s;
    // Must follow both matching passes, since it numbers whatever still has 0. For example, old
    // number 57 whose code the master holds as 12 already has 12 here, while 58 with an unknown
    // code gets a new number.
    if (db::Status s = Logged(NumberNewIngredients(con), QStringLiteral("ListBase.LoadZmst-Edit-NewPecNo.Execute-Error")); !s)
        return s;
    // Runs last so that units copy final numbers: a unit with PecNo 57 takes the 12 its ingredient
    // got. A unit whose PecNo belongs to no staged ingredient keeps 0.
    return Logged(con.Execute(QStringLiteral("UPDATE inporttan_m SET NewPecNo = (SELECT inportZmst.NewPecNo FROM inportZmst "
                                             "WHERE inportZmst.PecNo = inporttan_m.PecNo) "
                                             "WHERE EXISTS (SELECT 1 FROM inportZmst WHERE inportZmst.PecNo = inporttan_m.PecNo)")),
                  QStringLiteral("ListBase.LoadZmst-SQL inporttan_m NewPecNo UpdateError"));
}

db::Status inportZmst(db::Connection& con)
{
    db::TransGuard tx(con);
    if (!tx.ok())
        return Logged(tx.status(), QStringLiteral("TBaseFileForm.inportZmst-DBConnection-Error"));
    // The ingredients the master has already, and their units, are not added again.
    if (db::Status s = Logged(con.Execute(QStringLiteral("DELETE FROM inportZmst WHERE EXISTS "
                                                         "(SELECT 1 FROM Zmst WHERE Zmst.PecNo = inportZmst.NewPecNo)")),
                              QStringLiteral("TBaseFileForm.inportZmst-SQL-ExistingZaiDelete-ExecuteError"));
        !s)
        return s;
    // Relies on the delete before it: a unit stays only if its ingredient is still staged, so
    // units of ingredients the master already has are not added twice.
    if (db::Status s = Logged(con.Execute(QStringLiteral("DELETE FROM inporttan_m WHERE NOT EXISTS (SELECT 1 FROM inportZmst "
                                                         "WHERE inportZmst.NewPecNo = inporttan_m.NewPecNo)")),
                              QStringLiteral("TBaseFileForm.inportZmst-SQL-ExistingTanDelete-ExecuteError"));
        !s)
        return s;
    // The same nutrient list extends both the INSERT and the SELECT, which keeps the columns
    // paired by position.
    const QStringList nutrients = RecordNutrients();
    QString insert = QStringLiteral("INSERT INTO zmst ( Code, ManCD, PecNo, Name, D_S, tou_cd, zin_cd, syou_cd, Ref, Wca");
    QString select = QStringLiteral("SELECT inportZmst.Z_Code, inportZmst.ManCD, inportZmst.NewPecNo, inportZmst.Name, "
                                    "inportZmst.D_S, inportZmst.tou_cd, inportZmst.zin_cd, inportZmst.syou_cd, "
                                    "inportZmst.Ref, inportZmst.Wca");
    // With no nutrient columns, the added comma would leave a dangling separator and break the
    // statement.
    if (!nutrients.isEmpty()) {
        insert += QStringLiteral(", ") + nutrients.join(QStringLiteral(", "));
        select += QStringLiteral(", ") + Qualified(QStringLiteral("inportZmst"), nutrients);
    }
    if (db::Status s = Logged(con.Execute(insert + QStringLiteral(" ) ") + select + QStringLiteral(" FROM inportZmst")),
                              QStringLiteral("TBaseFileForm.inportZmst-Zmst-inportExecuteError"));
        !s)
        return s;
    // The unit is stored under NewPecNo, the number its ingredient was just inserted with, not
    // under the number from the file.
    if (db::Status s = Logged(con.Execute(QStringLiteral(
                                  "INSERT INTO tan_m ( Z_Code, PecNo, tan_cd, tan, jun, jyuuryou ) SELECT inporttan_m.Z_Code, "
                                  "inporttan_m.NewPecNo, inporttan_m.tan_cd, inporttan_m.tan, inporttan_m.jun, "
                                  "inporttan_m.jyuuryou FROM inporttan_m")),
                              QStringLiteral("TBaseFileForm.inportZmst-Tan_m-inportExecuteError"));
        !s)
        return s;
    return Logged(tx.Commit(), QStringLiteral("TBaseFileForm.inportZmst-DBConnection-Error"));
}

db::Status ChkInportRys(db::Connection& con, const QString& table, QString& list)
{
    list.clear();
    const QString openError = QStringLiteral("TBaseFileForm.ChkInportRys--ADODataSet[") + table + QStringLiteral("]Open ERR!");
    // The name is put into the SQL text, where it cannot be a bound value, so an unusable one is
    // refused before the query is built.
    if (!db::IsSafeIdentifier(table)) {
        SVLog(openError);
        return db::Status::failure(QStringLiteral("unusable table name %1").arg(table));
    }
    const QString t = db::QuoteId(table);
    db::DataSet set;
    // The master must match by code and name, but Zmst2 by code alone. A line "A1 Rice" is thus
    // listed when the master has A1 under another name and Zmst2 has no A1. Grouping lists each
    // pair of code and name once, however many lines use it.
    const db::Status s = set.Open(
        con, QStringLiteral("SELECT %1.Z_code AS Z_code, %1.ZaiName AS ZaiName FROM %1 "
                            "LEFT JOIN Zmst ON %1.ZaiName = Zmst.Name COLLATE NOCASE AND %1.Z_code = Zmst.Code COLLATE NOCASE "
                            "LEFT JOIN Zmst2 ON %1.Z_code = Zmst2.Code COLLATE NOCASE "
                            "WHERE Zmst.Code IS NULL AND Zmst2.Code IS NULL "
                            "GROUP BY %1.Z_code, %1.ZaiName")
                 .arg(t));
    if (!s) {
        SVLog(openError);
        return s;
    }
    for (set.First(); !set.Eof(); set.Next()) {
        list += set.FieldByName(QStringLiteral("Z_code")).AsString() + QLatin1Char(' ')
            + set.FieldByName(QStringLiteral("ZaiName")).AsString() + QStringLiteral("\r\n");
    }
    return db::Status::success();
}

db::Status RemapImportedLines(db::Connection& con, const QString& table, const QString& column, const QString& logLine)
{
    // The names come from the callers' own constants, never from a file.
    const QString t = db::QuoteId(table);
    // The lookup needs the pairs of old and new numbers in inportZmst, so this belongs after
    // LoadZmst and before inportZmst, which removes the rows of ingredients the master already
    // has. The EXISTS test keeps lines without a pair from being set to NULL.
    const db::Status s = con.Execute(
        QStringLiteral("UPDATE %1 SET %2 = (SELECT inportZmst.NewPecNo FROM inportZmst WHERE inportZmst.PecNo = %1.PecNo) "
                       "WHERE EXISTS (SELECT 1 FROM inportZmst WHERE inportZmst.PecNo = %1.PecNo)")
            .arg(t, db::QuoteId(column)));
    if (!s)
        SVLog(logLine);
    return s;
}

db::Status ImportWithIngredients(db::Connection& con, const QVector<TZaiRecord>& zaiRecords,
                                 const QVector<TtanRecord>& tanRecords,
                                 const std::function<db::Status(db::Connection&)>& remapRows,
                                 const std::function<TSVFile*()>& receive, TSVFile*& created)
{
    // Cleared first, so the caller finds no stale pointer after an early failure.
    created = nullptr;
    // The guards opened by inportZstDelete and inportZmst on this connection run inside this one,
    // which decides whether their work stays.
    db::TransGuard tx(con);
    db::Status s = tx.status();
    if (s)
        s = LoadZmst(zaiRecords, con, tanRecords);
    // An empty remapRows skips this step; receive has no such test and must be callable.
    if (s && remapRows)
        s = remapRows(con);
    if (s)
        s = inportZmst(con);
    // The document is made only once its ingredients are in the master, and before the commit, so
    // a failure here can still undo them.
    if (s) {
        created = receive();
        if (!created)
            s = db::Status::failure(QStringLiteral("the document could not be made"));
    }
    if (s)
        s = tx.Commit();
    if (!s && created) {
        // Its rows went with the rollback: the document must go too.
        created->FileSystem()->Delete(created);
        // The caller must not be handed a document that was just deleted.
        created = nullptr;
    }
    return s;
}
