/*
 * Keeps one table's documents in memory and in step with their database rows. Item holds the
 * stored documents with the root at index 0, which several methods rely on, and tmpItem holds new
 * ones until ItemAdd moves them over; both lists own their documents. Loading first reads the rows
 * flat from TblName, and LinkFolders then turns parent codes into folder pointers. Changes go to
 * InfoTbl before the lists follow, so a failed write leaves memory as it was. Windows register
 * themselves and are told of changes through RefreshForm.
 */
#include "core/document_store.h"

#include "core/app_context.h"
#include "core/document_messages.h"
#include "core/error_log.h"
#include "core/main_frame.h"
#include "core/user_dialogs.h"
#include "core/wait_cursor.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

QSet<const TSVFiles*>& LiveStores()
{
    // Created at the first call, so a store built during static initialisation already finds the
    // set ready.
    static QSet<const TSVFiles*> stores;
    return stores;
}

// Frees every document of a list, front first.
void FreeAll(TSVFileList& list)
{
    while (list.Count() > 0) {
        TSVFile* f = list.File(0);
        // The entry leaves the list before the document is freed, so the list never holds a
        // pointer to a dead document. An empty entry is simply dropped, since deleting null does
        // nothing.
        list.Remove(0);
        delete f;
    }
}

} // namespace

TSVFiles::TSVFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl)
    : DBPath(DB), TblName(Tbl), InfoTbl(InfoTbl)
{
    LiveStores().insert(this);
}

TSVFiles::~TSVFiles()
{
    // Unregistered first, so IsAlive already answers false while the documents are being freed.
    LiveStores().remove(this);
    FreeAll(Item);
    FreeAll(tmpItem);
}

bool TSVFiles::IsAlive(const TSVFiles* store)
{
    // Compares the address only and never follows it, so the question may be asked about a store
    // that has been destroyed.
    return LiveStores().contains(store);
}

db::Status TSVFiles::Load()
{
    // The null root makes LoadItems add one, so this is meant for a store that is still empty.
    // Linking runs even after a failed read, but the failure is what the caller gets.
    const db::Status s = LoadItems(nullptr);
    LinkFolders();
    return s;
}

TFileInfo TSVFiles::StoreInfo() const
{
    TFileInfo info;
    // The record needs a non-const store pointer, although filling it changes nothing in the
    // store.
    info.FileSys = const_cast<TSVFiles*>(this);
    info.DBPath = DBPath;
    info.InfoTbl = InfoTbl;
    info.TblName = TblName;
    return info;
}

// Pending documents count as well, otherwise two unsaved documents could get the same code. A code
// is not reserved by this call: until its document is in one of the lists, a second call returns
// the same number.
int TSVFiles::GetNewCode()
{
    QSet<int> used;
    for (TSVFileList* list : {&Item, &tmpItem}) {
        for (int i = 0; i < list->Count(); ++i) {
            if (const TSVFile* f = list->File(i))
                used.insert(f->FileCode());
        }
    }
    // The search takes the first gap: with 15, 16 and 18 in use it returns 17. Codes below 15 are
    // never given out, and the codes of removed documents come back into use.
    int code = 15;
    while (used.contains(code))
        ++code;
    return code;
}

std::unique_ptr<TSVFile> TSVFiles::ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template)
{
    TFileInfo info = Template;
    info.FileSys = this;
    bool ok = true;
    // These four columns are required; without any one of them the row is rejected before a value
    // is read.
    for (const char* column : {"Code", "Name", "Type", "Parent"})
        ok = ok && dataSet.FieldByName(QLatin1String(column)).Exists();
    if (ok) {
        info.Code = dataSet.FieldByName(QStringLiteral("Code")).AsInteger();
        info.Name = dataSet.FieldByName(QStringLiteral("Name")).AsString();
        const db::Field date = dataSet.FieldByName(QStringLiteral("Mk_Date"));
        // The date is optional: a missing column or a NULL keeps the template's date and does not
        // reject the row.
        if (date.Exists() && !date.IsNull())
            info.Date = date.AsDateTime();
        ok = FileTypeFromOrdinal(dataSet.FieldByName(QStringLiteral("Type")).AsInteger(), info.FileType);
        // Only the parent's code is known here, because the parent's row may come later in the
        // result. LinkFolders sets the pointer once all rows are in.
        info.ObjParent = nullptr;
        info.ParentCode = dataSet.FieldByName(QStringLiteral("Parent")).AsInteger();
        info.DBPath = DBPath;
        info.InfoTbl = InfoTbl;
        info.TblName = TblName;
    }
    if (!ok) {
        SVLog(QStringLiteral("TSVFileSystem.ReadRowData-") + dataSet.FieldByName(QStringLiteral("name")).AsString()
              + QStringLiteral("エラー"));
        return nullptr;
    }
    return CreateItem(info);
}

db::Status TSVFiles::LoadItems(TSVFile* root, const QString& filter, const QVariantList& params)
{
    // The root is added before the database is touched, so the store has one even when the
    // connection or the query fails. A root passed in only prevents a second one; it does not
    // limit which rows are read.
    if (!root) {
        TFileInfo info = StoreInfo();
        info.Name = RootName;
        info.FileType = TSVFileType::ftRoot;
        ItemAdd(CreateItem(info).release());
    }
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TSVFiles.LoadItems-[%1]DBConnection ERR!").arg(TblName));
        return db::Status::failure(QStringLiteral("no connection"));
    }
    // An identifier cannot be a bound parameter, so the name is quoted into the text. The filter
    // is inserted as it stands, which is why its values belong in params.
    QString sql = QStringLiteral("SELECT * FROM %1").arg(db::QuoteId(TblName));
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    db::DataSet set;
    if (db::Status s = set.Open(*con, sql, params); !s) {
        SVLog(QStringLiteral("TSVFiles.LoadItems-[%1]Open ERR!").arg(TblName));
        return s;
    }
    const TFileInfo Template = StoreInfo();
    for (set.First(); !set.Eof(); set.Next()) {
        // A row that cannot be read is skipped and the load still counts as successful.
        if (std::unique_ptr<TSVFile> f = ReadRowData(set, Template))
            ItemAdd(f.release());
    }
    return db::Status::success();
}

void TSVFiles::LinkFolders()
{
    TSVFile* root = Item.File(0);
    QHash<int, TSVFile*> folders;
    for (int i = 0; i < Item.Count(); ++i) {
        TSVFile* f = Item.File(i);
        // If two folders share a code, the one earlier in the list gets the children.
        if (f && IsFolderKind(f->FileType()) && !folders.contains(f->FileCode()))
            folders.insert(f->FileCode(), f);
    }
    // The folder of every document not linked yet, as its parent code names it.
    QHash<TSVFile*, TSVFile*> parents;
    for (int i = 0; i < Item.Count(); ++i) {
        TSVFile* d = Item.File(i);
        // Documents that already have a folder are left alone, so the method can run again after a
        // single row was reloaded. An unknown parent code gives a null entry, which marks an
        // orphan.
        if (d && !d->Folder() && d != root)
            parents.insert(d, folders.value(d->FolderCode()));
    }
    // One step up the tree as it will be: the existing link if there is one, else the planned one.
    const auto up = [&](TSVFile* f) { return f->Folder() ? f->Folder() : parents.value(f); };
    // Folders whose parents go round in a circle lie inside themselves: no window would show
    // them and every walk up the tree would go round for ever. The document whose parent closes
    // the circle goes to the root.
    QSet<TSVFile*> closing;
    QSet<TSVFile*> settled; // their walk up ends
    for (int i = 0; i < Item.Count(); ++i) {
        if (!parents.contains(Item.File(i)))
            continue;
        QList<TSVFile*> path;
        QSet<TSVFile*> onPath;
        // Example: 15 names 16 as its parent and 16 names 15. The walk from 15 collects 15 and 16,
        // then meets 15 again, so 16, the last on the path, loses its parent and goes to the root
        // while 15 stays inside 16. A folder that names itself is caught the same way after one
        // step.
        for (TSVFile* f = Item.File(i); f && f != root && !settled.contains(f); f = up(f)) {
            if (onPath.contains(f)) {
                closing.insert(path.last());
                parents[path.last()] = nullptr;
                break;
            }
            path << f;
            onPath.insert(f);
        }
        // Later walks stop at these documents, so no stretch of the tree is walked twice.
        settled += onPath;
    }
    for (int i = 0; i < Item.Count(); ++i) {
        TSVFile* d = Item.File(i);
        if (!parents.contains(d))
            continue;
        if (TSVFile* folder = parents.value(d)) {
            d->SetFolder(folder);
            continue;
        }
        if (!root)
            continue;
        // A document whose folder is gone would never be shown either: it goes to the root as
        // well. The first call links it in memory, the second moves it there in its row.
        SVLog(QStringLiteral("TSVFiles.LinkFolders-[%1]Code=%2 Parent=%3 %4 ERR!")
                  .arg(TblName)
                  .arg(d->FileCode())
                  .arg(d->FolderCode())
                  .arg(closing.contains(d) ? QStringLiteral("Cycle") : QStringLiteral("Orphan")));
        d->SetFolder(root);
        d->SetFolder(root);
    }
}

// Repeats its passes because a child can stand before its folder in the list. With the order a, B,
// C, where a lies in B and B in C, counting C marks B in the first pass and a in the second; the
// third finds nothing and the result is 3.
int TSVFiles::CountWithChildren(TSVFile* obj)
{
    for (int i = 0; i < Item.Count(); ++i) {
        if (TSVFile* f = Item.File(i))
            f->SetControlFlag(false);
    }
    obj->SetControlFlag(true);
    int count = 1;
    for (bool more = true; more;) {
        more = false;
        // Starts behind the root, which is counted only when it is obj itself.
        for (int i = 1; i < Item.Count(); ++i) {
            TSVFile* f = Item.File(i);
            if (f && !f->ControlFlag() && f->Folder() && f->Folder()->ControlFlag()) {
                f->SetControlFlag(true);
                ++count;
                more = true;
            }
        }
    }
    return count;
}

TSVFile* TSVFiles::GetItem(int code)
{
    for (TSVFileList* list : {&Item, &tmpItem}) {
        for (int i = 0; i < list->Count(); ++i) {
            TSVFile* f = list->File(i);
            if (f && f->FileCode() == code)
                return f;
        }
    }
    return nullptr;
}

TSVFile* TSVFiles::CreateNewItem(TSVFile*)
{
    // Receive gives up on this null, so only kinds that override the method can be pasted into.
    return nullptr;
}

// Called for the root, for rows and for new folders alike, so an override must cope with folder
// types as well as its own documents.
std::unique_ptr<TSVFile> TSVFiles::CreateItem(const TFileInfo& info)
{
    return std::make_unique<TSVFile>(info);
}

TSVFile* TSVFiles::AddPending(std::unique_ptr<TSVFile> file)
{
    // Ownership passes to the pending list; the returned pointer is only for use.
    TSVFile* f = file.release();
    tmpItem.AddFile(f);
    return f;
}

TSVFile* TSVFiles::CreateNewFolder(TSVFile* parent)
{
    if (!parent)
        return nullptr;
    // A name that no document directly inside the folder has.
    QString name = msg::NewFolderName;
    // Compares parent codes and skips the root, which is no child of any folder. With the plain
    // name and "[1]" taken, the loop below settles on "[2]". Pending documents are not considered.
    auto taken = [&](const QString& candidate) {
        for (int i = 0; i < Item.Count(); ++i) {
            const TSVFile* f = Item.File(i);
            if (f && f != Item.File(0) && f->FolderCode() == parent->FileCode() && f->FileName() == candidate)
                return true;
        }
        return false;
    };
    for (int n = 1; taken(name); ++n)
        name = msg::NewFolderName + QStringLiteral("[%1]").arg(n);
    const int code = GetNewCode();
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TSVFiles.CreateNewFolder-[") + TblName + QStringLiteral("]OpenErr!!"));
        return nullptr;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The row is written before any object exists, so a failure leaves nothing to undo. The type
    // is stored as the ordinal that ReadRowData converts back.
    if (!con->Execute(QStringLiteral("INSERT INTO %1 (Code, Name, Mk_Date, Type, Parent) VALUES (?, ?, ?, ?, ?)")
                          .arg(db::QuoteId(InfoTbl)),
                      {code, name, now, int(TSVFileType::ftFolder), parent->FileCode()})) {
        SVLog(QStringLiteral("TSVFiles.CreateNewFolder-[") + TblName + QStringLiteral("]WriteErr!!"));
        return nullptr;
    }
    TFileInfo info = StoreInfo();
    info.Code = code;
    info.Name = name;
    info.FileType = TSVFileType::ftFolder;
    info.Date = now;
    info.ObjParent = parent;
    info.ParentCode = parent->FileCode();
    TSVFile* folder = CreateItem(info).release();
    ItemAdd(folder);
    RefreshForm(parent);
    return folder;
}

void TSVFiles::ItemAdd(TSVFile* file)
{
    if (!file)
        return;
    // Taken out of the pending list first: if both lists held the document, the destructor would
    // free it twice. Item itself is not searched, so a document must be added only once.
    for (int i = tmpItem.IndexOf(file); i >= 0; i = tmpItem.IndexOf(file))
        tmpItem.Remove(i);
    Item.AddFile(file);
}

bool TSVFiles::SerchItem(const TSVFile* file)
{
    return Item.IndexOf(file) >= 0;
}

// A missing connection or a failed query also gives false, so false does not prove that the row is
// absent.
bool TSVFiles::RowStored(int code)
{
    db::Connection* con = SharedConnection();
    QVariant count;
    return con
        && con->Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Code = ?").arg(db::QuoteId(InfoTbl)), count, {code})
        && count.toInt() > 0;
}

TSVFile* TSVFiles::ReloadItem(int code)
{
    const int before = Item.Count();
    // Passing the existing root keeps LoadItems from adding another. An unchanged count means that
    // no row matched or that it could not be read.
    if (!LoadItems(Item.File(0), QStringLiteral("Code = ?"), {code}) || Item.Count() == before)
        return nullptr;
    LinkFolders();
    // New documents are appended, so the reloaded one is the last.
    return Item.File(Item.Count() - 1);
}

// After a failed ReceiveDB there are three outcomes: a document that already reached Item is
// returned, one without a row gives null, and one whose row exists is read afresh from the
// database. The half-filled object is not reused in that last case.
TSVFile* TSVFiles::Receive(TSVFile* recFolder, const ClipRecord* recData)
{
    TSVFile* created = CreateNewItem(recFolder);
    if (!created)
        return nullptr;
    TWaitCursor wait;
    if (created->ReceiveDB(recFolder, recData))
        return created;
    // Read now, because the object may be freed before the code is needed.
    const int code = created->FileCode();
    for (int i = tmpItem.IndexOf(created); i >= 0; i = tmpItem.IndexOf(created))
        tmpItem.Remove(i);
    const bool stored = SerchItem(created);
    if (!stored)
        delete created;
    // The rows may have been committed before a later step failed: the document exists then.
    if (stored || !RowStored(code))
        return stored ? created : nullptr;
    TSVFile* reloaded = ReloadItem(code);
    if (reloaded)
        RefreshForm(recFolder);
    return reloaded;
}

void TSVFiles::FormAdd(IFileWindow* form)
{
    // The store does not own the window, which must sign off through FormDelete before it is
    // destroyed.
    FRefForms.push_back(form);
}

void TSVFiles::FormDelete(IFileWindow* form)
{
    const auto it = std::find(FRefForms.begin(), FRefForms.end(), form);
    if (it != FRefForms.end())
        FRefForms.erase(it);
    // Otherwise the pointer would outlive the window. A window that was never registered is
    // ignored above.
    if (ActiveForm == form)
        ActiveForm = nullptr;
}

void TSVFiles::RefreshForm(TSVFile* chgRoot)
{
    // Works on a copy, because a window may register or sign off during DataChange and so change
    // the list under the loop. The second search skips windows that have left since the copy was
    // made.
    const std::vector<IFileWindow*> forms = FRefForms;
    for (IFileWindow* form : forms) {
        if (form && form != ActiveForm && std::find(FRefForms.begin(), FRefForms.end(), form) != FRefForms.end())
            form->DataChange(chgRoot);
    }
}

bool TSVFiles::Delete(TSVFile* obj)
{
    const int index = Item.IndexOf(obj);
    // An unknown document has a negative index and ends here.
    return index >= 0 && Delete(index);
}

bool TSVFiles::Delete(int index)
{
    TSVFile* target = Item.File(index);
    if (!target)
        return false;
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TSVFiles.Delete-[%1]DBConnection ERR!").arg(TblName));
        return false;
    }
    TWaitCursor wait;
    // Needed for more than the number: the marks it leaves choose what the passes below delete.
    const int n = CountWithChildren(target);
    std::unique_ptr<IProgress> progress;
    if (n > 1)
        progress = UserDialogs().Progress(msg::DeletingCaption, QStringLiteral("0/") + QString::number(n), n);
    // The whole subtree goes in one transaction: cut off part-way (a crash, a failed commit), it
    // deletes nothing, so no folder ever loses its parent. Documents leave the store only once
    // their rows are gone for good.
    db::TransGuard tx(*con, {InfoTbl});
    if (!tx.ok()) {
        SVLog(QStringLiteral("TSVFiles.Delete-[%1]BeginTrans ERR!").arg(TblName));
        return false;
    }
    // Documents whose rows are deleted but not yet committed. They stay in Item, so every search
    // below has to leave them out.
    QSet<TSVFile*> gone;
    int position = 0;
    // Whether a marked document that is still there lies directly in `folder`.
    const auto holdsMarked = [&](const TSVFile* folder) {
        for (int i = 1; i < Item.Count(); ++i) {
            TSVFile* f = Item.File(i);
            if (f && f->ControlFlag() && !gone.contains(f) && f->Folder() == folder)
                return true;
        }
        return false;
    };
    // Deletes the marked documents that `candidate` accepts, until none is left.
    const auto pass = [&](auto candidate, const QString& label) {
        // Searches from the front again after each deletion, since deleting one document can make
        // its folder eligible. Each round either adds to gone or clears a mark, so the loop ends.
        for (;;) {
            TSVFile* next = nullptr;
            for (int i = 0; i < Item.Count() && !next; ++i) {
                TSVFile* f = Item.File(i);
                if (f && f->ControlFlag() && !gone.contains(f) && candidate(f))
                    next = f;
            }
            if (!next)
                return;
            if (!next->Delete()) {
                // Refused: the document and the folders that hold it stay.
                next->SetControlFlag(false);
                continue;
            }
            gone.insert(next);
            ++position;
            if (progress) {
                progress->IncValue();
                progress->SetLabelCaption(label + QString::number(position) + QStringLiteral(" / ") + QString::number(n));
            }
        }
    };
    pass([](const TSVFile* f) { return !IsFolderKind(f->FileType()); }, msg::DeletingFileLabel);
    // Folders after everything inside them.
    pass(
        [&](const TSVFile* f) {
            // A folder qualifies once nothing marked is left directly inside it, so with B inside
            // A, B goes first. The two excluded types keep their marks and thereby also hold back
            // the folders around them.
            return f->FileType() != TSVFileType::ftRoot && f->FileType() != TSVFileType::ftLnvfolder && !holdsMarked(f);
        },
        msg::DeletingFolderLabel);
    if (db::Status s = tx.Commit(); !s) {
        SVLog(QStringLiteral("TSVFiles.Delete-[%1]CommitTrans ERR!").arg(TblName));
        return false;
    }
    // Runs backwards, because removing an entry shifts those behind it.
    for (int i = Item.Count() - 1; i >= 0; --i) {
        TSVFile* f = Item.File(i);
        if (!f || !gone.contains(f))
            continue;
        // A document that its owner removes at its own save stays, deleted but kept.
        if (f->KeptAfterDelete()) {
            f->SetControlFlag(false);
            continue;
        }
        Item.Remove(i);
        delete f;
    }
    // Only the address is compared, as target may be freed by now. False can still mean that some
    // of its contents were deleted.
    return gone.contains(target);
}

void TSVFiles::Discard(TSVFile* doc)
{
    // Both lists are searched, because a paste can fail before or after the document moved to
    // Item. The caller's pointer is dead afterwards.
    for (TSVFileList* list : {&Item, &tmpItem}) {
        for (int i = list->IndexOf(doc); i >= 0; i = list->IndexOf(doc))
            list->Remove(i);
    }
    delete doc;
    // Names the root as changed, since the folder that held the document is not known here.
    RefreshForm(Item.File(0));
}
