#pragma once

// The stored document: one row of its store's information table (code, name, creation date,
// kind, parent folder) and whatever data tables its kind keeps behind that row. Kinds derive
// from TSVFile and fill in the virtual operations; the base writes the information row, renames,
// moves, refuses to delete a document that is being edited and frames the export files.

#include "core/pointer_list.h"
#include "core/types.h"
#include "platform/db/status.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QWidget;
class TSVFile;
namespace db {
class Connection;
class DataSet;
}
class TSVFileList;
class TSVFiles;
struct ClipRecord;

// The longest name a document keeps, in characters (as the name dialog and the library's rename
// allow).
constexpr int kDocumentNameLength = 20;
// The name a document keeps of a typed or read text: its first kDocumentNameLength characters,
// a surrogate pair never split. Empty for a text of nothing but blanks, which is refused like an
// empty name.
QString DocumentName(const QString& text);
// Whether a name can be kept as it stands: not blank, and not longer. Every store refuses to
// write another (one rule for every kind, whether typed, renamed, pasted or imported).
bool IsDocumentName(const QString& name);
// Now, to the second, as the tables keep a date and time.
QDateTime StoredNow();

// The kinds whose documents hold other documents in the tree.
bool IsFolderKind(TSVFileType type);
// The type name shown in the libraries ("フォルダ", "料理ファイル", ...; empty for the root).
QString TypeNameOf(TSVFileType type);
// The export extension with its dot; empty for the kinds that are not exported.
QString ExportExtOf(TSVFileType type);
// A kind from a stored ordinal; false for a number that names no kind.
bool FileTypeFromOrdinal(int ordinal, TSVFileType& type);

// The record a document is created from.
struct TFileInfo {
    TSVFiles* FileSys = nullptr;
    int Code = 0;
    QString Name;
    QDateTime Date;
    TSVFileType FileType = TSVFileType::ftRoot;
    TSVFile* ObjParent = nullptr;
    int ParentCode = 0;
    QString DBPath;
    QString InfoTbl; // the write table
    QString TblName; // the read view
    QString DataTbl;
    QString DataTbl_s;
    QString WTblName;
    QString WTbl_s;
    // Read by the kinds' constructors; the base ignores them.
    QString Memo;
    QDate Day;
    QDate SctDay;
    int SortNo = 0;
    int ExtData = 0;
};

class TSVFile {
public:
    explicit TSVFile(const TFileInfo& info);
    // Closes the editor window, then detaches the document from every list and clip record that
    // refers to it. Stores destroy documents only after their editors are gone.
    virtual ~TSVFile();
    TSVFile(const TSVFile&) = delete;
    TSVFile& operator=(const TSVFile&) = delete;

    // Identity and place in the tree.
    int FileCode() const { return Code; }
    QString FileName() const { return Name; }
    QDateTime FileDate() const { return Mk_Date; }
    void SetFileDate(const QDateTime& value) { Mk_Date = value; }
    TSVFileType FileType() const { return FType; }
    TSVFile* Folder() const { return ObjParent; }
    int FolderCode() const { return ParentFile; }
    TSVFiles* FileSystem() const { return FileSys; }
    QString TypeName() const { return TypeNameOf(FType); }
    QString GetExportExt() const { return ExportExtOf(FType); }

    // Tables.
    QString useDB() const { return DBPath; }
    QString readTbl() const { return TblName; }
    QString writeTbl() const { return InfoTbl; }
    QString Data_Tbl() const { return DataTbl; }
    QString Data_Tbl_s() const { return DataTbl_s; }
    QString WorkTblName() const { return WTblName; }
    QString WorkTbl_s() const { return WTbl_s; }

    // Editing state.
    bool Editing() const { return Opend; }
    // The editor window while the document is open, and the summary window opened for it. The
    // document keeps them as objects, since core has no windows; the areas above it take them as
    // the windows they are (a QWidget unless another kind is asked for).
    template <class TWindow = QWidget>
    TWindow* Form() const
    {
        return qobject_cast<TWindow*>(EditForm.data());
    }
    template <class TWindow = QWidget>
    TWindow* CalcWindow() const
    {
        return qobject_cast<TWindow*>(CalcForm.data());
    }
    void SetCalcWindow(QObject* window) { CalcForm = window; }
    bool ControlFlag() const { return ControlFlg; }

    // A pointer that the code holding the document may attach.
    void* AtherInfo = nullptr;

    // The lists that hold the document; they hold nothing at its place once it is destroyed.
    const std::vector<TSVFileList*>& Referer() const { return referers; }

    // Whether `doc` is this document or lies inside it. The walk up from `doc` ends at the root,
    // at a document without a folder, or at a folder it has passed already.
    bool Holds(const TSVFile* doc) const;

    // The virtual operations, in the order kinds meet them.
    virtual QString EditWindowCaption() const;
    // Whether the document may move into folder `target`.
    virtual bool CanMoveTo(const TSVFile* target) const;
    // The clip record that describes the document for cut, copy and drag; none in the base.
    virtual std::unique_ptr<ClipRecord> SendData() const;
    // Deletes the document's rows; the base deletes its information row.
    virtual bool DeleteFromDB();
    // Empties the shared calculation table; false (logged) when it cannot.
    bool DeleteCalcTable();
    // Rename; false (the old name kept) when the information row cannot be written.
    virtual bool SetFileName(const QString& value);
    // Move to another folder; false when refused or not written.
    virtual bool SetFolder(TSVFile* value);
    virtual void Load();
    // Puts the document into its store when it is pending and refreshes every window of the store.
    virtual void RefreshInStore();
    // Clearing the mark clears it on every folder up to the root; setting marks the document alone.
    virtual void SetControlFlag(bool value);
    // The 7-byte header of the document's export file.
    virtual QByteArray GetExportHeader() const;
    // Opens the document for editing. Kinds create and show their editor (OpenEditor,
    // windows/document_editor.h); the base has none and tells the user so.
    virtual void Open(QWidget* owner);
    // Marks the document as being edited in `editor`: the kinds' Open, once the editor is made.
    void MarkOpen(QObject* editor);
    // Forgets the editor and summary windows and clears the editing mark.
    virtual void Close();
    // Asks the editor window to close (it may refuse).
    virtual void FormClose();
    // Writes the information row again (delete and insert in one transaction). False, with the
    // stored row as it was, when that fails.
    virtual bool Save();
    // Deletes the document unless it is being edited; false when refused or not deleted.
    virtual bool Delete();
    // Whether the store keeps the document after its Delete succeeded: its rows go later, when
    // the document that owns it saves (a day menu waits for its diary's save).
    virtual bool KeptAfterDelete() const { return false; }
    // Pastes `recData` as this new document inside `recFolder`; the base receives nothing.
    virtual bool ReceiveDB(TSVFile* recFolder, const ClipRecord* recData);
    // Writes the export file into folder `expDir`; the base has no export and tells the user so.
    virtual bool FileExport(const QString& expDir);
    // Fills the shared calculation table with the document's lines; the base only empties it.
    // False (logged) when the table could not be written, so that the caller says so rather
    // than that there is nothing to evaluate.
    virtual bool InsertCalcTable();

    // The export file path in `expDir`: the name (made safe as a file name), a counter while a
    // file of that name exists, the kind's extension.
    QString MakeExportPath(const QString& expDir) const;
    // Writes the export file whole: the header, then `body`. The file appears only when all of
    // it was written; a failure is logged and leaves no file.
    bool WriteExportFile(const QString& expDir, const std::function<db::Status(QIODevice&)>& body) const;
    // WriteExportFile, and when it fails a warning that names the document, with the reason for
    // the user that `body` left in `refusal`, if any.
    bool ExportOrWarn(const QString& expDir, const std::function<db::Status(QIODevice&, QString& refusal)>& body) const;

protected:
    // The clip record of a document that copies the rows it owns under its code (a diary, a
    // person, a provided meal): its code and folder, its name as the document holds it (the filter
    // finds nothing once the information row is gone), the select lists of its rows with the
    // document's code bound to each, the document and its kind.
    std::unique_ptr<ClipRecord> OwnerClipRecord(const QString& data, const QString& data_s, const QString& data_ss) const;
    // After a paste (ReceiveDB): the document's row read back from its read view into `row`, with
    // `columns` besides Code, Name and Mk_date, and its name and creation date taken from it. False,
    // logged as "<logClass>.ReceiveDB--ADODataSet[<read view>]Open ERR!" or "…Reading ERR!", when
    // the row cannot be read; nothing is taken then.
    bool ReadReceivedRow(db::Connection& con, const QString& logClass, db::DataSet& row, const QString& columns = {});
    // The information row of this document with the current date and time.
    db::Status InsertInfoRow();
    // Whether the write table holds the information row; false when it cannot be read.
    bool InfoRowExists(db::Connection& con, bool& exists) const;
    // One statement of a deletion: its SQL and bound values.
    struct TDeleteStatement {
        QString Sql;
        QVariantList Params;
    };
    // Runs `statements` in order in one transaction on the shared connection, writing the files
    // of `tables` (every file when none are named). Logs `noConnectionLine` when the transaction
    // cannot begin and `failedLine` when a statement or the commit fails; nothing is deleted then.
    // True once committed.
    static bool DeleteInOneTransaction(const QStringList& tables, const QList<TDeleteStatement>& statements,
                                       const QString& noConnectionLine, const QString& failedLine);

    int Code = 0;
    QString Name;
    QDateTime Mk_Date;
    TSVFileType FType = TSVFileType::ftRoot;
    TSVFile* ObjParent = nullptr;
    int ParentFile = 0;
    QString DBPath;
    QString TblName;
    QString InfoTbl;
    QString DataTbl;
    QString DataTbl_s;
    QString WTblName;
    QString WTbl_s;
    QPointer<QObject> EditForm;
    QPointer<QObject> CalcForm;
    bool Opend = false;
    bool ControlFlg = false;
    TSVFiles* FileSys = nullptr;

private:
    friend class TSVFileList;
    std::vector<TSVFileList*> referers;
};

// The documents of a store (and the typed lists of the kinds). A list does not own its
// documents; a document that is destroyed leaves an empty entry, which readers skip.
class TSVFileList : public TMVTList {
public:
    TSVFileList() = default;
    ~TSVFileList() override;

    TSVFile* File(int index) { return static_cast<TSVFile*>(Get(index)); }
    void Put(int index, TSVFile* value);
    // Appends the document and records the list with it.
    int AddFile(TSVFile* file);
    // The index of the document, or -1.
    int IndexOf(const TSVFile* file);
    void Remove(int index) override;

private:
    // The document is going away: its entries become empty.
    void Forget(TSVFile* file);
    void Release(TSVFile* file);
    friend class TSVFile;
};

// A window that shows a store; the store tells it when documents or folders changed.
class IFileWindow {
public:
    virtual void DataChange(TSVFile* chgRoot) = 0;

protected:
    ~IFileWindow() = default;
};
