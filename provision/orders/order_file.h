#pragma once

// The order document: the ingredient orders of a facility for its dealers. It is one row of
// OrderFile (with the delivery address its order sheets print); under its code stand the
// provided meals it totals (OrderGroup) and its saved order lines by day (OrderData) and by day
// and meal (OrderDataM). Order documents are neither copied nor exported.

#include "core/document.h"

namespace db {
class Connection;
}

#include <QStringList>

#include <functional>

// The delivery address of an order document, as its editor's boxes hold it.
struct TDeliveryAddress {
    QString InstName; // facility
    QString T_Name;   // person in charge
    QString Zip;
    QString Add;
    QString Tel;
    QString Fax;

    bool operator==(const TDeliveryAddress&) const = default;
};

class TOrderFile : public TSVFile {
public:
    // The document of `info`; its data and work tables are OrderGroup and OrderData.
    explicit TOrderFile(const TFileInfo& info);

    // Whether the editor holds unsaved changes; the document itself never sets it.
    bool Edited() const { return pEdited; }
    void SetEdited(bool value) { pEdited = value; }
    QString WorkTbl() const { return FWTblName; }
    QString WorkTbl_s() const { return FWTbl_s; }

    // "発注データ作成 > " and the name, or "新規発注データ" for a document without one.
    QString EditWindowCaption() const override;
    // Deletes, in one transaction, the row and, for a document, its group and its saved lines by
    // day and by meal. False, with everything as it was, when anything fails (logged).
    bool DeleteFromDB() override;
    // Opens the document in its editor, made once through the editor factory; without an editor
    // the user is told it is not available yet and the document stays closed.
    void Open(QWidget* owner) override;
    // Writes the row again with the stored delivery address (a document without a row gets an
    // empty one).
    bool Save() override;
    // Writes the document's row, saved now, with `address`, in one transaction, then puts a new
    // document into its store. False, with the stored row as it was, when that fails (logged).
    bool Save(const TDeliveryAddress& address);
    // Names the document `name` and writes its row with `address` and whatever `contents` writes
    // on the connection (its lines and group), all in one transaction, then puts a new document
    // into its store. False, with the old name and every stored row as they were, when any of it
    // fails (logged).
    bool SaveNamed(const QString& name, const TDeliveryAddress& address,
                   const std::function<db::Status(db::Connection&)>& contents, const QStringList& contentTables);
    // The stored delivery address; an empty one for a document without a row. False when the
    // row cannot be read (logged).
    bool LoadAddress(TDeliveryAddress& address) const;
    // An order document is not pasted: always false.
    bool ReceiveDB(TSVFile* recFolder, const ClipRecord* recData) override;
    // An order document has no export file: nothing is written.
    bool FileExport(const QString& expDir) override;

private:
    bool pEdited = false;
    QString FWTblName;
    QString FWTbl_s;
};

// The order documents of a store's list, typed: a view over the list, which keeps owning nothing.
class TOrderList {
public:
    explicit TOrderList(TSVFileList& items) : FItems(items) {}
    int Count() { return FItems.Count(); }
    // The document at `index`; none for the root, a folder or an empty entry.
    TOrderFile* Get(int index);
    void Put(int index, TOrderFile* value) { FItems.Put(index, value); }

private:
    TSVFileList& FItems;
};

// The order document opens its editor through a factory that the editor registers when it is part
// of the program. The window loads the document's lines, saves through TOrderFile::Save(address)
// and closes the document (Close) when it goes; a factory that makes no window has told the user
// why.
using TOrderEditorFactory = std::function<QWidget*(QWidget* owner, TOrderFile* order)>;
void SetOrderEditorFactory(TOrderEditorFactory factory);
const TOrderEditorFactory& OrderEditorFactory();
