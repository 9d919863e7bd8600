// The first tab of the order editor: the group of provided meals, the dealer master and the
// delivery address.

#include "provision/orders/order_editor.h"

#include "controls/filter_edit.h"
#include "controls/ime_mode.h"
#include "controls/key_filter.h"
#include "controls/text_edit.h"
#include "core/common.h"
#include "provision/orders/dealer_dialog.h"
#include "provision/orders/order_file.h"
#include "provision/orders/order_messages.h"
#include "windows/drag_object.h"
#include "windows/library_views.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Every row of both lists carries its document or dealer code under this role; the rows are sorted
// by caption, so a position says nothing about which record it is.
constexpr int kCodeRole = Qt::UserRole;

QTreeWidget* OneColumnList(QTreeWidget* list, const QString& caption)
{
    list->setColumnCount(1);
    list->setHeaderLabels({caption});
    list->setRootIsDecorated(false);
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    return list;
}

// Gives 0 for a null item, so callers can pass currentItem() unchecked. The same 0 stands for "no
// dealer" in the lines and in the dealer list over a cell.
int CodeOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kCodeRole).toInt() : 0;
}

} // namespace

QWidget* TfrmEditOrder::BuildGroupTab()
{
    // Created without a parent; addTab in BuildForm takes ownership.
    auto* sheet = new QWidget;
    auto* row = new QHBoxLayout(sheet);

    auto* group = new QGroupBox(QStringLiteral("集計対象のデータ"), sheet);
    auto* groupLayout = new QVBoxLayout(group);
    auto* pmList = new TDragDropView<QTreeWidget>(group);
    pmList->setDragEnabled(false);
    // One document of another type refuses the whole drag, even if the others are provided meals.
    pmList->Hooks.CanDrop = [](const QMimeData* mime, QWidget*, const QPoint&) {
        for (const TSVFile* doc : TCustomDragObject::Documents(mime)) {
            if (doc->FileType() != TSVFileType::ftProvideMeal)
                return false;
        }
        return true;
    };
    pmList->Hooks.Drop = [this](const QMimeData* mime, QWidget*, const QPoint&) {
        PMListDragDrop(TCustomDragObject::Documents(mime));
    };
    PMList = OneColumnList(pmList, QStringLiteral("集計対象の給食データ"));
    PMList->setToolTip(QStringLiteral("ここに給食データをドラッグします"));
    groupLayout->addWidget(PMList, 1);
    groupLayout->addWidget(new QLabel(QStringLiteral("※ここに給食データをドラッグします"), group));
    BitBtn1 = new QPushButton(QStringLiteral("集計対象から削除"), group);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmEditOrder::BitBtn1Click);
    groupLayout->addWidget(BitBtn1);
    row->addWidget(group, 1);

    auto* dealers = new QGroupBox(QStringLiteral("発注先(全データ共通)"), sheet);
    auto* dealersLayout = new QVBoxLayout(dealers);
    DealersList = OneColumnList(new QTreeWidget(dealers), QStringLiteral("納入業者"));
    dealersLayout->addWidget(DealersList, 1);
    auto* dealerButtons = new QHBoxLayout;
    AddDealer = new QPushButton(QStringLiteral("追 加"), dealers);
    EditDealer = new QPushButton(QStringLiteral("編 集"), dealers);
    DeleteDealer = new QPushButton(QStringLiteral("取引停止"), dealers);
    for (QPushButton* b : {AddDealer, EditDealer, DeleteDealer}) {
        b->setAutoDefault(false);
        dealerButtons->addWidget(b);
    }
    dealersLayout->addLayout(dealerButtons);
    connect(AddDealer, &QPushButton::clicked, this, &TfrmEditOrder::AddDealerClick);
    connect(EditDealer, &QPushButton::clicked, this, &TfrmEditOrder::EditDealerClick);
    connect(DeleteDealer, &QPushButton::clicked, this, &TfrmEditOrder::DeleteDealerClick);
    connect(DealersList, &QTreeWidget::itemDoubleClicked, this, [this] { EditDealerClick(); });
    connect(DealersList, &QTreeWidget::currentItemChanged, this, [this] { DealersListChange(); });
    row->addWidget(dealers, 1);

    auto* address = new QGroupBox(QStringLiteral("納品先"), sheet);
    auto* form = new QFormLayout(address);
    EditName = new TTextEdit(address);
    EditTName = new TTextEdit(address);
    EditZip = new TFilterEdit(FilterSignedIntKey, address);
    EditAddress1 = new TTextEdit(address);
    EditTel = new TFilterEdit(FilterSignedIntKey, address);
    EditFax = new TFilterEdit(FilterSignedIntKey, address);
    // Linux input methods cannot be switched to hiragana by a program: the text boxes keep theirs
    // enabled for the user, the number boxes have none.
    // Enter moves on by itself (TTextEdit, TFilterEdit); entering a box by a click or a tab does not.
    for (TTextEdit* edit : {EditName, EditTName, EditAddress1})
        ApplyImeMode(edit, TImeMode::imHira);
    for (TFilterEdit* edit : {EditZip, EditTel, EditFax})
        ApplyImeMode(edit, TImeMode::imDisable);
    // The labels are plain char strings, hence fromUtf8 below; the common QLineEdit base lets one
    // loop handle both kinds of box.
    const std::pair<QLineEdit*, const char*> boxes[] = {{EditName, "施設名称"}, {EditTName, "担当者"}, {EditZip, "郵便番号"},
                                                         {EditAddress1, "住所"},   {EditTel, "ＴＥＬ"},     {EditFax, "ＦＡＸ"}};
    for (const auto& [edit, label] : boxes) {
        form->addRow(QString::fromUtf8(label), edit);
        // textEdited is emitted for the user's typing and not for setText, so LoadInfo can fill
        // the boxes without marking the document as edited.
        connect(edit, &QLineEdit::textEdited, this, [this] { SetEdited(); });
    }
    row->addWidget(address, 1);
    return sheet;
}

void TfrmEditOrder::LoadInfo()
{
    TDeliveryAddress address;
    FOrderFile->LoadAddress(address);
    EditName->setText(address.InstName);
    EditTName->setText(address.T_Name);
    EditZip->setText(address.Zip);
    EditAddress1->setText(address.Add);
    EditTel->setText(address.Tel);
    EditFax->setText(address.Fax);
}

// ---------------------------------------------------------------------------------------------
// The group

void TfrmEditOrder::LoadOrderGroup()
{
    PMList->clear();
    QList<int> members;
    FGroup.Load(members);
    // GroupedMeal's result is passed on unchecked; AddGroupItem skips a null one, so such a member
    // gets no row.
    for (const int code : members)
        AddGroupItem(GroupedMeal(code));
}

void TfrmEditOrder::AddGroupItem(const TSVFile* doc)
{
    if (!doc)
        return;
    // Constructing the item with the tree as parent inserts it and gives the tree ownership.
    auto* item = new QTreeWidgetItem(PMList, {doc->FileName()});
    item->setData(0, kCodeRole, doc->FileCode());
}

bool TfrmEditOrder::CheckAddingPMFile(const TSVFile* doc) const
{
    // Refuses a meal that already has a row before asking FGroup whether the code may join.
    for (int i = 0; i < PMList->topLevelItemCount(); ++i) {
        if (CodeOf(PMList->topLevelItem(i)) == doc->FileCode())
            return false;
    }
    return FGroup.CanAdd(doc->FileCode());
}

void TfrmEditOrder::PMListDragDrop(const QList<TSVFile*>& docs)
{
    bool added = false;
    for (const TSVFile* doc : docs) {
        // The type is tested again because this method is public and can be called without the
        // CanDrop hook having run.
        if (!doc || doc->FileType() != TSVFileType::ftProvideMeal || !CheckAddingPMFile(doc))
            continue;
        if (!FGroup.Add(doc->FileCode()))
            continue;
        // The row is added before the next document is looked at, so a list holding code 5 twice
        // adds it once: the second pass finds the row and skips it.
        AddGroupItem(doc);
        added = true;
    }
    // A drop in which every document was refused leaves the edited flag as it was.
    if (added)
        SetEdited();
}

void TfrmEditOrder::BitBtn1Click()
{
    QTreeWidgetItem* item = PMList->currentItem();
    // The group gives up the member first; if it refuses, the row stays, so list and group keep
    // agreeing.
    if (!item || !FGroup.Remove(CodeOf(item)))
        return;
    // Deleting a QTreeWidgetItem also takes it out of its tree.
    delete item;
    SetEdited();
}

// ---------------------------------------------------------------------------------------------
// Dealers

void TfrmEditOrder::LoadDealers()
{
    DealersList->clear();
    QList<TDealerRow> rows;
    dealers::LoadAll(rows);
    for (const TDealerRow& row : rows) {
        auto* item = new QTreeWidgetItem(DealersList, {DealerCaption(row)});
        item->setData(0, kCodeRole, row.Code);
    }
}

// Rebuilds the active line tab's dealer list from the tree, so the tree must be up to date and
// sorted first. The entry for no dealer comes first with code 0, and SelectCell and ApplyDealer
// rely on it being at index 0.
void TfrmEditOrder::LoadDealersCombo()
{
    QComboBox* combo = ActiveLineTab().cmbDealers;
    combo->clear();
    combo->addItem(msg::OrderNoDealerEntry, 0);
    for (int i = 0; i < DealersList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = DealersList->topLevelItem(i);
        // A stopped dealer is recognised by this mark in its caption, which DealersListChange
        // tests too, so the text must stay the same in both places and in what DealerCaption
        // produces. With four dealers, one of them stopped, the list gets four entries: no dealer
        // and three names.
        if (!item->text(0).contains(QStringLiteral("取引停止")))
            combo->addItem(item->text(0), CodeOf(item));
    }
}

int TfrmEditOrder::SelectedDealer() const
{
    return CodeOf(DealersList->currentItem());
}

// Shared end of adding, editing and stopping a dealer. Sorting comes first because the dealer list
// copies the order of the tree.
void TfrmEditOrder::DealerChanged()
{
    DealersList->sortItems(0, Qt::AscendingOrder);
    LoadDealersCombo();
    DealersListChange();
    SetEdited();
}

// Also called from DealerChanged, since a new caption on the current row does not emit
// currentItemChanged. The button offers the opposite of the present state.
void TfrmEditOrder::DealersListChange()
{
    const QTreeWidgetItem* item = DealersList->currentItem();
    DeleteDealer->setText(item && item->text(0).contains(QStringLiteral("取引停止")) ? QStringLiteral("取引再開")
                                                                                    : QStringLiteral("取引停止"));
}

namespace {

void FillDialog(TfrmEditDealer& dialog, const TDealerRow& row)
{
    dialog.EditName->setText(row.name);
    dialog.EditT_name->setText(row.t_name);
    dialog.EditZip->setText(row.yuubin);
    dialog.EditAddress1->setText(row.add1);
    dialog.EditAddress2->setText(row.add2);
    dialog.EditTel->setText(row.tel);
    dialog.EditFax->setText(row.fax);
}

// Counterpart of FillDialog: a new field must be added to both, or editing a dealer would lose or
// ignore it. Code and stop are not touched, so an edited row keeps its identity and state.
void ReadDialog(const TfrmEditDealer& dialog, TDealerRow& row)
{
    row.name = dialog.EditName->text();
    row.t_name = dialog.EditT_name->text();
    row.yuubin = dialog.EditZip->text();
    row.add1 = dialog.EditAddress1->text();
    row.add2 = dialog.EditAddress2->text();
    row.tel = dialog.EditTel->text();
    row.fax = dialog.EditFax->text();
}

} // namespace

void TfrmEditOrder::AddDealerClick()
{
    TDealerRow row;
    {
        // The inner block ends the dialog's life before the master is changed.
        TfrmEditDealer dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        ReadDialog(dialog, row);
    }
    if (!dealers::Add(row))
        return;
    auto* item = new QTreeWidgetItem(DealersList, {DealerCaption(row)});
    // The dialog supplies no code; row.Code is read after dealers::Add has taken the row.
    item->setData(0, kCodeRole, row.Code);
    // Selected before DealerChanged, so that the stop button's caption is worked out for the new
    // dealer.
    DealersList->setCurrentItem(item);
    DealerChanged();
}

void TfrmEditOrder::EditDealerClick()
{
    QTreeWidgetItem* item = DealersList->currentItem();
    TDealerRow row;
    // The tree holds just caption and code, so the full record is loaded from the master; without
    // a selection or a loaded record nothing opens.
    if (!item || !dealers::LoadOne(CodeOf(item), row))
        return;
    {
        TfrmEditDealer dialog(this);
        FillDialog(dialog, row);
        if (dialog.exec() != QDialog::Accepted)
            return;
        ReadDialog(dialog, row);
    }
    // If the update fails, the row keeps its old caption.
    if (!dealers::Update(row))
        return;
    item->setText(0, DealerCaption(row));
    DealerChanged();
}

// Nothing is deleted: the stop flag is flipped, so the same button ends and resumes dealings. The
// row stays in the list with a new caption, from which DealerChanged then derives the button text
// and the dealers offered in the grid.
void TfrmEditOrder::DeleteDealerClick()
{
    QTreeWidgetItem* item = DealersList->currentItem();
    TDealerRow row;
    if (!item || !dealers::LoadOne(CodeOf(item), row))
        return;
    row.stop = !row.stop;
    if (!dealers::SetStopped(row.Code, row.stop))
        return;
    item->setText(0, DealerCaption(row));
    DealerChanged();
}
