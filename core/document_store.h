#pragma once

// The document store: all documents of one family with their folder tree, loaded from one
// information table and kept in memory for the whole run, and the windows that show them. Kinds
// decide which document class a row becomes and what a new document looks like; the base loads,
// links folders, hands out codes, makes folders, deletes subtrees and pastes clip records.

#include "core/document.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

namespace db {
class Connection;
class DataSet;
}
struct ClipRecord;

class TSVFiles {
public:
    // Keeps the database path, the read view and the write table; the store is empty until
    // Load. Kinds set RootName and the icon indexes in their constructors.
    TSVFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);
    virtual ~TSVFiles();
    TSVFiles(const TSVFiles&) = delete;
    TSVFiles& operator=(const TSVFiles&) = delete;

    // Makes the root, reads every row of the read view and links the folders. A read view that
    // cannot be opened is logged and answered; the store then holds only its root.
    db::Status Load();

    // Creates a store of a kind and loads it.
    template <class Store>
    static std::unique_ptr<Store> Create(const QString& DB, const QString& Tbl, const QString& InfoTbl, db::Status& status)
    {
        auto store = std::make_unique<Store>(DB, Tbl, InfoTbl);
        status = store->Load();
        return store;
    }

    // The documents, root first. Entries of destroyed documents are empty.
    TSVFileList& Items() { return Item; }
    // The new documents that are not stored yet.
    TSVFileList& PendingItems() { return tmpItem; }
    int FileCnt() { return Item.Count(); }
    QString useDB() const { return DBPath; }
    QString readTbl() const { return TblName; }
    QString writeTbl() const { return InfoTbl; }

    // The smallest code of 15 or more that no document, stored or pending, has.
    virtual int GetNewCode();
    // The document of the current row, or none when the row cannot be read (logged).
    virtual std::unique_ptr<TSVFile> ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template);
    // Reads the rows of the read view (those that `filter`, a condition with bound `params`,
    // selects) into documents; without `root` a new root comes first.
    virtual db::Status LoadItems(TSVFile* root, const QString& filter = {}, const QVariantList& params = {});
    // Gives every document without a folder the folder its parent code names (memory only).
    virtual void LinkFolders();
    // Marks `obj` and everything inside it and counts them; the marks stay for the caller.
    virtual int CountWithChildren(TSVFile* obj);
    // A stored document, else a pending one, with that code.
    virtual TSVFile* GetItem(int code);
    // A new pending document inside `parent`; none in the base.
    virtual TSVFile* CreateNewItem(TSVFile* parent);
    // The document object for a record; a plain TSVFile in the base.
    virtual std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info);
    // A new folder "新しいフォルダ" (numbered when the name is taken) inside `parent`; none when
    // its row cannot be written.
    virtual TSVFile* CreateNewFolder(TSVFile* parent);
    // Moves a pending (or new) document into the store's list; the store owns it.
    virtual void ItemAdd(TSVFile* file);
    // Whether the store's list holds that very document.
    virtual bool SerchItem(const TSVFile* file);
    // Pastes a clip record as a new document inside `recFolder`; none when it fails.
    virtual TSVFile* Receive(TSVFile* recFolder, const ClipRecord* recData);

    // Windows.
    virtual void FormAdd(IFileWindow* form);
    virtual void FormDelete(IFileWindow* form);
    // Tells every window but ActiveForm that `chgRoot` changed.
    virtual void RefreshForm(TSVFile* chgRoot);
    const std::vector<IFileWindow*>& RefForms() const { return FRefForms; }

    // Deletes the document and everything inside it; documents being edited (and the folders
    // that hold them) stay. A deleted document is freed unless it is kept after its deletion
    // (KeptAfterDelete). True when the document itself was deleted.
    bool Delete(TSVFile* obj);
    bool Delete(int index);
    // Takes a document that a failed paste made out of the store again and frees it; its rows
    // went with the rollback, so nothing is deleted.
    void Discard(TSVFile* doc);

    int FileIcon() const { return FileIConIndex; }
    void SetIcons(int folder, int file, int open)
    {
        FolderIconIndex = folder;
        FileIConIndex = file;
        OpenIconIndex = open;
    }
    int FolderIcon() const { return FolderIconIndex; }
    int OpenIcon() const { return OpenIconIndex; }

    QString RootName;
    // The window of this store that is active; it refreshes itself.
    IFileWindow* ActiveForm = nullptr;

    // Whether the store still exists (drag data names stores).
    static bool IsAlive(const TSVFiles* store);

protected:
    // For the kinds' CreateNewItem: keeps a new document as pending and returns it.
    TSVFile* AddPending(std::unique_ptr<TSVFile> file);
    // The template of this store's documents.
    TFileInfo StoreInfo() const;
    // Reads the document with that code from the read view again and puts it into the store.
    TSVFile* ReloadItem(int code);

    TSVFileList Item;
    TSVFileList tmpItem;
    QString DBPath;
    QString TblName;
    QString InfoTbl;
    int FileIConIndex = 0;
    int FolderIconIndex = 4;
    int OpenIconIndex = 8;

private:
    bool RowStored(int code);
    std::vector<IFileWindow*> FRefForms;
};
