#pragma once

// The explorer-style window over one document store: the folder tree on the left, the documents
// of the selected folder on the right, a name search under the tree, and the commands every
// library shares: open, new document, new folder, rename, delete, cut, copy, paste, export,
// drag and drop between folders and windows, and import of dropped export files. Libraries,
// finders and editors derive from it and fill in what differs.

#include "core/clipboard.h"
#include "core/document_store.h"
#include "core/export_records.h"
#include "windows/library_views.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTimer;
class QTreeWidgetItem;
class QVBoxLayout;

class TBaseFileForm : public QWidget, public IFileWindow {
    Q_OBJECT
public:
    // The window over `files` (registered with it) that lists documents of kind `kind`.
    TBaseFileForm(QWidget* owner, TSVFiles* files, TSVFileType kind);
    ~TBaseFileForm() override;

    TSVFiles* GetFiles() const { return SVFs; }
    // Shows another store: the window moves its registration to it.
    void SetFiles(TSVFiles* files);

    // The store changed: the tree is built again and the folder selected before is selected
    // again (which fills the list).
    void DataChange(TSVFile* chgRoot) override;

    // The window became the active one: it is the store's active window, and Paste is on when
    // the clipboard holds documents of the window's kind.
    virtual void FormActivate();
    // Opens the selected document; a folder in the list is entered instead.
    virtual void OpenFile();
    virtual void InitList();
    virtual void MakeTree();
    virtual void MakeList(int RootCode);
    // The texts of a document's row in the list, one per column: its name and date in the base.
    virtual QStringList ItemTexts(TSVFile* doc) const;
    // Reads one dropped file; nothing in the base.
    virtual void LoadFile(const QString& fileName);
    // Makes the document of the rows of the window's import tables; none in the base.
    virtual TSVFile* ReceiveFileIn();
    // Moves documents of this store into `target`, pastes those of another store.
    virtual void OnDragDrop(const QList<TSVFile*>& docs, TSVFile* target);
    // Whether the documents, with everything inside them, can be deleted at all: a kind whose
    // delete is not built yet says so here, before the delete question. True in the base.
    virtual bool CanDelete(const QList<TSVFile*>& docs);

    // Commands.
    virtual void ReNameExecute();
    virtual void FileDeleteExecute();
    virtual void FolderCreateExecute();
    void SVCopyExecute();
    void CutExecute();
    void PastExecute();
    void AllSelectExecute();
    void FileCreateExecute();
    void ExpFileExecute();

    // The document of the selected tree node.
    TSVFile* SelectedFolder() const;
    // The folder a paste goes into: the selected one.
    virtual TSVFile* PasteFolder() const;
    // The documents that copy, cut, export, open and dragging act on: the selected documents of
    // the list in order.
    virtual QList<TSVFile*> SelectedFiles() const;
    TSVFile* Document(int code) const;

    // Shows the window inside the main window (or on its own without one).
    void ShowForm();
    // Closes the window, and the frame it stands in inside the main window.
    void CloseForm();
    // Adds the window to the "ウィンドウ" menu under its caption; it leaves the menu when destroyed.
    void RegisterWindowMenu();

    // The folder dialog of the export; tests replace it. An empty answer cancels.
    using TFolderChooser = std::function<QString(QWidget* owner, const QString& caption, const QString& start)>;
    static void SetFolderChooser(TFolderChooser chooser);

    TSVFileType UsingSVFileType;
    bool Filtering = false;
    bool IsUpperSort = false;
    int SortedCol = -1;

    QWidget* TreePanel = nullptr;
    TDocTree* TreeView1 = nullptr;
    QWidget* panel1 = nullptr;
    QLineEdit* EditFilter = nullptr;
    QPushButton* FindBtn = nullptr;
    QRadioButton* FindAll = nullptr;
    QRadioButton* FindFolder = nullptr;
    QWidget* ListPanel = nullptr;
    TDocList* ListView1 = nullptr;
    QSplitter* Splitter = nullptr;
    QMenu* FilesMenu = nullptr;
    QMenu* ListMenu = nullptr;
    QAction* NewFileItem = nullptr;
    QAction* NewFolderItem = nullptr;
    QTimer* Timer1 = nullptr;

    QAction* SVCopy = nullptr;
    QAction* Cut = nullptr;
    QAction* Past = nullptr;
    QAction* FileDelete = nullptr;
    QAction* ReName = nullptr;
    QAction* Open = nullptr;
    QAction* AllSelect = nullptr;
    QAction* FileCreate = nullptr;
    QAction* FolderCreate = nullptr;
    QAction* ExpFile = nullptr;

protected:
    // After a tree selection change: ends the search, sets the commands by the folder's kind and
    // fills the list.
    virtual void TreeView1Change();
    // After a list selection change: sets the commands by the number of selected documents.
    virtual void ListView1SelectItem();
    // The hooks of a view that takes drops (the tree, the list, panels of derived windows).
    TDragHooks DropHooks();
    // The document that a drop at `pos` on `view` goes to: a node, a list item, or the folder.
    virtual TSVFile* DropTarget(QWidget* view, const QPoint& pos) const;
    // Reads a dropped export file of one of `kinds`, its header first: a file that is not an
    // export file of this program, or one of another version (CheckFileVersion), is refused with
    // a message, one of another kind is ignored without a word. Only then are its records read,
    // as `layout` allows. False when the import stops here.
    bool ReadDroppedFile(const QString& fileName, const QSet<uint8_t>& kinds, const TExportLayout& layout,
                         TExportHeader& header, TExportFile& file);
    // Tells the user that a dropped file cannot be read, with `reason` under it when given.
    void RefuseDroppedFile(const QString& fileName, const QString& reason = {});
    // One import, all or nothing: the ingredients of the file, the window's rows renumbered by
    // `remapRows`, then ReceiveFileIn. A failure rolls back and tells the user.
    TSVFile* ImportDocument(const QString& fileName, const QVector<TZaiRecord>& zaiRecords,
                            const QVector<TtanRecord>& tanRecords,
                            const std::function<db::Status(db::Connection&)>& remapRows);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The window's layout (derived windows add their bars) and the list side's layout.
    QVBoxLayout* MainLayout = nullptr;
    QVBoxLayout* ListLayout = nullptr;

    TSVFiles* SVFs = nullptr;

private:
    enum class TEntered { Tree, List };

    void CreateActions();
    void CreateMenus();
    void CopyToClipboard(TCutCopyFlag flag);
    void Search();
    void SortColumn(int column);
    void RenameDocument(TSVFile* doc, const QString& typed);
    void DeleteFromTree();
    void DeleteFromList();
    void FinishChange(TSVFile* chgRoot);
    void SetListActions(bool open, bool others);
    bool CanDrop(const QMimeData* mime, QWidget* view, const QPoint& pos);
    void Drop(const QMimeData* mime, QWidget* view, const QPoint& pos);
    void StartDrag(QWidget* view);
    void BringToFront();
    QIcon FolderNodeIcon() const;

    TEntered LastEntered = TEntered::Tree;
    bool FBuildingTree = false;
    bool FShown = false;
    bool FInWindowMenu = false;
};
