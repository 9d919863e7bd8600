/*
 * Keeps a document's information row and its object in memory in step: a rename or move goes to
 * the database over the shared connection, and when the write fails the object ends with its
 * former values. Questions about folders are answered by climbing the folder pointers towards the
 * root. Documents and lists point at each other, a list at its documents and a document back at
 * its lists through `referers`, so whichever is destroyed first can detach itself from the other.
 * An export joins a common header and a body supplied by the caller into one file.
 */
#include "core/document.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/document_messages.h"
#include "core/document_store.h"
#include "core/error_log.h"
#include "core/export_records.h"
#include "core/messages.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace {

// One row for each kind, found by using the enum value as index, so the rows must stay in the
// order of TSVFileType. An empty `ext` marks a kind without an export extension.
struct KindText {
    const char16_t* name;
    const char* ext;
};

// By ordinal.
constexpr KindText kKinds[kSVFileTypeCount] = {
    {u"", ""},
    {u"フォルダ", ""},
    {u"ダイアリー", ".SVD"},
    {u"献立ファイル", ".SVM"},
    {u"料理ファイル", ".SVR"},
    {u"分析対象", ".SVP"},
    {u"食事", ""},
    {u"セットメニュー", ".SVS"},
    {u"食品", ".SVF"},
    {u"個人用ダイアリー", ""},
    {u"給食データ", ""},
    {u"給食用ダイアリー", ""},
    {u"発注データ", ""},
    {u"パーソナルデータ", ""},
    {u"ルナヴェごはんフォルダ", ""},
};

// A document name as a file name that stays inside its folder.
QString ExportFileStem(const QString& name)
{
    QString stem = name;
    // Separators and control characters go first, then each pair of dots, so "../a" becomes ".._a"
    // and then "___a". A single dot stays, and the length never changes.
    for (QChar& c : stem) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    stem.replace(QLatin1String(".."), QLatin1String("__"));
    return stem;
}

// Calls `visit` for `doc` and every folder above it up to the root, nearest first, until it
// answers false. A folder met twice (folders in a circle) ends the walk.
template <class Visit>
void WalkUp(TSVFile* doc, Visit visit)
{
    // The root, code 0, is still visited before the walk stops. The set is what ends the loop when
    // folder links form a circle.
    QSet<const TSVFile*> passed;
    for (TSVFile* f = doc; f && !passed.contains(f); f = f->Folder()) {
        if (!visit(f) || f->FileCode() == 0)
            return;
        passed.insert(f);
    }
}

} // namespace

QString DocumentName(const QString& text)
{
    // Trimming only decides whether the text is blank. The name itself keeps its leading and
    // trailing blanks, and they count towards the length.
    return text.trimmed().isEmpty() ? QString() : LeftChars(text, kDocumentNameLength);
}

bool IsDocumentName(const QString& name)
{
    // A name is acceptable when cutting it changes nothing. The separate test for empty is needed
    // because DocumentName maps an empty text to itself.
    return !name.isEmpty() && DocumentName(name) == name;
}

QDateTime StoredNow()
{
    // The clock is read once, so date and time cannot come from two sides of midnight. Rebuilding
    // the time from hour, minute and second drops the milliseconds.
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

bool IsFolderKind(TSVFileType type)
{
    return type == TSVFileType::ftRoot || type == TSVFileType::ftFolder || type == TSVFileType::ftMeal
        || type == TSVFileType::ftLnvfolder;
}

QString TypeNameOf(TSVFileType type)
{
    // The ordinal is not checked here, so a number read from storage has to pass
    // FileTypeFromOrdinal first.
    return QString::fromUtf16(kKinds[int(type)].name);
}

QString ExportExtOf(TSVFileType type)
{
    return QString::fromLatin1(kKinds[int(type)].ext);
}

bool FileTypeFromOrdinal(int ordinal, TSVFileType& type)
{
    // On a refusal `type` keeps the value the caller gave it.
    if (ordinal < 0 || ordinal >= kSVFileTypeCount)
        return false;
    type = TSVFileType(ordinal);
    return true;
}

// ObjParent may still be null here while ParentFile already holds the folder's code; the first
// SetFolder call then supplies the pointer.
TSVFile::TSVFile(const TFileInfo& info)
    : Code(info.Code), Name(info.Name), Mk_Date(info.Date), FType(info.FileType), ObjParent(info.ObjParent),
      ParentFile(info.ParentCode), DBPath(info.DBPath), TblName(info.TblName), InfoTbl(info.InfoTbl),
      DataTbl(info.DataTbl), DataTbl_s(info.DataTbl_s), WTblName(info.WTblName), WTbl_s(info.WTbl_s),
      FileSys(info.FileSys)
{
}

TSVFile::~TSVFile()
{
    if (Opend && EditForm)
        QMetaObject::invokeMethod(EditForm, "close");
    // Every list that holds the document now holds nothing at its place.
    const std::vector<TSVFileList*> lists = referers;
    // Forget empties the entries and leaves `referers` alone, which is why the vector is cleared
    // separately afterwards.
    for (TSVFileList* list : lists)
        list->Forget(this);
    referers.clear();
    if (SVClipBord)
        SVClipBord->DocumentGone(this);
}

QString TSVFile::EditWindowCaption() const
{
    return {};
}

bool TSVFile::Holds(const TSVFile* doc) const
{
    bool inside = false;
    // The climb starts at `doc` itself, so a document holds itself. A null `doc` visits nothing
    // and gives false.
    WalkUp(const_cast<TSVFile*>(doc), [&](const TSVFile* f) {
        inside = f == this;
        return !inside;
    });
    return inside;
}

bool TSVFile::CanMoveTo(const TSVFile* target) const
{
    if (!target)
        return false;
    const int t = target->FileCode();
    // Refuses the document itself, the folder it is already in, and a move of the root. For
    // document 12 in folder 5, targets 12 and 5 are refused here, while a folder 30 lying inside
    // 12 is caught by the Holds test below.
    if (t == Code || t == ParentFile || Code == 0)
        return false;
    // The root takes anything; any other target must not lie inside this document.
    return t == 0 || !Holds(target);
}

std::unique_ptr<ClipRecord> TSVFile::SendData() const
{
    return nullptr;
}

std::unique_ptr<ClipRecord> TSVFile::OwnerClipRecord(const QString& data, const QString& data_s, const QString& data_ss) const
{
    auto rec = std::make_unique<ClipRecord>();
    rec->Code1 = Code;
    rec->FolderCode = ParentFile;
    rec->Info = QStringLiteral(" ? AS Name");
    rec->InfoFilter = QStringLiteral(" FROM %1 WHERE Code = ?").arg(db::QuoteId(InfoTbl));
    // The order matters: the name fills the placeholder in Info and the code the one in
    // InfoFilter, which follows it in the finished statement.
    rec->InfoParams = {Name, Code};
    rec->Data = data;
    rec->DataParams = {Code};
    rec->Data_s = data_s;
    rec->Data_sParams = {Code};
    rec->Data_ss = data_ss;
    rec->Data_ssParams = {Code};
    rec->SVFile = const_cast<TSVFile*>(this);
    rec->FileType = FType;
    return rec;
}

bool TSVFile::ReadReceivedRow(db::Connection& con, const QString& logClass, db::DataSet& row, const QString& columns)
{
    const QString view = QStringLiteral("%1.ReceiveDB--ADODataSet[%2]").arg(logClass, TblName);
    const QString selected = QStringLiteral("Code, Name, Mk_date") + (columns.isEmpty() ? QString() : QStringLiteral(", ") + columns);
    if (!row.Open(con, QStringLiteral("SELECT %1 FROM %2 WHERE Code = ?").arg(selected, db::QuoteId(TblName)), {Code})) {
        SVLog(view + QStringLiteral("Open ERR!"));
        return false;
    }
    // The code is compared as well as the row's presence, and the members are assigned only after
    // both tests, so a failed read leaves name and date untouched.
    if (row.IsEmpty() || row.FieldByName(QStringLiteral("Code")).AsInteger() != Code) {
        SVLog(view + QStringLiteral("Reading ERR!"));
        return false;
    }
    Name = row.FieldByName(QStringLiteral("Name")).AsString();
    Mk_Date = row.FieldByName(QStringLiteral("Mk_date")).AsDateTime();
    return true;
}

bool TSVFile::DeleteFromDB()
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TSVFile[%1]-DeleteFromDB-DBConnection ERR!").arg(Name));
        return false;
    }
    // Success means the statement ran; a document whose row was never written also passes.
    if (db::Status s = con->Execute(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(db::QuoteId(InfoTbl)), {Code});
        !s) {
        SVLog(QStringLiteral("TSVFile[%1]-DeleteFromDB-DeleteQueryExeCute ERR!").arg(Name));
        return false;
    }
    return true;
}

bool TSVFile::DeleteInOneTransaction(const QStringList& tables, const QList<TDeleteStatement>& statements,
                                     const QString& noConnectionLine, const QString& failedLine)
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(noConnectionLine);
        return false;
    }
    db::TransGuard tx(*con, tables);
    if (!tx.ok()) {
        SVLog(noConnectionLine);
        return false;
    }
    db::Status s;
    // `s` starts as success. After the first failure the remaining statements are skipped and
    // Commit is not reached, so the transaction ends without taking effect.
    for (const TDeleteStatement& statement : statements) {
        if (s)
            s = con->Execute(statement.Sql, statement.Params);
    }
    if (s)
        s = tx.Commit();
    if (!s) {
        SVLog(failedLine);
        return false;
    }
    return true;
}

bool TSVFile::DeleteCalcTable()
{
    db::Connection* con = SharedConnection();
    if (!con || !con->Execute(QStringLiteral("DELETE FROM w_CalcData"))) {
        SVLog(QStringLiteral("TSVFile-DeleteCalcTable-DeleteQueryExeCute-ADOCommandExecute ERR!"));
        return false;
    }
    return true;
}

db::Status TSVFile::InsertInfoRow()
{
    db::Connection* con = SharedConnection();
    if (!con)
        return db::Status::failure(QStringLiteral("no connection"));
    // The date written is the present moment, not Mk_Date, and the member is not changed. No
    // transaction is opened here: Save and SetFileName call this inside their own.
    return con->Execute(QStringLiteral("INSERT INTO %1 (Code, Name, Mk_Date, Type, Parent) VALUES (?, ?, ?, ?, ?)")
                            .arg(db::QuoteId(InfoTbl)),
                        {Code, Name, QDateTime::currentDateTime(), int(FType), ParentFile});
}

bool TSVFile::InfoRowExists(db::Connection& con, bool& exists) const
{
    QVariant found;
    const db::Status s =
        con.Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Code = ?").arg(db::QuoteId(InfoTbl)), found, {Code});
    // `exists` means something only when the function returns true, so callers test the result
    // first.
    exists = found.toInt() > 0;
    return s.ok();
}

bool TSVFile::SetFileName(const QString& value)
{
    if (value == Name)
        return true;
    // A name longer than a document keeps is refused, whoever asks (typed, renamed, pasted or
    // imported): one rule for every kind.
    if (LeftChars(value, kDocumentNameLength) != value) {
        SVLog(QStringLiteral("TSVFile[%1]-SetFileName NameRefused").arg(Name));
        return false;
    }
    db::Connection* con = SharedConnection();
    const QString old = Name;
    bool ok = con != nullptr;
    if (ok) {
        db::TransGuard tx(*con, {InfoTbl});
        bool exists = false;
        ok = tx.ok() && InfoRowExists(*con, exists);
        // Name must change before the insert below, because InsertInfoRow binds the member and not
        // `value`. The old name is put back if anything fails, the commit included.
        Name = value;
        if (ok && exists)
            ok = con->Execute(QStringLiteral("UPDATE %1 SET Name = ? WHERE Code = ?").arg(db::QuoteId(InfoTbl)),
                              {value, Code}).ok();
        else if (ok)
            ok = InsertInfoRow().ok(); // a new document whose row was never written
        ok = ok && tx.Commit().ok();
    }
    if (!ok) {
        Name = old;
        SVLog(QStringLiteral("TSVFile[%1]-SetFileName ERR!").arg(old));
        return false;
    }
    // Windows are refreshed only after the commit, when the guard has gone out of scope, so they
    // never show a name that was not stored.
    if (FileSys)
        FileSys->RefreshForm(this);
    return true;
}

bool TSVFile::SetFolder(TSVFile* value)
{
    // A null ObjParent marks a document not linked yet. ParentFile is left alone on this path, and
    // neither CanMoveTo nor the database is consulted.
    if (!ObjParent) {
        // Linking after load: memory only.
        ObjParent = value;
        return true;
    }
    if (!CanMoveTo(value))
        return false;
    db::Connection* con = SharedConnection();
    bool exists = false;
    if (!con || !InfoRowExists(*con, exists)
        || (exists
            && !con->Execute(QStringLiteral("UPDATE %1 SET Parent = ? WHERE Code = ?").arg(db::QuoteId(InfoTbl)),
                             {value->FileCode(), Code}))) {
        SVLog(QStringLiteral("TSVFile[%1]-SetFolder ERR!").arg(Name));
        return false;
    }
    // With no stored row there is nothing to move, so memory must not change either.
    if (!exists)
        return false;
    // Pointer and code change together, and only after the update succeeded; CanMoveTo reads the
    // code while WalkUp follows the pointer.
    ObjParent = value;
    ParentFile = value->FileCode();
    if (FileSys)
        FileSys->RefreshForm(this);
    return true;
}

void TSVFile::Load() {}

void TSVFile::RefreshInStore()
{
    if (!FileSys)
        return;
    if (!FileSys->SerchItem(this))
        FileSys->ItemAdd(this);
    // ActiveForm is cleared during the refresh so that the refresh reaches every window, and is
    // restored afterwards.
    IFileWindow* active = FileSys->ActiveForm;
    FileSys->ActiveForm = nullptr;
    FileSys->RefreshForm(this);
    FileSys->ActiveForm = active;
}

void TSVFile::SetControlFlag(bool value)
{
    ControlFlg = value;
    if (!value) {
        // The folders' fields are written directly, so a kind's override of SetControlFlag does
        // not run for them.
        WalkUp(this, [](TSVFile* f) {
            f->ControlFlg = false;
            return true;
        });
    }
}

QByteArray TSVFile::GetExportHeader() const
{
    TExportHeader h;
    // Without the application object the program code and version keep the defaults of
    // TExportHeader; the kind is filled in either way.
    if (Sorvane) {
        h.ProgramCode = Sorvane->ProgramCode().toLatin1();
        h.Maj = Sorvane->Maj();
        h.Min = Sorvane->Min();
        h.Rev = Sorvane->Rev();
    }
    h.FileType = uint8_t(FType);
    return h.Encode();
}

void TSVFile::Open(QWidget*)
{
    ShowNotAvailable(TypeName().isEmpty() ? Name : TypeName());
}

void TSVFile::MarkOpen(QObject* editor)
{
    Opend = true;
    EditForm = editor;
}

void TSVFile::Close()
{
    if (Opend) {
        EditForm = nullptr;
        CalcForm = nullptr;
    }
    Opend = false;
}

void TSVFile::FormClose()
{
    // This only asks. The editing mark stays until Close is called, so Editing() may still be true
    // afterwards.
    if (EditForm)
        QMetaObject::invokeMethod(EditForm, "close");
}

bool TSVFile::Save()
{
    SVLog(QStringLiteral("TSVFile-Save-Start"));
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TSVFile-Save-DBOpenErr!!"));
        return false;
    }
    // Delete and insert share one transaction: if the insert fails, the deleted row is still
    // there.
    db::TransGuard tx(*con, {InfoTbl});
    if (!tx.ok()) {
        SVLog(QStringLiteral("TSVFile-Save-DBOpenErr!!"));
        return false;
    }
    // Only the information row is replaced: the rows behind it (a diary's day menus) stay.
    db::Status s = con->Execute(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(db::QuoteId(InfoTbl)), {Code});
    if (s)
        s = InsertInfoRow();
    if (s)
        s = tx.Commit();
    if (!s) {
        SVLog(QStringLiteral("TSVFile-Save-DBAppendERR!!"));
        return false;
    }
    return true;
}

bool TSVFile::Delete()
{
    // Deletion must not pull the rows from under an open editor. Both refusals clear the control
    // mark up to the root, since the document stays.
    if (Opend) {
        ShowError(msg::Quoted(Name) + msg::NowEditingCannotDelete);
        SetControlFlag(false);
        return false;
    }
    if (!DeleteFromDB()) {
        // The rows are still there: the document stays, and so do its folders.
        SetControlFlag(false);
        return false;
    }
    // The clipboard is told only once the rows are gone. The object itself is not destroyed here.
    if (SVClipBord)
        SVClipBord->DeleteItem(this);
    return true;
}

bool TSVFile::ReceiveDB(TSVFile*, const ClipRecord*)
{
    return false;
}

bool TSVFile::FileExport(const QString&)
{
    ShowNotAvailable(msg::ExportCaption);
    return false;
}

bool TSVFile::InsertCalcTable()
{
    return DeleteCalcTable();
}

QString TSVFile::MakeExportPath(const QString& expDir) const
{
    QString dir = expDir;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    const QString stem = dir + ExportFileStem(Name);
    const QString ext = GetExportExt();
    QString path = stem + ext;
    // The counter starts at 1 and follows the name directly: if "Menu.SVM" and "Menu1.SVM" exist,
    // the result is "Menu2.SVM". When `expDir` is not a folder the plain path is returned and
    // opening it is left to fail.
    if (QFileInfo(expDir).isDir()) {
        for (int n = 1; QFileInfo::exists(path); ++n)
            path = stem + QString::number(n) + ext;
    }
    return path;
}

bool TSVFile::WriteExportFile(const QString& expDir, const std::function<db::Status(QIODevice&)>& body) const
{
    const QString path = MakeExportPath(expDir);
    // QSaveFile writes to a temporary file and puts it in place on commit, so an existing file is
    // not damaged by a failure midway.
    QSaveFile file(path);
    db::Status s;
    if (!file.open(QIODevice::WriteOnly))
        s = db::Status::failure(file.errorString());
    const QByteArray header = GetExportHeader();
    if (s && file.write(header) != header.size())
        s = db::Status::failure(file.errorString());
    // `body` runs only after a complete header and continues right behind it. Its own failure also
    // prevents the commit.
    if (s)
        s = body(file);
    if (s && !file.commit())
        s = db::Status::failure(file.errorString());
    if (!s) {
        file.cancelWriting();
        SVLog(QStringLiteral("TSVFile[%1]-FileExport ERR! %2").arg(Name, s.message));
        return false;
    }
    return true;
}

bool TSVFile::ExportOrWarn(const QString& expDir,
                           const std::function<db::Status(QIODevice&, QString& refusal)>& body) const
{
    QString refusal;
    // The lambda passes `refusal` by reference, so the text outlives the call. It stays empty when
    // the file itself failed, and the warning then names only the document.
    if (WriteExportFile(expDir, [&](QIODevice& out) { return body(out, refusal); }))
        return true;
    ShowWarning(msg::ExportFailed.arg(Name) + (refusal.isEmpty() ? QString() : QStringLiteral("\r") + refusal));
    return false;
}

TSVFileList::~TSVFileList()
{
    // Each document drops its pointer to this list; otherwise its destructor would later call
    // Forget on a list that no longer exists.
    for (int i = 0; i < Count(); ++i) {
        if (TSVFile* f = File(i))
            Release(f);
    }
}

void TSVFileList::Put(int index, TSVFile* value)
{
    TSVFile* old = index < Count() ? File(index) : nullptr;
    TMVTList::Put(index, value);
    // Tested after the replacement, because the document may sit in other places too. If it was at
    // 2 and 5 and only 2 is overwritten, the list must stay in its `referers`.
    if (old && IndexOf(old) < 0)
        Release(old);
    if (value && std::find(value->referers.begin(), value->referers.end(), this) == value->referers.end())
        value->referers.push_back(this);
}

int TSVFileList::AddFile(TSVFile* file)
{
    const int index = Add(file);
    // However often a list holds a document, it is recorded once, so one Release is enough.
    if (file && std::find(file->referers.begin(), file->referers.end(), this) == file->referers.end())
        file->referers.push_back(this);
    return index;
}

int TSVFileList::IndexOf(const TSVFile* file)
{
    // Gives the first match. A null `file` finds the first empty entry.
    for (int i = 0; i < Count(); ++i) {
        if (File(i) == file)
            return i;
    }
    return -1;
}

void TSVFileList::Remove(int index)
{
    // The pointer is fetched before the removal, since afterwards the index names another entry or
    // none.
    TSVFile* f = index < Count() ? File(index) : nullptr;
    TMVTList::Remove(index);
    if (f && IndexOf(f) < 0)
        Release(f);
}

void TSVFileList::Forget(TSVFile* file)
{
    for (int i = 0; i < Count(); ++i) {
        // The base Put is called on purpose: it skips the `referers` bookkeeping, which the dying
        // document does itself. Emptied entries keep their places, so the other indexes stay
        // valid.
        if (File(i) == file)
            TMVTList::Put(i, nullptr);
    }
}

void TSVFileList::Release(TSVFile* file)
{
    auto& refs = file->referers;
    // Only the back pointer goes; the document is not destroyed. A list that is not recorded is no
    // error.
    refs.erase(std::remove(refs.begin(), refs.end(), this), refs.end());
}
