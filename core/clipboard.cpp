/*
 * Keeps the cut or copied records and pastes them by handing each one to the target store's
 * Receive; for a cut it then deletes the source. A record can outlive its document, whose pointer
 * is then cleared, so SVFile is tested before use. FPasting ties Paste to the deletions it causes:
 * while it is set, DeleteItem leaves the vector as it is, because Paste walks it by index.
 */
#include "core/clipboard.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/document_messages.h"
#include "core/document_store.h"
#include "core/main_frame.h"
#include "core/user_dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <algorithm>

TSVClipBord* SVClipBord = nullptr;

bool ClipRecord::SourceExists(db::Connection& con) const
{
    // The two parts are joined without a space, so InfoFilter has to bring its own. A query that
    // fails counts as a missing source, like an empty result.
    db::DataSet set;
    return set.Open(con, QStringLiteral("SELECT ") + Info + InfoFilter, InfoParams) && !set.IsEmpty();
}

void TSVClipBord::AddItem(std::unique_ptr<ClipRecord> rec)
{
    if (rec)
        FTClipRecord.push_back(std::move(rec));
}

void TSVClipBord::AddEmpty()
{
    FTClipRecord.push_back(nullptr);
}

ClipRecord* TSVClipBord::Get(int index) const
{
    return index >= 0 && index < Count() ? FTClipRecord[size_t(index)].get() : nullptr;
}

void TSVClipBord::DeleteItem(const TSVFile* file)
{
    for (auto it = FTClipRecord.begin(); it != FTClipRecord.end(); ++it) {
        if (!*it || (*it)->SVFile != file)
            continue;
        // A paste walks the records: they stay until it ends.
        if (FPasting)
            (*it)->SVFile = nullptr;
        else
            FTClipRecord.erase(it);
        // The erase has made the iterator invalid, so the loop must not go on.
        return;
    }
}

void TSVClipBord::Clear()
{
    FTClipRecord.clear();
}

void TSVClipBord::DocumentGone(const TSVFile* file)
{
    // Goes through all records, unlike DeleteItem, since none may keep a pointer to the destroyed
    // document.
    for (auto& rec : FTClipRecord) {
        if (rec && rec->SVFile == file)
            rec->SVFile = nullptr;
    }
}

namespace {

// Refreshes every window of a store, its active one included.
void RefreshAllWindows(TSVFiles* store, TSVFile* chgRoot)
{
    IFileWindow* active = store->ActiveForm;
    // Without an active form RefreshForm has no window to treat differently; the form is put back
    // afterwards.
    store->ActiveForm = nullptr;
    store->RefreshForm(chgRoot);
    store->ActiveForm = active;
}

} // namespace

QList<TSVFile*> TSVClipBord::Paste(TSVFiles& target, TSVFile* folder)
{
    QList<TSVFile*> made;
    if (Count() == 0) {
        ShowInfo(msg::PasteNothing);
        return made;
    }
    const bool cut = CCFlag == TCutCopyFlag::ccCut;
    // Deleting the source of a cut would delete the folder pasted into, and the copy with it.
    const auto holdsTarget = [folder](const std::unique_ptr<ClipRecord>& rec) {
        return rec && rec->SVFile && rec->SVFile->Holds(folder);
    };
    // Every record is tested before the first one is pasted, so a refusal leaves both stores
    // unchanged.
    if (cut && std::any_of(FTClipRecord.begin(), FTClipRecord.end(), holdsTarget)) {
        ShowWarning(msg::PasteIntoCutFolder);
        return made;
    }
    const int count = Count();
    const QString prefix = (cut ? msg::MovingCaption : msg::CopyingCaption) + QLatin1Char(' ');
    std::unique_ptr<IProgress> progress;
    if (count >= 2)
        progress = UserDialogs().Progress(cut ? msg::MovingCaption : msg::CopyingCaption,
                                          prefix + QStringLiteral("0/") + QString::number(count), count);
    // Without a shared connection the test for missing source rows is skipped and Receive decides
    // alone.
    db::Connection* con = SharedConnection();
    bool sourceGone = false;
    FPasting = true;
    for (int i = 0; i < count; ++i) {
        ClipRecord* rec = FTClipRecord[size_t(i)].get();
        if (!rec) {
            // An empty entry (a day without a menu) pastes nothing.
        } else if (con && !rec->Info.isEmpty() && !rec->SourceExists(*con)) {
            sourceGone = true;
        } else if (TSVFile* created = target.Receive(folder, rec)) {
            made << created;
            // The source goes only after its copy was made; when Receive returns nothing, it
            // stays.
            if (cut && rec->SVFile) {
                TSVFile* source = rec->SVFile;
                TSVFiles* sourceStore = source->FileSystem();
                // Read before the deletion, which may destroy the source. The folder is then
                // looked up again by this code for the refresh.
                const int sourceFolder = source->FolderCode();
                // An open source refuses with its own message and stays, and so does its copy.
                sourceStore->Delete(source);
                RefreshAllWindows(sourceStore, sourceStore->GetItem(sourceFolder));
            }
        }
        if (progress) {
            progress->IncValue();
            progress->SetLabelCaption(prefix + QString::number(i + 1) + QStringLiteral(" / ") + QString::number(count));
        }
    }
    FPasting = false;
    // Empties the clipboard after a cut even if some records were refused, so they cannot be
    // pasted again.
    if (cut)
        Clear();
    // The progress window closes before the warning opens.
    progress.reset();
    if (sourceGone)
        ShowWarning(msg::PasteSourceGone);
    RefreshAllWindows(&target, folder ? folder->Folder() : nullptr);
    return made;
}
