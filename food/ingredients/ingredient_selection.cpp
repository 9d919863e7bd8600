/*
 * Lists ingredients by group or by name and starts editing, deleting, regrouping and printing from
 * that list. A tree node or a search becomes a TZaiFilter, and CreateList loads it into the model
 * and keeps it in FPrtFilter for Refresh and the printed sheet. FFiltered decides whether the text
 * in the search field also narrows what a tree node lists. Changes go through TZaiWriter first,
 * and the rows leave the model only after it has succeeded. Closing first asks the other windows
 * to close and then runs the pending recalculation.
 */
#include "food/ingredients/ingredient_selection.h"

#include "controls/fonts.h"
#include "controls/ime_mode.h"
#include "controls/key_filter.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/main_frame.h"
#include "core/messages.h"
#include "core/wait_cursor.h"
#include "food/ingredients/group_tree.h"
#include "food/ingredients/ingredient_list_model.h"
#include "food/ingredients/ingredient_messages.h"
#include "food/ingredients/ingredient_sheet.h"
#include "food/ingredients/ingredient_writer.h"
#include "food/ingredients/master_changes.h"
#include "windows/window_placement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A QPointer turns null by itself when the window is destroyed, so ZaiSctFrm never returns a
// dangling pointer and CreateIngredientSelection can make a new window.
QPointer<TZaiSctFrm> gZaiSctFrm;

// In the order of the tabs: Build uses the same index for the tab's name, its tree and its page.
constexpr TZaiFilter::TGroup kTreeGroups[3] = {TZaiFilter::TGroup::Gun, TZaiFilter::TGroup::Tou,
                                               TZaiFilter::TGroup::Zin};

} // namespace

TZaiSctFrm* ZaiSctFrm()
{
    return gZaiSctFrm.data();
}

// Returns the existing window if there is one, so a second call does not open another; showing it
// is left to the caller.
TZaiSctFrm* CreateIngredientSelection()
{
    if (!gZaiSctFrm)
        gZaiSctFrm = new TZaiSctFrm;
    return gZaiSctFrm;
}

TZaiSctFrm::TZaiSctFrm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ZaiSctFrm"));
    setWindowTitle(QStringLiteral("材料選択"));
    Build();
    RegisterWindow(this, windowTitle());
}

// The finder shares the controls but sets no title or object name and does not register itself as
// a window.
TZaiSctFrm::TZaiSctFrm(TFinderForm, QWidget* parent) : QWidget(parent)
{
    Build();
}

TZaiSctFrm::~TZaiSctFrm()
{
    // The main window's area outlives this window: it tells its resizing here no more.
    if (QWidget* area = ChildFrame(this)->parentWidget())
        area->removeEventFilter(this);
    UnregisterWindow(this);
}

void TZaiSctFrm::Build()
{
    setFont(UIFont());
    resize(1000, 640);

    BtnNew = new QPushButton(QStringLiteral("材料作成"), this);
    BtnPrint = new QPushButton(QStringLiteral("材料一覧表"), this);
    BtnClose = new QPushButton(QStringLiteral("閉じる"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnNew);
    buttons->addWidget(BtnPrint);
    buttons->addStretch();
    buttons->addWidget(BtnClose);
    connect(BtnNew, &QPushButton::clicked, this, &TZaiSctFrm::NewClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TZaiSctFrm::PrintClick);
    connect(BtnClose, &QPushButton::clicked, this, [this] { CloseChildForm(this); });

    FilterEdit = new TTextEdit(this);
    ApplyImeMode(FilterEdit, TImeMode::imHira);
    FilterEdit->installEventFilter(this);
    BtnSearch = new QPushButton(QStringLiteral("検 索"), this);
    connect(BtnSearch, &QPushButton::clicked, this, &TZaiSctFrm::SearchClick);
    auto* search = new QHBoxLayout;
    search->addWidget(FilterEdit, 1);
    search->addWidget(BtnSearch);

    Tabs = new QTabBar(this);
    Tabs->setExpanding(false);
    TreePages = new QStackedWidget(this);
    const QString tabNames[3] = {QStringLiteral("食品群"), QStringLiteral("糖尿交換"), QStringLiteral("腎臓交換")};
    for (int i = 0; i < 3; ++i) {
        Tabs->addTab(tabNames[i]);
        FTrees[i] = new TZaiTree(kTreeGroups[i], TreePages);
        TreePages->addWidget(FTrees[i]);
        // Captured by value, so that each handler knows which of the three trees reported. The
        // handlers take only the new node and drop the previous one that the signal also carries.
        TZaiTree* tree = FTrees[i];
        connect(tree, &QTreeWidget::currentItemChanged, this,
                [this, tree](QTreeWidgetItem* node) { TreeChange(tree, node); });
        connect(tree, &TZaiTree::IngredientsDropped, this,
                [this, tree](QTreeWidgetItem* node, const QList<int>& pecNos) { DropOnTree(tree, node, pecNos); });
    }
    // A change of tab turns the page and starts no listing of its own.
    connect(Tabs, &QTabBar::currentChanged, TreePages, &QStackedWidget::setCurrentIndex);
    auto* left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(Tabs);
    left->addWidget(TreePages, 1);

    FModel = new TZaiListModel(this);
    ZaiList = new QTableView(this);
    ZaiList->setObjectName(QStringLiteral("ZaiList"));
    ZaiList->setModel(FModel);
    ZaiList->setShowGrid(true);
    ZaiList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ZaiList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ZaiList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ZaiList->setDragEnabled(true);
    ZaiList->setDragDropMode(QAbstractItemView::DragOnly);
    ZaiList->setWordWrap(false);
    ZaiList->verticalHeader()->hide();
    ZaiList->verticalHeader()->setDefaultSectionSize(ZaiList->fontMetrics().height() + 6);
    ZaiList->horizontalHeader()->setSectionsClickable(true);
    ZaiList->horizontalHeader()->setHighlightSections(false);
    ZaiList->installEventFilter(this);
    connect(ZaiList->horizontalHeader(), &QHeaderView::sectionClicked, this, &TZaiSctFrm::SortColumn);
    connect(ZaiList, &QTableView::doubleClicked, this, [this] { ListActivated(); });
    // Has to come after setModel, which creates the selection model connected to here.
    connect(ZaiList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TZaiSctFrm::SelectionChanged);
    // A selection model that is reset with its model does not emit selectionChanged; without this
    // connection the label and buttons would still describe rows of the old list.
    connect(FModel, &QAbstractItemModel::modelReset, this, &TZaiSctFrm::SelectionChanged);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, &TZaiSctFrm::SelectionChanged);
    // Columns: the name, one per nutrient (hidden when the nutrient is; at least as wide as its
    // heading), the PecNo hidden.
    ZaiList->setColumnWidth(0, 200);
    for (size_t i = 0; i < FModel->Columns().size(); ++i) {
        // Column 0 is the name, so nutrient i sits in column i + 1.
        const int column = int(i) + 1;
        ZaiList->setColumnWidth(column, std::max(80, ZaiList->horizontalHeader()->sectionSizeHint(column)));
        ZaiList->setColumnHidden(column, !FModel->Columns()[i].Visible);
    }
    ZaiList->setColumnHidden(FModel->PecNoColumn(), true);

    LblSelect = new QLabel(this);
    BtnOpen = new QPushButton(QStringLiteral("編 集"), this);
    BtnDelete = new QPushButton(QStringLiteral("削 除"), this);
    connect(BtnOpen, &QPushButton::clicked, this, &TZaiSctFrm::OpenExecute);
    connect(BtnDelete, &QPushButton::clicked, this, &TZaiSctFrm::DeleteExecute);
    BottomBar = new QHBoxLayout;
    BottomBar->addWidget(LblSelect, 1);
    BottomBar->addWidget(BtnOpen);
    BottomBar->addWidget(BtnDelete);
    auto* right = new QVBoxLayout;
    right->addWidget(ZaiList, 1);
    right->addLayout(BottomBar);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);
    FilterEdit->setMinimumWidth(120);
    TreePages->setMinimumWidth(200);
    // Sets the label and buttons to the state for no selection, as no signal has done so yet.
    SelectionChanged();
}

// Null if no tree has the group, as for None.
TZaiTree* TZaiSctFrm::Tree(TZaiFilter::TGroup group) const
{
    for (TZaiTree* tree : FTrees) {
        if (tree->Group() == group)
            return tree;
    }
    return nullptr;
}

void TZaiSctFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window gets a show event each time it reappears; the first listing must run once only, or
    // it would replace the user's list.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TZaiSctFrm::FormShow()
{
    // The window fills the main window's area, following its size. It is not maximised: the
    // area would maximise every editor opened over it as well.
    if (QWidget* area = ChildFrame(this)->parentWidget()) {
        area->installEventFilter(this);
        FillArea();
    }
    // The first listing shows every ingredient, whatever the filter field holds.
    FFiltered = false;
    TZaiTree* gun = Tree(TZaiFilter::TGroup::Gun);
    gun->setFocus();
    // Forced, because the root may already be the current node, and then no signal would start the
    // listing.
    SelectNode(gun, gun->Root(), true);
    // From here on, text in the search field also narrows what a tree node lists, even before the
    // search button is used.
    FFiltered = true;
    FilterEdit->setFocus();
}

// Makes `node` current and leaves the listing to the tree's signal. That signal does not come when
// the node is current already; `force` then lists it directly, and without `force` the list stays
// as it is.
void TZaiSctFrm::SelectNode(TZaiTree* tree, QTreeWidgetItem* node, bool force)
{
    if (tree->currentItem() == node) {
        if (force)
            TreeChange(tree, node);
        return;
    }
    tree->setCurrentItem(node);
}

bool TZaiSctFrm::NameFilterApplies() const
{
    return FFiltered && !FilterEdit->text().isEmpty();
}

void TZaiSctFrm::CreateList(const TZaiFilter& filter)
{
    TWaitCursor wait;
    // Kept before reading, so Refresh can try the same filter again after a failure.
    FPrtFilter = filter;
    std::vector<TZaiRow> rows;
    db::Connection* con = ReadConnection();
    // On failure `rows` is empty, so the list is cleared and does not show rows of an earlier
    // filter under the new one.
    if (!con || !LoadZaiRows(*con, filter, rows))
        SVLog(QStringLiteral("TZaiSctFrm.CreateList-DBOpenErr!!"));
    FModel->SetRows(std::move(rows));
    // The new rows come in the order of the query, so no column counts as sorted and the next
    // click on any heading sorts upwards.
    FSortedCol = -1;
    ZaiList->horizontalHeader()->setSortIndicatorShown(false);
}

void TZaiSctFrm::Refresh()
{
    // Reads the same selection again; the sub-title still fits, but a sort chosen by a heading is
    // lost.
    CreateList(FPrtFilter);
}

void TZaiSctFrm::TreeChange(TZaiTree* tree, QTreeWidgetItem* node)
{
    // The tree reports a null node when it has no current item any more, for instance after being
    // cleared.
    if (!node)
        return;
    TZaiFilter filter;
    // The name joins the group condition, so a node lists only its own ingredients that also match
    // the search text.
    const bool byName = NameFilterApplies();
    if (byName)
        filter.Name = FilterEdit->text();
    const QString condition = byName ? QStringLiteral("  検索条件:") + FilterEdit->text() : QString();
    const bool root = node == tree->Root();
    switch (tree->Group()) {
    case TZaiFilter::TGroup::Gun:
        // The root lists by name alone and keeps the sub-title.
        if (!root) {
            filter.Group = TZaiFilter::TGroup::Gun;
            filter.Codes = TZaiTree::NodeCodes(node);
            FPrtSubTitle = QStringLiteral("食品群:") + node->text(0) + condition;
        }
        break;
    case TZaiFilter::TGroup::Tou:
    case TZaiFilter::TGroup::Zin: {
        // The root lists every ingredient that has a group of the tree.
        filter.Group = tree->Group();
        int code = 0;
        // A node without a code leaves Codes empty, which the filter reads as "any code above 0".
        if (TZaiTree::NodeCode(node, code))
            filter.Codes = {code};
        FPrtSubTitle = (tree->Group() == TZaiFilter::TGroup::Tou ? QStringLiteral("糖尿病交換表:")
                                                                  : QStringLiteral("腎臓病交換表:"))
                       + node->text(0) + condition;
        break;
    }
    case TZaiFilter::TGroup::None:
        break;
    }
    CreateList(filter);
}

void TZaiSctFrm::SearchClick()
{
    const QString text = FilterEdit->text();
    // An empty search leaves the list as it is and only switches the name filter off; text typed
    // later does not affect the trees until a search is run.
    if (text.isEmpty()) {
        FFiltered = false;
        return;
    }
    TZaiFilter filter;
    filter.Name = text;
    CreateList(filter);
    FPrtSubTitle = QStringLiteral("検索条件：") + text;
    // Must be set before the root is selected: if that changes the current node, TreeChange lists
    // again and has to see the name. If the root was current already, the list made above stays.
    FFiltered = true;
    auto* tree = static_cast<TZaiTree*>(TreePages->currentWidget());
    SelectNode(tree, tree->Root(), false);
}

QList<int> TZaiSctFrm::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : ZaiList->selectionModel()->selectedRows())
        rows << index.row();
    // selectedRows() promises no order; sorting gives the rows from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Runs on selection changes, model resets and row removals. Editing needs exactly one row,
// deleting at least one. DeleteExecute uses the label as the start of its question, so the text
// has to match the selection.
void TZaiSctFrm::SelectionChanged()
{
    const QList<int> rows = SelectedRows();
    BtnOpen->setEnabled(rows.size() == 1);
    BtnDelete->setEnabled(!rows.isEmpty());
    if (rows.size() == 1)
        LblSelect->setText(FModel->Row(rows.first()).Text());
    else if (rows.size() > 1)
        LblSelect->setText(QString::number(rows.size()) + foodmsg::SelectedCount);
    else
        LblSelect->clear();
}

void TZaiSctFrm::SortColumn(int column)
{
    // A new column starts upwards and the same column turns round: clicks on 2, 2, 2, 3 sort up,
    // down, up, up.
    FIsUpperSort = !(column == FSortedCol && FIsUpperSort);
    FSortedCol = column;
    FModel->SortBy(column, FIsUpperSort);
    QHeaderView* header = ZaiList->horizontalHeader();
    header->setSortIndicator(column, FIsUpperSort ? Qt::AscendingOrder : Qt::DescendingOrder);
    header->setSortIndicatorShown(true);
}

void TZaiSctFrm::FillArea()
{
    QWidget* frame = ChildFrame(this);
    // When ChildFrame returns the window itself there is no frame to stretch, and the window keeps
    // its own size.
    if (frame != this && frame->parentWidget())
        frame->setGeometry(frame->parentWidget()->rect());
}

bool TZaiSctFrm::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is only observed, not consumed, so the area still handles it.
    if (event->type() == QEvent::Resize && watched == ChildFrame(this)->parentWidget())
        FillArea();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == FilterEdit && IsEnterKey(*key)) {
            SearchClick();
            return true;
        }
        if (watched == ZaiList && IsEnterKey(*key)) {
            ListActivated();
            return true;
        }
        // The key obeys the button: where the delete button is hidden, it deletes nothing.
        // isHidden() tests the button's own state, not whether the window is on screen.
        if (watched == ZaiList && key->key() == Qt::Key_Delete && !BtnDelete->isHidden()) {
            DeleteExecute();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TZaiSctFrm::ListActivated()
{
    OpenExecute();
}

void TZaiSctFrm::OpenEditor(int PecNo)
{
    // An empty text stands for a new ingredient, which is what NewClick asks for with 0; number 12
    // is passed as "12".
    auto* editor = new TFrmRVKZaiEdit(this, PecNo > 0 ? QString::number(PecNo) : QString());
    ShowNewWindow(editor);
}

void TZaiSctFrm::NewClick()
{
    OpenEditor(0);
}

void TZaiSctFrm::OpenExecute()
{
    const QList<int> rows = SelectedRows();
    // Double click and Enter arrive here without passing the button, so its conditions, one row
    // and not hidden, are tested again.
    if (rows.size() == 1 && !BtnOpen->isHidden())
        OpenEditor(FModel->Row(rows.first()).PecNo);
}

void TZaiSctFrm::DeleteExecute()
{
    const QList<int> rows = SelectedRows();
    // "No" is the default button, so an unthinking Enter deletes nothing.
    if (rows.isEmpty()
        || ShowConfirm(LblSelect->text() + QLatin1Char(' ') + msg::ConfirmDeleteSuffix, mbYes | mbNo, mbNo) != mrYes)
        return;
    QList<int> pecNos;
    QHash<int, QString> texts;
    for (int row : rows) {
        const TZaiRow& zai = FModel->Row(row);
        pecNos << zai.PecNo;
        // The texts are taken now, because the warnings at the end come after the model has lost
        // rows.
        texts.insert(zai.PecNo, zai.Text());
    }
    QList<int> refused;
    // False means the whole deletion failed, and the list is left untouched. Ingredients that
    // could not be deleted on their own come back in `refused` while the call succeeds.
    if (!TZaiWriter(SharedConnection()).Delete(pecNos, refused)) {
        ShowError(foodmsg::DeleteFailed);
        return;
    }
    // With 3, 5 and 8 selected and 5 refused, rows 3 and 8 leave the list, and one warning names
    // 5.
    QSet<int> deleted(pecNos.begin(), pecNos.end());
    for (int pecNo : refused)
        deleted.remove(pecNo);
    FModel->RemovePecNos(deleted);
    // The change is announced only if something was deleted; when all were refused the master is
    // as before.
    if (!deleted.isEmpty())
        ZmstChanged();
    for (int pecNo : refused)
        ShowWarning(msg::Quoted(texts.value(pecNo)) + foodmsg::InUseSuffix);
}

void TZaiSctFrm::DropOnTree(TZaiTree* tree, QTreeWidgetItem* node, const QList<int>& pecNos)
{
    int code = 0;
    // Only a node with a code of its own can take ingredients; a drop on another node is ignored
    // without a message.
    if (!TZaiTree::NodeCode(node, code) || pecNos.isEmpty())
        return;
    if (!TZaiWriter(SharedConnection()).MoveToGroup(tree->Group(), code, pecNos)) {
        ShowError(foodmsg::MoveFailed);
        return;
    }
    FModel->RemovePecNos(QSet<int>(pecNos.begin(), pecNos.end()));
}

void TZaiSctFrm::PrintClick()
{
    if (FModel->rowCount() == 0) {
        ShowWarning(foodmsg::NothingToPrint);
        return;
    }
    // The sheet gets the filter, not the rows on screen, so an order chosen by a heading is not
    // passed on.
    PrintZaiSheet(FPrtFilter, FPrtSubTitle);
}

bool TZaiSctFrm::FormCloseQuery()
{
    IMainFrame* frame = MainFrame();
    // Asked first: if this refuses, the window stays open and neither the recalculation nor the
    // menu has been touched.
    if (frame && !frame->AllWindowClose(objectName()))
        return false;
    // A recalculation that fails stays pending (w_chg_zai keeps its rows): the user hears of it.
    if (Sorvane && !Sorvane->Reculc())
        ShowWarning(msg::RecalcFailed);
    if (frame) {
        frame->MenuItemEnable();
        frame->MainMenuShow();
    }
    return true;
}

void TZaiSctFrm::closeEvent(QCloseEvent* event)
{
    // Ignoring the event is what keeps the window open in Qt.
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}
