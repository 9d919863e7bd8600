/*
 * Keeps a menu's dish in the menu's work tables, so edits, moves and pastes stay there until the
 * menu itself is saved. The menu's WorkRowKey supplies the leading columns and values of the
 * statements, and the dish code completes them, as Code in the dish table and as Ry in the line
 * table. Writes that touch both tables share one transaction. The object in memory and the menu's
 * edited mark follow only after the database has accepted the write, so a failed step leaves both
 * as they were. ReceiveDB is the counterpart of SendData: one builds the tail of a SELECT, the
 * other puts an INSERT in front of it.
 */
#include "food/menus/menu_dish.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/document_store.h"
#include "core/error_log.h"
#include "food/dishes/dish_messages.h"
#include "food/menus/menu.h"
#include "food/menus/menu_dish_store.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QWidget>

namespace {

// Table names are spliced into the SQL text and cannot be bound as parameters, so they are quoted
// here; values go through placeholders instead.
QString Q(const QString& name)
{
    return db::QuoteId(name);
}

} // namespace

// The menu is kept as a plain pointer and used without a null check, so it must exist and outlive
// the dish.
TKoRyouriFile::TKoRyouriFile(const TFileInfo& info, TKoFile* ko) : TRyouriFile(info), FKo(ko), Sort(info.SortNo) {}

QString TKoRyouriFile::LogClass() const
{
    return QStringLiteral("TKoRyouriFile");
}

// Called after a write has succeeded, never before it, so a failed statement does not mark the
// menu. It is virtual, so a derived dish can react differently to the same writes.
void TKoRyouriFile::MenuChanged()
{
    FKo->SetEdited(true);
}

QString TKoRyouriFile::EditWindowCaption() const
{
    // An open menu editor lends its current window title; otherwise the menu builds the caption
    // itself.
    const QString menu = FKo->Form() ? FKo->Form()->windowTitle() : FKo->EditWindowCaption();
    return menu + QStringLiteral(" > ") + (Name.isEmpty() ? msg::NewDishCaption : msg::DishEditCaption + Name);
}

std::unique_ptr<ClipRecord> TKoRyouriFile::SendData() const
{
    const TWorkRowKey key = FKo->WorkRowKey();
    auto rec = std::make_unique<ClipRecord>();
    rec->Code1 = Code;
    // The text starts after the word SELECT because ReceiveDB puts its own INSERT and leading
    // values in front. The columns must therefore stay in the order Name, Ninzu, Rymemo that ends
    // its column list. The parameters follow the placeholders: first the key values, then Code.
    rec->Info = QStringLiteral(" %1.Name, %1.Ninzu, %1.Rymemo FROM %1 WHERE %2 AND %1.Code = ?").arg(Q(InfoTbl), key.Where(Q(InfoTbl)));
    rec->InfoParams = key.Values + QVariantList{Code};
    // The same contract holds for the lines: these six columns match, in order, the end of the
    // line INSERT in ReceiveDB. Changing one side alone would put values into the wrong columns.
    rec->Data = QStringLiteral(" %1.Z_code, %1.PecNo, %1.sort_no, %1.Syoumi, %1.Junbi, %1.Tanni FROM %1 WHERE %2 AND %1.Ry = ?")
                    .arg(Q(DataTbl), key.Where(Q(DataTbl)));
    rec->DataParams = key.Values + QVariantList{Code};
    // The record points back to this very dish, not to a copy, and the cast is needed because
    // SendData is const.
    rec->SVFile = const_cast<TKoRyouriFile*>(this);
    rec->FileType = FType;
    return rec;
}

bool TKoRyouriFile::DeleteFromDB()
{
    const QString prefix = QStringLiteral("%1[%2]-DeleteQueryExeCute-").arg(LogClass(), Name);
    const TWorkRowKey key = FKo->WorkRowKey();
    // One parameter list serves both statements, since Code in the dish table and Ry in the line
    // table hold the same number.
    const QVariantList row = key.Values + QVariantList{Code};
    if (!DeleteInOneTransaction({},
                                {{QStringLiteral("DELETE FROM %1 WHERE %2 AND Code = ?").arg(Q(InfoTbl), key.Where()), row},
                                 {QStringLiteral("DELETE FROM %1 WHERE %2 AND Ry = ?").arg(Q(DataTbl), key.Where()), row}},
                                prefix + QStringLiteral("ADOConnection ERR!"), prefix + QStringLiteral("ADOCommandExecute ERR!")))
        return false;
    MenuChanged();
    return true;
}

// The current meal is refused as well, so a move to where the dish already is never reaches the
// database. A null target is simply not allowed.
bool TKoRyouriFile::CanMoveTo(const TSVFile* target) const
{
    return target && !IsFolderKind(FType) && target->FileType() == TSVFileType::ftMeal && target->FileSystem() == FileSys
        && target->FileCode() != ParentFile;
}

bool TKoRyouriFile::SetFileName(const QString& value)
{
    if (value == Name)
        return true;
    db::Connection* con = SharedConnection();
    const TWorkRowKey key = FKo->WorkRowKey();
    if (!con || !con->Execute(QStringLiteral("UPDATE %1 SET Name = ? WHERE %2 AND Code = ?").arg(Q(InfoTbl), key.Where()),
                              QVariantList{value} + key.Values + QVariantList{Code})) {
        SVLog(QStringLiteral("%1[%2]-SetFileName ERR!").arg(LogClass(), Name));
        return false;
    }
    // The count belongs to the last statement, so it is read before anything else runs. Zero means
    // the dish has no work row yet: the name is kept in memory, but the menu is not marked and no
    // window is refreshed.
    const bool stored = con->Changes() > 0;
    Name = value;
    if (stored) {
        MenuChanged();
        if (FileSys)
            FileSys->RefreshForm(ObjParent);
        RefreshInStore();
    }
    return true;
}

bool TKoRyouriFile::SetFolder(TSVFile* value)
{
    // The first call only links the parent object. ParentFile and Sort keep their values, and
    // CanMoveTo is not asked.
    if (!ObjParent) {
        // Linking after load: memory only.
        ObjParent = value;
        return true;
    }
    auto* store = dynamic_cast<TKo_RyouriFiles*>(FileSys);
    if (!store || !CanMoveTo(value))
        return false;
    db::Connection* con = SharedConnection();
    // The new place is worked out before the transaction opens. If the store answers 4 for meal 3,
    // the dish row gets Meal 3 and sort_no 4, while its lines get Meal 3 and keep their own sort
    // numbers.
    const int sort = store->GetNewSortNo(value);
    const int meal = value->FileCode();
    const TWorkRowKey key = FKo->WorkRowKey();
    bool moved = false;
    // A missing connection becomes a failed status, so it reaches the same log line and return as
    // a failing statement.
    db::Status s = con ? db::Status::success() : db::Status::failure(QStringLiteral("no connection"));
    if (s) {
        // The row and its lines move together or not at all.
        db::TransGuard tx(*con);
        s = tx.status();
        if (s)
            s = con->Execute(QStringLiteral("UPDATE %1 SET Meal = ?, sort_no = ? WHERE %2 AND Code = ?").arg(Q(InfoTbl), key.Where()),
                             QVariantList{meal, sort} + key.Values + QVariantList{Code});
        moved = s && con->Changes() > 0;
        // The lines carry the meal too, and LoadLines selects by it: lines left under the old meal
        // would no longer be found for this dish.
        if (moved)
            s = con->Execute(QStringLiteral("UPDATE %1 SET Meal = ? WHERE %2 AND Ry = ?").arg(Q(DataTbl), key.Where()),
                             QVariantList{meal} + key.Values + QVariantList{Code});
        if (s && moved)
            s = tx.Commit();
    }
    if (!s) {
        SVLog(QStringLiteral("%1[%2]-SetFolder ERR! %3").arg(LogClass(), Name, s.message));
        return false;
    }
    // A dish that is not in the work rows yet is moved by its first save.
    if (!moved)
        return false;
    // Memory changes only after the commit, so after a failure the dish still names the meal its
    // row is in.
    ObjParent = value;
    ParentFile = meal;
    Sort = sort;
    MenuChanged();
    FileSys->RefreshForm(this);
    return true;
}

bool TKoRyouriFile::SetSortNo(int value)
{
    if (value == Sort)
        return true;
    db::Connection* con = SharedConnection();
    const TWorkRowKey key = FKo->WorkRowKey();
    if (!con || !con->Execute(QStringLiteral("UPDATE %1 SET sort_no = ? WHERE %2 AND Code = ?").arg(Q(InfoTbl), key.Where()),
                              QVariantList{value} + key.Values + QVariantList{Code})) {
        SVLog(QStringLiteral("%1[%2]-SetSortNo ERR!").arg(LogClass(), Name));
        return false;
    }
    // The menu is marked directly, not through MenuChanged, so a derived class that overrides that
    // method still gets the mark for a changed place.
    if (con->Changes() > 0)
        FKo->SetEdited(true);
    Sort = value;
    return true;
}

// Deleting and inserting again makes one path serve both a new dish and an existing one. Each
// early return leaves the transaction uncommitted, so the deleted rows are not lost when a later
// insert fails.
bool TKoRyouriFile::Save(const TRyouriContent& content)
{
    const QString cls = LogClass();
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(cls + QStringLiteral(".Save-DBConnection-Error"));
        return false;
    }
    // Content that cannot be stored is turned away before the transaction starts and before any
    // row is deleted.
    if (!Storable(content)) {
        SVLog(QStringLiteral("%1.Save-[%2]Write-Error").arg(cls, InfoTbl));
        return false;
    }
    const TWorkRowKey key = FKo->WorkRowKey();
    // One time is taken for both the row and TakeSaved, so the document and its row carry the same
    // date.
    const QDateTime saved = StoredNow();
    db::TransGuard tx(*con);
    if (!tx.ok()) {
        SVLog(cls + QStringLiteral(".Save-DBConnection-Error"));
        return false;
    }
    const QVariantList row = key.Values + QVariantList{Code};
    if (!con->Execute(QStringLiteral("DELETE FROM %1 WHERE %2 AND Code = ?").arg(Q(InfoTbl), key.Where()), row)
        || !con->Execute(QStringLiteral("DELETE FROM %1 WHERE %2 AND Ry = ?").arg(Q(DataTbl), key.Where()), row)) {
        SVLog(QStringLiteral("%1.Save-%1[%2]-DeleteQueryExeCute-ADOCommandExecute ERR!").arg(cls, Name));
        return false;
    }
    // Name, servings and memo come from the content, but the code, place and meal come from the
    // document, so saving never moves a dish.
    if (!con->Execute(QStringLiteral("INSERT INTO %1 (%2, Code, sort_no, Name, Ninzu, Mk_Date, Meal, Rymemo) "
                                     "VALUES (%3, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(Q(InfoTbl), key.ColumnList(), key.Placeholders()),
                      key.Values
                          + QVariantList{Code, Sort, DocumentName(content.Name), content.Ninzu, saved, ParentFile,
                                         content.Memo})) {
        SVLog(QStringLiteral("%1.Save-[%2]Write-Error").arg(cls, InfoTbl));
        return false;
    }
    const QString insertLine = QStringLiteral("INSERT INTO %1 (%2, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                              "VALUES (%3, ?, ?, ?, ?, ?, ?, ?, ?)")
                                   .arg(Q(DataTbl), key.ColumnList(), key.Placeholders());
    // The position in the list becomes sort_no, counted from 0: three lines are stored as 0, 1 and
    // 2, whatever numbers they had before. An empty list stores a dish without lines.
    for (int i = 0; i < content.Lines.size(); ++i) {
        const RyDataRecord& line = content.Lines[i];
        if (!con->Execute(insertLine, key.Values + QVariantList{ParentFile, Code, i, line.ZaiCode, line.PecNo, line.Syoumi,
                                                                line.Junbi, line.Tanni})) {
            SVLog(QStringLiteral("%1.Save-[%2]Write-Error").arg(cls, DataTbl));
            return false;
        }
    }
    if (!tx.Commit()) {
        SVLog(QStringLiteral("%1.Save-[%2]Write-Error").arg(cls, InfoTbl));
        return false;
    }
    // Both calls wait for the commit, so a failed save leaves the document with its old values and
    // the menu unmarked.
    MenuChanged();
    TakeSaved(content, saved);
    return true;
}

bool TKoRyouriFile::ReceiveDB(TSVFile* recFolder, const ClipRecord* recData)
{
    if (!recFolder || !recData)
        return false;
    const QString cls = LogClass();
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(cls + QStringLiteral(".ReceiveDB-DBConnection-Error"));
        return false;
    }
    const TWorkRowKey key = FKo->WorkRowKey();
    {
        db::TransGuard tx(*con);
        db::Status s = tx.status();
        // The statement is joined from two halves: "SELECT ?, ?, ?, ?, now()," for a one-column
        // key, then the record's columns and FROM. The bound values follow the same order: key,
        // Sort, Code, ParentFile, then the record's parameters. The record's text is appended
        // after arg, so a percent sign in it is not taken for a place marker.
        if (s)
            s = con->Execute(QStringLiteral("INSERT INTO %1 (%2, sort_no, Code, Meal, Mk_date, Name, Ninzu, Rymemo) SELECT %3, ?, ?, ?, now(),")
                                     .arg(Q(InfoTbl), key.ColumnList(), key.Placeholders())
                                 + recData->Info + recData->InfoFilter,
                             key.Values + QVariantList{Sort, Code, ParentFile} + recData->InfoParams);
        // Exactly one dish comes from one record; lines without their dish are not pasted.
        if (s && con->Changes() != 1)
            s = db::Status::failure(QStringLiteral("the record selects %1 dishes").arg(con->Changes()));
        // A record without line data pastes the dish alone. Otherwise the lines get this dish's
        // meal and code but keep their source sort numbers, unlike Save, which renumbers them.
        if (s && !recData->Data.isEmpty())
            s = con->Execute(QStringLiteral("INSERT INTO %1 (%2, Meal, Ry, Z_code, PecNo, sort_no, Syoumi, Junbi, Tanni) SELECT %3, ?, ?,")
                                     .arg(Q(DataTbl), key.ColumnList(), key.Placeholders())
                                 + recData->Data + recData->DataFilter,
                             key.Values + QVariantList{ParentFile, Code} + recData->DataParams);
        if (s)
            s = tx.Commit();
        if (!s) {
            SVLog(cls + QStringLiteral(".ReceiveDB--InsertQueryExecute-ADOCommandExecute ERR!"));
            return false;
        }
    }
    // The mark comes before the read-back, because the work rows have changed even if reading them
    // fails.
    MenuChanged();
    // The rows are stored: a dish that cannot be read back keeps what it had and is still made.
    db::DataSet row;
    const QString view = QStringLiteral("%1.ReceiveDB--ADODataSet[%2]").arg(cls, TblName);
    // The date was set by the database with now() and the name came from the source row, so
    // neither is known here until the row is read from the table just written.
    if (!row.Open(*con, QStringLiteral("SELECT Code, Name, Mk_date, Rymemo FROM %1 WHERE %2 AND Code = ?").arg(Q(InfoTbl), key.Where()),
                  key.Values + QVariantList{Code})) {
        SVLog(view + QStringLiteral("Open ERR!"));
    } else if (row.IsEmpty() || row.FieldByName(QStringLiteral("Code")).AsInteger() != Code) {
        SVLog(view + QStringLiteral("Reading ERR!"));
    } else {
        Name = row.FieldByName(QStringLiteral("Name")).AsString();
        Mk_Date = row.FieldByName(QStringLiteral("Mk_date")).AsDateTime();
        memo = row.FieldByName(QStringLiteral("Rymemo")).AsString();
        RefreshNutrition();
    }
    RefreshInStore();
    return true;
}

void TKoRyouriFile::RefreshNutrition()
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(LogClass() + QStringLiteral(".RefreshNutrition-ADOConnection ERR!"));
        return;
    }
    const TWorkRowKey key = FKo->WorkRowKey();
    const QString prefix = QStringLiteral("%1.RefreshNutrition-ADODataSet[%2]").arg(LogClass(), TblName);
    db::DataSet row;
    if (!row.Open(*con, QStringLiteral("SELECT * FROM %1 WHERE %2 AND Code = ?").arg(Q(TblName), key.Where()),
                  key.Values + QVariantList{Code})) {
        SVLog(prefix + QStringLiteral("Open ERR!"));
        return;
    }
    // A dish without a row is not an error: it returns silently and keeps its values.
    if (row.IsEmpty() || row.FieldByName(QStringLiteral("Code")).AsInteger() != Code || IsFolderKind(FType))
        return;
    if (!ReadValues(row))
        SVLog(prefix + QStringLiteral("Reading ERR!"));
    else
        Sort = row.FieldByName(QStringLiteral("sort_no")).AsInteger();
}

db::Status TKoRyouriFile::LoadLines(QVector<RyDataRecord>& lines) const
{
    // Clearing first means that a failure hands back an empty list, not the lines of an earlier
    // call. A dish with no lines also gives an empty list, so the status tells the two apart.
    lines.clear();
    db::Connection* con = SharedConnection();
    if (!con)
        return db::Status::failure(QStringLiteral("no connection"));
    const TWorkRowKey key = FKo->WorkRowKey();
    const QString view = QStringLiteral("Load_") + DataTbl;
    db::DataSet set;
    if (db::Status s = set.Open(*con, QStringLiteral("SELECT * FROM %1 WHERE %2 AND Ry = ? AND Meal = ?").arg(Q(view), key.Where()),
                                key.Values + QVariantList{Code, ParentFile});
        !s) {
        SVLog(QStringLiteral("%1.Load-ADODataSet[%2]Open ERR! %3").arg(LogClass(), view, s.message));
        return s;
    }
    for (set.First(); !set.Eof(); set.Next()) {
        RyDataRecord line = LineOfRow(set);
        // The dish code comes from Ry, while menu and meal come from the documents, so these three
        // fields are set after LineOfRow has filled the record.
        line.Code = set.FieldByName(QStringLiteral("Ry")).AsInteger();
        line.Ko = FKo->FileCode();
        line.Meal = ParentFile;
        lines << line;
    }
    return db::Status::success();
}

TExportLineSource TKoRyouriFile::ExportLines() const
{
    const TWorkRowKey key = FKo->WorkRowKey();
    // The condition expects the line table under the alias l. For menu 12 and dish 5 with a Ko key
    // it reads "l.Ko = ? AND l.Ry = ?" with the values 12 and 5, in that order. The meal is not
    // part of it, unlike in LoadLines.
    return {DataTbl, key.Where(QStringLiteral("l")) + QStringLiteral(" AND l.Ry = ?"), key.Values + QVariantList{Code},
            QStringLiteral("l.sort_no")};
}
