/*
 * Implements the diary document: opening its window, copying and pasting it, exporting, deleting
 * and saving it with its days. A diary is one row in its own table plus rows in D_Ko, D_Ry and
 * D_Ry_s that carry its code in Diary, and pasting, deleting and saving each change these in one
 * transaction. Fields and Edited marks in memory follow after the commit, so they don't run ahead
 * of what is stored. Save and SaveNamed share WriteWithDays, whose outcome tells a save that wrote
 * nothing from one where single days failed.
 */
#include "diary/diaries/diary.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/user_dialogs.h"
#include "core/wait_cursor.h"
#include "diary/diaries/day_menu.h"
#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary_export_records.h"
#include "diary/diaries/diary_messages.h"
#include "diary/diaries/diary_window_factory.h"
#include "food/dishes/dish_export_lines.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "windows/document_editor.h"
#include "windows/window_placement.h"

#include <QIODevice>
#include <QWidget>

#include <vector>

namespace {

QString Q(const QString& name)
{
    return db::QuoteId(name);
}

// The kinds a diary can be pasted from; ReceiveDB turns down a record of any other kind before
// touching the database.
bool IsDiaryKind(TSVFileType type)
{
    return type == TSVFileType::ftCallender || type == TSVFileType::ftPsnlCallender || type == TSVFileType::ftPMCallender;
}

} // namespace

TDiFile::TDiFile(const TFileInfo& info) : TSVFile(info), SelectDay(info.SctDay) {}

QString TDiFile::EditWindowCaption() const
{
    const QString caption = Name.isEmpty() ? msg::NewDiaryCaption : Name + msg::DiaryCaptionSuffix;
    return FType == TSVFileType::ftCallender ? msg::DiaryEditPrefix + caption : caption;
}

std::unique_ptr<ClipRecord> TDiFile::SendData() const
{
    // The three selects lack the word SELECT because ReceiveDB puts "INSERT ... SELECT ?," in
    // front, the placeholder being the new diary's code. Their columns must therefore stay in the
    // order of the insert lists there, less Diary: Day, Code, Name, Mk_date, Type, Parent for
    // D_Ko. A column added or moved here has to change there too. Day names are not copied; a
    // single space takes their place.
    return OwnerClipRecord(
        QStringLiteral(" D_Ko.Day, D_Ko.Code, ' ' AS Name, D_Ko.Mk_date, D_Ko.Type, D_Ko.Parent FROM D_Ko WHERE D_Ko.Diary = ?"),
        QStringLiteral(" D_Ry.Ko, D_Ry.sort_no, D_Ry.Code, D_Ry.Meal, D_Ry.Name, D_Ry.Ninzu, D_Ry.Mk_Date, D_Ry.Rymemo FROM D_Ry "
                       "WHERE D_Ry.Diary = ?"),
        QStringLiteral(" D_Ry_s.Ko, D_Ry_s.meal, D_Ry_s.Ry, D_Ry_s.sort_no, D_Ry_s.Z_code, D_Ry_s.PecNo, D_Ry_s.Syoumi, "
                       "D_Ry_s.Junbi, D_Ry_s.Tanni FROM D_Ry_s WHERE D_Ry_s.Diary = ?"));
}

bool TDiFile::DeleteFromDB()
{
    const QString line = QStringLiteral("TDiaryFile[%1]-DeleteQueryExec-ADOCommandExecute ERR!").arg(Name);
    // The diary's own row is found by Code, its days, dishes and lines by Diary. All four deletes
    // go in together, so no rows are left behind under a code without a diary.
    QList<TDeleteStatement> statements{{QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(Q(InfoTbl)), {Code}}};
    for (const char* table : {"D_Ko", "D_Ry", "D_Ry_s"})
        statements << TDeleteStatement{QStringLiteral("DELETE FROM %1 WHERE Diary = ?").arg(QLatin1String(table)), {Code}};
    return DeleteInOneTransaction({}, statements, line, line);
}

void TDiFile::Open(QWidget* owner)
{
    if (IsFolderKind(FType))
        return;
    // A person's diary is edited inside the person's window and opens none of its own.
    if (FType == TSVFileType::ftPsnlCallender) {
        // Marked as open without a window, and just when no editor is there already.
        if (!EditForm)
            MarkOpen(nullptr);
        return;
    }
    const bool mealDiary = FType == TSVFileType::ftPMCallender;
    // Ordinary and provided-meal diaries have separate factories; the personal kind has returned
    // above, so whatever is left besides ftPMCallender takes the ordinary one.
    const TDiaryWindowFactory& factory = DiaryWindowFactory(mealDiary ? TSVFileType::ftPMCallender : TSVFileType::ftCallender);
    const bool open = OpenEditor(*this, owner, factory, mealDiary ? msg::ProvideMealDiaryFunction : msg::DiaryWindowFunction);
    // The provided-meal editor embeds and shows its diary's window itself.
    if (open && !mealDiary)
        ShowInMainWindow(Form());
}

bool TDiFile::ReceiveDB(TSVFile*, const ClipRecord* recData)
{
    if (!recData || !IsDiaryKind(recData->FileType))
        return false;
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TDiFile.ReceiveDB-DBConnection-Error"));
        return false;
    }
    const QDate today = QDate::currentDate();
    {
        // The block ends the transaction before the row is read back. A return without Commit
        // leaves nothing of the paste stored.
        db::TransGuard tx(*con);
        db::Status s = tx.status();
        // The first four values are this document's code, its parent, the record's kind and today.
        // The record's Info supplies the last column, Name, together with its FROM part, so its
        // parameters must follow the fixed ones.
        if (s)
            s = con->Execute(QStringLiteral("INSERT INTO %1 (Code, Parent, Type, Mk_date, SelectDay, Name) SELECT ?, ?, ?, now(), ?,")
                                     .arg(Q(InfoTbl))
                                 + recData->Info + recData->InfoFilter,
                             QVariantList{Code, ParentFile, int(recData->FileType), today} + recData->InfoParams);
        // Exactly one diary comes from one record.
        if (s && con->Changes() != 1)
            s = db::Status::failure(QStringLiteral("the record selects %1 diaries").arg(con->Changes()));
        // The selects, filters and parameters are references into `recData`, which has to outlive
        // the loop; the insert texts are built here.
        const struct {
            QString Insert;
            const QString& Select;
            const QString& Filter;
            const QVariantList& Params;
        } levels[] = {
            {QStringLiteral("INSERT INTO D_Ko (Diary, Day, Code, Name, Mk_date, Type, Parent) SELECT ?,"), recData->Data,
             recData->DataFilter, recData->DataParams},
            {QStringLiteral("INSERT INTO D_Ry (Diary, Ko, sort_no, Code, Meal, Name, Ninzu, Mk_Date, Rymemo) SELECT ?,"),
             recData->Data_s, recData->Data_sFilter, recData->Data_sParams},
            {QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) SELECT ?,"),
             recData->Data_ss, recData->Data_ssFilter, recData->Data_ssParams},
        };
        for (const auto& level : levels) {
            // A level the record has no select for is skipped. The others change just the diary's
            // code and keep the codes of days and dishes, which are told apart by Diary: day 3 of
            // diary 2 pasted as diary 7 becomes day 3 of diary 7, and its dishes still refer to Ko
            // 3.
            if (s && !level.Select.isEmpty())
                s = con->Execute(level.Insert + level.Select + level.Filter, QVariantList{Code} + level.Params);
        }
        if (s)
            s = tx.Commit();
        if (!s) {
            SVLog(QStringLiteral("TDiFile.ReceiveDB--InsertQueryExecute-ADOCommandExecute ERR!"));
            return false;
        }
    }
    // Changed after the commit, so a failed paste leaves the document as it was.
    FType = recData->FileType;
    SelectDay = today;
    // The rows are stored: a diary that cannot be read back keeps what it has and is still made.
    const QString prefix = QStringLiteral("TDiFile.ReceiveDB--ADODataSet[%1]").arg(InfoTbl);
    db::DataSet row;
    if (!row.Open(*con, QStringLiteral("SELECT Code, Name, Mk_date, Type FROM %1 WHERE Code = ?").arg(Q(InfoTbl)), {Code})) {
        SVLog(prefix + QStringLiteral("Open ERR!"));
    } else if (!row.IsEmpty()) {
        // Read into a copy, so an unknown ordinal leaves FType with the record's kind.
        TSVFileType type = FType;
        if (!FileTypeFromOrdinal(row.FieldByName(QStringLiteral("Type")).AsInteger(), type)) {
            SVLog(prefix + QStringLiteral("Reading ERR!"));
        } else {
            // The name went from row to row inside the database, so the document learns it here.
            Name = row.FieldByName(QStringLiteral("Name")).AsString();
            Mk_Date = row.FieldByName(QStringLiteral("Mk_date")).AsDateTime();
            FType = type;
        }
    }
    RefreshInStore();
    return true;
}

// Writes the diary, then its days, dishes, lines and finally the ingredients of those lines, each
// group from the stored tables; changes that are still only in the work rows are not exported. The
// first failure ends the export with its status, and nothing here takes back records already
// written to `ExFile`.
db::Status TDiFile::FileExport(QIODevice& ExFile, QString& refusal) const
{
    db::Connection* con = SharedConnection();
    if (!con)
        return db::Status::failure(QStringLiteral("no connection"));
    TDInfoRecord diary;
    diary.Code = Code;
    diary.Name = Name;
    diary.SelectDay = SelectDay.startOfDay();
    if (db::Status s = WriteExportRecord(ExFile, kDiTag, diary.Encode()); !s)
        return s;

    db::DataSet days;
    if (db::Status s = days.Open(*con, QStringLiteral("SELECT Diary, Code, Day FROM D_Ko WHERE Diary = ? ORDER BY Day, Code"), {Code}); !s)
        return s;
    for (days.First(); !days.Eof(); days.Next()) {
        TDKoInfoRecord day;
        // In the day, dish and line records Code is the diary's code and Ko the day's. The day's
        // own Code column therefore goes into Ko, and a dish's Code column into Ry.
        day.Code = days.FieldByName(QStringLiteral("Diary")).AsInteger();
        day.Ko = days.FieldByName(QStringLiteral("Code")).AsInteger();
        day.Day = days.FieldByName(QStringLiteral("Day")).AsDateTime();
        if (db::Status s = WriteExportRecord(ExFile, kDiKoTag, day.Encode()); !s)
            return s;
    }

    db::DataSet dishes;
    if (db::Status s = dishes.Open(*con,
                                   QStringLiteral("SELECT Diary, Ko, sort_no, Code, Meal, Name, Ninzu, Rymemo FROM D_Ry "
                                                  "WHERE Diary = ? ORDER BY Ko, Meal, sort_no, Code"),
                                   {Code});
        !s)
        return s;
    for (dishes.First(); !dishes.Eof(); dishes.Next()) {
        TDRInfoRecord dish;
        dish.Code = dishes.FieldByName(QStringLiteral("Diary")).AsInteger();
        dish.Ko = dishes.FieldByName(QStringLiteral("Ko")).AsInteger();
        dish.Sort = dishes.FieldByName(QStringLiteral("sort_no")).AsInteger();
        dish.Ry = dishes.FieldByName(QStringLiteral("Code")).AsInteger();
        dish.Meal = dishes.FieldByName(QStringLiteral("Meal")).AsInteger();
        dish.Name = dishes.FieldByName(QStringLiteral("Name")).AsString();
        dish.Ninzu = dishes.FieldByName(QStringLiteral("Ninzu")).AsInteger();
        dish.Memo = dishes.FieldByName(QStringLiteral("Rymemo")).AsString();
        if (db::Status s = WriteExportRecord(ExFile, kDiDishTag, dish.Encode()); !s)
            return s;
    }

    // One source serves both ForEachExportLine and ExportLineIngredients, so the ingredients
    // exported are those of the same lines. Condition and order address the line table by the
    // alias l.
    const TExportLineSource lines{QStringLiteral("D_Ry_s"), QStringLiteral("l.Diary = ?"), {Code},
                                  QStringLiteral("l.Ko, l.Meal, l.Ry, l.sort_no")};
    // `l` brings the values of the line itself; its place in the diary (day, dish and meal) comes
    // from `row`.
    const auto writeLine = [&](const TExportLine& l, const db::DataSet& row) {
        TDRDataRecord line;
        line.Code = Code;
        line.Ko = row.FieldByName(QStringLiteral("Ko")).AsInteger();
        line.Ry = row.FieldByName(QStringLiteral("Ry")).AsInteger();
        line.Meal = row.FieldByName(QStringLiteral("Meal")).AsInteger();
        line.Sort = l.Sort;
        line.PecNo = l.PecNo;
        line.ZCode = l.ZCode;
        line.ZName = l.ZName;
        line.Syoumi = l.Syoumi;
        line.Junbi = l.Junbi;
        return WriteExportRecord(ExFile, kDiLineTag, line.Encode());
    };
    if (db::Status s = ForEachExportLine(*con, lines, writeLine, refusal); !s)
        return s;
    return ExportLineIngredients(ExFile, kDiZaiTag, kDiTanTag, *con, lines);
}

bool TDiFile::Save(TDiKoFiles& DiKoFiles)
{
    // False does not mean that nothing was stored: the diary's row and the other days may be
    // written while one day failed.
    return WriteWithDays(DiKoFiles) == TSaveOutcome::AllWritten;
}

bool TDiFile::SaveNamed(const QString& newName, TDiKoFiles& DiKoFiles)
{
    // A name that would be cut at kDocumentNameLength is refused instead of being stored
    // shortened.
    if (LeftChars(newName, kDocumentNameLength) != newName) {
        SVLog(QStringLiteral("TDiFile[%1]-Save NameRefused").arg(Name));
        return false;
    }
    const QString old = Name;
    // Set before writing because WriteWithDays stores Name. It goes back only when nothing was
    // written; when just some days failed, the row already carries the new name, and restoring the
    // old one would make document and table disagree.
    Name = newName;
    const TSaveOutcome outcome = WriteWithDays(DiKoFiles);
    if (outcome == TSaveOutcome::NothingWritten)
        Name = old;
    return outcome == TSaveOutcome::AllWritten;
}

// Replaces the diary's row and writes its edited days in one transaction. Failing to write the row
// or to commit gives NothingWritten, with names, dates and marks in memory untouched here; a day
// that fails costs just that day.
TDiFile::TSaveOutcome TDiFile::WriteWithDays(TDiKoFiles& DiKoFiles)
{
    TWaitCursor wait;
    const QString prefix = QStringLiteral("TDiFile[%1]").arg(Name);
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(prefix + QStringLiteral("-Save-DBConnection Err!!"));
        return TSaveOutcome::NothingWritten;
    }
    db::TransGuard tx(*con);
    if (!tx.ok()) {
        SVLog(prefix + QStringLiteral("-Save-DBConnection Err!!"));
        return TSaveOutcome::NothingWritten;
    }
    // Removing the row first lets the same insert serve a diary that was never stored and one that
    // was. Both run inside the transaction, so a failed insert brings the old row back.
    if (!con->Execute(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(Q(InfoTbl)), {Code})) {
        SVLog(prefix + QStringLiteral("-Save-DeleteProcess ERR!"));
        return TSaveOutcome::NothingWritten;
    }
    // Taken once, so the stored date and the Mk_Date set after the commit are the same.
    const QDateTime saved = StoredNow();
    if (!con->Execute(QStringLiteral("INSERT INTO %1 (Code, Name, Mk_Date, Type, Parent, SelectDay) VALUES (?, ?, ?, ?, ?, ?)")
                          .arg(Q(InfoTbl)),
                      {Code, Name, saved, int(FType), ParentFile, SelectDay})) {
        SVLog(prefix + QStringLiteral("-Save-WriteProcess ERR!!"));
        return TSaveOutcome::NothingWritten;
    }
    std::vector<TDiKoFile*> edited;
    std::vector<TDiKoFile*> written;
    // A folder has no days; just its row is written. For a diary the days are gathered first,
    // which gives the progress its total. Deleted days are among them, as they are Edited too, and
    // WriteDay removes their rows.
    if (!IsFolderKind(FType)) {
        for (int i = 0; i < DiKoFiles.Items().Count(); ++i) {
            TDiKoFile* day = DiKoFiles.DiKo(i);
            if (day && day->FileType() == TSVFileType::ftMenu && day->Edited())
                edited.push_back(day);
        }
        const std::unique_ptr<IProgress> progress =
            UserDialogs().Progress(msg::DiarySavingCaption, msg::DiarySavingLabel, int(edited.size()));
        for (TDiKoFile* day : edited) {
            // Each day in a savepoint of its own: a day that fails is taken back alone.
            if (day->WriteDay())
                written.push_back(day);
            progress->IncValue();
        }
    }
    // When the commit fails every day keeps its Edited mark, so the work rows remain the truth and
    // the next save tries them all again.
    if (!tx.Commit()) {
        SVLog(prefix + QStringLiteral("-Save-WriteProcess ERR!!"));
        return TSaveOutcome::NothingWritten;
    }
    Mk_Date = saved;
    // Cleared after the commit and just for written days. A day marked clean reloads its work rows
    // from the stored ones, so clearing earlier could lose its changes if the commit failed.
    for (TDiKoFile* day : written)
        day->SetEdited(false);
    RefreshInStore();
    // With three edited days and one failure, 2 against 3 gives SomeDaysFailed, and the failed day
    // stays Edited for the next save. Without edited days 0 equals 0, which counts as AllWritten.
    return written.size() == edited.size() ? TSaveOutcome::AllWritten : TSaveOutcome::SomeDaysFailed;
}
