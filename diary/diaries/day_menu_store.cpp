/*
 * Keeps the day menus of one diary and finds, makes, pastes and batch-changes them by date. Stored
 * rows and new dates both end in CreateItem, which ties the day to the diary and its four dish
 * tables. A new day is pending first and becomes part of the diary's save through PreSave; one
 * whose rows could not be made is taken out and freed. SerchDateItem is the lookup that pasting
 * and batch changes rely on to reuse or replace a day instead of adding a second one.
 */
#include "diary/diaries/day_menu_store.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/error_log.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_messages.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace {

// The tables of every day menu.
void SetDayTables(TFileInfo& info)
{
    info.DataTbl = QStringLiteral("D_Ry");
    info.DataTbl_s = QStringLiteral("D_Ry_s");
    info.WTblName = QStringLiteral("w_D_Ry");
    info.WTbl_s = QStringLiteral("w_D_Ry_s");
}

} // namespace

TDiKoFiles::TDiKoFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl, TDiFile* Diary)
    : TKoFiles(DB, Tbl, InfoTbl), FParentDiary(Diary)
{
    RootName = msg::DayMenuRootName;
    SetIcons(1, 5, 9);
}

db::Status TDiKoFiles::LoadItems(TSVFile* root, const QString& filter, const QVariantList& params)
{
    // The diary's placeholder stands first, so its code goes before the caller's values. The
    // parentheses keep an OR in `filter` from reaching other diaries: "Day = ? OR Type = ?"
    // becomes "Diary = ? AND (Day = ? OR Type = ?)" with the code as the first of three values.
    // Without a diary the code is 0.
    const QString diary = QStringLiteral("Diary = ?");
    return TKoFiles::LoadItems(root, filter.isEmpty() ? diary : diary + QStringLiteral(" AND (") + filter + QLatin1Char(')'),
                               QVariantList{FParentDiary ? FParentDiary->FileCode() : 0} + params);
}

std::unique_ptr<TSVFile> TDiKoFiles::ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template)
{
    TFileInfo info = Template;
    bool ok = true;
    // These four columns are required, and one missing column rejects the row. Mk_date is
    // optional: when absent or null, the template's date stays.
    for (const char* column : {"Code", "Day", "Type", "Parent"})
        ok = ok && dataSet.FieldByName(QLatin1String(column)).Exists();
    if (ok) {
        info.Code = dataSet.FieldByName(QStringLiteral("Code")).AsInteger();
        info.Day = dataSet.FieldByName(QStringLiteral("Day")).AsDate();
        const db::Field date = dataSet.FieldByName(QStringLiteral("Mk_date"));
        if (date.Exists() && !date.IsNull())
            info.Date = date.AsDateTime();
        ok = FileTypeFromOrdinal(dataSet.FieldByName(QStringLiteral("Type")).AsInteger(), info.FileType);
        info.ParentCode = dataSet.FieldByName(QStringLiteral("Parent")).AsInteger();
        SetDayTables(info);
    }
    if (!ok) {
        SVLog(QStringLiteral("TDiKoFiles.ReadRowData-") + dataSet.FieldByName(QStringLiteral("Code")).AsString()
              + QStringLiteral("エラー"));
        return nullptr;
    }
    return CreateItem(info);
}

TSVFile* TDiKoFiles::CreateNewItem(TSVFile*)
{
    return nullptr;
}

std::unique_ptr<TSVFile> TDiKoFiles::CreateItem(const TFileInfo& info)
{
    TFileInfo day = info;
    // Set here as well as in ReadRowData, because a new day starts from StoreInfo and never passes
    // through there.
    SetDayTables(day);
    return std::make_unique<TDiKoFile>(day, FParentDiary);
}

TDiKoFile* TDiKoFiles::CreateNewDiKoItem(TSVFile* Parent, const QDate& Date)
{
    TSVFile* parent = Parent ? Parent : Items().File(0);
    TFileInfo info = StoreInfo();
    info.Code = GetNewCode();
    info.Day = Date;
    info.FileType = TSVFileType::ftMenu;
    info.ObjParent = parent;
    if (parent) {
        // The day takes its database and tables from the parent it is put under; without any
        // parent the store's own from StoreInfo remain.
        info.ParentCode = parent->FileCode();
        info.DBPath = parent->useDB();
        info.TblName = parent->readTbl();
        info.InfoTbl = parent->writeTbl();
    }
    return static_cast<TDiKoFile*>(AddPending(CreateItem(info)));
}

void TDiKoFiles::DiscardNewDay(TDiKoFile* day)
{
    TSVFileList& pending = PendingItems();
    const int index = pending.IndexOf(day);
    if (index < 0)
        return;
    // Out of the list before it is freed, so the list never holds a pointer to a deleted day.
    pending.Remove(index);
    delete day;
}

std::vector<QDate> TDiKoFiles::ChangeDays(const std::vector<QDate>& dates, const std::function<bool(TDiKoFile&)>& change)
{
    std::vector<QDate> failed;
    db::Connection* con = SharedConnection();
    if (!con)
        return dates;
    // What is needed to undo the marks in memory, which a rollback of the work rows does not
    // touch.
    struct TChanged {
        TDiKoFile* Day;
        bool WasEdited;
        bool Created;
    };
    std::vector<TChanged> changed;
    // Each day changes in a savepoint of its own: a day that fails is taken back alone.
    db::TransGuard tx(*con, {QStringLiteral("w_D_Ry"), QStringLiteral("w_D_Ry_s")});
    bool ok = tx.ok();
    if (!ok)
        SVLog(QStringLiteral("TEditDiary.BatchEdit-BeginTrans ERR!"));
    for (const QDate& date : dates) {
        if (!ok)
            break;
        TDiKoFile* day = SerchDateItem(date);
        const bool created = day == nullptr;
        if (created)
            day = CreateNewDiKoItem(nullptr, date);
        // Read before `change` runs, since the change itself may mark the day Edited.
        const bool wasEdited = day->Edited();
        if (change(*day)) {
            changed.push_back({day, wasEdited, created});
            continue;
        }
        failed.push_back(date);
        if (created)
            DiscardNewDay(day);
    }
    if (ok && !tx.Commit()) {
        SVLog(QStringLiteral("TEditDiary.BatchEdit-CommitTrans ERR!"));
        ok = false;
    }
    if (ok)
        return failed;
    // Nothing was written: the days are as they were, and the new ones hold nothing.
    for (const TChanged& c : changed) {
        // Delete takes the date from a new day, so SerchDateItem no longer finds it. An existing
        // day gets its earlier mark back: one that was clean counts as clean again and reloads its
        // work rows from the stored ones.
        if (c.Created)
            c.Day->Delete();
        else
            c.Day->SetEdited(c.WasEdited);
    }
    return dates;
}

TDiKoFile* TDiKoFiles::SerchDateItem(const QDate& Date)
{
    TDiKoFile* found = nullptr;
    // Deleted days have no date, and two invalid QDates compare equal, so without this test an
    // invalid `Date` would find a deleted day.
    if (!Date.isValid())
        return found;
    for (int i = 0; i < Items().Count(); ++i) {
        TDiKoFile* day = DiKo(i);
        if (day && day->Date() == Date)
            found = day;
    }
    return found;
}

TDiKoFile* TDiKoFiles::Receive(TSVFile* RecFolder, const ClipRecord* RecData, const QDate& Date)
{
    if (!RecData)
        return nullptr;
    if (TDiKoFile* existing = SerchDateItem(Date)) {
        // Tested before the question and the delete: otherwise a day pasted onto itself would be
        // deleted while it is the source of the copy.
        if (existing == RecData->SVFile)
            return nullptr;
        if (ShowInfo(Date.toString(QStringLiteral("yyyy年M月d日")) + msg::DayExistsAskOverwrite, mbYes | mbNo, mbYes) != mrYes)
            return nullptr;
        // An open day refuses with its own message, and the date keeps it.
        if (!existing->Delete())
            return nullptr;
    }
    TDiKoFile* day = CreateNewDiKoItem(RecFolder, Date);
    if (!day->ReceiveDB(RecFolder, RecData)) {
        PendingItems().Remove(PendingItems().IndexOf(day));
        delete day;
        return nullptr;
    }
    // Marked once its rows are in place, so a failed paste never reaches the diary's save.
    day->PreSave();
    return day;
}
