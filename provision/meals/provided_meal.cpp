/*
 * Stores, loads, renames, copies and deletes a provided meal. The dependent rows hang on one of
 * two keys: the meal counts on the calendar's code, the others on the document's own code. Work
 * that spans several tables runs in one transaction, so a failure at any step leaves the stored
 * rows as they were. Save and ReceiveDB change the members in memory only after their commit,
 * while SetFileName has to put the old names back when its transaction fails.
 */
#include "provision/meals/provided_meal.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "core/row_loader.h"
#include "diary/diaries/diary_store.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "provision/meals/group_lists.h"
#include "provision/meals/meal_messages.h"
#include "provision/meals/provided_meal_editor_factory.h"
#include "windows/document_editor.h"
#include "windows/window_placement.h"

#include <QHash>
#include <QWidget>


namespace {

// A placeholder can bind a value but not a table name, so names joined into the SQL text are
// quoted.
QString Q(const QString& name)
{
    return db::QuoteId(name);
}

const QString kGroups = QStringLiteral("Groups");
const QString kGroupIB = QStringLiteral("GroupIB");
const QString kParsonCount = QStringLiteral("ParsonCount");
const QString kKousei = QStringLiteral("Kousei");
const QString kBaseNutValue = QStringLiteral("BaseNutValue");
const QString kOrderGroup = QStringLiteral("OrderGroup");

} // namespace

TProvideMealFile::TProvideMealFile(const TFileInfo& info) : TDiaryOwnerFile(info, TSVFileType::ftPMCallender) {}

QString TProvideMealFile::EditWindowCaption() const
{
    return msg::ProvideMealEditPrefix + (Name.isEmpty() ? msg::NewProvideMealCaption : Name);
}

std::unique_ptr<ClipRecord> TProvideMealFile::SendData() const
{
    // The lists start after the word SELECT because ReceiveDB puts its own "INSERT ... SELECT ?,"
    // in front, with the new key as the first value. Their columns must therefore keep the order
    // of the INSERT column lists there; a column added on one side only breaks the paste or shifts
    // the values.
    return OwnerClipRecord(QStringLiteral(" Groups.Jun, Groups.age, Groups.sex, Groups.mens, Groups.preg, Groups.ActivityLevel, "
                                          "Groups.ParsonCount FROM Groups WHERE Groups.ProvideMeal = ?"),
                           QStringLiteral(" GroupIB.Nutrition, GroupIB.EAR, GroupIB.RDA, GroupIB.AI, GroupIB.UL, GroupIB.DG, "
                                          "GroupIB.GoalUL FROM GroupIB WHERE GroupIB.ProvideMeal = ?"),
                           // The counts of the calendar the stored row names, the one a paste copies.
                           QStringLiteral(" ParsonCount.Date, ParsonCount.Meal, ParsonCount.type, ParsonCount.Count FROM ParsonCount "
                                          "WHERE ParsonCount.ProvideMeal = (SELECT Diary FROM %1 WHERE Code = ?)")
                               .arg(Q(InfoTbl)));
}

bool TProvideMealFile::DeleteFromDB()
{
    const QString prefix = QStringLiteral("TProvideMealFile.DeleteQueryExec[%1]").arg(Name);
    QStringList tables{InfoTbl};
    QList<TDeleteStatement> statements{{QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(Q(InfoTbl)), {Code}}};
    // A folder has nothing but its row, so the dependent tables are left out for it.
    if (!IsFolderKind(FType)) {
        tables << kGroups << kGroupIB << kParsonCount << kKousei << kBaseNutValue << kOrderGroup;
        const auto rows = [&statements](const QString& table, const char* column, int key) {
            statements << TDeleteStatement{QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Q(table), QLatin1String(column)),
                                           {key}};
        };
        rows(kGroups, "ProvideMeal", Code);
        rows(kGroupIB, "ProvideMeal", Code);
        // A document without a calendar has no counts: rows under 0 are nobody's.
        if (FDiaryCd != 0)
            rows(kParsonCount, "ProvideMeal", FDiaryCd);
        rows(kKousei, "Code", Code);
        rows(kBaseNutValue, "Code", Code);
        // OrderGroup names the provided meal in its column Diary.
        rows(kOrderGroup, "Diary", Code);
    }
    return DeleteInOneTransaction(tables, statements, prefix + QStringLiteral("-ADOConnection ERR!"),
                                  prefix + QStringLiteral("-ADOCommandExecute ERR!"));
}

bool TProvideMealFile::SetFileName(const QString& value)
{
    TDiFile* diary = Diary();
    db::Connection* con = SharedConnection();
    // Without a calendar or a connection, or with an unchanged name, there is nothing to keep in
    // step and the base class handles the call alone.
    if (!diary || !con || value == Name)
        return TSVFile::SetFileName(value);
    const QString old = Name;
    const QString oldDiary = diary->FileName();
    bool ok = false;
    {
        // The braces end the guard, and with it an uncommitted transaction, before the names are
        // put back below. Otherwise the calendar's way back would run inside the failed
        // transaction.
        db::TransGuard tx(*con, {InfoTbl, diary->writeTbl()});
        // The chain stops at the first failure, so the commit is reached only when both renames
        // have succeeded.
        ok = tx.ok() && TSVFile::SetFileName(value) && diary->SetFileName(value) && tx.Commit().ok();
    }
    if (ok)
        return true;
    // Nothing was written: the names in memory go back too.
    SVLog(QStringLiteral("TProvideMealFile[%1]-SetFileName ERR!").arg(old));
    Name = old;
    // The calendar is renamed back only if it had already taken the new name; a failure before its
    // turn leaves it alone.
    if (diary->FileName() != oldDiary)
        diary->SetFileName(oldDiary);
    if (FileSys)
        FileSys->RefreshForm(this);
    return false;
}

void TProvideMealFile::Open(QWidget* owner)
{
    // Form() is used only after OpenEditor has reported success, since without an editor there is
    // no window to show.
    if (!IsFolderKind(FType) && OpenEditor(*this, owner, ProvideMealEditorFactory(), msg::ProvideMealEditorFunction))
        ShowInMainWindow(Form());
}

bool TProvideMealFile::ReceiveDB(TSVFile*, const ClipRecord* recData)
{
    if (!recData || recData->FileType != TSVFileType::ftProvideMeal)
        return false;
    db::Connection* con = SharedConnection();
    // The property table is needed as well, because the column list of BaseNutValue is built from
    // it further down.
    if (!con || !NutritionPropertys) {
        SVLog(QStringLiteral("TProvideMealFile.ReceiveDB-DBConnection-Error"));
        return false;
    }
    const int copied = recData->Code1;
    // One time serves both the stored row and Mk_Date, so memory and database agree after the
    // paste.
    const QDateTime pasted = StoredNow();
    QString name;
    {
        db::TransGuard tx(*con, {InfoTbl, kGroups, kGroupIB, kParsonCount, kKousei, kBaseNutValue});
        // One status runs through all steps: each starts only while it is good, so the first
        // failure skips everything after it, the commit included.
        db::Status s = tx.status();
        // The source's name, read before anything is written; a source whose row is gone gives none.
        db::DataSet source;
        if (s)
            s = source.Open(*con, QStringLiteral("SELECT") + recData->Info + recData->InfoFilter, recData->InfoParams);
        if (s && source.IsEmpty())
            s = db::Status::failure(QStringLiteral("the copied provided meal is gone"));
        if (s)
            name = source.FieldAt(0).AsString();
        // The row names the calendar given to this document, not the source's, so the two
        // documents never share one.
        if (s)
            s = con->Execute(QStringLiteral("INSERT INTO %1 (Code, Parent, Type, Mk_date, Diary, Parcent, Name) "
                                            "VALUES (?, ?, ?, ?, ?, 100, ?)")
                                 .arg(Q(InfoTbl)),
                             {Code, ParentFile, int(recData->FileType), pasted, FDiaryCd, name});
        // Each entry is one INSERT ... SELECT that copies rows inside the database. For Groups the
        // joined text reads "INSERT INTO Groups (ProvideMeal, Jun, ...) SELECT ?, Groups.Jun,
        // ...", so every copied row gets the new key in its first column and the source's values
        // in the others.
        const struct {
            QString Insert;
            QString Select;
            QString Filter;
            QVariantList Params;
            int Key;
        } levels[] = {
            {QStringLiteral("INSERT INTO Groups (ProvideMeal, Jun, age, sex, mens, preg, ActivityLevel, ParsonCount) SELECT ?,"),
             recData->Data, recData->DataFilter, recData->DataParams, Code},
            {QStringLiteral("INSERT INTO GroupIB (ProvideMeal, Nutrition, EAR, RDA, AI, UL, DG, GoalUL) SELECT ?,"),
             recData->Data_s, recData->Data_sFilter, recData->Data_sParams, Code},
            // A copy without a calendar has no counts to carry.
            {QStringLiteral("INSERT INTO ParsonCount (ProvideMeal, Date, Meal, type, Count) SELECT ?,"),
             FDiaryCd != 0 ? recData->Data_ss : QString(), recData->Data_ssFilter, recData->Data_ssParams, FDiaryCd},
        };
        for (const auto& level : levels) {
            // The key is bound first because its placeholder stands before those of the filter. An
            // empty select list skips the table.
            if (s && !level.Select.isEmpty())
                s = con->Execute(level.Insert + level.Select + level.Filter, QVariantList{level.Key} + level.Params);
        }
        if (s)
            s = con->Execute(QStringLiteral("INSERT INTO Kousei (Code, syou_cd, Kousei) SELECT ?, syou_cd, Kousei FROM Kousei "
                                            "WHERE Code = ?"),
                             {Code, copied});
        // The property names passed the identifier allow-list when the table was loaded.
        const QString nutrients = NutritionPropertys->SELECTQCode({});
        // Without nutrients both lists must end at syou_cd, so the comma goes with them. arg fills
        // every place of a marker, which gives the INSERT and the SELECT the same columns in the
        // same order.
        const QString comma = nutrients.isEmpty() ? QString() : QStringLiteral(", ");
        if (s)
            s = con->Execute(QStringLiteral("INSERT INTO BaseNutValue (Code, syou_cd%1%2) SELECT ?, syou_cd%1%2 FROM BaseNutValue "
                                            "WHERE Code = ?")
                                 .arg(comma, nutrients),
                             {Code, copied});
        if (s)
            s = tx.Commit();
        if (!s) {
            SVLog(QStringLiteral("TProvideMealFile.ReceiveDB--InsertQueryExecute-ADOCommandExecute ERR!"));
            return false;
        }
    }
    // The members change only now, after the commit, so a failed paste leaves this object as it
    // was.
    Name = name;
    Mk_Date = pasted;
    FType = recData->FileType;
    RefreshInStore();
    return true;
}

bool TProvideMealFile::Load(TRecipient& RData, TGroupIBNutrition& IBN)
{
    const bool groups = LoadRData(RData);
    // LoadIB stands first in the expression so that it runs even when the groups could not be
    // read.
    return LoadIB(IBN) && groups;
}

bool TProvideMealFile::LoadRData(TRecipient& RData)
{
    db::Connection* con = ReadConnection();
    if (!con) {
        SVLog(QStringLiteral(" TProvideMealFile.LoadRData-DBConnection ERR!"));
        return false;
    }
    return LoadQueryRows(con, QStringLiteral("SELECT * FROM Groups WHERE ProvideMeal = ? ORDER BY Jun"), {Code},
                         TLoadLogLines{QStringLiteral(" TProvideMealFile.LoadRData-ADODataSet[Groups]Open ERR!"),
                                       QStringLiteral(" TProvideMealFile.LoadRData-ADODataSet[Groups]Reading ERR!")},
                         [&](TRowReader& r) {
                             TRecipients group;
                             // The position replaces the stored Jun, which closes gaps: stored
                             // values 0, 2, 5 become 0, 1, 2 when RData starts empty.
                             group.jun = RData.Count();
                             group.Parsons = r.Integer(QStringLiteral("ParsonCount"));
                             group.Age = r.Float(QStringLiteral("age"));
                             group.Sex = r.Integer(QStringLiteral("sex"));
                             group.mens = r.Boolean(QStringLiteral("mens"));
                             group.Preg = r.Integer(QStringLiteral("preg"));
                             group.ActivityLevel = r.Integer(QStringLiteral("ActivityLevel"));
                             // A group with an unreadable column is not added half filled.
                             if (r.Ok())
                                 RData.Add(group);
                         });
}

bool TProvideMealFile::LoadIB(TGroupIBNutrition& IBN)
{
    db::Connection* con = ReadConnection();
    if (!con || !IBNutritionPropertys) {
        SVLog(QStringLiteral("TProvideMealFile.LoadIB-DBConnection ERR!"));
        return false;
    }
    // A value left empty (by an import) is one not given: 0.
    QHash<QString, IBNutritions> stored;
    // The rows are gathered in a hash first, because IBN must follow the property order and must
    // stay untouched when the read fails.
    const bool read = LoadQueryRows(
        con,
        QStringLiteral("SELECT Nutrition, Coalesce(EAR, 0) AS EAR, Coalesce(RDA, 0) AS RDA, Coalesce(AI, 0) AS AI, "
                       "Coalesce(UL, 0) AS UL, Coalesce(DG, 0) AS DG, Coalesce(GoalUL, 0) AS GoalUL FROM GroupIB "
                       "WHERE ProvideMeal = ?"),
        {Code},
        TLoadLogLines{QStringLiteral("TProvideMealFile.LoadIB-ADODataSet[Load_NutritionIB]Open ERR!"),
                      QStringLiteral("TPMFile.LoadIB-ADODataSet[Load_NutritionIB]Reading ERR!")},
        [&](TRowReader& r) {
            // The values are given by position: DG and GoalUL come before UL here, although UL
            // stands before DG in the SELECT. Swapping them would still compile and mix up the
            // limits.
            IBNutritions entry{r.Text(QStringLiteral("Nutrition")),
                               r.Float(QStringLiteral("EAR")),
                               r.Float(QStringLiteral("RDA")),
                               r.Float(QStringLiteral("AI")),
                               r.Float(QStringLiteral("DG")),
                               r.Float(QStringLiteral("GoalUL")),
                               r.Float(QStringLiteral("UL"))};
            // The first row of a nutrient counts.
            if (r.Ok() && !stored.contains(entry.FieldName))
                stored.insert(entry.FieldName, entry);
        });
    if (!read)
        return false;
    // The property table decides what goes in: a stored nutrient it does not know is left out, and
    // one without a row gets an entry that carries just its name.
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
        const QString field = IBNutritionPropertys->Get(i)->FieldName;
        IBN.Append(stored.value(field, IBNutritions{field}));
    }
    return true;
}

bool TProvideMealFile::Save(const TRecipient& RData, TIBNutrition& IBN)
{
    const QString connectionLog = QStringLiteral("TProvideMealFile.Save-DBConnection-Error");
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(connectionLog);
        return false;
    }
    const bool document = !IsFolderKind(FType);
    db::TransGuard tx(*con, {InfoTbl, kGroups, kGroupIB});
    if (!tx.ok()) {
        SVLog(connectionLog);
        return false;
    }
    // The stored rows are replaced, not updated. The deletions belong to the same transaction as
    // the inserts, so each early return below also brings the deleted rows back when the guard
    // ends without a commit.
    db::Status s = con->Execute(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(Q(InfoTbl)), {Code});
    for (const QString& table : {kGroups, kGroupIB}) {
        if (s && document)
            s = con->Execute(QStringLiteral("DELETE FROM %1 WHERE ProvideMeal = ?").arg(Q(table)), {Code});
    }
    if (!s) {
        SVLog(QStringLiteral("TProvideMealFile.Save[%1]DeleteSection-ADOCommandExecute ERR!").arg(Name));
        return false;
    }
    const QDateTime saved = StoredNow();
    if (!con->Execute(QStringLiteral("INSERT INTO %1 (Code, Name, Mk_date, Type, Parent, Diary) VALUES (?, ?, ?, ?, ?, ?)")
                          .arg(Q(InfoTbl)),
                      {Code, Name, saved, int(FType), ParentFile, FDiaryCd})) {
        SVLog(QStringLiteral("TProvideMealFile.Save-[%1]Write(FileInfo)-Error").arg(InfoTbl));
        return false;
    }
    for (int i = 0; s && i < RData.Count(); ++i) {
        const TRecipients& g = *RData.Get(i);
        // Jun is written from the loop index, not from g.jun: after the middle one of three groups
        // is removed, the remaining two are stored as 0 and 1.
        s = con->Execute(QStringLiteral("INSERT INTO Groups (ProvideMeal, Jun, age, sex, mens, preg, ActivityLevel, ParsonCount) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {Code, i, g.Age, g.Sex, g.mens ? 1 : 0, g.Preg, g.ActivityLevel, g.Parsons});
    }
    if (!s) {
        SVLog(QStringLiteral("TProvideMealFile.Save-[%1]Write(Groups)-Error").arg(kGroups));
        return false;
    }
    for (int i = 0; s && i < IBN.Count(); ++i) {
        const IBNutritions* v = IBN.Get(i);
        if (v)
            s = con->Execute(QStringLiteral("INSERT INTO GroupIB (ProvideMeal, Nutrition, EAR, RDA, AI, UL, DG, GoalUL) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                             {Code, v->FieldName, v->EARValue, v->RDAValue, v->AIValue, v->ULValue, v->DGValue, v->GULValue});
    }
    if (!s) {
        SVLog(QStringLiteral("TProvideMealFile.Save.Save-[%1]Write(GroupIB)-Error").arg(kGroupIB));
        return false;
    }
    // A failed commit counts like a failed write: Mk_Date and the store's view stay as they were.
    if (db::Status c = tx.Commit(); !c) {
        SVLog(connectionLog);
        return false;
    }
    Mk_Date = saved;
    RefreshInStore();
    return true;
}
