/*
 * Shows one document store as a folder tree beside a list and turns what the user does there into
 * store calls. A tree selection runs TreeView1Change, which sets the commands and has MakeList
 * fill the list; commands change the store, and the views are then rebuilt from it. Nodes and rows
 * carry document codes, and Document turns a code into a pointer when it is needed. LastEntered
 * decides whether rename and delete act on the tree or the list, Filtering whether the list shows
 * search results, and FBuildingTree mutes the tree's signals during a rebuild. Handlers that
 * change the store first make this window its ActiveForm.
 */
#include "windows/library_window_base.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/document_messages.h"
#include "core/ingredient_import.h"
#include "core/main_frame.h"
#include "core/messages.h"
#include "core/user_dialogs.h"
#include "core/wait_cursor.h"
#include "windows/drag_object.h"
#include "windows/library_icons.h"
#include "windows/library_views.h"
#include "windows/window_placement.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString AskFolder(QWidget* owner, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(owner, caption, start);
}

// The one chooser shared by all windows. It is returned by reference so that SetFolderChooser can
// replace it in place.
TBaseFileForm::TFolderChooser& FolderChooser()
{
    static TBaseFileForm::TFolderChooser chooser = AskFolder;
    return chooser;
}

// Year first and zero-padded, so the order of the texts is also the order in time: 2024/03/09
// comes before 2024/11/01. An invalid date gives an empty text.
QString DateText(const QDateTime& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// The kinds whose tree nodes may not be renamed.
bool FixedName(TSVFileType type)
{
    return type == TSVFileType::ftRoot || type == TSVFileType::ftMeal || type == TSVFileType::ftLnvfolder;
}

} // namespace

// An empty function brings AskFolder back, so ExpFileExecute can call the chooser without testing
// it.
void TBaseFileForm::SetFolderChooser(TFolderChooser chooser)
{
    FolderChooser() = chooser ? std::move(chooser) : TFolderChooser(AskFolder);
}

TBaseFileForm::TBaseFileForm(QWidget* owner, TSVFiles* files, TSVFileType kind) : QWidget(owner), UsingSVFileType(kind)
{
    // Closing destroys the window, so a pointer to it must not be used after a close. The
    // destructor takes it out of the store and the window menu.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window, true);
    resize(709, 501);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);

    TreePanel = new QWidget(this);
    TreeView1 = new TDocTree(TreePanel);
    panel1 = new QWidget(TreePanel);
    EditFilter = new QLineEdit(panel1);
    EditFilter->setAttribute(Qt::WA_InputMethodEnabled);
    EditFilter->installEventFilter(new TNameKeyFilter(EditFilter));
    // Qt runs the filter installed last first, so this window sees the focus events before the key
    // filter does.
    EditFilter->installEventFilter(this);
    FindBtn = new QPushButton(QStringLiteral("検 索"), panel1);
    FindAll = new QRadioButton(QStringLiteral("全てのフォルダを検索"), panel1);
    FindFolder = new QRadioButton(QStringLiteral("選択フォルダ内のみ検索"), panel1);
    FindFolder->setChecked(true);
    auto* searchLayout = new QGridLayout(panel1);
    searchLayout->setContentsMargins(2, 4, 2, 6);
    searchLayout->addWidget(EditFilter, 0, 0);
    searchLayout->addWidget(FindBtn, 0, 1);
    searchLayout->addWidget(FindAll, 1, 0, 1, 2);
    searchLayout->addWidget(FindFolder, 2, 0, 1, 2);
    auto* treeLayout = new QVBoxLayout(TreePanel);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(TreeView1, 1);
    treeLayout->addWidget(panel1);

    ListPanel = new QWidget(this);
    ListView1 = new TDocList(ListPanel);
    ListLayout = new QVBoxLayout(ListPanel);
    ListLayout->setContentsMargins(0, 0, 0, 0);
    ListLayout->addWidget(ListView1, 1);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->addWidget(TreePanel);
    Splitter->addWidget(ListPanel);
    // Only the list side has a stretch factor, so it takes the extra width when the window grows.
    // The starting sizes 220 and 489 add up to the 709 of the resize above.
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({220, 489});
    MainLayout = new QVBoxLayout(this);
    MainLayout->setContentsMargins(0, 0, 0, 0);
    MainLayout->addWidget(Splitter, 1);

    // CanDrop starts this timer when something is dragged over the window while it is not the
    // active one; 800 ms later the window comes to the front. Single shot, so one start raises it
    // once.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(800);
    connect(Timer1, &QTimer::timeout, this, &TBaseFileForm::BringToFront);

    CreateActions();
    CreateMenus();

    connect(FindBtn, &QPushButton::clicked, this, &TBaseFileForm::Search);
    connect(EditFilter, &QLineEdit::returnPressed, this, &TBaseFileForm::Search);
    // MakeTree clears the tree and sets the current node, and both can signal here. Without the
    // flag the list would be filled from a half-built tree.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] {
        if (!FBuildingTree)
            TreeView1Change();
    });
    // itemChanged reports icons, data and flags as well as texts. Outside a rebuild it means that
    // an edit of a node has ended; during one, each new node would otherwise be taken for a
    // rename.
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (!FBuildingTree)
            RenameDocument(Document(TDocTree::CodeOf(item)), item->text(0));
    });
    // The node under the mouse becomes current before the menu opens, because rename and delete on
    // the tree side act on the current node. A click beside the nodes opens no menu.
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (QTreeWidgetItem* item = TreeView1->itemAt(pos)) {
            TreeView1->setCurrentItem(item);
            FilesMenu->popup(TreeView1->viewport()->mapToGlobal(pos));
        }
    });
    TreeView1->installEventFilter(this);
    TreeView1->Hooks = DropHooks();
    ListView1->SetHooks(DropHooks());
    connect(ListView1, &TDocList::SelectionChanged, this, &TBaseFileForm::ListView1SelectItem);
    connect(ListView1, &TDocList::Activated, this, &TBaseFileForm::OpenFile);
    connect(ListView1, &TDocList::Renamed, this, [this](int code, const QString& text) {
        RenameDocument(Document(code), text);
    });
    connect(ListView1, &TDocList::ContextMenu, this, [this](const QPoint& globalPos, int code) {
        (code >= 0 ? FilesMenu : ListMenu)->popup(globalPos);
    });
    connect(ListView1, &TDocList::HeaderClicked, this, &TBaseFileForm::SortColumn);
    connect(ListView1, &TDocList::Entered, this, [this] { LastEntered = TEntered::List; });
    // Only focus that comes from outside into this window counts as activation. Moving from the
    // tree to the list leaves both wasIn and isIn true and does nothing, while coming back from
    // another application, where old is null, activates the window again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool wasIn = old && (old == this || isAncestorOf(old));
        const bool isIn = now && (now == this || isAncestorOf(now));
        if (isIn && !wasIn)
            FormActivate();
    });

    // The store comes first, since MakeTree reads it. These virtual calls reach the base versions
    // even in a derived window, because its own part is not constructed yet; a derived class that
    // overrides InitList or MakeTree has to call them from its own constructor.
    SetFiles(files);
    InitList();
    MakeTree();
}

TBaseFileForm::~TBaseFileForm()
{
    // The views go after this: what they signal while they go must not reach this window.
    disconnect(qApp, nullptr, this, nullptr);
    TreeView1->disconnect(this);
    ListView1->disconnect(this);
    TreeView1->removeEventFilter(this);
    EditFilter->removeEventFilter(this);
    if (FInWindowMenu)
        UnregisterWindow(this);
    // The store can be gone before its windows, so IsAlive is asked about the pointer before
    // anything is called through it.
    if (SVFs && TSVFiles::IsAlive(SVFs))
        SVFs->FormDelete(this);
}

void TBaseFileForm::CreateActions()
{
    // Makes one command and adds it to the window, which its shortcut needs in order to work. The
    // context limits the key to focus inside this window, so several open libraries can use the
    // same keys without clashing.
    auto make = [this](const QString& caption, const QKeySequence& key, void (TBaseFileForm::*slot)()) {
        auto* action = new QAction(caption, this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    SVCopy = make(QStringLiteral("コピー"), QKeySequence(Qt::CTRL | Qt::Key_C), &TBaseFileForm::SVCopyExecute);
    Cut = make(QStringLiteral("切り取り"), QKeySequence(Qt::CTRL | Qt::Key_X), &TBaseFileForm::CutExecute);
    Past = make(QStringLiteral("貼り付け"), QKeySequence(Qt::CTRL | Qt::Key_V), &TBaseFileForm::PastExecute);
    FileDelete = make(QStringLiteral("削除"), QKeySequence(Qt::Key_Delete), &TBaseFileForm::FileDeleteExecute);
    ReName = make(QStringLiteral("名前の変更"), QKeySequence(Qt::Key_F2), &TBaseFileForm::ReNameExecute);
    Open = make(QStringLiteral("開く"), {}, &TBaseFileForm::OpenFile);
    AllSelect = make(QStringLiteral("全て選択"), QKeySequence(Qt::CTRL | Qt::Key_A), &TBaseFileForm::AllSelectExecute);
    FileCreate = make(QStringLiteral("ファイル"), {}, &TBaseFileForm::FileCreateExecute);
    FolderCreate = make(QStringLiteral("フォルダ"), {}, &TBaseFileForm::FolderCreateExecute);
    ExpFile = make(QStringLiteral("エクスポート"), QKeySequence(Qt::Key_E), &TBaseFileForm::ExpFileExecute);
    // Paste stays off until FormActivate or CopyToClipboard finds documents of this window's kind
    // on the clipboard.
    Past->setEnabled(false);
}

void TBaseFileForm::CreateMenus()
{
    FilesMenu = new QMenu(this);
    FilesMenu->addActions({Open, Cut, SVCopy, FileDelete, ReName, ExpFile});

    ListMenu = new QMenu(this);
    QMenu* create = ListMenu->addMenu(QStringLiteral("新規作成"));
    NewFileItem = create->addAction(QStringLiteral("ファイル"), this, &TBaseFileForm::FileCreateExecute);
    NewFolderItem = create->addAction(QStringLiteral("フォルダ"), this, &TBaseFileForm::FolderCreateExecute);
    QMenu* view = ListMenu->addMenu(QStringLiteral("表示"));
    view->addAction(QStringLiteral("アイコン"), this, [this] { ListView1->SetViewStyle(TDocList::vsIcon); });
    view->addAction(QStringLiteral("一覧"), this, [this] { ListView1->SetViewStyle(TDocList::vsList); });
    view->addAction(QStringLiteral("詳細"), this, [this] { ListView1->SetViewStyle(TDocList::vsReport); });
    QMenu* arrange = ListMenu->addMenu(QStringLiteral("アイコンの整列"));
    arrange->addAction(QStringLiteral("名前順"));
    arrange->addAction(QStringLiteral("更新日時"));
    ListMenu->addAction(Past);
}

// Moves the registration only, leaving the old store before joining the new one. The same store
// again returns at once, so the window is not added twice. The constructor calls MakeTree
// afterwards to fill the views.
void TBaseFileForm::SetFiles(TSVFiles* files)
{
    if (SVFs == files)
        return;
    if (SVFs && TSVFiles::IsAlive(SVFs))
        SVFs->FormDelete(this);
    SVFs = files;
    if (SVFs)
        SVFs->FormAdd(this);
}

// A negative code stands for no node or row and gives null, as does a window without a store. Code
// 0 is valid: it is the root.
TSVFile* TBaseFileForm::Document(int code) const
{
    return SVFs && code >= 0 ? SVFs->GetItem(code) : nullptr;
}

TSVFile* TBaseFileForm::SelectedFolder() const
{
    return Document(TreeView1->SelectedCode());
}

// Codes that no longer lead to a document are dropped, so the result can be shorter than the
// selection, or empty.
QList<TSVFile*> TBaseFileForm::SelectedFiles() const
{
    QList<TSVFile*> docs;
    for (const int code : ListView1->SelectedCodes()) {
        if (TSVFile* doc = Document(code))
            docs << doc;
    }
    return docs;
}

// The open-folder picture is added for the Selected mode, so the view switches pictures itself
// when a node is selected. Needs a store; MakeTree calls it only after it has found a root.
QIcon TBaseFileForm::FolderNodeIcon() const
{
    QIcon icon = LibraryIcon(SVFs->FolderIcon());
    icon.addPixmap(LibraryIcon(SVFs->OpenIcon()).pixmap(16, 16), QIcon::Selected);
    return icon;
}

void TBaseFileForm::InitList()
{
    ListView1->SetColumns({{QStringLiteral("ﾌｧｲﾙ名"), 300, Qt::AlignLeft}, {QStringLiteral("更新日"), 140, Qt::AlignLeft}});
}

// Builds the tree breadth first: each folder taken from the queue scans the whole store for its
// direct subfolders and queues them. With folder 5 in root 0 and folder 8 in folder 5, the queue
// goes 0, then 5, then 8. Without a root the tree stays empty and the list is not refilled.
void TBaseFileForm::MakeTree()
{
    FBuildingTree = true;
    TreeView1->clear();
    TSVFile* root = SVFs ? SVFs->Items().File(0) : nullptr;
    if (!root) {
        FBuildingTree = false;
        return;
    }
    const QIcon icon = FolderNodeIcon();
    auto* rootItem = new QTreeWidgetItem(TreeView1, {root->FileName()});
    rootItem->setData(0, Qt::UserRole + 1, root->FileCode());
    rootItem->setIcon(0, icon);
    // Only folders stand in the tree; the walk also visits the nodes it adds.
    QList<QTreeWidgetItem*> pending = {rootItem};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* node = pending.takeFirst();
        TSVFile* folder = Document(TDocTree::CodeOf(node));
        if (!folder || !IsFolderKind(folder->FileType()))
            continue;
        TSVFileList& items = SVFs->Items();
        // Starts at 1 because position 0 holds the root, which already has its node. Positions can
        // be null and are skipped.
        for (int i = 1; i < items.Count(); ++i) {
            TSVFile* doc = items.File(i);
            if (!doc || doc->FolderCode() != folder->FileCode()
                || (doc->FileType() != TSVFileType::ftFolder && doc->FileType() != TSVFileType::ftLnvfolder))
                continue;
            auto* child = new QTreeWidgetItem(node, {doc->FileName()});
            child->setData(0, Qt::UserRole + 1, doc->FileCode());
            child->setIcon(0, icon);
            // Nodes are not editable by default, so a folder with a fixed name simply does not get
            // the flag.
            if (!FixedName(doc->FileType()))
                child->setFlags(child->flags() | Qt::ItemIsEditable);
            pending << child;
        }
    }
    rootItem->setExpanded(true);
    TreeView1->sortItems(0, Qt::AscendingOrder);
    // The current node is set while the flag still mutes the signals, and TreeView1Change is then
    // called once by hand. The list is so filled a single time, from the finished tree.
    TreeView1->setCurrentItem(rootItem);
    FBuildingTree = false;
    TreeView1Change();
}

// Fills the list with the documents of this window's kind that lie directly in RootCode, or with
// the search result when Filtering is on. Updates are off meanwhile, so the rows are not painted
// one by one.
void TBaseFileForm::MakeList(int RootCode)
{
    TWaitCursor wait;
    ListView1->setUpdatesEnabled(false);
    ListView1->Clear();
    const QString text = EditFilter->text();
    TSVFileList& items = SVFs->Items();
    for (int i = 1; i < items.Count(); ++i) {
        TSVFile* doc = items.File(i);
        if (!doc || doc->FileType() != UsingSVFileType || IsFolderKind(doc->FileType()))
            continue;
        const bool inFolder = doc->FolderCode() == RootCode;
        // With "ab" typed and all folders chosen, each document with "ab" in its name is shown;
        // with the other button, only those directly in RootCode. An empty text matches every
        // name, and upper and lower case differ.
        const bool shown = Filtering ? ((FindAll->isChecked() || inFolder) && (text.isEmpty() || doc->FileName().contains(text)))
                                     : inFolder;
        if (!shown)
            continue;
        const int icon = doc->FileType() == TSVFileType::ftLnvfolder ? SVFs->FolderIcon() : SVFs->FileIcon();
        ListView1->AddItem(doc->FileCode(), ItemTexts(doc), LibraryIcon(icon));
    }
    ListView1->setUpdatesEnabled(true);
    ListView1->SortBy(0, true);
}

// The texts stand in the order of the columns set by InitList, so a window that changes one has to
// change the other to match.
QStringList TBaseFileForm::ItemTexts(TSVFile* doc) const
{
    return {doc->FileName(), DateText(doc->FileDate())};
}

// No selected folder counts as the root for the commands, but the list is then left as it is.
// Rename and delete are on only for an ordinary folder; copy, cut and export work on list rows and
// wait for a selection there.
void TBaseFileForm::TreeView1Change()
{
    Filtering = false;
    TSVFile* folder = SelectedFolder();
    const TSVFileType kind = folder ? folder->FileType() : TSVFileType::ftRoot;
    const bool top = kind == TSVFileType::ftRoot || kind == TSVFileType::ftLnvfolder;
    const bool plain = kind == TSVFileType::ftFolder;
    Open->setEnabled(top || plain);
    ReName->setEnabled(plain);
    FileDelete->setEnabled(plain);
    for (QAction* a : {SVCopy, Cut, ExpFile})
        a->setEnabled(false);
    if (folder)
        MakeList(folder->FileCode());
}

void TBaseFileForm::SetListActions(bool open, bool others)
{
    Open->setEnabled(open);
    ReName->setEnabled(open);
    for (QAction* a : {FileDelete, SVCopy, Cut, ExpFile})
        a->setEnabled(others);
}

// Open and rename need exactly one row, the other commands at least one: with three rows selected,
// delete, copy, cut and export are on while open and rename are off.
void TBaseFileForm::ListView1SelectItem()
{
    const qsizetype n = ListView1->SelectedCodes().size();
    SetListActions(n == 1, n >= 1);
}

// The code is kept, not the node, because MakeTree deletes the nodes and goes back to the root.
// Code 0 needs no second selection, and a folder that no longer exists leaves the root selected.
void TBaseFileForm::DataChange(TSVFile*)
{
    const int selected = TreeView1->SelectedCode();
    MakeTree();
    if (selected > 0 && TreeView1->FindCode(selected))
        TreeView1->SelectCode(selected);
}

void TBaseFileForm::FinishChange(TSVFile* chgRoot)
{
    if (!SVFs)
        return;
    // Every window of the store, this one included; then this one is the active one again.
    SVFs->ActiveForm = nullptr;
    SVFs->RefreshForm(chgRoot);
    SVFs->ActiveForm = this;
}

// Paste is worked out again on each activation, since another window may have filled the clipboard
// meanwhile; CopyToClipboard updates only the button of its own window.
void TBaseFileForm::FormActivate()
{
    if (SVFs)
        SVFs->ActiveForm = this;
    Past->setEnabled(SVClipBord && SVClipBord->Count() > 0 && SVClipBord->FileType == UsingSVFileType);
}

void TBaseFileForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // On the first show TreeView1Change runs once more. By now the call reaches a derived
    // override, which the run inside the constructor could not.
    if (!FShown) {
        FShown = true;
        TreeView1Change();
    }
}

bool TBaseFileForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeView1 && event->type() == QEvent::FocusIn)
        LastEntered = TEntered::Tree;
    // Delete acts on documents, never on the text of the search.
    if (watched == EditFilter && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        FileDelete->setEnabled(event->type() == QEvent::FocusOut);
    return QWidget::eventFilter(watched, event);
}

void TBaseFileForm::Search()
{
    TSVFile* folder = SelectedFolder();
    // Set before MakeList, which reads it. It stays on until the next TreeView1Change, so the
    // result remains until a folder is selected or the tree is rebuilt.
    Filtering = true;
    MakeList(folder ? folder->FileCode() : 0);
}

// A new column starts ascending, and the same column again turns the order round. From the initial
// -1, clicks on columns 0, 0, 1 give ascending, descending, ascending.
void TBaseFileForm::SortColumn(int column)
{
    IsUpperSort = !(column == SortedCol && IsUpperSort);
    SortedCol = column;
    ListView1->SortBy(column, IsUpperSort);
}

void TBaseFileForm::OpenFile()
{
    const QList<TSVFile*> docs = SelectedFiles();
    if (docs.isEmpty())
        return;
    TSVFile* doc = docs.first();
    // Entering a folder goes through the tree: the change of its current node fills the list.
    if (IsFolderKind(doc->FileType())) {
        TreeView1->SelectCode(doc->FileCode());
        return;
    }
    doc->Open(MainWindowWidget());
}

void TBaseFileForm::FileCreateExecute()
{
    TSVFile* folder = SelectedFolder();
    if (!folder)
        return;
    TSVFile* doc = SVFs->CreateNewItem(folder);
    if (!doc) {
        ShowNotAvailable(QStringLiteral("新規作成"));
        return;
    }
    doc->Open(MainWindowWidget());
}

void TBaseFileForm::FolderCreateExecute()
{
    TSVFile* parent = SelectedFolder();
    if (!parent)
        return;
    SVFs->ActiveForm = this;
    TSVFile* folder = SVFs->CreateNewFolder(parent);
    if (!folder)
        return;
    // The tree is rebuilt first, because the new folder has no node to select or edit before that.
    // The edit ends in itemChanged, which hands the typed name to RenameDocument.
    DataChange(parent);
    TreeView1->SelectCode(folder->FileCode());
    if (QTreeWidgetItem* node = TreeView1->FindCode(folder->FileCode()))
        TreeView1->editItem(node);
}

// On the tree side the current node is edited unless its name is fixed; on the list side, the
// first selected row.
void TBaseFileForm::ReNameExecute()
{
    if (LastEntered == TEntered::Tree) {
        QTreeWidgetItem* node = TreeView1->currentItem();
        TSVFile* doc = node ? Document(TDocTree::CodeOf(node)) : nullptr;
        if (doc && !FixedName(doc->FileType()))
            TreeView1->editItem(node);
        return;
    }
    const QList<int> codes = ListView1->SelectedCodes();
    if (!codes.isEmpty())
        ListView1->EditCode(codes.first());
}

void TBaseFileForm::RenameDocument(TSVFile* doc, const QString& typed)
{
    if (!doc)
        return;
    SVFs->ActiveForm = this;
    // A blank name keeps the old one; a longer one is refused, never cut.
    const QString name = DocumentName(typed);
    if (!name.isEmpty() && name != typed)
        ShowWarning(msg::NameTooLong);
    else if (!name.isEmpty())
        doc->SetFileName(name);
    // The captions show the stored name (the new one, or the old one). The edit that reported
    // the name is still ending: the views are rebuilt after it.
    QMetaObject::invokeMethod(
        this,
        [this, folder = TreeView1->SelectedCode(), listed = ListView1->SelectedCodes()] {
            MakeTree();
            TreeView1->SelectCode(folder > 0 ? folder : 0);
            for (const int code : listed)
                ListView1->SelectCode(code, true);
        },
        Qt::QueuedConnection);
}

void TBaseFileForm::FileDeleteExecute()
{
    if (EditFilter->hasFocus() || !SVFs)
        return;
    if (LastEntered == TEntered::Tree)
        DeleteFromTree();
    else
        DeleteFromList();
}

// Stops while a name is being edited, and never deletes the root, code 0. The question is asked
// only when CanDelete agrees.
void TBaseFileForm::DeleteFromTree()
{
    if (TreeView1->Editing())
        return;
    TSVFile* doc = SelectedFolder();
    if (!doc || doc->FileCode() == 0 || !CanDelete({doc}))
        return;
    const QString question = doc->FileType() == TSVFileType::ftFolder
        ? QStringLiteral("フォルダ ") + msg::Quoted(doc->FileName()) + QLatin1Char(' ') + msg::ConfirmDeleteFolder
        : doc->FileName() + QLatin1Char(' ') + msg::ConfirmDeleteSuffix;
    if (ShowConfirm(question, mbYes | mbNo, mbNo) != mrYes)
        return;
    SVFs->ActiveForm = this;
    // Read before the deletion, which frees the document.
    const int parent = doc->FolderCode();
    SVFs->Delete(doc);
    FinishChange(SVFs->GetItem(parent));
}

void TBaseFileForm::DeleteFromList()
{
    if (ListView1->IsEditing())
        return;
    const QList<int> codes = ListView1->SelectedCodes();
    if (codes.isEmpty())
        return;
    TSVFile* first = Document(codes.first());
    if (!first || !CanDelete(SelectedFiles()))
        return;
    const QString question = codes.size() == 1
        ? first->FileName() + QLatin1Char(' ') + msg::ConfirmDeleteSuffix
        : QString::number(codes.size()) + msg::FilesCount + QLatin1Char(' ') + msg::ConfirmDeleteSuffix;
    if (ShowConfirm(question, mbYes | mbNo, mbNo) != mrYes)
        return;
    SVFs->ActiveForm = this;
    // The folder of the first document stands for the whole selection when the windows are
    // refreshed, even if search results come from several folders.
    const int parent = first->FolderCode();
    std::unique_ptr<IProgress> progress;
    if (codes.size() > 1)
        progress = UserDialogs().Progress(msg::DeletingCaption, QString(), int(codes.size()));
    // By code: each deletion frees documents.
    for (const int code : codes) {
        // A code may lead nowhere by the time its turn comes, so it is looked up again. The
        // progress still moves on, which lets it reach the total given at the start.
        if (TSVFile* doc = SVFs->GetItem(code))
            SVFs->Delete(doc);
        if (progress)
            progress->IncValue();
    }
    // Ends the progress before the windows are rebuilt.
    progress.reset();
    FinishChange(SVFs->GetItem(parent));
}

bool TBaseFileForm::CanDelete(const QList<TSVFile*>&)
{
    return true;
}

void TBaseFileForm::SVCopyExecute()
{
    CopyToClipboard(TCutCopyFlag::ccCopy);
}

void TBaseFileForm::CutExecute()
{
    CopyToClipboard(TCutCopyFlag::ccCut);
}

// The clipboard is emptied first, so copying with nothing selected leaves it empty. Cutting
// removes nothing here: the flag is only recorded for the paste. The kind is set anew for each
// document, so the last one decides it.
void TBaseFileForm::CopyToClipboard(TCutCopyFlag flag)
{
    if (!SVClipBord)
        return;
    SVClipBord->Clear();
    const QList<TSVFile*> docs = SelectedFiles();
    if (docs.isEmpty())
        return;
    SVClipBord->CCFlag = flag;
    for (TSVFile* doc : docs) {
        SVClipBord->FileType = doc->FileType();
        SVClipBord->AddItem(doc->SendData());
    }
    if (SVClipBord->Count() == 0) {
        // Documents of this kind cannot be copied yet.
        ShowNotAvailable(flag == TCutCopyFlag::ccCut ? Cut->text() : SVCopy->text());
        return;
    }
    Past->setEnabled(SVClipBord->FileType == UsingSVFileType);
}

TSVFile* TBaseFileForm::PasteFolder() const
{
    return SelectedFolder();
}

void TBaseFileForm::PastExecute()
{
    TSVFile* folder = PasteFolder();
    if (!SVClipBord || !folder)
        return;
    if (SVClipBord->Count() > 0 && SVClipBord->FileType != UsingSVFileType) {
        ShowWarning(msg::PasteOtherKind);
        return;
    }
    SVFs->ActiveForm = this;
    // Read before Paste, so the test below does not depend on what Paste leaves in the clipboard.
    // A cut can be pasted once; a copy keeps the command on while the clipboard still holds
    // something.
    const bool cut = SVClipBord->CCFlag == TCutCopyFlag::ccCut;
    SVClipBord->Paste(*SVFs, folder);
    if (cut || SVClipBord->Count() == 0)
        Past->setEnabled(false);
}

void TBaseFileForm::AllSelectExecute()
{
    ListView1->SelectAll();
}

void TBaseFileForm::ExpFileExecute()
{
    const QList<TSVFile*> docs = SelectedFiles();
    if (docs.isEmpty())
        return;
    QString start;
    FindRemovableDrive(start);
    const QString dir = FolderChooser()(this, msg::ExportCaption, start);
    if (dir.isEmpty())
        return;
    // The first export that fails ends the run: files already written stay, and the remaining
    // documents are not tried.
    for (TSVFile* doc : docs) {
        if (!doc->FileExport(dir))
            return;
    }
}

void TBaseFileForm::LoadFile(const QString&) {}

TSVFile* TBaseFileForm::ReceiveFileIn()
{
    return nullptr;
}

// The checks run from the cheapest up: readable header, program, version, kind, and only then the
// records. The version is checked before the kind, so a file that differs in both is still
// reported. On a false return header may already be filled, so callers should use it only after
// true.
bool TBaseFileForm::ReadDroppedFile(const QString& fileName, const QSet<uint8_t>& kinds, const TExportLayout& layout,
                                    TExportHeader& header, TExportFile& file)
{
    TExportFileReader reader;
    QByteArray bytes;
    if (reader.Open(fileName, bytes) != TExportReadFault::None || !TExportHeader::Decode(bytes, header)) {
        RefuseDroppedFile(fileName);
        return false;
    }
    if (!Sorvane || header.ProgramCode != Sorvane->ProgramCode().toLatin1()) {
        ShowWarning(msg::OtherProgramFile.arg(QFileInfo(fileName).fileName()));
        return false;
    }
    if (!CheckFileVersion(bytes) || !kinds.contains(header.FileType))
        return false;
    switch (reader.ReadRecords(layout, file)) {
    case TExportReadFault::None:
        return true;
    case TExportReadFault::TooLarge:
        RefuseDroppedFile(fileName, msg::ExportFileTooLarge);
        return false;
    case TExportReadFault::TooMany:
        RefuseDroppedFile(fileName, msg::ExportFileTooMany);
        return false;
    case TExportReadFault::Unsound:
        RefuseDroppedFile(fileName, reader.Reason());
        return false;
    // Whatever other fault the reader reports is shown as a file that is cut short.
    default:
        RefuseDroppedFile(fileName, msg::ExportFileCut);
        return false;
    }
}

void TBaseFileForm::RefuseDroppedFile(const QString& fileName, const QString& reason)
{
    const QString unreadable = msg::ImportUnreadable.arg(QFileInfo(fileName).fileName());
    ShowWarning(reason.isEmpty() ? unreadable : unreadable + QStringLiteral("\r") + reason);
}

// A missing connection is turned into a failed status, so both cases end in the same message,
// which names only the file. ReceiveFileIn is passed as a lambda so that the derived version runs
// inside the import, after the rows are renumbered. The windows are refreshed only on success.
TSVFile* TBaseFileForm::ImportDocument(const QString& fileName, const QVector<TZaiRecord>& zaiRecords,
                                       const QVector<TtanRecord>& tanRecords,
                                       const std::function<db::Status(db::Connection&)>& remapRows)
{
    db::Connection* con = SharedConnection();
    TSVFile* created = nullptr;
    SVFs->ActiveForm = this;
    const db::Status s = con ? ImportWithIngredients(*con, zaiRecords, tanRecords, remapRows,
                                                     [this] { return ReceiveFileIn(); }, created)
                             : db::Status::failure(QStringLiteral("no connection"));
    if (!s) {
        ShowWarning(msg::ImportFailed.arg(QFileInfo(fileName).fileName()));
        return nullptr;
    }
    FinishChange(SelectedFolder());
    return created;
}

// A document of this store moves by a change of folder, and one already in the target is left
// alone: for target 5, a document in folder 2 moves and one in folder 5 does not. From another
// store a record is sent instead, which lives only until the end of its turn; a document that
// gives no record is skipped.
void TBaseFileForm::OnDragDrop(const QList<TSVFile*>& docs, TSVFile* target)
{
    SVFs->ActiveForm = this;
    for (TSVFile* doc : docs) {
        if (doc->FileSystem() == SVFs) {
            if (doc->FolderCode() != target->FileCode())
                doc->SetFolder(target);
        } else if (std::unique_ptr<ClipRecord> rec = doc->SendData()) {
            SVFs->Receive(target, rec.get());
        }
    }
    DataChange(target);
}

// The hooks hold this window by a plain pointer, so a view must not call them after the window is
// gone.
TDragHooks TBaseFileForm::DropHooks()
{
    TDragHooks hooks;
    hooks.StartDrag = [this](QWidget* view) { StartDrag(view); };
    hooks.CanDrop = [this](const QMimeData* mime, QWidget* view, const QPoint& pos) { return CanDrop(mime, view, pos); };
    hooks.Drop = [this](const QMimeData* mime, QWidget* view, const QPoint& pos) { Drop(mime, view, pos); };
    return hooks;
}

// On the tree only the node under the mouse counts. On the list, empty space falls back to the
// selected folder, as does any other view. The result may be an ordinary document, which CanDrop
// then refuses.
TSVFile* TBaseFileForm::DropTarget(QWidget* view, const QPoint& pos) const
{
    if (view == TreeView1->viewport())
        return Document(TDocTree::CodeOf(TreeView1->itemAt(pos)));
    if (view == ListView1->Details->viewport() || view == ListView1->Icons->viewport()) {
        const int code = ListView1->CodeAt(pos);
        if (code >= 0)
            return Document(code);
    }
    return SelectedFolder();
}

bool TBaseFileForm::CanDrop(const QMimeData* mime, QWidget* view, const QPoint& pos)
{
    if (!SVFs || !mime)
        return false;
    // Something dragged over a window that is not the active one brings it up after a moment.
    if (SVFs->ActiveForm != this && !Timer1->isActive())
        Timer1->start();
    if (!mime->hasFormat(TCustomDragObject::MimeType)) {
        // Export files dropped from the desktop onto the list.
        if (!mime->hasUrls() || (view != ListView1->Details->viewport() && view != ListView1->Icons->viewport()))
            return false;
        // One address that is not a local file refuses the whole drop.
        for (const QUrl& url : mime->urls()) {
            if (!url.isLocalFile())
                return false;
        }
        return true;
    }
    const QList<TSVFile*> docs = TCustomDragObject::Documents(mime);
    if (docs.isEmpty())
        return false;
    // One unsuitable document refuses the whole drag. Within the same store the kind does not
    // matter, so folders can be moved too.
    for (const TSVFile* doc : docs) {
        if (doc->FileType() == TSVFileType::ftRoot || doc->FileType() == TSVFileType::ftLnvfolder)
            return false;
        // Documents of another store arrive as a paste, with the paste's rule on kinds.
        if (doc->FileSystem() != SVFs && doc->FileType() != UsingSVFileType)
            return false;
    }
    const TSVFile* target = DropTarget(view, pos);
    if (!target || !IsFolderKind(target->FileType()))
        return false;
    // A root with this name takes no drops itself, while the folders under it still do.
    return !(target->FileType() == TSVFileType::ftRoot && target->FileName() == QStringLiteral("食事"));
}

// Relies on CanDrop having accepted the same data. Each dropped file is loaded on its own, so one
// that is refused does not keep the next from being read.
void TBaseFileForm::Drop(const QMimeData* mime, QWidget* view, const QPoint& pos)
{
    if (!mime->hasFormat(TCustomDragObject::MimeType)) {
        for (const QUrl& url : mime->urls())
            LoadFile(url.toLocalFile());
        return;
    }
    if (TSVFile* target = DropTarget(view, pos))
        OnDragDrop(TCustomDragObject::Documents(mime), target);
}

void TBaseFileForm::StartDrag(QWidget* view)
{
    QList<TSVFile*> docs;
    // A drag names the tree itself, whereas CanDrop and DropTarget compare with the viewports.
    if (view == TreeView1) {
        if (TSVFile* folder = SelectedFolder())
            docs << folder;
    } else {
        docs = SelectedFiles();
    }
    TCustomDragObject::Execute(view, docs);
}

void TBaseFileForm::BringToFront()
{
    ShowForm();
    activateWindow();
}

void TBaseFileForm::ShowForm()
{
    ShowInMainWindow(this);
}

void TBaseFileForm::CloseForm()
{
    CloseChildForm(this);
}

// The flag keeps repeated calls from adding a second entry and tells the destructor that there is
// one to remove. The caption is read at this moment, so the window title has to be set before.
void TBaseFileForm::RegisterWindowMenu()
{
    if (!FInWindowMenu) {
        RegisterWindow(this, windowTitle());
        FInWindowMenu = true;
    }
}
