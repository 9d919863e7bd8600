/*
 * Keeps a dish as one row in InfoTbl plus ingredient lines in DataTbl, whose Ry column holds the
 * dish's Code. Save replaces both under one transaction, and ReceiveDB fills them from the query
 * fragments that SendData puts into a clip record. After either, the object refreshes its fields
 * and reads its nutrient values back from TblName. Lines are not kept in the object: opening,
 * re-saving and exporting read them from the database each time.
 */
#include "food/dishes/dish.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/document_messages.h"
#include "core/document_store.h"
#include "core/error_log.h"
#include "core/messages.h"
#include "core/nutrient_columns.h"
#include "core/nutrient_properties.h"
#include "core/record_table.h"
#include "food/dishes/dish_editor_factory.h"
#include "food/dishes/dish_export_file.h"
#include "food/dishes/dish_messages.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "windows/document_editor.h"
#include "windows/window_placement.h"

#include <QIODevice>
#include <QWidget>

#include <cmath>

namespace {

constexpr int kMaxNinzu = 99;

QString Q(const QString& name)
{
    // Table names cannot be bound as statement parameters, so they are quoted before being put
    // into the SQL text.
    return db::QuoteId(name);
}

} // namespace

bool TRyouriFile::Storable(const TRyouriContent& content)
{
    // Ninzu from 0 to 99 passes. A single NaN or infinite amount in a line refuses the whole dish,
    // and Save asks this before it deletes anything.
    if (content.Ninzu < 0 || content.Ninzu > kMaxNinzu)
        return false;
    for (const RyDataRecord& line : content.Lines) {
        if (!std::isfinite(line.Syoumi) || !std::isfinite(line.Junbi))
            return false;
    }
    return true;
}

void TRyouriFile::TakeSaved(const TRyouriContent& content, const QDateTime& saved)
{
    // Uses the same DocumentName conversion as Save, so the name in memory equals the stored one.
    Name = DocumentName(content.Name);
    Ninzu = content.Ninzu;
    memo = content.Memo;
    Mk_Date = saved;
    // Called only after the commit, so the values read here belong to the lines just written.
    RefreshNutrition();
    RefreshInStore();
}

TRyouriFile::TRyouriFile(const TFileInfo& info) : TSVFile(info), memo(info.Memo)
{
    // Each nutrient column gets its entry here, starting at zero. Get, Put and ReadValues only
    // look up or change existing entries and do not add any.
    for (const QString& column : NutrientColumns())
        Nuts.Add({column, 0});
}

double TRyouriFile::Get(const QString& fieldName) const
{
    const Nutritions* entry = FindByFieldName(Nuts, fieldName);
    // An unknown field gives 0, which the caller cannot tell from a stored zero.
    return entry ? entry->Value : 0;
}

void TRyouriFile::Put(const QString& fieldName, double value)
{
    // A name without an entry is ignored.
    if (Nutritions* entry = FindByFieldName(Nuts, fieldName))
        entry->Value = value;
}

bool TRyouriFile::ReadValues(const db::DataSet& row)
{
    const db::Field ninzu = row.FieldByName(QStringLiteral("Ninzu"));
    const db::Field rymemo = row.FieldByName(QStringLiteral("Rymemo"));
    // Both columns are checked before either is assigned. A missing nutrient column ends the loop
    // below with false, when the entries before it already hold the new values.
    if (!ninzu.Exists() || !rymemo.Exists())
        return false;
    Ninzu = ninzu.AsInteger();
    memo = rymemo.AsString();
    for (int i = 0; i < Nuts.Count(); ++i) {
        Nutritions* entry = Nuts.Get(i);
        const db::Field value = row.FieldByName(entry->FieldName);
        if (!value.Exists())
            return false;
        // A dish without lines has no totals: it shows zeros.
        entry->Value = value.AsFloat();
    }
    return true;
}

QString TRyouriFile::EditWindowCaption() const
{
    return msg::DishLibraryCaption + QStringLiteral(" > ") + (Name.isEmpty() ? msg::NewDishCaption : msg::DishEditCaption + Name);
}

std::unique_ptr<ClipRecord> TRyouriFile::SendData() const
{
    auto rec = std::make_unique<ClipRecord>();
    rec->Code1 = Code;
    // This is the tail of a SELECT that ReceiveDB begins with its own values, so the columns must
    // stay in the order Name, Ninzu, Rymemo of its INSERT. arg replaces each %1 in the text with
    // the table name.
    rec->Info = QStringLiteral(" %1.Name, %1.Ninzu, %1.Rymemo FROM %1 WHERE %1.Code = ?").arg(Q(InfoTbl));
    rec->InfoParams = {Code};
    // The same holds for the lines: these six columns must match the INSERT in ReceiveDB, which
    // puts the new dish's code in front of them.
    rec->Data = QStringLiteral(" %1.Z_code, %1.PecNo, %1.sort_no, %1.Syoumi, %1.Junbi, %1.Tanni FROM %1 WHERE %1.Ry = ?")
                    .arg(Q(DataTbl));
    rec->DataParams = {Code};
    // The record points back to this object and does not copy it, so the pointer is good only
    // while the dish exists.
    rec->SVFile = const_cast<TRyouriFile*>(this);
    rec->FileType = FType;
    return rec;
}

bool TRyouriFile::DeleteFromDB()
{
    const QString prefix = QStringLiteral("TRyouriFile[%1]-DeleteQueryExeCute-").arg(Name);
    // The lines are deleted before the dish row they belong to, as in Save.
    return DeleteInOneTransaction({InfoTbl, DataTbl},
                                  {{QStringLiteral("DELETE FROM %1 WHERE Ry = ?").arg(Q(DataTbl)), {Code}},
                                   {QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(Q(InfoTbl)), {Code}}},
                                  prefix + QStringLiteral("ADOConnection ERR!"), prefix + QStringLiteral("ADOCommandExecute ERR!"));
}

db::Status TRyouriFile::LoadLines(QVector<RyDataRecord>& lines) const
{
    // Cleared first, so a failure hands back an empty list instead of the caller's old lines.
    lines.clear();
    db::Connection* con = SharedConnection();
    if (!con)
        return db::Status::failure(QStringLiteral("no connection"));
    // The view adds ingredient data such as the name and unit text, which DataTbl does not receive
    // on saving. It is filtered by Code, whereas DataTbl itself uses Ry for the dish.
    const QString view = QStringLiteral("Load_") + DataTbl;
    db::DataSet set;
    if (db::Status s = set.Open(*con, QStringLiteral("SELECT * FROM %1 WHERE Code = ?").arg(Q(view)), {Code}); !s) {
        SVLog(QStringLiteral("TRyouriFile.Load-ADODataSet[%1]Open ERR! %2").arg(view, s.message));
        return s;
    }
    for (set.First(); !set.Eof(); set.Next())
        lines << LineOfRow(set);
    return db::Status::success();
}

RyDataRecord TRyouriFile::LineOfRow(const db::DataSet& row)
{
    RyDataRecord line;
    // Of these fields, Save writes back only ZaiCode, PecNo, Syoumi, Junbi and Tanni, taking the
    // dish's own code and the position in the list for the rest of the row.
    line.Code = row.FieldByName(QStringLiteral("Code")).AsInteger();
    line.ZaiCode = row.FieldByName(QStringLiteral("Z_Code")).AsString();
    line.PecNo = row.FieldByName(QStringLiteral("PecNo")).AsInteger();
    line.Name = row.FieldByName(QStringLiteral("Name")).AsString();
    line.Syoumi = row.FieldByName(QStringLiteral("Syoumi")).AsFloat();
    line.Junbi = row.FieldByName(QStringLiteral("Junbi")).AsFloat();
    line.Tanni = row.FieldByName(QStringLiteral("Tanni")).AsInteger();
    line.TanniName = row.FieldByName(QStringLiteral("tan")).AsString();
    line.Juuryou = row.FieldByName(QStringLiteral("Jyuuryou")).AsFloat();
    line.Haiki = row.FieldByName(QStringLiteral("Ref")).AsFloat();
    line.Wca = row.FieldByName(QStringLiteral("Wca")).AsFloat();
    return line;
}

void TRyouriFile::Open(QWidget* owner)
{
    // The editor starts from the stored lines; without them it would save an empty dish.
    QVector<RyDataRecord> lines;
    // Fills lines, which withLines then gives to the editor. Both lambdas refer to locals of this
    // method and must not be kept beyond the OpenEditor call.
    const auto ready = [&] {
        if (LoadLines(lines))
            return true;
        ShowError(msg::DishLinesUnreadable.arg(Name));
        return false;
    };
    const TRyouriEditorFactory& factory = RyouriEditorFactory();
    // Wraps the registered factory so that an editor comes out with its lines already loaded.
    const auto withLines = [&](QWidget* parent, TRyouriFile* dish) -> QWidget* {
        QWidget* editor = factory(parent, dish);
        // The factory returns a plain QWidget, so the line interface has to be asked for at run
        // time. A null result and a widget without the interface end the same way, since deleting
        // null does nothing.
        auto* lineEditor = dynamic_cast<IRyouriEditor*>(editor);
        if (!lineEditor) {
            delete editor;
            ShowNotAvailable(msg::DishEditorFunction);
            return nullptr;
        }
        lineEditor->LoadFileData(lines);
        return editor;
    };
    // An empty factory is passed on as empty. Wrapping it would make an editor seem available and
    // then call an empty function.
    if (OpenEditor(*this, owner, factory ? TRyouriEditorFactory(withLines) : TRyouriEditorFactory(), msg::DishEditorFunction,
                   ready))
        ShowInMainWindow(Form());
}

bool TRyouriFile::Save(const TRyouriContent& content)
{
    const QString name = DocumentName(content.Name);
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TRyouriFile.Save-DBConnection-Error"));
        return false;
    }
    // Checked before the transaction, so a refused dish leaves the stored one untouched.
    if (!Storable(content)) {
        SVLog(QStringLiteral("TRyouriFile.Save-[%1]Write-Error").arg(InfoTbl));
        return false;
    }
    // Taken once, so the row and Mk_Date in memory carry the same time.
    const QDateTime saved = StoredNow();
    // The deletes and inserts below belong together and take effect with Commit; each early return
    // leaves without it.
    db::TransGuard tx(*con, {InfoTbl, DataTbl});
    if (!tx.ok()) {
        SVLog(QStringLiteral("TRyouriFile.Save-DBConnection-Error"));
        return false;
    }
    // The stored dish is replaced as a whole, not compared line by line. Lines missing from
    // content thus disappear, while the dish keeps its Code.
    if (!con->Execute(QStringLiteral("DELETE FROM %1 WHERE Ry = ?").arg(Q(DataTbl)), {Code})
        || !con->Execute(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(Q(InfoTbl)), {Code})) {
        SVLog(QStringLiteral("TRyouriFile.Save-TRyouriFile[%1]-DeleteQueryExeCute-ADOCommandExecute ERR!").arg(Name));
        return false;
    }
    if (!con->Execute(QStringLiteral("INSERT INTO %1 (Code, Name, Ninzu, Mk_Date, Type, Parent, Rymemo) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)")
                          .arg(Q(InfoTbl)),
                      {Code, name, content.Ninzu, saved, int(FType), ParentFile, content.Memo})) {
        SVLog(QStringLiteral("TRyouriFile.Save-[%1]Write-Error").arg(InfoTbl));
        return false;
    }
    const QString insertLine = QStringLiteral("INSERT INTO %1 (Ry, Z_Code, PecNo, sort_no, Syoumi, Junbi, Tanni) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?)")
                                   .arg(Q(DataTbl));
    // The index becomes sort_no, so the order of the list is the order stored: three lines get 0,
    // 1 and 2. The Code inside a line is not used; Ry takes the dish's own.
    for (int i = 0; i < content.Lines.size(); ++i) {
        const RyDataRecord& line = content.Lines[i];
        if (!con->Execute(insertLine, {Code, line.ZaiCode, line.PecNo, i, line.Syoumi, line.Junbi, line.Tanni})) {
            SVLog(QStringLiteral("TRyouriFile.Save-[%1]Write-Error").arg(DataTbl));
            return false;
        }
    }
    if (!tx.Commit()) {
        SVLog(QStringLiteral("TRyouriFile.Save-[%1]Write-Error").arg(InfoTbl));
        return false;
    }
    // Only now does the object take over the content, so a failed save leaves its fields as they
    // were.
    TakeSaved(content, saved);
    return true;
}

bool TRyouriFile::Save()
{
    TRyouriContent content{Name, Ninzu, memo, {}};
    // The other Save deletes all stored lines before writing content.Lines. If reading them failed
    // and this went on, the dish would lose its ingredients.
    if (db::Status s = LoadLines(content.Lines); !s) {
        SVLog(QStringLiteral("TRyouriFile.Save-[%1]Open-Error").arg(DataTbl));
        return false;
    }
    return Save(content);
}

bool TRyouriFile::ReceiveDB(TSVFile* recFolder, const ClipRecord* recData)
{
    if (!recFolder || !recData)
        return false;
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TRyouriFile.ReceiveDB-DBConnection-Error"));
        return false;
    }
    {
        // The block ends the guard before the new row is read back below.
        db::TransGuard tx(*con, {InfoTbl, DataTbl});
        // Each step runs only if s still reports success, so the first failure skips the rest,
        // including the commit, and ends in the one log line below.
        db::Status s = tx.status();
        if (s)
            s = con->Execute(QStringLiteral("INSERT INTO %1 (Code, Parent, Type, Mk_date, Name, Ninzu, Rymemo) SELECT ?, ?, ?, now(),")
                                     .arg(Q(InfoTbl))
                                 + recData->Info + recData->InfoFilter,
                             QVariantList{Code, ParentFile, int(FType)} + recData->InfoParams);
        // Exactly one dish comes from one record; lines without their dish are not pasted.
        if (s && con->Changes() != 1)
            s = db::Status::failure(QStringLiteral("the record selects %1 dishes").arg(con->Changes()));
        // The new Code is bound first and goes to Ry, followed by the record's own parameters. For
        // a record from SendData that means the new code, then the source dish's code. An empty
        // Data pastes the dish without lines.
        if (s && !recData->Data.isEmpty())
            s = con->Execute(QStringLiteral("INSERT INTO %1 (Ry, Z_code, PecNo, sort_no, Syoumi, Junbi, Tanni) SELECT ?,")
                                     .arg(Q(DataTbl))
                                 + recData->Data + recData->DataFilter,
                             QVariantList{Code} + recData->DataParams);
        if (s)
            s = tx.Commit();
        if (!s) {
            SVLog(QStringLiteral("TRyouriFile.ReceiveDB--InsertQueryExecute-ADOCommandExecute ERR!"));
            return false;
        }
    }
    db::DataSet row;
    // The name and other values came from the source through SQL, so the object learns them by
    // reading its new row; Rymemo is requested for the memo.
    if (!ReadReceivedRow(*con, QStringLiteral("TRyouriFile"), row, QStringLiteral("Type, Rymemo")))
        return false;
    memo = row.FieldByName(QStringLiteral("Rymemo")).AsString();
    RefreshNutrition();
    RefreshInStore();
    return true;
}

void TRyouriFile::RefreshNutrition()
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TRyouriFile.RefreshNutrition-ADOConnection ERR!"));
        return;
    }
    const QString prefix = QStringLiteral("TRyouriFile.RefreshNutrition-ADODataSet[%1]").arg(TblName);
    db::DataSet row;
    // Reads TblName, not InfoTbl, because ReadValues needs the nutrient columns as well as Ninzu
    // and Rymemo.
    if (!row.Open(*con, QStringLiteral("SELECT * FROM %1 WHERE Code = ?").arg(Q(TblName)), {Code})) {
        SVLog(prefix + QStringLiteral("Open ERR!"));
        return;
    }
    // Roots and folders carry no nutrient values and are passed over.
    const bool dish = FType != TSVFileType::ftRoot && FType != TSVFileType::ftFolder && FType != TSVFileType::ftLnvfolder;
    // A missing row leaves the present values in place. A reading error is only logged, so a save
    // that has been committed still counts as successful.
    if (!row.IsEmpty() && row.FieldByName(QStringLiteral("Code")).AsInteger() == Code && dish && !ReadValues(row))
        SVLog(prefix + QStringLiteral("Reading ERR!"));
}

bool TRyouriFile::FileExport(const QString& expDir)
{
    return ExportOrWarn(expDir, [this](QIODevice& out, QString& refusal) { return WriteExportBody(out, refusal); });
}

TExportLineSource TRyouriFile::ExportLines() const
{
    // The l in the condition and the sort key is the alias of the line table.
    return {DataTbl, QStringLiteral("l.Ry = ?"), {Code}, QStringLiteral("l.sort_no")};
}

db::Status TRyouriFile::WriteExportBody(QIODevice& out, QString& refusal) const
{
    db::Connection* con = SharedConnection();
    if (!con)
        return db::Status::failure(QStringLiteral("no connection"));
    TRyRecord dish;
    dish.Code = Code;
    dish.Name = Name;
    dish.Ninzu = Ninzu;
    dish.Memo = memo;
    // Name and memo are checked before the first record is written, so a refusal here leaves out
    // untouched. The reason goes into refusal.
    if (db::Status s = CheckExportText(msg::DishNameText.arg(Name), Name, refusal); !s)
        return s;
    if (db::Status s = CheckExportText(msg::DishMemoText.arg(Name), memo, refusal); !s)
        return s;
    if (db::Status s = WriteExportRecord(out, kRyTag, dish.Encode()); !s)
        return s;
    // The same source serves the lines and the ingredient data after them, so both cover the same
    // set of ingredients.
    const TExportLineSource lines = ExportLines();
    const auto writeLine = [&](const TExportLine& l, const db::DataSet&) {
        TRDataRecord line;
        // The dish's code ties the line to the dish record written before it.
        line.Code = Code;
        line.Sort = l.Sort;
        line.PecNo = l.PecNo;
        line.ZCode = l.ZCode;
        line.ZName = l.ZName;
        line.Syoumi = l.Syoumi;
        line.Junbi = l.Junbi;
        return WriteExportRecord(out, kRyLineTag, line.Encode());
    };
    if (db::Status s = ForEachExportLine(*con, lines, writeLine, refusal); !s)
        return s;
    // Ingredient and unit records come last, after the lines that refer to them.
    return ExportLineIngredients(out, kRyZaiTag, kRyTanTag, *con, lines);
}
