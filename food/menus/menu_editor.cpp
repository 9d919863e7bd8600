/*
 * Runs the window in which one menu is put together, by reshaping the dish library window around
 * the menu's own dish store. The tabs steer everything: a tab index leads through FTabMealCode to
 * a meal code, which decides whether the tree or the list shows, which commands are enabled and
 * which dishes are summed. Changes to the dishes come in through DataChange, which rebuilds the
 * views, sets Edit and works out the ratios and sums again, while moves up and down rebuild the
 * tree themselves. The constructor builds only the controls, so FormCreate must follow before the
 * window is of use. Edit then decides whether closing asks for a save, and the menu is closed
 * exactly once, by closeEvent or else by the destructor.
 */
#include "food/menus/menu_editor.h"

#include "controls/fonts.h"
#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/main_frame.h"
#include "core/messages.h"
#include "core/nutrient_properties.h"
#include "evaluation/calc_ratios.h"
#include "evaluation/menu_detail_report.h"
#include "evaluation/summary_window.h"
#include "food/dishes/dish_messages.h"
#include "food/menus/menu.h"
#include "food/menus/menu_dish_store.h"
#include "food/menus/menu_editor_factory.h"
#include "food/menus/menu_messages.h"
#include "platform/db/connection.h"
#include "platform/numbers.h"
#include "windows/library_icons.h"
#include "windows/library_views.h"
#include "windows/window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kZeroRate = QStringLiteral("0.0%");

// Documents that are not dishes of a menu count as place 0, so they come before dishes numbered
// from 1 and keep the store's order among themselves.
int SortOf(const TSVFile* doc)
{
    const auto* dish = dynamic_cast<const TKoRyouriFile*>(doc);
    return dish ? dish->SortNo() : 0;
}

// The documents of `store` inside folder `code` of the given kinds, by their place (equal
// places keep the store's order).
QList<TSVFile*> Children(TSVFiles& store, int code, bool folders, bool dishes)
{
    QList<TSVFile*> found;
    TSVFileList& items = store.Items();
    // Index 0 is the root, which MakeTree reads separately. Places of freed documents are null and
    // are skipped below.
    for (int i = 1; i < items.Count(); ++i) {
        TSVFile* doc = items.File(i);
        if (!doc || doc->FolderCode() != code)
            continue;
        const bool folder = IsFolderKind(doc->FileType());
        if ((folder && folders) || (!folder && dishes))
            found << doc;
    }
    std::stable_sort(found.begin(), found.end(), [](const TSVFile* a, const TSVFile* b) { return SortOf(a) < SortOf(b); });
    return found;
}

} // namespace

// The base is built before the members, so it takes the bare pointer while `dishes` still owns the
// store; only then does ownership move to KoRyFs. The owner argument is ignored and the window
// starts without a parent.
TEdit_Ko::TEdit_Ko(QWidget*, TKoFile* ParentKo, std::unique_ptr<TKo_RyouriFiles> dishes)
    : TListRy(nullptr, msg::MenuEditorFunction, false, dishes.get()), Ko(ParentKo), KoRyFs(std::move(dishes))
{
    setObjectName(QStringLiteral("Edit_Ko"));
    UsingSVFileType = TSVFileType::ftCook;
    resize(960, 620);
    BuildForm();
}

TEdit_Ko::~TEdit_Ko()
{
    // The finder goes first, as it refers back to this window as its owner.
    if (RyFinder)
        RyFinder->CloseForm();
    // After closeEvent the menu is already closed and may no longer exist, so Ko is touched only
    // when the window is deleted without having been closed.
    if (!FClosed)
        Ko->Close();
    // The dishes go with the window; the base forgets the store first.
    SetRyFiles(nullptr);
    KoRyFs.reset();
}

void TEdit_Ko::BuildForm()
{
    // Makes an action whose shortcut works only while the focus is in this window or one of its
    // children, so several open menus do not compete for Alt+↑ and Alt+↓.
    const auto action = [this](const QString& caption, const QKeySequence& key, void (TEdit_Ko::*slot)()) {
        auto* a = new QAction(caption, this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    Up = action(QStringLiteral("↑"), QKeySequence(Qt::ALT | Qt::Key_Up), &TEdit_Ko::UpExecute);
    Up->setToolTip(QStringLiteral("Alt+↑"));
    Down = action(QStringLiteral("↓"), QKeySequence(Qt::ALT | Qt::Key_Down), &TEdit_Ko::DownExecute);
    Down->setToolTip(QStringLiteral("Alt+↓"));
    FileFind = action(QStringLiteral("料理検索"), {}, &TEdit_Ko::FileFindExecute);
    Calc = action(QStringLiteral("計算"), {}, &TEdit_Ko::CalcExecute);
    // These start disabled because nothing is selected yet: TabControl1Change enables the finder
    // and the creation of dishes, ShowFileInfo the moves.
    for (QAction* a : {Up, Down, FileFind, FileCreate})
        a->setEnabled(false);
    FolderCreate->setEnabled(false);
    FolderCreate->setVisible(false);

    // The bar: 料理検索, 料理作成, copy, cut, paste, 栄養価集計, 明細表印刷, 保存, close.
    auto* bar = static_cast<QHBoxLayout*>(BitBtn1->parentWidget()->layout());
    const QSize large = BitBtn1->size();
    BitBtn13 = BarButton(BitBtn1->parentWidget(), QString(), large);
    BitBtn13->setDefaultAction(FileFind);
    bar->insertWidget(0, BitBtn13);
    BitBtn2->setVisible(false);
    BitBtn14 = BarButton(BitBtn1->parentWidget(), QStringLiteral("栄養価集計"), large);
    BitBtn12 = BarButton(BitBtn1->parentWidget(), QStringLiteral("明細表印刷"), large);
    BitBtn11 = BarButton(BitBtn1->parentWidget(), QStringLiteral("保存"), large);
    // Each insertion at the same index pushes the earlier ones to the right, so the buttons are
    // inserted in reverse: the result reads BitBtn14, BitBtn12, BitBtn11, BitBtn7.
    const int closeAt = bar->indexOf(BitBtn7);
    bar->insertWidget(closeAt, BitBtn11);
    bar->insertWidget(closeAt, BitBtn12);
    bar->insertWidget(closeAt, BitBtn14);
    connect(BitBtn14, &QToolButton::clicked, Calc, &QAction::trigger);
    connect(BitBtn12, &QToolButton::clicked, this, &TEdit_Ko::BitBtn12Click);
    connect(BitBtn11, &QToolButton::clicked, this, &TEdit_Ko::BitBtn11Click);
    BitBtn10->setToolTip(QStringLiteral("料理削除"));

    // The tabs over the pages.
    TabControl1 = new QTabBar(this);
    QFont tabFont = DesignFont(QStringLiteral("MS UI Gothic"), 12);
    tabFont.setPixelSize(16);
    TabControl1->setFont(tabFont);
    TabControl1->setExpanding(false);

    // The sums on the left, with "計算" under them.
    NutritionSums = new QTreeWidget(this);
    NutritionSums->setRootIsDecorated(false);
    NutritionSums->setSelectionMode(QAbstractItemView::NoSelection);
    NutritionSums->setFixedWidth(200);
    BitBtn6->setText(QStringLiteral("計算"));
    BitBtn6->setVisible(true);
    BitBtn6->setEnabled(true);
    connect(BitBtn6, &QToolButton::clicked, Calc, &QAction::trigger);
    auto* sumsColumn = new QVBoxLayout;
    sumsColumn->addWidget(NutritionSums, 1);
    sumsColumn->addWidget(BitBtn6, 0, Qt::AlignHCenter);

    // The tree page: the ratios beside the tree; no search.
    panel1->setVisible(false);
    auto* ratios = new QWidget(TreePanel);
    auto* ratioGrid = new QGridLayout(ratios);
    const auto rate = [ratios] {
        auto* label = new QLabel(kZeroRate, ratios);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    lblPRate = rate();
    lblFRate = rate();
    lblCrate = rate();
    lblProRate = rate();
    ratioGrid->addWidget(new QLabel(QStringLiteral("●PFC比率"), ratios), 0, 0, 1, 2);
    ratioGrid->addWidget(new QLabel(QStringLiteral("タンパク質（P）"), ratios), 1, 0);
    ratioGrid->addWidget(lblPRate, 1, 1);
    ratioGrid->addWidget(new QLabel(QStringLiteral("脂質　　　（F）"), ratios), 2, 0);
    ratioGrid->addWidget(lblFRate, 2, 1);
    ratioGrid->addWidget(new QLabel(QStringLiteral("炭水化物（C）"), ratios), 3, 0);
    ratioGrid->addWidget(lblCrate, 3, 1);
    ratioGrid->setRowMinimumHeight(4, 12);
    ratioGrid->addWidget(new QLabel(QStringLiteral("●動物性タンパク質比"), ratios), 5, 0, 1, 2);
    ratioGrid->addWidget(lblProRate, 6, 1);
    ratioGrid->setRowStretch(7, 1);
    auto* treeLayout = static_cast<QVBoxLayout*>(TreePanel->layout());
    // The tree must leave its old layout before it can stand in a row with the ratios; that row
    // then takes the tree's former place at the top of the page.
    treeLayout->removeWidget(TreeView1);
    auto* treeRow = new QHBoxLayout;
    treeRow->addWidget(ratios);
    treeRow->addWidget(TreeView1, 1);
    treeLayout->insertLayout(0, treeRow, 1);
    TreeView1->setIndentation(19);
    // Only a dish opens on a double click. Open is also enabled for a meal, so without the check a
    // double click meant to fold the meal would switch the tab.
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        TSVFile* doc = Document(TDocTree::CodeOf(item));
        if (doc && doc->FileType() == TSVFileType::ftCook)
            Open->trigger();
    });

    // The list page keeps its rows in their order: a click on a header does not sort.
    disconnect(ListView1, &TDocList::HeaderClicked, this, nullptr);

    // The up and down buttons on the right.
    BtnUp = new QToolButton(this);
    BtnUp->setDefaultAction(Up);
    BtnUp->setArrowType(Qt::UpArrow);
    BtnDown = new QToolButton(this);
    BtnDown->setDefaultAction(Down);
    BtnDown->setArrowType(Qt::DownArrow);
    auto* moves = new QVBoxLayout;
    moves->addWidget(BtnUp);
    moves->addWidget(BtnDown);
    moves->addStretch(1);

    // The information panel stands under both pages.
    ListLayout->removeWidget(pnlFileInfo);
    MainLayout->removeWidget(Splitter);
    auto* pages = new QVBoxLayout;
    pages->addWidget(Splitter, 1);
    pages->addWidget(pnlFileInfo);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 0, 6, 6);
    body->addLayout(sumsColumn);
    body->addLayout(pages, 1);
    body->addLayout(moves);
    MainLayout->addWidget(TabControl1);
    MainLayout->addLayout(body, 1);
    ListPanel->setVisible(false);

    connect(TabControl1, &QTabBar::currentChanged, this, &TEdit_Ko::TabControl1Change);
}

// The order matters. RenumberSortNo goes through the meal codes that MakeMealTabs collects, and
// ShowNutritionSums fills the rows that InitNutritionSums makes. EasyCalc and the sums come last,
// when the dishes have been numbered.
void TEdit_Ko::FormCreate()
{
    TreeView1->setVisible(false);
    MakeTree();
    InitList();
    InitNutritionSums();
    MakeMealTabs();
    TreeView1->setVisible(true);
    ShowCaption();
    RegisterWindowMenu();
    RenumberSortNo();
    EasyCalc();
    ShowNutritionSums(CurrentMealCode());
}

void TEdit_Ko::ShowCaption()
{
    setWindowTitle(Ko->EditWindowCaption());
}

TSVCalc* TEdit_Ko::SummaryWindow() const
{
    return CalcForm;
}

TRyFinder* TEdit_Ko::Finder() const
{
    return RyFinder;
}

bool TEdit_Ko::IsDayMenu() const
{
    return Ko->SaveKind() == TKoFile::TSaveKind::ForOwner;
}

// Gives 0 both for the tab of all meals and when there is no usable tab, so callers can treat 0 as
// "no single meal".
int TEdit_Ko::CurrentMealCode() const
{
    if (!TabControl1)
        return 0;
    const int index = TabControl1->currentIndex();
    return index >= 0 && index < FTabMealCode.size() ? FTabMealCode[index] : 0;
}

TSVFile* TEdit_Ko::CurrentMeal() const
{
    const int code = CurrentMealCode();
    return code != 0 ? Document(code) : nullptr;
}

bool TEdit_Ko::SelectMealTab(int mealCode)
{
    const int index = int(FTabMealCode.indexOf(mealCode));
    if (index < 0)
        return false;
    // QTabBar signals only a change of index, so for the tab already selected the handler is
    // called directly to bring the page up to date.
    if (TabControl1->currentIndex() == index)
        TabControl1Change(index);
    else
        TabControl1->setCurrentIndex(index);
    return true;
}

void TEdit_Ko::MakeMealTabs()
{
    // Removing and adding tabs would signal changes of the current tab while FTabMealCode does not
    // match them yet. As the signals are blocked, TabControl1Change does not run here, and the
    // caller has to refresh what depends on the tab.
    const QSignalBlocker block(TabControl1);
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    // This list and the tabs grow in step, so that the same index names the same meal in both; the
    // leading 0 belongs to the tab of all meals.
    FTabMealCode = {0};
    TabControl1->addTab(msg::AllMealsTab);
    for (TSVFile* meal : Children(*KoRyFs, 0, true, false)) {
        FTabMealCode << meal->FileCode();
        TabControl1->addTab(meal->FileName());
    }
    TabControl1->setCurrentIndex(0);
}

// Switches between the tree page and the list page. An index without a code, such as -1 for no
// tab, is treated like the tab of all meals.
void TEdit_Ko::TabControl1Change(int index)
{
    const int code = index >= 0 && index < FTabMealCode.size() ? FTabMealCode[index] : 0;
    const bool meal = code != 0;
    TreePanel->setVisible(!meal);
    ListPanel->setVisible(meal);
    FileCreate->setEnabled(meal);
    FileFind->setEnabled(meal);
    // The panel and the commands follow the page: the meal's node, or the tree's selection.
    if (meal && TreeView1->SelectedCode() != code)
        TreeView1->SelectCode(code);
    else
        TreeView1Change();
    ShowNutritionSums(code);
}

void TEdit_Ko::MakeTree()
{
    if (!KoRyFs)
        return;
    {
        // Signals stay blocked only inside this scope, since clearing and filling the tree would
        // report selections in a half-built state. TreeView1Change runs once afterwards, with the
        // root selected.
        const QSignalBlocker block(TreeView1);
        TreeView1->clear();
        TSVFile* root = KoRyFs->Items().File(0);
        if (!root)
            return;
        QIcon folderIcon = LibraryIcon(KoRyFs->FolderIcon());
        folderIcon.addPixmap(LibraryIcon(KoRyFs->OpenIcon()).pixmap(16, 16), QIcon::Selected);
        const QIcon fileIcon = LibraryIcon(KoRyFs->FileIcon());
        const auto node = [](QTreeWidgetItem* item, const TSVFile* doc, const QIcon& icon) {
            item->setData(0, Qt::UserRole + 1, doc->FileCode());
            item->setIcon(0, icon);
        };
        auto* rootItem = new QTreeWidgetItem(TreeView1, {root->FileName()});
        node(rootItem, root, folderIcon);
        for (TSVFile* meal : Children(*KoRyFs, root->FileCode(), true, false)) {
            auto* mealItem = new QTreeWidgetItem(rootItem, {meal->FileName()});
            node(mealItem, meal, folderIcon);
            for (TSVFile* dish : Children(*KoRyFs, meal->FileCode(), false, true)) {
                auto* dishItem = new QTreeWidgetItem(mealItem, {dish->FileName()});
                node(dishItem, dish, fileIcon);
                // Editing in place is allowed for dishes only, so the root and the meals cannot be
                // renamed in the tree.
                dishItem->setFlags(dishItem->flags() | Qt::ItemIsEditable);
            }
        }
        TreeView1->expandAll();
        TreeView1->setCurrentItem(rootItem);
    }
    TreeView1Change();
}

// Refills the list from the store in the order of the places. Painting is off meanwhile, so the
// rows do not appear one by one.
void TEdit_Ko::MakeList(int RootCode)
{
    if (!KoRyFs || !TabControl1)
        return;
    ListView1->setUpdatesEnabled(false);
    ListView1->Clear();
    for (TSVFile* doc : Children(*KoRyFs, RootCode, true, true)) {
        const bool dish = doc->FileType() == TSVFileType::ftCook;
        QStringList texts;
        if (dish) {
            texts = ItemTexts(doc);
        } else {
            texts = QStringList{doc->FileName()};
            // A folder row needs as many texts as there are columns: with 5 columns, the name,
            // three blanks from this loop (c = 2, 3, 4) and the date make 5.
            for (int c = 2; c < ListView1->ColumnCount(); ++c)
                texts << QString();
            texts << doc->FileDate().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        }
        ListView1->AddItem(doc->FileCode(), texts, LibraryIcon(dish ? KoRyFs->FileIcon() : KoRyFs->FolderIcon()));
    }
    ListView1->setUpdatesEnabled(true);
}

// Lets the base react first and then narrows the commands to what a menu allows: a meal can only
// be opened, while a dish can also be renamed, deleted, copied, cut and exported. Before the tabs
// exist only the base part runs.
void TEdit_Ko::TreeView1Change()
{
    TListRy::TreeView1Change();
    if (!TabControl1)
        return;
    TSVFile* doc = SelectedFolder();
    const TSVFileType kind = doc ? doc->FileType() : TSVFileType::ftRoot;
    const bool meal = kind == TSVFileType::ftMeal || kind == TSVFileType::ftLnvfolder;
    const bool dish = kind == TSVFileType::ftCook;
    Open->setEnabled(meal || dish);
    for (QAction* a : {ReName, FileDelete, SVCopy, Cut, ExpFile})
        a->setEnabled(dish);
    // Pasting needs a meal to paste into as well as a clipboard that holds at least one document
    // and is marked as holding dishes.
    Past->setEnabled(PasteFolder() && SVClipBord && SVClipBord->Count() > 0 && SVClipBord->FileType == TSVFileType::ftCook);
    ShowFileInfo();
}

void TEdit_Ko::ShowFileInfo()
{
    TListRy::ShowFileInfo();
    // Up is null until BuildForm has made the actions, and the base may ask for this panel
    // earlier.
    if (!Up)
        return;
    TSVFile* doc = ShownFile();
    const bool dish = doc && (doc->FileType() == TSVFileType::ftCook || doc->FileType() == TSVFileType::ftQRDCook);
    const bool meal = doc && doc->FileType() == TSVFileType::ftMeal;
    Up->setEnabled(dish);
    Down->setEnabled(dish);
    BitBtn8->setEnabled(dish || meal);
    BitBtn9->setEnabled(dish);
    BitBtn10->setEnabled(dish);
    if (!dish)
        infEditDate->clear();
    // With several rows selected on a meal tab, the name field shows their number instead of one
    // dish's name.
    const qsizetype selected = ListView1->SelectedCodes().size();
    if (ListPanel->isVisibleTo(this) && selected >= 2)
        InfFileName->setText(QString::number(selected) + msg::ObjectsCount);
}

// On the tab of all meals the list page is hidden, so the tree's selection counts, and a selected
// meal or root gives an empty list. This keeps commands on files from acting on a whole meal.
QList<TSVFile*> TEdit_Ko::SelectedFiles() const
{
    if (!TabControl1 || CurrentMealCode() != 0)
        return TListRy::SelectedFiles();
    TSVFile* doc = SelectedFolder();
    if (doc && doc->FileType() == TSVFileType::ftCook)
        return {doc};
    return {};
}

// A selected dish stands for the meal it lies in, so pasting next to a dish works like pasting
// into its meal. The root and other kinds of folder give null, which disables pasting.
TSVFile* TEdit_Ko::PasteFolder() const
{
    TSVFile* doc = SelectedFolder();
    if (doc && doc->FileType() == TSVFileType::ftCook)
        doc = doc->Folder();
    return doc && doc->FileType() == TSVFileType::ftMeal ? doc : nullptr;
}

TSVFile* TEdit_Ko::DropTarget(QWidget* view, const QPoint& pos) const
{
    TSVFile* target = TListRy::DropTarget(view, pos);
    if (target && target->FileType() == TSVFileType::ftCook)
        target = target->Folder();
    return target;
}

void TEdit_Ko::OpenFile()
{
    TSVFile* doc = nullptr;
    if (CurrentMealCode() == 0) {
        doc = SelectedFolder();
    } else if (const QList<TSVFile*> docs = TListRy::SelectedFiles(); !docs.isEmpty()) {
        // Of several selected rows only the first is opened.
        doc = docs.first();
    }
    if (!doc)
        return;
    if (doc->FileType() == TSVFileType::ftMeal)
        SelectMealTab(doc->FileCode());
    else if (doc->FileType() == TSVFileType::ftCook)
        doc->Open(MainWindowWidget());
}

void TEdit_Ko::DataChange(TSVFile* chgRoot)
{
    // The base rebuilds the list and its selection is lost with the old rows, so the selected
    // codes are kept and set again afterwards. Codes still name the same dishes when the rows are
    // new.
    const QList<int> listed = ListView1->SelectedCodes();
    TListRy::DataChange(chgRoot);
    for (const int code : listed)
        ListView1->SelectCode(code, true);
    Edit = true;
    EasyCalc();
    ShowNutritionSums(CurrentMealCode());
}

void TEdit_Ko::FormActivate()
{
    if (RyFinder)
        ChildFrame(RyFinder)->raise();
    TListRy::FormActivate();
    // Without a meal to receive the dishes pasting stays off, whatever the base has set on
    // activation.
    if (!PasteFolder())
        Past->setEnabled(false);
}

void TEdit_Ko::InitNutritionSums()
{
    NutritionSums->clear();
    NutritionSums->setColumnCount(2);
    NutritionSums->setHeaderLabels({QStringLiteral("栄養素"), msg::DaySumCaption});
    NutritionSums->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    NutritionSums->setColumnWidth(0, 120);
    NutritionSums->setColumnWidth(1, 60);
    for (int i = 0; NutritionPropertys && i < NutritionPropertys->Count(); ++i) {
        const NutritionProperty* p = NutritionPropertys->Get(i);
        if (!p->Visible)
            continue;
        auto* row = new QTreeWidgetItem(NutritionSums, {p->Name, QString()});
        // The row keeps the nutrient's index because hidden nutrients get no row: if index 1 is
        // hidden, row 1 shows index 2. ShowNutritionSums finds the nutrient again through it.
        row->setData(0, Qt::UserRole, i);
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TEdit_Ko::ShowNutritionSums(int MealCode)
{
    if (!NutritionSums || !KoRyFs)
        return;
    // The caption for a meal is taken from the current tab, so MealCode has to be the meal of that
    // tab.
    NutritionSums->headerItem()->setText(
        1, MealCode == 0 ? msg::DaySumCaption : TabControl1->tabText(TabControl1->currentIndex()) + msg::MealSumSuffix);
    // The dishes are picked once and then summed for each row. The kind is checked before the
    // cast, which leaves out folders and freed places.
    QList<const TRyouriFile*> dishes;
    TSVFileList& items = KoRyFs->Items();
    for (int i = 1; i < items.Count(); ++i) {
        const TSVFile* doc = items.File(i);
        if (doc && doc->FileType() == TSVFileType::ftCook && (MealCode == 0 || doc->FolderCode() == MealCode))
            dishes << static_cast<const TRyouriFile*>(doc);
    }
    for (int r = 0; r < NutritionSums->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = NutritionSums->topLevelItem(r);
        const NutritionProperty* p = NutritionPropertys->Get(row->data(0, Qt::UserRole).toInt());
        // The values are added unrounded and only the total is formatted, so rounding errors of
        // single dishes do not pile up. A meal without dishes shows a sum of zero.
        double sum = 0;
        for (const TRyouriFile* dish : dishes)
            sum += dish->Get(p->FieldName);
        row->setText(1, FormatFloat(p->Format, sum));
    }
}

void TEdit_Ko::EasyCalc()
{
    QLabel* const labels[] = {lblPRate, lblFRate, lblCrate, lblProRate};
    // All four labels are reset first, so that every early return below leaves zeros and not the
    // ratios of an earlier state of the menu.
    for (QLabel* label : labels)
        label->setText(kZeroRate);
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TEDitKo-EasyCalc-ADOConnection ERR!"));
        return;
    }
    // The calculation rows must reflect the present dishes before energy and shares are read.
    // Unlike FillCalcTable, a failure here shows no message, as this runs after every change.
    if (!Ko->InsertCalcTable())
        return;
    std::optional<TPFCEnergy> energy;
    // Without positive energy there is nothing to take shares of, so a menu that is still empty
    // ends here with zeros.
    if (!ReadPFCEnergy(*con, energy) || !energy || energy->Ene <= 0)
        return;
    std::optional<TPFCShares> shares;
    if (!ReadPFCShares(*con, shares) || !shares)
        return;
    const double values[] = {shares->P, shares->F, shares->C, shares->ProRate};
    for (int i = 0; i < 4; ++i)
        labels[i]->setText(FormatFloat(QStringLiteral("0.0"), values[i]) + QStringLiteral("%"));
}

// Children sorts by the present places and keeps ties in store order, so dishes at 2, 2 and 5
// become 1, 2 and 3 without changing their sequence. Different places within a meal are what
// SortNoUp and SortNoDown need, since they do not see a dish of equal place as a neighbour.
void TEdit_Ko::RenumberSortNo()
{
    if (!SharedConnection() || !KoRyFs)
        return;
    std::vector<QList<TSVFile*>> runs;
    for (const int meal : FTabMealCode) {
        if (meal == 0)
            continue;
        QList<TSVFile*> dishes = Children(*KoRyFs, meal, false, true);
        if (dishes.size() >= 2)
            runs.push_back(std::move(dishes));
    }
    // The meals go to the store together, in one transaction. A failure is only logged, and the
    // window goes on working.
    if (!KoRyFs->SetSortNos(runs))
        SVLog(QStringLiteral("TEdit_Ko.RenumberSortNo[%1] ERR!").arg(Ko->FileName()));
}

void TEdit_Ko::Reorder(bool up)
{
    // ShownFile may give nothing or a meal; the cast turns both cases into a plain return or
    // leaves them to the kind check.
    auto* dish = dynamic_cast<TKoRyouriFile*>(ShownFile());
    if (!dish || dish->FileType() != TSVFileType::ftCook)
        return;
    // While the window is disabled, a repeated Alt+↑ or another click cannot start a second move
    // before the first has been written and shown.
    setEnabled(false);
    const bool moved = up ? KoRyFs->SortNoUp(dish) : KoRyFs->SortNoDown(dish);
    if (moved) {
        // MakeTree leaves the root selected, so the codes are read before it. On the tab of all
        // meals the moved dish is selected in the tree; on a meal tab the earlier node is selected
        // again and the dish is marked in the list.
        const int code = dish->FileCode();
        const int folder = TreeView1->SelectedCode();
        MakeTree();
        TreeView1->SelectCode(CurrentMealCode() == 0 ? code : folder);
        if (CurrentMealCode() != 0)
            ListView1->SelectCode(code);
        // A move does not pass through DataChange, so the window is marked as changed here. Ratios
        // and sums do not depend on the order and stay as they are.
        Edit = true;
    }
    setEnabled(true);
}

void TEdit_Ko::UpExecute()
{
    Reorder(true);
}

void TEdit_Ko::DownExecute()
{
    Reorder(false);
}

void TEdit_Ko::FileDeleteExecute()
{
    if (!FileDelete->isEnabled())
        return;
    TListRy::FileDeleteExecute();
    // Closes the gap a deleted dish leaves: 1, 2, 3 without the second becomes 1, 2. A meal left
    // with one dish is not renumbered, so that dish may keep a place above 1.
    RenumberSortNo();
}

void TEdit_Ko::FileFindExecute()
{
    if (CurrentMealCode() == 0)
        return;
    // An open finder is used again; RyFinderClose clears the pointer, so the next call makes a new
    // one.
    if (!RyFinder)
        RyFinder = new TRyFinder(this);
    RyFinder->ShowForm();
}

void TEdit_Ko::AddRy(const QList<TSVFile*>& dishes)
{
    // The meal is looked up at the moment of adding, as the tab may have changed since the finder
    // opened; on the tab of all meals nothing is added. The dishes then take the same way as
    // dropped ones.
    if (TSVFile* meal = CurrentMeal(); meal && !dishes.isEmpty())
        OnDragDrop(dishes, meal);
}

void TEdit_Ko::RyFinderClose()
{
    RyFinder = nullptr;
}

// Used by the commands the user starts, where a failure must be shown; they stop when it returns
// false.
bool TEdit_Ko::FillCalcTable()
{
    if (Ko->InsertCalcTable())
        return true;
    ShowError(msg::DishCalcNotWritten);
    return false;
}

// The calculation rows are filled first; the flags only tell which menu is meant and what title to
// show.
void TEdit_Ko::CalcExecute()
{
    if (!FillCalcTable())
        return;
    TCalcFlags flags;
    flags.FileType = Ko->FileType();
    flags.KCode = Ko->FileCode();
    flags.Title1 = Ko->FileName();
    TSVCalc::Execute(this, flags, CalcForm);
}

void TEdit_Ko::BitBtn12Click()
{
    if (!FillCalcTable())
        return;
    TCalcFlags flags;
    flags.FileType = Ko->FileType();
    flags.KCode = Ko->FileCode();
    flags.Title1 = QStringLiteral("ファイル名: ") + Ko->FileName();
    flags.PageSize = int(TQXPageSize::psA3yoko);
    TMeisaiPrint().PrintMain(flags);
}

void TEdit_Ko::BitBtn11Click()
{
    if (ShowConfirm(IsDayMenu() ? msg::ConfirmRegisterDiary : msg::ConfirmSave, mbYes | mbNo) == mrYes)
        SaveMenu();
}

void TEdit_Ko::NameDocument(const QString& name)
{
    FTypedName = name;
}

bool TEdit_Ko::SaveMenu()
{
    // A day menu is not named here: PreSave is called without a dialog, and the window counts as
    // unchanged from then on.
    if (IsDayMenu()) {
        Ko->PreSave();
        Edit = false;
        return true;
    }
    // The dialog hands the name over through NameDocument. Clearing the field first keeps a name
    // from an earlier save from being taken when the dialog delivers none.
    FTypedName.clear();
    TInputName dialog(this, Ko);
    if (dialog.exec() != QDialog::Accepted || FTypedName.isEmpty())
        return false;
    if (!Ko->SaveNamed(FTypedName)) {
        ShowError(msg::MenuNotSaved);
        return false;
    }
    Edit = false;
    // The caption is renewed before the window is registered again, because the entry in the
    // window menu takes its text from windowTitle().
    ShowCaption();
    UnregisterWindow(this);
    RegisterWindow(this, windowTitle());
    return true;
}

bool TEdit_Ko::CloseDishEditors()
{
    // Dishes not stored yet can have open editors as well, so the pending list is searched too.
    for (TSVFileList* list : {&KoRyFs->Items(), &KoRyFs->PendingItems()}) {
        // By code: a closing editor may change the lists.
        QList<int> open;
        for (int i = 0; i < list->Count(); ++i) {
            if (TSVFile* doc = list->File(i); doc && doc->Editing())
                open << i;
        }
        for (const int i : open) {
            // The document is looked up again at its place, since closing an earlier editor may
            // have freed it or closed its editor.
            TSVFile* doc = list->File(i);
            if (!doc || !doc->Editing())
                continue;
            doc->FormClose();
            // An editor that is still open after FormClose has refused to close. The search stops
            // there, and editors closed before it stay closed.
            if (doc->Editing())
                return false;
        }
    }
    return true;
}

void TEdit_Ko::closeEvent(QCloseEvent* event)
{
    // The dish editors close before Edit is tested, because a dish saved on closing may change the
    // menu and must be covered by the question below.
    if (!CloseDishEditors()) {
        event->ignore();
        return;
    }
    if (Edit) {
        const int answer = ShowConfirm(IsDayMenu() ? msg::UnregisteredMenuAskRegister : msg::UnsavedAskSave, mbYes | mbNo | mbCancel);
        // Cancelling the question and a save that does not succeed have the same effect: the event
        // is ignored and Edit stays set, so the next attempt asks again.
        if (answer == mrCancel || (answer == mrYes && !SaveMenu())) {
            event->ignore();
            return;
        }
        // "No" leaves the changes in the work rows only: the next opening reloads the menu.
        if (answer == mrNo)
            Ko->SetEdited(false);
    }
    // From here the window does close. FClosed is set after the menu's Close so that the
    // destructor does not call it a second time.
    Edit = false;
    if (RyFinder)
        RyFinder->CloseForm();
    Ko->Close();
    FClosed = true;
    event->accept();
}

void InstallKoEditor()
{
    SetKoEditorFactory([](QWidget* owner, TKoFile* menu) -> QWidget* {
        // The store arrives ready from the menu, or as null when the dishes cannot be read; then
        // the user is told and no window is made.
        std::unique_ptr<TKo_RyouriFiles> dishes = menu->GetRyourifiles();
        if (!dishes) {
            ShowError(msg::MenuDishesUnreadable.arg(menu->FileName()));
            return nullptr;
        }
        auto* editor = new TEdit_Ko(owner, menu, std::move(dishes));
        // Called only after construction because FormCreate and much of what it calls are virtual;
        // from the constructor, overrides in a derived editor would not be reached.
        editor->FormCreate();
        return editor;
    });
}
