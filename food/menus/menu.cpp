/*
 * Stores, edits, copies and exports a menu whose dishes and lines live in two sets of tables: the
 * stored ones and the work tables used while editing. ReloadWorks copies stored rows to the work
 * tables, SaveNamed copies them back, and CopyRows serves both directions. SendData describes a
 * menu as query parts that ReceiveDB of a new menu completes and runs. InsertCalcTable reads the
 * work tables, so unsaved edits count, while WriteExportBody reads the stored ones.
 */
#include "food/menus/menu.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/export_records.h"
#include "food/dishes/dish_export_lines.h"
#include "food/dishes/dish_messages.h"
#include "food/menus/menu_dish_store.h"
#include "food/menus/menu_editor_factory.h"
#include "food/menus/menu_export_file.h"
#include "food/menus/menu_messages.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "windows/document_editor.h"
#include "windows/window_placement.h"

#include <QIODevice>
#include <QWidget>

namespace {

// Table names cannot be bound as parameters, so they are quoted before they go into the SQL text.
QString Q(const QString& name)
{
    return db::QuoteId(name);
}

// The read view of the dishes of the menus being edited.
const QString kWorkTree = QStringLiteral("w_Ko_Lib_RyTree");

} // namespace

// One term per key column, joined by AND: the column Ko with alias l gives "l.Ko = ?". The caller
// binds Values in the order of Columns.
QString TWorkRowKey::Where(const QString& alias) const
{
    QStringList terms;
    for (const QString& column : Columns)
        terms << (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + column + QStringLiteral(" = ?");
    return terms.join(QStringLiteral(" AND "));
}

QString TWorkRowKey::ColumnList() const
{
    return Columns.join(QStringLiteral(", "));
}

QString TWorkRowKey::Placeholders() const
{
    return QStringList(Columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
}

// Compares the keys of two tables column by column, as in "d.Ko = l.Ko", and so needs no bound
// values.
QString TWorkRowKey::Matches(const QString& alias, const QString& other) const
{
    QStringList terms;
    for (const QString& column : Columns)
        terms << alias + QLatin1Char('.') + column + QStringLiteral(" = ") + other + QLatin1Char('.') + column;
    return terms.join(QStringLiteral(" AND "));
}

// ReceiveDB puts these names before a SELECT that SendData spells out itself, and SQL pairs them
// by position: a column added or moved here has to change in SendData too. The same holds for
// LineColumns. Ko is absent because the key columns are put in front where the lists are used.
const QStringList TKoFile::DishColumns{QStringLiteral("sort_no"), QStringLiteral("Code"), QStringLiteral("Meal"),
                                       QStringLiteral("Name"),    QStringLiteral("Ninzu"), QStringLiteral("Mk_Date"),
                                       QStringLiteral("Rymemo")};
const QStringList TKoFile::LineColumns{QStringLiteral("Meal"),   QStringLiteral("Ry"),     QStringLiteral("sort_no"),
                                       QStringLiteral("Z_code"), QStringLiteral("PecNo"),  QStringLiteral("Syoumi"),
                                       QStringLiteral("Junbi"),  QStringLiteral("Tanni")};

TKoFile::TKoFile(const TFileInfo& info) : TSVFile(info)
{
    WTblName = QStringLiteral("w_Ko_Lib_Ry");
    WTbl_s = QStringLiteral("w_Ko_Lib_Ry_s");
}

// The stored and the work tables can hold rows of several menus; Ko with this menu's code picks
// out its own.
TWorkRowKey TKoFile::WorkRowKey() const
{
    return {{QStringLiteral("Ko")}, {Code}};
}

// Copies the dishes and then the lines of this menu from one pair of tables to the other, and
// names the first step that failed. It neither clears the target nor opens a transaction: old rows
// have to be deleted before, and the caller's transaction has to cover both steps.
TKoFile::TCopyStep TKoFile::CopyRows(db::Connection& con, const QString& fromDishes, const QString& fromLines,
                                     const QString& toDishes, const QString& toLines) const
{
    const TWorkRowKey key = WorkRowKey();
    const QString dishes = key.ColumnList() + QStringLiteral(", ") + DishColumns.join(QStringLiteral(", "));
    if (!con.Execute(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2 WHERE %4").arg(Q(toDishes), Q(fromDishes), dishes, key.Where()),
                     key.Values))
        return TCopyStep::Dishes;
    QStringList lines = key.Columns + LineColumns;
    // Joined before the loop adds the alias, since the column list of an INSERT takes bare names.
    const QString into = lines.join(QStringLiteral(", "));
    for (QString& column : lines)
        column.prepend(QStringLiteral("l."));
    // A line is copied only when its dish is there under the same key, code and meal.
    if (!con.Execute(QStringLiteral("INSERT INTO %1 (%4) SELECT %5 FROM %2 AS l WHERE %6 "
                                    "AND EXISTS (SELECT 1 FROM %3 AS d WHERE %7 AND d.Code = l.Ry AND d.Meal = l.Meal)")
                         .arg(Q(toLines), Q(fromLines), Q(fromDishes), into, lines.join(QStringLiteral(", ")),
                              key.Where(QStringLiteral("l")), key.Matches(QStringLiteral("d"), QStringLiteral("l"))),
                     key.Values))
        return TCopyStep::Lines;
    return TCopyStep::None;
}

TKoFile::TSaveKind TKoFile::SaveKind() const
{
    return TSaveKind::Named;
}

// Marks the menu as edited, and from then on GetRyourifiles reads the work rows without reloading
// them. SaveNamed clears the mark once the rows are stored.
void TKoFile::PreSave()
{
    pEdited = true;
    Mk_Date = StoredNow();
    RefreshInStore();
}

QString TKoFile::EditWindowCaption() const
{
    return msg::MenuLibraryCaption + QStringLiteral(" > ") + msg::MenuEditCaption + (Name.isEmpty() ? msg::NewMenuCaption : Name);
}

// Hands out the tails of three SELECT statements with their values, not the rows themselves.
// ReceiveDB puts its INSERT and the new code in front, so the data are read as they are stored
// when the menu is received.
std::unique_ptr<ClipRecord> TKoFile::SendData() const
{
    auto rec = std::make_unique<ClipRecord>();
    rec->Code1 = Code;
    rec->Info = QStringLiteral(" %1.Name FROM %1 WHERE %1.Code = ?").arg(Q(TblName));
    rec->InfoParams = {Code};
    rec->Data = QStringLiteral(" %1.sort_no, %1.Code, %1.Meal, %1.Name, %1.Ninzu, %1.Mk_Date, %1.Rymemo FROM %1 WHERE %1.Ko = ?")
                    .arg(Q(DataTbl));
    rec->DataParams = {Code};
    // The lines whose dish is there.
    rec->Data_s = QStringLiteral(" l.Meal, l.Ry, l.sort_no, l.Z_code, l.PecNo, l.Syoumi, l.Junbi, l.Tanni FROM %1 AS l "
                                 "WHERE l.Ko = ? AND EXISTS (SELECT 1 FROM %2 AS d WHERE d.Ko = l.Ko AND d.Code = l.Ry AND d.Meal = l.Meal)")
                      .arg(Q(DataTbl_s), Q(DataTbl));
    rec->Data_sParams = {Code};
    rec->SVFile = const_cast<TKoFile*>(this);
    rec->FileType = FType;
    return rec;
}

bool TKoFile::DeleteFromDB()
{
    const QString prefix = QStringLiteral("TKoFile[%1]-DeleteQueryExeCute-").arg(Name);
    QList<TDeleteStatement> statements{{QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(Q(TblName)), {Code}}};
    // A folder has a row of its own but no dishes or lines to delete.
    if (FType != TSVFileType::ftFolder)
        statements << TDeleteStatement{QStringLiteral("DELETE FROM %1 WHERE Ko = ?").arg(Q(DataTbl)), {Code}}
                   << TDeleteStatement{QStringLiteral("DELETE FROM %1 WHERE Ko = ?").arg(Q(DataTbl_s)), {Code}};
    return DeleteInOneTransaction({}, statements, prefix + QStringLiteral("ADOConnection ERR!"),
                                  prefix + QStringLiteral("ADOCommandExecute ERR!"));
}

// Opens no transaction: ReloadWorks wraps it, so that dishes and lines go together.
bool TKoFile::DeleteForWorks()
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TKoFile.DeleteForWorks-ADOConnection ERR!"));
        return false;
    }
    if (!con->Execute(QStringLiteral("DELETE FROM %1 WHERE Ko = ?").arg(Q(WTblName)), {Code})
        || !con->Execute(QStringLiteral("DELETE FROM %1 WHERE Ko = ?").arg(Q(WTbl_s)), {Code})) {
        SVLog(QStringLiteral("TKoFile.DeleteForWorks-SQL [Delete WTbl,WTbl_s] ERR!"));
        return false;
    }
    return true;
}

// Adds to whatever the work tables hold, so this menu's rows there have to be deleted first, as
// ReloadWorks does.
bool TKoFile::LoadForWorks()
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TKoFile.LoadForWorks-ADOConnection ERR!"));
        return false;
    }
    const TCopyStep failed = CopyRows(*con, DataTbl, DataTbl_s, WTblName, WTbl_s);
    if (failed != TCopyStep::None) {
        SVLog(failed == TCopyStep::Dishes ? QStringLiteral("TKoFile.LoadForWorks-SQL [Insert WTbl] ERR!")
                                          : QStringLiteral("TKoFile.LoadForWorks-SQL [Insert WTbl_s] ERR!"));
        return false;
    }
    return true;
}

// Refills the work tables from the stored menu and thereby drops unsaved edits. The two calls
// fetch SharedConnection() themselves, so the transaction covers them as long as that returns the
// same connection. A failed copy returns before Commit, so the deletion is not made final without
// it.
bool TKoFile::ReloadWorks()
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TKoFile.DeleteForWorks-ADOConnection ERR!"));
        return false;
    }
    db::TransGuard tx(*con);
    if (!tx.ok()) {
        SVLog(QStringLiteral("TKoFile.DeleteForWorks-ADOConnection ERR!"));
        return false;
    }
    if (!DeleteForWorks() || !LoadForWorks())
        return false;
    if (!tx.Commit()) {
        SVLog(QStringLiteral("TKoFile.LoadForWorks-CommitTrans ERR!"));
        return false;
    }
    return true;
}

std::unique_ptr<TKo_RyouriFiles> TKoFile::GetRyourifiles()
{
    // An open or edited menu may have changes that exist just in the work rows; reloading would
    // overwrite them, so its rows are read as they are.
    if (!Opend && !pEdited && !ReloadWorks())
        return nullptr;
    auto store = std::make_unique<TKo_RyouriFiles>(DBPath, kWorkTree, WTblName, this);
    if (!store->Load())
        return nullptr;
    return store;
}

void TKoFile::Open(QWidget* owner)
{
    // An editor over dishes without their lines would save them over the stored menu.
    const auto ready = [this] {
        if (ReloadWorks())
            return true;
        ShowError(msg::MenuDishesUnreadable.arg(Name));
        return false;
    };
    // The form is shown only when OpenEditor succeeds; ready lets it refill the work rows and
    // learn when they cannot be read.
    if (OpenEditor(*this, owner, KoEditorFactory(), msg::MenuEditorFunction, ready))
        ShowInMainWindow(Form());
}

bool TKoFile::Save()
{
    return SaveNamed(Name);
}

// Replaces the stored menu with the work rows: deletes its row, dishes and lines, then writes them
// anew in one transaction. The work rows have to be loaded before: with none there, the menu would
// be stored without dishes. On failure Name, Mk_Date and pEdited keep their values, so an edited
// menu still counts as edited.
bool TKoFile::SaveNamed(const QString& newName)
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TKoFile.Save-DBConnection-Error"));
        return false;
    }
    const QString name = DocumentName(newName);
    const QDateTime saved = StoredNow();
    db::TransGuard tx(*con);
    if (!tx.ok()) {
        SVLog(QStringLiteral("TKoFile.Save-DBConnection-Error"));
        return false;
    }
    if (!con->Execute(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(Q(TblName)), {Code})
        || !con->Execute(QStringLiteral("DELETE FROM %1 WHERE Ko = ?").arg(Q(DataTbl)), {Code})
        || !con->Execute(QStringLiteral("DELETE FROM %1 WHERE Ko = ?").arg(Q(DataTbl_s)), {Code})) {
        SVLog(QStringLiteral("TKoFile.Save-TKlFile[%1]-DeleteQueryExeCute-ADOCommandExecute ERR!").arg(Name));
        return false;
    }
    if (!con->Execute(QStringLiteral("INSERT INTO %1 (Code, Name, Mk_Date, Type, Parent) VALUES (?, ?, ?, ?, ?)").arg(Q(TblName)),
                      {Code, name, saved, int(FType), ParentFile})) {
        SVLog(QStringLiteral("TKoFile.Save-[%1]Write-Error").arg(TblName));
        return false;
    }
    // Lines without their dish row are shown nowhere: they are not stored.
    const bool copied = CopyRows(*con, WTblName, WTbl_s, DataTbl, DataTbl_s) == TCopyStep::None;
    if (!copied || !tx.Commit()) {
        SVLog(QStringLiteral("TKoFile.Save-TKoFile[%1]-data&data_s-SaveQueryExeCute-ADOCommandExecute ERR!").arg(Name));
        return false;
    }
    Name = name;
    Mk_Date = saved;
    pEdited = false;
    RefreshInStore();
    return true;
}

// Creates this menu from a copied record. Code, ParentFile and FType have to be set beforehand,
// because they go into the new menu row in place of the source's values. Each database step runs
// only while s is a success, so the first failure skips the rest, Commit included.
bool TKoFile::ReceiveDB(TSVFile* recFolder, const ClipRecord* recData)
{
    if (!recFolder || !recData)
        return false;
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TKoRyouriFile.ReceiveDB-DBConnection-Error"));
        return false;
    }
    {
        // The block ends the guard before the new row is read back below.
        db::TransGuard tx(*con);
        db::Status s = tx.status();
        // With a record from SendData the query ends in "SELECT ?, ?, ?, now(), t.Name FROM t
        // WHERE t.Code = ?", where t is the source table, so this menu's three values are bound
        // before InfoParams.
        if (s)
            s = con->Execute(QStringLiteral("INSERT INTO %1 (Code, Parent, Type, Mk_date, Name) SELECT ?, ?, ?, now(),").arg(Q(TblName))
                                 + recData->Info + recData->InfoFilter,
                             QVariantList{Code, ParentFile, int(FType)} + recData->InfoParams);
        // Exactly one menu comes from one record (the row's code is its key: more would fail).
        QVariant rows;
        // An INSERT that selects nothing still succeeds, so a source deleted in the meantime shows
        // up only here, as a count of 0.
        if (s)
            s = con->Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Code = ?").arg(Q(TblName)), rows, {Code});
        if (s && rows.toInt() != 1)
            s = db::Status::failure(QStringLiteral("the record selects no menu"));
        if (s && !recData->Data.isEmpty())
            s = con->Execute(QStringLiteral("INSERT INTO %1 (Ko, %2) SELECT ?,").arg(Q(DataTbl), DishColumns.join(QStringLiteral(", ")))
                                 + recData->Data + recData->DataFilter,
                             QVariantList{Code} + recData->DataParams);
        if (s && !recData->Data_s.isEmpty())
            s = con->Execute(QStringLiteral("INSERT INTO %1 (Ko, %2) SELECT ?,").arg(Q(DataTbl_s), LineColumns.join(QStringLiteral(", ")))
                                 + recData->Data_s + recData->Data_sFilter,
                             QVariantList{Code} + recData->Data_sParams);
        if (s)
            s = tx.Commit();
        if (!s) {
            SVLog(QStringLiteral("TKoFile.ReceiveDB--InsertQueryExecute-ADOCommandExecute ERR!"));
            SVLog(s.message);
            return false;
        }
    }
    // The copy is committed by now, so a false from here on does not take it back.
    db::DataSet row;
    if (!ReadReceivedRow(*con, QStringLiteral("TKoFile"), row))
        return false;
    RefreshInStore();
    return true;
}

// Fills w_CalcData from the menu's lines. The table is emptied completely first, whatever menu it
// held, so it serves one calculation at a time.
bool TKoFile::InsertCalcTable()
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TKoFile.InsertCalcTable-ADOConnection ERR!"));
        return false;
    }
    db::TransGuard tx(*con);
    if (!tx.ok()) {
        SVLog(QStringLiteral("TKoFile.InsertCalcTable-ADOConnection ERR!"));
        return false;
    }
    if (!con->Execute(QStringLiteral("DELETE FROM w_CalcData"))) {
        SVLog(QStringLiteral("TSVFile-DeleteCalcTable-DeleteQueryExeCute-ADOCommandExecute ERR!"));
        return false;
    }
    // The lines of the dishes, and how many of them stand under a meal with a unit.
    const QString lines = QStringLiteral("FROM %1 AS d JOIN %2 AS l ON l.Ko = d.Ko AND l.Ry = d.Code AND l.Meal = d.Meal")
                              .arg(Q(WTblName), Q(WTbl_s));
    // These inner joins drop a line whose meal or unit does not exist; the count taken without
    // them shows how many went.
    const QString placed = QStringLiteral(" JOIN Meal AS m ON m.Code = d.Meal JOIN tan_m AS t ON t.PecNo = l.PecNo AND t.tan_cd = l.Tanni");
    QVariant all;
    QVariant written;
    db::Status s = con->Scalar(QStringLiteral("SELECT count(*) ") + lines + QStringLiteral(" WHERE d.Ko = ?"), all, {Code});
    // The amount is divided by Ninzu and turned into grams through the unit: Syoumi 8, Ninzu 4 and
    // a unit of 50 g give 8 / 4 * 50 = 100. A Ninzu of 0 counts as 1, which avoids a division by
    // zero.
    if (s)
        s = con->Execute(QStringLiteral("INSERT INTO w_CalcData (DCode, DName, KCode, KName, KDay, Meal, MealName, RSort_no, RCode, "
                                        "RName, ZSort_no, Z_Code, PecNo, Syoumi) "
                                        "SELECT 0, ' ', d.Ko, ' ', now(), d.Meal, m.Name, d.sort_no, d.Code, d.Name, l.sort_no, "
                                        "l.Z_code, l.PecNo, l.Syoumi / (CASE WHEN d.Ninzu > 0 THEN d.Ninzu ELSE 1 END) * t.jyuuryou ")
                             + lines + placed + QStringLiteral(" WHERE d.Ko = ?"),
                         {Code});
    if (s)
        s = con->Scalar(QStringLiteral("SELECT count(*) FROM w_CalcData"), written);
    if (s)
        s = tx.Commit();
    if (!s) {
        SVLog(QStringLiteral("TKoFile.InsertCalcTable-SQL [Insert WTbl_s] ERR!"));
        return false;
    }
    // Lines left out are logged without failing the call: 12 lines with 11 written log Skip=1, and
    // the result is still true.
    if (const int left = all.toInt() - written.toInt(); left > 0)
        SVLog(QStringLiteral("TKoFile.InsertCalcTable-[%1]NoMealOrUnit Skip=%2 ERR!").arg(Name).arg(left));
    return true;
}

bool TKoFile::FileExport(const QString& expDir)
{
    return ExportOrWarn(expDir, [this](QIODevice& out, QString& refusal) { return WriteExportBody(out, refusal); });
}

// Writes the menu record, its dishes, its lines and last the ingredients of those lines, and stops
// at the first failure. Names and memos are checked before the record holding them is written, but
// a refusal at a later dish finds the earlier records already in out.
db::Status TKoFile::WriteExportBody(QIODevice& out, QString& refusal) const
{
    db::Connection* con = SharedConnection();
    if (!con)
        return db::Status::failure(QStringLiteral("no connection"));
    if (db::Status s = CheckExportText(msg::MenuNameText.arg(Name), Name, refusal); !s)
        return s;
    if (db::Status s = WriteExportRecord(out, kKoTag, TKoRecord{Code, Name}.Encode()); !s)
        return s;

    // The stored menu: an open menu is exported as it was last saved.
    db::DataSet dishes;
    if (db::Status s = dishes.Open(*con,
                                   QStringLiteral("SELECT sort_no, Code, Meal, Name, Ninzu, Rymemo FROM %1 WHERE Ko = ? "
                                                  "ORDER BY Meal, sort_no, Code")
                                       .arg(Q(DataTbl)),
                                   {Code});
        !s)
        return s;
    for (dishes.First(); !dishes.Eof(); dishes.Next()) {
        TKoRInfoRecord dish;
        dish.Ko = Code;
        dish.Sort = dishes.FieldByName(QStringLiteral("sort_no")).AsInteger();
        dish.Code = dishes.FieldByName(QStringLiteral("Code")).AsInteger();
        dish.Meal = dishes.FieldByName(QStringLiteral("Meal")).AsInteger();
        dish.Name = dishes.FieldByName(QStringLiteral("Name")).AsString();
        dish.Ninzu = dishes.FieldByName(QStringLiteral("Ninzu")).AsInteger();
        dish.Memo = dishes.FieldByName(QStringLiteral("Rymemo")).AsString();
        if (db::Status s = CheckExportText(msg::DishNameText.arg(dish.Name), dish.Name, refusal); !s)
            return s;
        if (db::Status s = CheckExportText(msg::DishMemoText.arg(dish.Name), dish.Memo, refusal); !s)
            return s;
        if (db::Status s = WriteExportRecord(out, kKoDishTag, dish.Encode()); !s)
            return s;
    }

    // One description of the lines serves both calls below, so the ingredients are taken from the
    // same lines that are written. Its condition and order use the alias l.
    const TExportLineSource lines{DataTbl_s, QStringLiteral("l.Ko = ?"), {Code}, QStringLiteral("l.Meal, l.Ry, l.sort_no")};
    const auto writeLine = [&](const TExportLine& l, const db::DataSet& row) {
        TKoDataRecord line;
        line.Ko = Code;
        line.Ry = row.FieldByName(QStringLiteral("Ry")).AsInteger();
        line.Meal = row.FieldByName(QStringLiteral("Meal")).AsInteger();
        line.Sort = l.Sort;
        line.PecNo = l.PecNo;
        line.ZCode = l.ZCode;
        line.ZName = l.ZName;
        line.Syoumi = l.Syoumi;
        line.Junbi = l.Junbi;
        return WriteExportRecord(out, kKoLineTag, line.Encode());
    };
    if (db::Status s = ForEachExportLine(*con, lines, writeLine, refusal); !s)
        return s;
    return ExportLineIngredients(out, kKoZaiTag, kKoTanTag, *con, lines);
}
