/*
 * Moves a person between the database, the editor's structures, the clipboard and an export
 * stream. A person is one row of InfoTbl found by Code, plus rows in three tables that carry the
 * same code in their Parson column; deleting and saving a folder touch the InfoTbl row alone. Each
 * writing operation uses one transaction, and pasting and saving change the document's own fields
 * only after the commit. Loading reads each table separately and fills gaps with defaults.
 * SendData builds select fragments that ReceiveDB completes to INSERT ... SELECT statements, so
 * the column orders of the two must agree.
 */
#include "diary/persons/person.h"

#include "core/app_context.h"
#include "core/body_index.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "core/row_loader.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_store.h"
#include "diary/persons/person_editor.h"
#include "diary/persons/person_export_file.h"
#include "diary/persons/person_messages.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"
#include "windows/window_placement.h"

#include <QHash>
#include <QIODevice>

namespace {

// A table name cannot be bound as a parameter, so it is quoted and put into the statement text;
// values still go in through ?.
QString Q(const QString& name)
{
    return db::QuoteId(name);
}

// The tables whose rows belong to a person through their Parson column. DeleteFromDB and Save loop
// over these three, and the transactions that write them name them at the start together with
// InfoTbl.
const QString kParsonalData = QStringLiteral("ParsonalData");
const QString kNutritionIB = QStringLiteral("NutritionIB");
const QString kNutritionIS = QStringLiteral("NutritionIS");

// The columns of the basic data after Parson, in the order of every insert.
const QString kDataColumns = QStringLiteral(
    "UserOriginal, age, sex, mens, preg, tall, weight, ActivityLevel, memo, SetConst, NutritionType, GoalWeight, "
    "SetBMS, CalcType, BMS, IncWeight, SetStoreUp, StoreUp, Activity, IBPercent");

// Puts the table name before each column. The list is split at a comma plus one blank, so the
// separators in kDataColumns must stay exactly like that: "age, sex" for ParsonalData gives
// "ParsonalData.age, ParsonalData.sex", while "age,sex" would count as one name and leave sex
// unqualified.
QString Qualified(const QString& table, const QString& columns)
{
    QStringList out;
    for (const QString& c : columns.split(QStringLiteral(", ")))
        out << table + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

// Gives the 20 values in the order of kDataColumns, with the flags as 1 or 0. They are bound by
// position, so a column added there needs its value at the same place here and one more ? in Save.
QVariantList DataValues(const PData& p)
{
    return {p.UserOriginal ? 1 : 0, p.Age, p.Sex, p.mens ? 1 : 0, p.Preg, p.Tall, p.Weight, p.ActivityLevel, p.memo,
            p.SetConst ? 1 : 0, p.NutritionType, p.GoalWeight, p.SetBMS ? 1 : 0, p.CalcType, p.BMS, p.IncWeight,
            p.SetStoreUp ? 1 : 0, p.StoreUp, p.Activity, p.IBPercent};
}

} // namespace

TPDataFile::TPDataFile(const TFileInfo& info) : TDiaryOwnerFile(info, TSVFileType::ftPsnlCallender) {}

QString TPDataFile::EditWindowCaption() const
{
    return msg::PersonEditPrefix + (Name.isEmpty() ? msg::NewPersonCaption : Name);
}

// The three texts are select lists without the word SELECT and start with a blank, because
// ReceiveDB puts its own "INSERT INTO ... SELECT ?," in front of them. Their column order must
// therefore match the insert lists there. Parson is missing from the lists on purpose: the paste
// supplies the new person's code through that first ?.
std::unique_ptr<ClipRecord> TPDataFile::SendData() const
{
    return OwnerClipRecord(
        QLatin1Char(' ') + Qualified(kParsonalData, kDataColumns) + QStringLiteral(" FROM ParsonalData WHERE ParsonalData.Parson = ?"),
        QStringLiteral(" NutritionIB.Nutrition, NutritionIB.EAR, NutritionIB.RDA, NutritionIB.AI, NutritionIB.UL, NutritionIB.DG, "
                       "NutritionIB.GoalUL FROM NutritionIB WHERE NutritionIB.Parson = ?"),
        QStringLiteral(" NutritionIS.Nutrition, NutritionIS.IBase, NutritionIS.ILimit FROM NutritionIS WHERE NutritionIS.Parson = ?"));
}

// Collects the statements first and hands them over together with the tables they touch, so both
// lists have to grow in step. Each statement is bound to this document's Code.
bool TPDataFile::DeleteFromDB()
{
    const QString prefix = QStringLiteral("TPDataFile.DeleteQueryExec[%1]").arg(Name);
    QStringList tables{InfoTbl};
    QList<TDeleteStatement> statements{{QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(Q(InfoTbl)), {Code}}};
    // A folder is only its InfoTbl row; the tables keyed by Parson are cleared just for a person.
    if (!IsFolderKind(FType)) {
        for (const QString& table : {kParsonalData, kNutritionIB, kNutritionIS}) {
            tables << table;
            statements << TDeleteStatement{QStringLiteral("DELETE FROM %1 WHERE Parson = ?").arg(Q(table)), {Code}};
        }
    }
    return DeleteInOneTransaction(tables, statements, prefix + QStringLiteral("-ADOConnection ERR!"),
                                  prefix + QStringLiteral("-ADOCommandExecute ERR!"));
}

// An editor that exists already is shown again instead of being built a second time. Make gives
// null when the editor could not open a diary; the document is then not marked as open and no
// window appears.
void TPDataFile::Open(QWidget* owner)
{
    if (IsFolderKind(FType))
        return;
    if (!EditForm) {
        TEditParsonal* editor = TEditParsonal::Make(owner, this);
        if (!editor)
            return;
        MarkOpen(editor);
    }
    ShowInMainWindow(Form());
}

// Code, parent and diary code come from this document, which must have them before the call; the
// rest comes from the copied source. Each database step runs only while s is a success, so the
// first failure skips the remaining ones, the commit included, and ends in one log line and false.
bool TPDataFile::ReceiveDB(TSVFile*, const ClipRecord* recData)
{
    if (!recData || recData->FileType != TSVFileType::ftParson)
        return false;
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TPDataFile.ReceiveDB-DBConnection-Error"));
        return false;
    }
    // Read once, so that the stored row and the document's Mk_Date carry the same moment.
    const QDateTime pasted = StoredNow();
    QString name;
    {
        // The guard lives in this inner block, so the transaction is over before the document's
        // fields change below.
        db::TransGuard tx(*con, {InfoTbl, kParsonalData, kNutritionIB, kNutritionIS});
        db::Status s = tx.status();
        // The source's name, read before anything is written; a source whose row is gone gives none.
        db::DataSet source;
        if (s)
            s = source.Open(*con, QStringLiteral("SELECT") + recData->Info + recData->InfoFilter, recData->InfoParams);
        // A select that finds no row is still a success for the database. The missing source is
        // made a failure here, otherwise the paste would go on without a name.
        if (s && source.IsEmpty())
            s = db::Status::failure(QStringLiteral("the copied person is gone"));
        if (s)
            name = source.FieldAt(0).AsString();
        if (s)
            s = con->Execute(QStringLiteral("INSERT INTO %1 (Code, Parent, Type, Mk_date, Diary, Name) VALUES (?, ?, ?, ?, ?, ?)")
                                 .arg(Q(InfoTbl)),
                             {Code, ParentFile, int(recData->FileType), pasted, FDiaryCd, name});
        // One entry per dependent table. Insert ends in "SELECT ?," and is followed by the select
        // list and the filter; for the goals this gives "INSERT INTO NutritionIS (Parson,
        // Nutrition, IBase, ILimit) SELECT ?, NutritionIS.Nutrition, ..." with its condition.
        // Select, Filter and Params are references into recData, not copies.
        const struct {
            QString Insert;
            const QString& Select;
            const QString& Filter;
            const QVariantList& Params;
        } levels[] = {
            {QStringLiteral("INSERT INTO ParsonalData (Parson, %1) SELECT ?,").arg(kDataColumns), recData->Data,
             recData->DataFilter, recData->DataParams},
            {QStringLiteral("INSERT INTO NutritionIB (Parson, Nutrition, EAR, RDA, AI, UL, DG, GoalUL) SELECT ?,"),
             recData->Data_s, recData->Data_sFilter, recData->Data_sParams},
            {QStringLiteral("INSERT INTO NutritionIS (Parson, Nutrition, IBase, ILimit) SELECT ?,"), recData->Data_ss,
             recData->Data_ssFilter, recData->Data_ssParams},
        };
        for (const auto& level : levels) {
            // Code leads the parameters because the ? for the new Parson stands before those of
            // the copied text. A level with an empty select is passed over without an error.
            if (s && !level.Select.isEmpty())
                s = con->Execute(level.Insert + level.Select + level.Filter, QVariantList{Code} + level.Params);
        }
        if (s)
            s = tx.Commit();
        if (!s) {
            SVLog(QStringLiteral("TPDataFile.ReceiveDB--InsertQueryExecute-ADOCommandExecute ERR!"));
            return false;
        }
    }
    // Reached only after the commit, so a failed paste leaves the document as it was.
    Name = name;
    Mk_Date = pasted;
    FType = recData->FileType;
    RefreshInStore();
    return true;
}

// The first failure ends the writing and is returned at once, with the earlier records already in
// the stream. One DataSet is opened for the three tables in turn, so each loop must be finished
// before the next Open. refusal is not set here but handed on to the diary's export.
db::Status TPDataFile::WriteExportRecords(QIODevice& out, QString& refusal) const
{
    db::Connection* con = SharedConnection();
    if (!con)
        return db::Status::failure(QStringLiteral("no connection"));
    if (db::Status s = WriteExportRecord(out, kPInfoTag, TPInfoRecord{Code, Name}.Encode()); !s)
        return s;
    db::DataSet rows;
    if (db::Status s = rows.Open(*con, QStringLiteral("SELECT * FROM ParsonalData WHERE Parson = ?"), {Code}); !s)
        return s;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TPDataRecord rec;
        PData& p = rec.Data;
        // rows is captured by reference, so f reads the column from the row on which the loop
        // stands.
        const auto f = [&rows](const char* column) { return rows.FieldByName(QLatin1String(column)); };
        p.FileCode = f("Parson").AsInteger();
        p.UserOriginal = f("UserOriginal").AsInteger() != 0;
        p.Age = f("age").AsFloat();
        p.Sex = f("sex").AsInteger();
        p.mens = f("mens").AsInteger() != 0;
        p.Preg = f("preg").AsInteger();
        p.Tall = f("tall").AsFloat();
        p.Weight = f("weight").AsFloat();
        p.ActivityLevel = f("ActivityLevel").AsInteger();
        p.memo = f("memo").AsString();
        p.SetConst = f("SetConst").AsInteger() != 0;
        p.NutritionType = f("NutritionType").AsInteger();
        p.GoalWeight = f("GoalWeight").AsFloat();
        p.SetBMS = f("SetBMS").AsInteger() != 0;
        p.CalcType = f("CalcType").AsInteger();
        p.BMS = f("BMS").AsFloat();
        p.IncWeight = f("IncWeight").AsFloat();
        p.SetStoreUp = f("SetStoreUp").AsInteger() != 0;
        p.StoreUp = f("StoreUp").AsFloat();
        p.Activity = f("Activity").AsFloat();
        // Rounded before the cast, which alone would cut the fraction off: 99.6 becomes 100, not
        // 99.
        p.IBPercent = int(Round(f("IBPercent").AsFloat()));
        if (db::Status s = WriteExportRecord(out, kPDataTag, rec.Encode()); !s)
            return s;
    }
    // rowid normally follows the order of insertion, so the file lists the nutrients as they were
    // written.
    if (db::Status s = rows.Open(*con, QStringLiteral("SELECT * FROM NutritionIB WHERE Parson = ? ORDER BY rowid"), {Code}); !s)
        return s;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TPIBRecord rec;
        rec.Code = rows.FieldByName(QStringLiteral("Parson")).AsInteger();
        // Filled by position: name, EAR, RDA, AI, DG, GoalUL, UL. The insert lists for this table
        // have UL before DG instead, so an order must not be carried over from one place to the
        // other.
        rec.Values = {rows.FieldByName(QStringLiteral("Nutrition")).AsString(), rows.FieldByName(QStringLiteral("EAR")).AsFloat(),
                      rows.FieldByName(QStringLiteral("RDA")).AsFloat(),         rows.FieldByName(QStringLiteral("AI")).AsFloat(),
                      rows.FieldByName(QStringLiteral("DG")).AsFloat(),          rows.FieldByName(QStringLiteral("GoalUL")).AsFloat(),
                      rows.FieldByName(QStringLiteral("UL")).AsFloat()};
        if (db::Status s = WriteExportRecord(out, kPIBTag, rec.Encode()); !s)
            return s;
    }
    if (db::Status s = rows.Open(*con, QStringLiteral("SELECT * FROM NutritionIS WHERE Parson = ? ORDER BY rowid"), {Code}); !s)
        return s;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TPISRecord rec;
        rec.Code = rows.FieldByName(QStringLiteral("Parson")).AsInteger();
        rec.Values = {rows.FieldByName(QStringLiteral("Nutrition")).AsString(), rows.FieldByName(QStringLiteral("IBase")).AsFloat(),
                      rows.FieldByName(QStringLiteral("ILimit")).AsFloat()};
        if (db::Status s = WriteExportRecord(out, kPISTag, rec.Encode()); !s)
            return s;
    }
    // The diary's records come last. A person without a diary still gives a complete export.
    if (TDiFile* diary = Diary())
        return diary->FileExport(out, refusal);
    return db::Status::success();
}

bool TPDataFile::FileExport(const QString& expDir)
{
    return ExportOrWarn(expDir, [this](QIODevice& out, QString& refusal) { return WriteExportRecords(out, refusal); });
}

// The three reads run whatever the others give: the first two results are held in variables, and
// LoadIS stands first in the final expression. Placed after a failed operand, && would skip it and
// ISN would stay without entries.
bool TPDataFile::Load(PData& ParsonalData, TIBNutrition& IBN, TISNutrition& ISN, bool& IBEmpty, bool& ISEmpty)
{
    const bool data = LoadPData(ParsonalData);
    const bool standards = LoadIB(IBN, IBEmpty);
    ISEmpty = true;
    return LoadIS(ISN) && standards && data;
}

// Sets the defaults first and replaces them only by a row that was read whole. prtParsonalData is
// read instead of the plain table because it offers the ready-made prt texts beside the raw
// columns.
bool TPDataFile::LoadPData(PData& p)
{
    p = PData{};
    p.FileCode = Code;
    p.FileName = Name;
    p.Age = 1;
    p.ActivityLevel = 1;
    p.IBPercent = 100;
    bool found = false;
    const bool read = LoadQueryRows(
        ReadConnection(), QStringLiteral("SELECT * FROM prtParsonalData WHERE Parson = ?"), {Code},
        TLoadLogLines{QStringLiteral("TPData.LoadPData-ADODataSet[ParsonalData]Open ERR!"),
                      QStringLiteral("TPData.LoadPData-ADODataSet[ParsonalData]Reading ERR!")},
        [&](TRowReader& r) {
            // The first complete row counts; further ones are ignored.
            if (found)
                return;
            // The fields go into a copy of the defaults, so an error in the middle of a row cannot
            // leave p half filled. Ok() is asked after the last field, before p takes the copy.
            PData v = p;
            v.UserOriginal = r.Boolean(QStringLiteral("UserOriginal"));
            v.Age = r.Float(QStringLiteral("age"));
            v.Sex = r.Integer(QStringLiteral("sex"));
            v.mens = r.Boolean(QStringLiteral("mens"));
            v.Preg = r.Integer(QStringLiteral("preg"));
            v.Tall = r.Float(QStringLiteral("tall"));
            v.Weight = r.Float(QStringLiteral("weight"));
            v.ActivityLevel = r.Integer(QStringLiteral("ActivityLevel"));
            v.memo = r.TextOrEmpty(QStringLiteral("memo"));
            v.SetConst = r.Boolean(QStringLiteral("SetConst"));
            v.NutritionType = r.Integer(QStringLiteral("NutritionType"));
            v.GoalWeight = r.Float(QStringLiteral("GoalWeight"));
            v.SetBMS = r.Boolean(QStringLiteral("SetBMS"));
            v.CalcType = r.Integer(QStringLiteral("CalcType"));
            v.BMS = r.Float(QStringLiteral("BMS"));
            v.IncWeight = r.Float(QStringLiteral("IncWeight"));
            v.SetStoreUp = r.Boolean(QStringLiteral("SetStoreUp"));
            v.StoreUp = r.Float(QStringLiteral("StoreUp"));
            v.Activity = r.Float(QStringLiteral("Activity"));
            v.IBPercent = int(Round(r.Float(QStringLiteral("IBPercent"))));
            v.prtAge = r.TextOrEmpty(QStringLiteral("prtAge"));
            v.prtSex = r.TextOrEmpty(QStringLiteral("prtSex"));
            v.prtTall = r.TextOrEmpty(QStringLiteral("prtTall"));
            v.prtWeight = r.TextOrEmpty(QStringLiteral("prtWeight"));
            v.prtActivity = r.TextOrEmpty(QStringLiteral("prtCaption"));
            // The menstruation text is put in front, separated by four blanks, only when mens is
            // set; otherwise the pregnancy text stands alone.
            v.prtPreg = (v.mens ? r.TextOrEmpty(QStringLiteral("prtMens")) + QStringLiteral("    ") : QString())
                + r.TextOrEmpty(QStringLiteral("prtPreg"));
            if (!r.Ok())
                return;
            v.prtBMI = GetBodyIndexText({.Sex = v.Sex, .Preg = v.Preg, .Age = v.Age, .Height = v.Tall, .Weight = v.Weight}).Text;
            p = v;
            found = true;
        });
    // Tells how the read went, not whether a row was found: without a row the defaults stand.
    return read;
}

// Collects the stored rows by nutrient name and then walks the definitions, so number and order of
// the entries come from IBNutritionPropertys, not from the table. With three definitions and rows
// for the third and the first, the list gets three entries in definition order, the second with
// its name only; a row that no definition names is dropped. TEditParsonal relies on this when it
// uses a definition's index in the list. Entries are appended, so IBN has to come in empty.
bool TPDataFile::LoadIB(TIBNutrition& IBN, bool& IBEmpty)
{
    IBEmpty = true;
    if (!IBNutritionPropertys)
        return false;
    QHash<QString, IBNutritions> stored;
    const bool read = LoadQueryRows(
        ReadConnection(), QStringLiteral("SELECT * FROM Load_NutritionIB WHERE Parson = ?"), {Code},
        TLoadLogLines{QStringLiteral("TPData.LoadIB-ADODataSet[Load_NutritionIB]Open ERR!"),
                      QStringLiteral("TPData.LoadIB-ADODataSet[Load_NutritionIB]Reading ERR!")},
        [&](TRowReader& r) {
            IBNutritions e{r.Text(QStringLiteral("Nutrition")), r.Float(QStringLiteral("EAR")), r.Float(QStringLiteral("RDA")),
                           r.Float(QStringLiteral("AI")),        r.Float(QStringLiteral("DG")),  r.Float(QStringLiteral("GoalUL")),
                           r.Float(QStringLiteral("UL"))};
            // The first row of a nutrient counts.
            if (r.Ok() && !stored.contains(e.FieldName))
                stored.insert(e.FieldName, e);
        });
    // Runs after a failed read too, so the list gets its entry per definition in either case.
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
        const QString field = IBNutritionPropertys->Get(i)->FieldName;
        if (stored.contains(field))
            IBEmpty = false;
        IBN.Add(new IBNutritions(stored.value(field, IBNutritions{field})));
    }
    return read;
}

// Works like LoadIB, for the goals, but reports no empty flag; Load sets ISEmpty itself.
bool TPDataFile::LoadIS(TISNutrition& ISN)
{
    if (!IBNutritionPropertys)
        return false;
    QHash<QString, ISNutritions> stored;
    const bool read = LoadQueryRows(
        ReadConnection(), QStringLiteral("SELECT * FROM Load_NutritionIS WHERE Parson = ?"), {Code},
        TLoadLogLines{QStringLiteral("TPData.LoadIS-ADODataSet[Load_NutritionIS]Open ERR!"),
                      QStringLiteral("TPData.LoadIS-ADODataSet[Load_NutritionIS]Reading ERR!")},
        [&](TRowReader& r) {
            ISNutritions e{r.Text(QStringLiteral("Nutrition")), r.Float(QStringLiteral("IBase")), r.Float(QStringLiteral("ILimit"))};
            if (r.Ok() && !stored.contains(e.FieldName))
                stored.insert(e.FieldName, e);
        });
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
        const QString field = IBNutritionPropertys->Get(i)->FieldName;
        ISN.Add(new ISNutritions(stored.value(field, ISNutritions{field})));
    }
    return read;
}

// Replaces the stored person: its rows are deleted by code and inserted anew within one
// transaction, and a return before Commit leaves the deletes without effect. The rows are keyed by
// the document's Code, not by ParsonalData.FileCode.
bool TPDataFile::Save(const PData& ParsonalData, TIBNutrition& IBN, TISNutrition& ISN, int diaryCD)
{
    const QString connectionLog = QStringLiteral("TPDataFile.save-DBConnection-Error");
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(connectionLog);
        return false;
    }
    const bool person = !IsFolderKind(FType);
    // LeftChars cuts the name to the permitted length, so a difference means that it is too long.
    // It is refused before anything is deleted, not stored shortened.
    if (LeftChars(ParsonalData.FileName, kDocumentNameLength) != ParsonalData.FileName) {
        SVLog(QStringLiteral("TPDataFile.Save[%1]NameRefused").arg(Name));
        return false;
    }
    db::TransGuard tx(*con, {InfoTbl, kParsonalData, kNutritionIB, kNutritionIS});
    if (!tx.ok()) {
        SVLog(connectionLog);
        return false;
    }
    db::Status s = con->Execute(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(Q(InfoTbl)), {Code});
    for (const QString& table : {kParsonalData, kNutritionIB, kNutritionIS}) {
        if (s && person)
            s = con->Execute(QStringLiteral("DELETE FROM %1 WHERE Parson = ?").arg(Q(table)), {Code});
    }
    if (!s) {
        SVLog(QStringLiteral("TPDataFile.Save[%1]DeleteSection-ADOCommandExecute ERR!").arg(Name));
        return false;
    }
    // The same moment goes into the row and, after the commit, into Mk_Date.
    const QDateTime saved = StoredNow();
    if (!con->Execute(QStringLiteral("INSERT INTO %1 (Code, Name, Mk_Date, Type, Parent, Diary) VALUES (?, ?, ?, ?, ?, ?)").arg(Q(InfoTbl)),
                      {Code, ParsonalData.FileName, saved, int(FType), ParentFile, diaryCD})) {
        SVLog(QStringLiteral("TPDataFile.Save-[%1]Write(FileInfo)-Error").arg(InfoTbl));
        return false;
    }
    if (person) {
        // There are 21 marks: one for Parson and 20 for the values of DataValues.
        if (!con->Execute(QStringLiteral("INSERT INTO ParsonalData (Parson, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                         "?, ?, ?, ?, ?, ?)")
                              .arg(kDataColumns),
                          QVariantList{Code} + DataValues(ParsonalData))) {
            SVLog(QStringLiteral("TPDataFile.Save-[%1]Write(ParsonalData)-Error").arg(InfoTbl));
            return false;
        }
        // Null entries are passed over, and the loop stops at the first failed insert. The values
        // follow the column list here, with UL before DG and GoalUL.
        for (int i = 0; s && i < IBN.Count(); ++i) {
            if (const IBNutritions* v = IBN.Get(i))
                s = con->Execute(QStringLiteral("INSERT INTO NutritionIB (Parson, Nutrition, EAR, RDA, AI, UL, DG, GoalUL) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {Code, v->FieldName, v->EARValue, v->RDAValue, v->AIValue, v->ULValue, v->DGValue, v->GULValue});
        }
        if (!s) {
            SVLog(QStringLiteral("TPDataFile.Save-[%1]Write(NutritionIB)-Error").arg(InfoTbl));
            return false;
        }
        // ISValue is stored as IBase and ULValue as ILimit.
        for (int i = 0; s && i < ISN.Count(); ++i) {
            if (const ISNutritions* v = ISN.Get(i))
                s = con->Execute(QStringLiteral("INSERT INTO NutritionIS (Parson, Nutrition, IBase, ILimit) VALUES (?, ?, ?, ?)"),
                                 {Code, v->FieldName, v->ISValue, v->ULValue});
        }
        if (!s) {
            SVLog(QStringLiteral("TPDataFile.Save-[%1]Write(NutritionIS)-Error").arg(InfoTbl));
            return false;
        }
    }
    if (!tx.Commit()) {
        SVLog(connectionLog);
        return false;
    }
    // The rows are committed from here on, so the document may follow them. RefreshInStore comes
    // last, when name, date and diary code are all new.
    Name = ParsonalData.FileName;
    Mk_Date = saved;
    FDiaryCd = diaryCD;
    RefreshInStore();
    return true;
}
