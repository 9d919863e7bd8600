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

namespace {

QString Q(const QString& name)
{
    return db::QuoteId(name);
}

} // namespace

TKoRyouriFile::TKoRyouriFile(const TFileInfo& info, TKoFile* ko) : TRyouriFile(info), FKo(ko), Sort(info.SortNo) {}

QString TKoRyouriFile::EditWindowCaption() const
{
    const QString menu = FKo->Form() ? FKo->Form()->windowTitle() : FKo->EditWindowCaption();
    return menu + QStringLiteral(" > ") + (Name.isEmpty() ? msg::NewDishCaption : msg::DishEditCaption + Name);
}

std::unique_ptr<ClipRecord> TKoRyouriFile::SendData() const
{
    auto rec = std::make_unique<ClipRecord>();
    rec->Code1 = Code;
    rec->Info = QStringLiteral(" %1.Name, %1.Ninzu, %1.Rymemo FROM %1 WHERE %1.Ko = ? AND %1.Code = ?").arg(Q(InfoTbl));
    rec->InfoParams = {FKo->FileCode(), Code};
    rec->Data = QStringLiteral(" %1.Z_code, %1.PecNo, %1.sort_no, %1.Syoumi, %1.Junbi, %1.Tanni FROM %1 WHERE %1.Ko = ? AND %1.Ry = ?")
                    .arg(Q(DataTbl));
    rec->DataParams = {FKo->FileCode(), Code};
    rec->SVFile = const_cast<TKoRyouriFile*>(this);
    rec->FileType = FType;
    return rec;
}

bool TKoRyouriFile::DeleteFromDB()
{
    db::Connection* con = SharedConnection();
    const QString prefix = QStringLiteral("TKoRyouriFile[%1]-DeleteQueryExeCute-").arg(Name);
    if (!con) {
        SVLog(prefix + QStringLiteral("ADOConnection ERR!"));
        return false;
    }
    db::TransGuard tx(*con);
    if (!tx.ok()) {
        SVLog(prefix + QStringLiteral("ADOConnection ERR!"));
        return false;
    }
    if (!con->Execute(QStringLiteral("DELETE FROM %1 WHERE Ko = ? AND Code = ?").arg(Q(InfoTbl)), {FKo->FileCode(), Code})
        || !con->Execute(QStringLiteral("DELETE FROM %1 WHERE Ko = ? AND Ry = ?").arg(Q(DataTbl)), {FKo->FileCode(), Code})
        || !tx.Commit()) {
        SVLog(prefix + QStringLiteral("ADOCommandExecute ERR!"));
        return false;
    }
    FKo->SetEdited(true);
    return true;
}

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
    if (!con || !con->Execute(QStringLiteral("UPDATE %1 SET Name = ? WHERE Ko = ? AND Code = ?").arg(Q(InfoTbl)),
                              {value, FKo->FileCode(), Code})) {
        SVLog(QStringLiteral("TKoRyouriFile[%1]-SetFileName ERR!").arg(Name));
        return false;
    }
    const bool stored = con->Changes() > 0;
    Name = value;
    if (stored) {
        FKo->SetEdited(true);
        if (FileSys)
            FileSys->RefreshForm(ObjParent);
        RefreshInStore();
    }
    return true;
}

bool TKoRyouriFile::SetFolder(TSVFile* value)
{
    if (!ObjParent) {
        // Linking after load: memory only.
        ObjParent = value;
        return true;
    }
    auto* store = dynamic_cast<TKo_RyouriFiles*>(FileSys);
    if (!store || !CanMoveTo(value))
        return false;
    db::Connection* con = SharedConnection();
    const int sort = store->GetNewSortNo(value);
    const int meal = value->FileCode();
    bool moved = false;
    db::Status s = con ? db::Status::success() : db::Status::failure(QStringLiteral("no connection"));
    if (s) {
        db::TransGuard tx(*con);
        s = tx.status();
        if (s)
            s = con->Execute(QStringLiteral("UPDATE %1 SET Meal = ?, sort_no = ? WHERE Ko = ? AND Code = ?").arg(Q(InfoTbl)),
                             {meal, sort, FKo->FileCode(), Code});
        moved = s && con->Changes() > 0;
        if (moved)
            s = con->Execute(QStringLiteral("UPDATE %1 SET Meal = ? WHERE Ko = ? AND Ry = ?").arg(Q(DataTbl)),
                             {meal, FKo->FileCode(), Code});
        if (s && moved)
            s = tx.Commit();
    }
    if (!s) {
        SVLog(QStringLiteral("TKoRyouriFile[%1]-SetFolder ERR! %2").arg(Name, s.message));
        return false;
    }
    // A dish that is not in the work rows yet is moved by its first save.
    if (!moved)
        return false;
    ObjParent = value;
    ParentFile = meal;
    Sort = sort;
    FKo->SetEdited(true);
    FileSys->RefreshForm(this);
    return true;
}

bool TKoRyouriFile::SetSortNo(int value)
{
    if (value == Sort)
        return true;
    db::Connection* con = SharedConnection();
    if (!con || !con->Execute(QStringLiteral("UPDATE %1 SET sort_no = ? WHERE Ko = ? AND Code = ?").arg(Q(InfoTbl)),
                              {value, FKo->FileCode(), Code})) {
        SVLog(QStringLiteral("TKoRyouriFile[%1]-SetSortNo ERR!").arg(Name));
        return false;
    }
    if (con->Changes() > 0)
        FKo->SetEdited(true);
    Sort = value;
    return true;
}

bool TKoRyouriFile::Save(const TRyouriContent& content)
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TKoRyouriFile.Save-DBConnection-Error"));
        return false;
    }
    if (!Storable(content)) {
        SVLog(QStringLiteral("TKoRyouriFile.Save-[%1]Write-Error").arg(InfoTbl));
        return false;
    }
    const int ko = FKo->FileCode();
    const QDateTime saved = StoredNow();
    db::TransGuard tx(*con);
    if (!tx.ok()) {
        SVLog(QStringLiteral("TKoRyouriFile.Save-DBConnection-Error"));
        return false;
    }
    if (!con->Execute(QStringLiteral("DELETE FROM %1 WHERE Ko = ? AND Code = ?").arg(Q(InfoTbl)), {ko, Code})
        || !con->Execute(QStringLiteral("DELETE FROM %1 WHERE Ko = ? AND Ry = ?").arg(Q(DataTbl)), {ko, Code})) {
        SVLog(QStringLiteral("TKoRyouriFile.Save-TKoRyouriFile[%1]-DeleteQueryExeCute-ADOCommandExecute ERR!").arg(Name));
        return false;
    }
    if (!con->Execute(QStringLiteral("INSERT INTO %1 (Ko, Code, sort_no, Name, Ninzu, Mk_Date, Meal, Rymemo) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(Q(InfoTbl)),
                      {ko, Code, Sort, DocumentName(content.Name), content.Ninzu, saved, ParentFile, content.Memo})) {
        SVLog(QStringLiteral("TKoRyouriFile.Save-[%1]Write-Error").arg(InfoTbl));
        return false;
    }
    const QString insertLine = QStringLiteral("INSERT INTO %1 (Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                   .arg(Q(DataTbl));
    for (int i = 0; i < content.Lines.size(); ++i) {
        const RyDataRecord& line = content.Lines[i];
        if (!con->Execute(insertLine, {ko, ParentFile, Code, i, line.ZaiCode, line.PecNo, line.Syoumi, line.Junbi, line.Tanni})) {
            SVLog(QStringLiteral("TKoRyouriFile.Save-[%1]Write-Error").arg(DataTbl));
            return false;
        }
    }
    if (!tx.Commit()) {
        SVLog(QStringLiteral("TKoRyouriFile.Save-[%1]Write-Error").arg(InfoTbl));
        return false;
    }
    FKo->SetEdited(true);
    TakeSaved(content, saved);
    return true;
}

bool TKoRyouriFile::ReceiveDB(TSVFile* recFolder, const ClipRecord* recData)
{
    if (!recFolder || !recData)
        return false;
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TKoRyouriFile.ReceiveDB-DBConnection-Error"));
        return false;
    }
    const int ko = FKo->FileCode();
    {
        db::TransGuard tx(*con);
        db::Status s = tx.status();
        if (s)
            s = con->Execute(QStringLiteral("INSERT INTO %1 (Ko, sort_no, Code, Meal, Mk_date, Name, Ninzu, Rymemo) SELECT ?, ?, ?, ?, now(),")
                                     .arg(Q(InfoTbl))
                                 + recData->Info + recData->InfoFilter,
                             QVariantList{ko, Sort, Code, ParentFile} + recData->InfoParams);
        // Exactly one dish comes from one record; lines without their dish are not pasted.
        if (s && con->Changes() != 1)
            s = db::Status::failure(QStringLiteral("the record selects %1 dishes").arg(con->Changes()));
        if (s && !recData->Data.isEmpty())
            s = con->Execute(QStringLiteral("INSERT INTO %1 (Ko, Meal, Ry, Z_code, PecNo, sort_no, Syoumi, Junbi, Tanni) SELECT ?, ?, ?,")
                                     .arg(Q(DataTbl))
                                 + recData->Data + recData->DataFilter,
                             QVariantList{ko, ParentFile, Code} + recData->DataParams);
        if (s)
            s = tx.Commit();
        if (!s) {
            SVLog(QStringLiteral("TKoRyouriFile.ReceiveDB--InsertQueryExecute-ADOCommandExecute ERR!"));
            return false;
        }
    }
    FKo->SetEdited(true);
    db::DataSet row;
    const QString view = QStringLiteral("TKoRyouriFile.ReceiveDB--ADODataSet[%1]").arg(TblName);
    if (!row.Open(*con, QStringLiteral("SELECT Code, Name, Mk_date, Rymemo FROM %1 WHERE Ko = ? AND Code = ?").arg(Q(InfoTbl)), {ko, Code})) {
        SVLog(view + QStringLiteral("Open ERR!"));
        return false;
    }
    if (row.IsEmpty() || row.FieldByName(QStringLiteral("Code")).AsInteger() != Code) {
        SVLog(view + QStringLiteral("Reading ERR!"));
        return false;
    }
    Name = row.FieldByName(QStringLiteral("Name")).AsString();
    Mk_Date = row.FieldByName(QStringLiteral("Mk_date")).AsDateTime();
    memo = row.FieldByName(QStringLiteral("Rymemo")).AsString();
    RefreshNutrition();
    RefreshInStore();
    return true;
}

void TKoRyouriFile::RefreshNutrition()
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TKoRyouriFile.RefreshNutrition-ADOConnection ERR!"));
        return;
    }
    const QString prefix = QStringLiteral("TKoRyouriFile.RefreshNutrition-ADODataSet[%1]").arg(TblName);
    db::DataSet row;
    if (!row.Open(*con, QStringLiteral("SELECT * FROM %1 WHERE Ko = ? AND Code = ?").arg(Q(TblName)), {FKo->FileCode(), Code})) {
        SVLog(prefix + QStringLiteral("Open ERR!"));
        return;
    }
    if (row.IsEmpty() || row.FieldByName(QStringLiteral("Code")).AsInteger() != Code || IsFolderKind(FType))
        return;
    if (!ReadValues(row))
        SVLog(prefix + QStringLiteral("Reading ERR!"));
    else
        Sort = row.FieldByName(QStringLiteral("sort_no")).AsInteger();
}

db::Status TKoRyouriFile::LoadLines(QVector<RyDataRecord>& lines) const
{
    lines.clear();
    db::Connection* con = SharedConnection();
    if (!con)
        return db::Status::failure(QStringLiteral("no connection"));
    const QString view = QStringLiteral("Load_") + DataTbl;
    db::DataSet set;
    if (db::Status s = set.Open(*con, QStringLiteral("SELECT * FROM %1 WHERE Code = ? AND KoRyCode = ? AND Meal = ?").arg(Q(view)),
                                {FKo->FileCode(), Code, ParentFile});
        !s) {
        SVLog(QStringLiteral("TKoRyouriFile.Load-ADODataSet[%1]Open ERR! %2").arg(view, s.message));
        return s;
    }
    for (set.First(); !set.Eof(); set.Next()) {
        RyDataRecord line = LineOfRow(set);
        line.Code = set.FieldByName(QStringLiteral("KoRyCode")).AsInteger();
        line.Ko = FKo->FileCode();
        line.Meal = ParentFile;
        lines << line;
    }
    return db::Status::success();
}

TExportLineSource TKoRyouriFile::ExportLines() const
{
    return {DataTbl, QStringLiteral("l.Ko = ? AND l.Ry = ?"), {FKo->FileCode(), Code}, QStringLiteral("l.sort_no")};
}
