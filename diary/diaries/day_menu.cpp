/*
 * Keeps one day of a diary in two places: the stored tables and the work tables, where changes are
 * made. While pEdited is false the stored rows are the truth and the work rows may be cleared and
 * copied anew; once it is true the work rows hold the only copy of the changes and are left alone.
 * Save writes them back in one transaction. Pasting, scaling and injecting dishes change work rows
 * only, and CalcSelect feeds the evaluation from whichever side is current.
 */
#include "diary/diaries/day_menu.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/messages.h"
#include "diary/diaries/day_dish_store.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_messages.h"
#include "diary/diaries/diary_window_factory.h"
#include "evaluation/calc_data.h"
#include "food/dishes/dish.h"
#include "food/menus/menu_messages.h"
#include "platform/db/connection.h"
#include "windows/document_editor.h"
#include "windows/window_placement.h"

#include <QLocale>
#include <QWidget>

namespace {

QString Q(const QString& name)
{
    return db::QuoteId(name);
}

} // namespace

TDiKoFile::TDiKoFile(const TFileInfo& info, TDiFile* Diary) : TKoFile(info), Day(info.Day), FParentDiary(Diary)
{
    // All days share these two tables, so every statement on them must be limited to the diary and
    // day of WorkRowKey.
    WTblName = QStringLiteral("w_D_Ry");
    WTbl_s = QStringLiteral("w_D_Ry_s");
}

int TDiKoFile::DiaryCode() const
{
    // A day without a diary works under diary code 0.
    return FParentDiary ? FParentDiary->FileCode() : 0;
}

QString TDiKoFile::DiaryName() const
{
    return FParentDiary ? FParentDiary->FileName() : QString();
}

QString TDiKoFile::DayText() const
{
    return Day.toString(QStringLiteral("yyyy年M月d日"));
}

QString TDiKoFile::ShortDay() const
{
    return QLocale().toString(Day, QLocale::ShortFormat);
}

void TDiKoFile::SetDate(const QDate& value)
{
    Day = value;
    pEdited = true;
}

TKoFile::TSaveKind TDiKoFile::SaveKind() const
{
    return TSaveKind::ForOwner;
}

TWorkRowKey TDiKoFile::WorkRowKey() const
{
    // The columns and values pair up by position. The work tables hold this day's Code in the
    // column Ko.
    return {{QStringLiteral("Diary"), QStringLiteral("Ko")}, {DiaryCode(), Code}};
}

QString TDiKoFile::EditWindowCaption() const
{
    QString diary;
    // An open diary window lends its present title; otherwise the caption is worked out from the
    // diary itself.
    if (FParentDiary)
        diary = FParentDiary->Form() ? FParentDiary->Form()->windowTitle() : FParentDiary->EditWindowCaption();
    return diary + QStringLiteral(" > ") + msg::MenuEditCaption + DayText();
}

std::unique_ptr<ClipRecord> TDiKoFile::SendData() const
{
    // An edited day is copied from its work rows, so the clipboard gets the unsaved state.
    const QString dishes = pEdited ? WTblName : DataTbl;
    const QString lines = pEdited ? WTbl_s : DataTbl_s;
    auto rec = std::make_unique<ClipRecord>();
    rec->Code1 = Code;
    rec->Code4 = DiaryCode();
    rec->Info = QStringLiteral(" ? AS Name");
    rec->InfoParams = {LeftChars(DiaryName(), 10) + (pEdited ? ShortDay() : Day.toString(Qt::ISODate))};
    // The text starts after the word SELECT because the receiver puts its own key columns in
    // front, as ReceiveDB does. The rest must keep the order of the receiver's column list, and
    // the WHERE comes last so that a filter can be appended.
    rec->Data = QStringLiteral(" d.sort_no, d.Code, d.Meal, d.Name, d.Ninzu, d.Mk_Date, d.Rymemo FROM %1 AS d "
                               "WHERE d.Diary = ? AND d.Ko = ?")
                    .arg(Q(dishes));
    rec->DataParams = {DiaryCode(), Code};
    // The lines whose dish is there.
    rec->Data_s = QStringLiteral(" l.Meal, l.Ry, l.sort_no, l.Z_code, l.PecNo, l.Syoumi, l.Junbi, l.Tanni FROM %1 AS l "
                                 "WHERE l.Diary = ? AND l.Ko = ? AND EXISTS (SELECT 1 FROM %2 AS d WHERE d.Diary = l.Diary "
                                 "AND d.Ko = l.Ko AND d.Code = l.Ry AND d.Meal = l.Meal)")
                      .arg(Q(lines), Q(dishes));
    rec->Data_sParams = {DiaryCode(), Code};
    // The record points back to this day without owning it; Delete therefore has the clipboard
    // drop the day.
    rec->SVFile = const_cast<TDiKoFile*>(this);
    rec->FileType = TSVFileType::ftMenu;
    return rec;
}

bool TDiKoFile::DeleteFromDB()
{
    const QString prefix = QStringLiteral("TDiKoFile[%1]-DeleteQueryExeCute-").arg(Name);
    const QVariantList key{DiaryCode(), Code};
    // The day's own row carries the day number in Code, while its dishes and lines carry it in Ko,
    // so one key serves all three statements.
    return DeleteInOneTransaction({},
                                  {{QStringLiteral("DELETE FROM %1 WHERE Diary = ? AND Code = ?").arg(Q(InfoTbl)), key},
                                   {QStringLiteral("DELETE FROM %1 WHERE Diary = ? AND Ko = ?").arg(Q(DataTbl)), key},
                                   {QStringLiteral("DELETE FROM %1 WHERE Diary = ? AND Ko = ?").arg(Q(DataTbl_s)), key}},
                                  prefix + QStringLiteral("ADOConnection ERR!"), prefix + QStringLiteral("ADOCommandExecute ERR!"));
}

bool TDiKoFile::DeleteForWorks()
{
    // Success without deleting: the work rows of an edited day are its unsaved changes.
    if (pEdited)
        return true;
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TDiKoFile.DeleteForWorks-ADOConnection ERR!"));
        return false;
    }
    const TWorkRowKey key = WorkRowKey();
    if (!con->Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(Q(WTblName), key.Where()), key.Values)
        || !con->Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(Q(WTbl_s), key.Where()), key.Values)) {
        SVLog(QStringLiteral("TDiKoFile.DeleteForWorks-SQL [%1 Delete WTbl,WTbl_s] ERR!").arg(DiaryName()));
        return false;
    }
    return true;
}

bool TDiKoFile::LoadForWorks()
{
    // The work rows are already current here, and a copy of the stored ones would be added beside
    // them. For the same reason a day not edited needs DeleteForWorks before this call.
    if (pEdited)
        return true;
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TDiKoFile.LoadForWorks-ADOConnection ERR!"));
        return false;
    }
    const TCopyStep failed = CopyRows(*con, DataTbl, DataTbl_s, WTblName, WTbl_s);
    if (failed != TCopyStep::None) {
        SVLog(QStringLiteral("TDiKoFile.LoadForWorks-SQL [%1 Insert %2] ERR!")
                  .arg(DiaryName(), failed == TCopyStep::Dishes ? QStringLiteral("WTbl") : QStringLiteral("WTbl_s")));
        return false;
    }
    return true;
}

void TDiKoFile::Open(QWidget* owner)
{
    const TSVFileType kind = FParentDiary ? FParentDiary->FileType() : TSVFileType::ftCallender;
    // An editor over dishes without their lines would write them over the stored day.
    const auto ready = [this] {
        if (ReloadWorks())
            return true;
        ShowError(msg::DayDishesUnreadable.arg(DayText()));
        return false;
    };
    // The check is handed over for OpenEditor to run; the window is shown only when OpenEditor
    // reports success.
    if (OpenEditor(*this, owner, DayMenuEditorFactory(kind), msg::DayMenuEditorFunction, ready))
        ShowInMainWindow(Form());
}

bool TDiKoFile::Save()
{
    if (!WriteDay())
        return false;
    // Cleared only after a successful write. After a failure the work rows remain the truth and
    // Save can be tried again.
    pEdited = false;
    return true;
}

bool TDiKoFile::WriteDay()
{
    // For a day marked by Delete, saving means removing its stored rows; nothing is written.
    if (preDeleted)
        return DeleteFromDB();
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TDiKoFile.Save-DBConnection-Error"));
        return false;
    }
    // Each early return below leaves the transaction uncommitted, so a failed save brings back the
    // stored rows deleted here.
    db::TransGuard tx(*con);
    if (!tx.ok()) {
        SVLog(QStringLiteral("TDiKoFile.Save-DBConnection-Error"));
        return false;
    }
    const QString day = QStringLiteral("TDiKoFile.Save-TDiKoFile[%1%2]").arg(DiaryName(), ShortDay());
    const QVariantList key{DiaryCode(), Code};
    // The stored day is replaced as a whole, so dishes removed in the editor disappear from the
    // stored tables too.
    if (!con->Execute(QStringLiteral("DELETE FROM %1 WHERE Diary = ? AND Code = ?").arg(Q(InfoTbl)), key)
        || !con->Execute(QStringLiteral("DELETE FROM %1 WHERE Diary = ? AND Ko = ?").arg(Q(DataTbl)), key)
        || !con->Execute(QStringLiteral("DELETE FROM %1 WHERE Diary = ? AND Ko = ?").arg(Q(DataTbl_s)), key)) {
        SVLog(day + QStringLiteral("-DeleteQueryExeCute-ADOCommandExecute ERR!"));
        return false;
    }
    const QDateTime saved = StoredNow();
    if (!con->Execute(QStringLiteral("INSERT INTO %1 (Diary, Code, Name, Day, Mk_date, Type, Parent) VALUES (?, ?, ' ', ?, ?, ?, ?)")
                          .arg(Q(InfoTbl)),
                      {DiaryCode(), Code, Day, saved, int(FType), ParentFile})) {
        SVLog(QStringLiteral("TDiKoFile.Save-[%1]Write-Error").arg(DiaryName()));
        return false;
    }
    // The reverse of the copy in LoadForWorks, from work to stored tables. The commit is tried
    // only when both dishes and lines were copied.
    if (CopyRows(*con, WTblName, WTbl_s, DataTbl, DataTbl_s) != TCopyStep::None || !tx.Commit()) {
        SVLog(day + QStringLiteral("-SaveQueryExeCute-ADOCommandExecute ERR!"));
        return false;
    }
    // The object takes the new time only after the commit, the same value that the stored row got.
    Mk_Date = saved;
    return true;
}

// Only marks the day; its stored rows stay until Save reaches WriteDay. A day open in an editor is
// refused.
bool TDiKoFile::Delete()
{
    if (Opend) {
        ShowError(msg::Quoted(DayText()) + msg::NowEditingCannotDelete);
        SetControlFlag(false);
        return false;
    }
    // An invalid date from here on, so DayText gives an empty text; a message that names the day
    // has to be built before this line.
    Day = QDate();
    if (SVClipBord)
        SVClipBord->DeleteItem(this);
    // The two flags work together: pEdited marks the day as changed, and preDeleted turns the next
    // write into a deletion.
    preDeleted = true;
    pEdited = true;
    return true;
}

bool TDiKoFile::ReceiveDB(TSVFile*, const ClipRecord* recData)
{
    if (!recData)
        return false;
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TDiKoFile.ReceiveDB-DBConnection-Error"));
        return false;
    }
    {
        db::TransGuard tx(*con);
        // An edited day keeps its dishes and takes the pasted ones beside them.
        bool ok = tx.ok() && DeleteForWorks();
        const TWorkRowKey key = WorkRowKey();
        // The keys of this day come first in both the column list and the SELECT, so their values
        // are bound before the parameters of the record.
        const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4,");
        if (ok && !recData->Data.isEmpty())
            ok = con->Execute(insert.arg(Q(WTblName), key.ColumnList(), DishColumns.join(QStringLiteral(", ")), key.Placeholders())
                                  + recData->Data + recData->DataFilter,
                              key.Values + recData->DataParams)
                     .ok();
        if (ok && !recData->Data_s.isEmpty())
            ok = con->Execute(insert.arg(Q(WTbl_s), key.ColumnList(), LineColumns.join(QStringLiteral(", ")), key.Placeholders())
                                  + recData->Data_s + recData->Data_sFilter,
                              key.Values + recData->Data_sParams)
                     .ok();
        if (!ok || !tx.Commit()) {
            SVLog(QStringLiteral("TDiKoFile.ReceiveDB--InsertQueryExecute-ADOCommandExecute ERR!"));
            return false;
        }
    }
    // Set after the commit, since from now on the work rows are the truth. Set before
    // DeleteForWorks, it would have kept the old rows.
    pEdited = true;
    RefreshInStore();
    return true;
}

bool TDiKoFile::FileExport(const QString& expDir)
{
    return TSVFile::FileExport(expDir);
}

// Builds the SELECT for the calculation rows and fills its parameters. Both forms give the same
// number of columns: without `period` the last four are NULL.
QString TDiKoFile::CalcSelect(bool fromWork, bool period, const QString& diaryName, QVariantList& params) const
{
    // A dish of 0 servings counts as one, which avoids a division by zero. An amount of 6 in a
    // dish of 3 servings with a unit weight of 50 gives 6 / 3 * 50 = 100.
    const QString servings = QStringLiteral("(CASE WHEN d.Ninzu > 0 THEN d.Ninzu ELSE 1 END)");
    QString sql = QStringLiteral("SELECT ?, ?, ?, ' ', ?, d.Meal, m.Name, d.sort_no, d.Code, d.Name, l.sort_no, l.Z_code, l.PecNo, "
                                 "l.Syoumi / %1 * t.jyuuryou, ")
                      .arg(servings);
    sql += period ? QStringLiteral("l.Junbi / %1 * t.jyuuryou, l.Syoumi / %1, l.Junbi / %1, t.tan_cd ").arg(servings)
                  : QStringLiteral("NULL, NULL, NULL, NULL ");
    // Inner joins throughout: a line whose unit has no row, or whose meal is gone, does not count
    // in the evaluation.
    sql += QStringLiteral("FROM %1 AS d JOIN Meal AS m ON m.Code = d.Meal "
                          "JOIN %2 AS l ON l.Diary = d.Diary AND l.Ko = d.Ko AND l.Ry = d.Code AND l.Meal = d.Meal "
                          "JOIN tan_m AS t ON t.PecNo = l.PecNo AND t.tan_cd = l.Tanni WHERE d.Diary = ? AND d.Ko = ?")
               .arg(Q(fromWork ? WTblName : DataTbl), Q(fromWork ? WTbl_s : DataTbl_s));
    if (period)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM zmst AS z WHERE z.PecNo = t.PecNo)");
    // Six values for six placeholders, in the order of the text: four in the column list, then
    // diary and day for the WHERE.
    params = {DiaryCode(), diaryName, Code, Day, DiaryCode(), Code};
    return sql;
}

bool TDiKoFile::InsertCalcTable()
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TDiKoFile.InsertCalcTable-ADOConnection ERR!"));
        return false;
    }
    // The editor's unsaved state is what an open day evaluates.
    const bool fromWork = pEdited || Opend;
    QVariantList params;
    // From the work rows the diary name is a single blank, from the stored rows the real name.
    const QString select = CalcSelect(fromWork, false, fromWork ? QStringLiteral(" ") : DiaryName(), params);
    TCalcDataWriter writer(*con);
    if (!writer.Begin()) {
        SVLog(QStringLiteral("TSVFile-DeleteCalcTable-DeleteQueryExeCute-ADOCommandExecute ERR!"));
        return false;
    }
    if (!writer.AppendSelect(select, params) || !writer.Commit()) {
        SVLog(QStringLiteral("TDiKoFile.InsertCalcTable-SQL [Insert WTbl_s] ERR!"));
        return false;
    }
    return true;
}

bool TDiKoFile::InsertCalcTableofDiary()
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TDiKoFile.InsertCalcTableofDiary-ADOConnection ERR!"));
        return false;
    }
    const QString name = DiaryName().isEmpty() ? msg::UnnamedDiaryCalcName : DiaryName();
    QVariantList params;
    // Here pEdited alone chooses the source: a day open in an editor but not edited is read from
    // its stored rows, unlike in InsertCalcTable.
    const QString select = CalcSelect(pEdited, true, name, params);
    TCalcDataWriter writer(*con);
    if (!writer.BeginAppend()) {
        SVLog(QStringLiteral("TDiKoFile.InsertCalcTableofDiary-ADOConnection ERR!"));
        return false;
    }
    if (!writer.AppendSelect(select, params) || !writer.Commit()) {
        SVLog(QStringLiteral("TDiKoFile.InsertCalcTableofDiary-SQL [Insert WTbl_s] ERR!"));
        return false;
    }
    return true;
}

std::unique_ptr<TKo_RyouriFiles> TDiKoFile::GetRyourifiles()
{
    // An open day is not reloaded, because its editor is working on these rows. For a closed day
    // the work rows are brought up to date first, and null is returned if that fails.
    if (!Opend && !ReloadWorks())
        return nullptr;
    // The caller owns the store, but its dishes point back to this day, which must outlive them.
    auto store = std::make_unique<TDi_RyouriFiles>(DBPath, QStringLiteral("w_D_RyTree"), WTblName, this);
    if (!store->Load())
        return nullptr;
    return store;
}

bool TDiKoFile::ChangeTheQuantity(int Parcent, int Meal)
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TDiKoFile.ChangeTheQuantity-ADOConnection ERR!"));
        return false;
    }
    db::TransGuard tx(*con);
    if (!tx.ok()) {
        SVLog(QStringLiteral("TDiKoFile.ChangeTheQuantity-ADOConnection ERR!"));
        return false;
    }
    // Brings a day not edited into the work tables; for an edited day both calls do nothing, so
    // the change applies to its unsaved amounts.
    if (!DeleteForWorks() || !LoadForWorks())
        return false;
    // With 150 the factor is 1.5 and a Syoumi of 80 becomes 120. With Ref 20, Junbi becomes 120 /
    // 0.8 = 150, and a Wca of 80 raises that to 187.5. A Ref of 100 or more would divide by zero
    // or less, so there Junbi is only scaled.
    const double factor = Parcent / 100.0;
    // Every expression reads the amounts from before the update.
    const QString update = QStringLiteral(
        "UPDATE %1 SET Syoumi = ? * Syoumi, "
        "Junbi = CASE WHEN q.Ref IS NULL OR q.Ref >= 100 THEN ? * Junbi "
        "ELSE ? * Syoumi / ((100 - q.Ref) / 100.0) * (CASE WHEN q.Wca > 0 THEN 100.0 / q.Wca ELSE 1 END) END "
        "FROM QZmst AS q WHERE q.PecNo = %1.PecNo AND %1.Diary = ? AND %1.Ko = ? AND %1.Meal = ?");
    // The three factors are bound first, in the order of the SET part, then the key. Lines whose
    // PecNo is not in QZmst keep their amounts, and a meal without lines still counts as success.
    if (!con->Execute(update.arg(Q(WTbl_s)), {factor, factor, factor, DiaryCode(), Code, Meal}) || !tx.Commit()) {
        SVLog(QStringLiteral("TDiKoFile.ChangeTheQuantity--UpdateQueryExecute-ADOCommandExecute ERR!"));
        return false;
    }
    PreSave();
    return true;
}

bool TDiKoFile::Injection(TRyouriFile* InjectRy, int Meal)
{
    // Only a single dish can be added; a folder has no place in a meal.
    if (!InjectRy || IsFolderKind(InjectRy->FileType()))
        return false;
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TDiKoFile.Injection-ADOConnection ERR!"));
        return false;
    }
    db::TransGuard tx(*con);
    if (!tx.ok()) {
        SVLog(QStringLiteral("TDiKoFile.Injection-ADOConnection ERR!"));
        return false;
    }
    // The stored dishes must be in the work tables before the new numbers are taken, or the new
    // dish could get a code already in use.
    if (!DeleteForWorks() || !LoadForWorks())
        return false;
    // Dish codes stay above the meal codes: the tree of a day holds both in one code space.
    QVariant sort;
    QVariant code;
    // The sort number counts within the meal, the code over the whole day. An empty day gives 14 +
    // 1 = 15 as the first code, and a highest code of 20 gives 21.
    if (!con->Scalar(QStringLiteral("SELECT coalesce(max(sort_no), 0) + 1 FROM %1 WHERE Diary = ? AND Ko = ? AND Meal = ?").arg(Q(WTblName)),
                     sort, {DiaryCode(), Code, Meal})
        || !con->Scalar(QStringLiteral("SELECT max(coalesce(max(Code), 14) + 1, 15) FROM %1 WHERE Diary = ? AND Ko = ?").arg(Q(WTblName)),
                        code, {DiaryCode(), Code})) {
        SVLog(QStringLiteral("TDiKoFile.Injection-GetNewCode ERR!"));
        return false;
    }
    const std::unique_ptr<ClipRecord> rec = InjectRy->SendData();
    // Both inserts start with these four values, so dish and lines get the same key. The dish
    // insert adds the sort number as its fifth value.
    const QVariantList dish{DiaryCode(), Code, Meal, code.toInt()};
    db::Status s = rec ? con->Execute(QStringLiteral("INSERT INTO %1 (Diary, Ko, Meal, Code, sort_no, Mk_date, Name, Ninzu, Rymemo) "
                                                     "SELECT ?, ?, ?, ?, ?, now(),")
                                              .arg(Q(WTblName))
                                          + rec->Info + rec->InfoFilter,
                                      dish + QVariantList{sort.toInt()} + rec->InfoParams)
                       : db::Status::failure(QStringLiteral("the dish gives no record"));
    // Exactly one dish, or none is added.
    if (s && con->Changes() != 1)
        s = db::Status::failure(QStringLiteral("the record selects %1 dishes").arg(con->Changes()));
    // For a dish, Data selects its lines, where the record of a day selects dishes. A missing
    // record has already set a failure, so it is not touched here. A dish without lines is still
    // added.
    if (s && !rec->Data.isEmpty())
        s = con->Execute(QStringLiteral("INSERT INTO %1 (Diary, Ko, Meal, Ry, Z_code, PecNo, sort_no, Syoumi, Junbi, Tanni) SELECT ?, ?, ?, ?,")
                                 .arg(Q(WTbl_s))
                             + rec->Data + rec->DataFilter,
                         dish + rec->DataParams);
    if (s)
        s = tx.Commit();
    // Returning without a commit undoes the dish, its lines and the reload of the work rows
    // together.
    if (!s) {
        SVLog(QStringLiteral("TDiKoFile.InjectRy--InsertQueryExecute-ADOCommandExecute ERR!"));
        return false;
    }
    // Reached only after the commit, so a failed injection leaves the state of the day as it was.
    PreSave();
    return true;
}
