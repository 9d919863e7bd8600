/*
 * Builds the three-tab window over one order document and controls its life from opening through
 * saving and printing to closing. Opening computes the work rows for the current date and loads
 * them into DayTab.Lines and MealTab.Lines; the grids edit those in memory until they are written
 * back. Saving commits the cell being typed, then writes both sets of lines and the group through
 * one callback given to FOrderFile. The dates in FPeriodStart, FPeriodEnd and FMealDay must match
 * the loaded lines whenever these are written. FEdited decides whether closing asks to save, and
 * FClosed keeps the destructor from cleaning up twice.
 */
#include "provision/orders/order_editor.h"

#include "controls/date_edit.h"
#include "controls/filter_edit.h"
#include "controls/input_name.h"
#include "controls/string_grid_ex.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/main_frame.h"
#include "core/wait_cursor.h"
#include "food/ingredients/unit_list.h"
#include "pdf/writer/pdf_writer.h"
#include "platform/db/connection.h"
#include "platform/numbers.h"
#include "provision/orders/order_computation.h"
#include "provision/orders/order_file.h"
#include "provision/orders/order_messages.h"
#include "provision/orders/order_sheet.h"
#include "windows/window_placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// The order of the calls matters: FormShow fills widgets that BuildForm creates and meal names
// that LoadMeal copies, and RegisterWindow takes the title that ShowCaption has set.
TfrmEditOrder::TfrmEditOrder(QWidget* owner, TOrderFile* order)
    : QWidget(owner), FOrderFile(order), FGroup(order->FileCode())
{
    setObjectName(QStringLiteral("frmEditOrder"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(827, 478);
    LoadMeal();
    BuildForm();
    ShowCaption();
    RegisterWindow(this, windowTitle());
    FormShow();
}

TfrmEditOrder::~TfrmEditOrder()
{
    UnregisterWindow(this);
    // Reached with FClosed false when the window is destroyed without an accepted close, for
    // instance together with its parent; the document and the work rows are then released here.
    if (!FClosed) {
        FGroup.DeleteWorkData();
        FOrderFile->Close();
    }
}

void TfrmEditOrder::ShowCaption()
{
    setWindowTitle(FOrderFile->EditWindowCaption());
}

void TfrmEditOrder::BuildForm()
{
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn11 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn7 = new QPushButton(QStringLiteral("閉じる"), this);
    for (QPushButton* b : {BitBtn11, BitBtn7}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(BitBtn11, &QPushButton::clicked, this, &TfrmEditOrder::BitBtn11Click);
    connect(BitBtn7, &QPushButton::clicked, this, [this] { CloseChildForm(this); });
    layout->addLayout(buttons);

    PageControl1 = new QTabWidget(this);
    // Between ideographic spaces, as the tabs are captioned.
    PageControl1->addTab(BuildGroupTab(), QStringLiteral("　集計対象・納品先情報　"));
    DayTab.Table = &TOrderLineTable::ByDay();
    MealTab.Table = &TOrderLineTable::ByMeal();
    BuildLineTab(DayTab, QStringLiteral("　発注データ入力（日別）　"), false);
    BuildLineTab(MealTab, QStringLiteral("　発注データ入力（食事別）　"), true);
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged and would run the group and dealer checks on lists that are still empty.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmEditOrder::PageControl1Change);
    layout->addWidget(PageControl1, 1);
}

// Runs from the emptied work rows to the grids: the computation fills the rows for the dates just
// set, and LoadLines then reads them back. LoadDealers must precede LoadDealersCombo, which copies
// its entries from the tree.
void TfrmEditOrder::FormShow()
{
    TWaitCursor wait;
    FGroup.DeleteWorkData();
    LoadInfo();
    LoadDealers();
    LoadDealersCombo();
    LoadOrderGroup();
    FPeriodStart = FPeriodEnd = FMealDay = QDate::currentDate();
    DateEditStart->SetDate(FPeriodStart);
    DateEditEnd->SetDate(FPeriodEnd);
    DateEditM->SetDate(FMealDay);
    TOrderComputation computation(FOrderFile->FileCode());
    computation.LoadOrderForWorks(FPeriodStart, FPeriodEnd);
    computation.LoadOrderForWorksM(FMealDay);
    LoadLines(DayTab);
    LoadLines(MealTab);
    FEdited = false;
}

void TfrmEditOrder::LoadMeal()
{
    // The window keeps four meals.
    const TMealList& meals = MealList();
    // FMealCount ends as the number copied, so six meals in the list give 4 and two give 2;
    // FillRow searches no further than that.
    for (; FMealCount < meals.Count() && FMealCount < int(Meal.size()); ++FMealCount)
        Meal[size_t(FMealCount)] = *meals.Get(FMealCount);
}

TfrmEditOrder::TLineTab& TfrmEditOrder::ActiveLineTab()
{
    // The group tab also yields the meal tab, so a dealer list refilled from there is the meal
    // tab's; the day tab's is filled when that tab is entered.
    return PageControl1->currentIndex() == 1 ? DayTab : MealTab;
}

// ---------------------------------------------------------------------------------------------
// Tabs

bool TfrmEditOrder::TabLinesAllowed()
{
    if (PMList->topLevelItemCount() == 0) {
        ShowInfo(msg::OrderNoGroup);
        PMList->setFocus();
        return false;
    }
    if (DealersList->topLevelItemCount() == 0) {
        ShowInfo(msg::OrderNoDealer);
        AddDealerClick();
        // The switch is refused even if the dialog has just added a dealer; the user selects the
        // tab again.
        return false;
    }
    return true;
}

void TfrmEditOrder::PageControl1Change(int index)
{
    if (FChangingTab)
        return;
    if (!TabLinesAllowed()) {
        // Going back to the last accepted tab emits currentChanged again; the flag makes that
        // nested call return at once.
        const QScopedValueRollback<bool> changing(FChangingTab, true);
        PageControl1->setCurrentIndex(FTab);
        return;
    }
    FTab = index;
    if (index == 1)
        DateEditStartExit();
    else if (index == 2)
        DateEditMExit();
    LoadDealersCombo();
}

// ---------------------------------------------------------------------------------------------
// Saving, printing, closing

TDeliveryAddress TfrmEditOrder::CurrentAddress() const
{
    // The values are matched to the fields by position, and all are strings, so a swapped pair
    // would compile and store the wrong text.
    return {EditName->text(), EditTName->text(), EditZip->text(), EditAddress1->text(), EditTel->text(), EditFax->text()};
}

void TfrmEditOrder::BitBtn11Click()
{
    if (ShowConfirm(msg::OrderConfirmSave, mbYes | mbNo) == mrYes)
        SaveOrder();
}

bool TfrmEditOrder::SaveOrder()
{
    // A quantity still being typed counts.
    CommitCell(DayTab);
    CommitCell(MealTab);
    QString name;
    {
        TInputName dialog(this, FOrderFile);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        name = dialog.FileName->text();
    }
    bool saved = false;
    {
        TWaitCursor wait;
        const int code = FOrderFile->FileCode();
        // Each step runs only if the one before succeeded, and the first failing status is what
        // SaveNamed receives. The lines in memory are written before either Store call, so that
        // Store works on the current ones.
        const auto contents = [&](db::Connection& con) {
            db::Status s = DayTab.Table->WriteBack(con, code, FPeriodStart, FPeriodEnd, DayTab.Lines);
            if (s)
                s = MealTab.Table->WriteBack(con, code, FMealDay, FMealDay, MealTab.Lines);
            if (s)
                s = DayTab.Table->Store(con, code);
            if (s)
                s = MealTab.Table->Store(con, code);
            if (s)
                s = FGroup.Save(con);
            return s;
        };
        saved = FOrderFile->SaveNamed(name, CurrentAddress(), contents,
                                      {QStringLiteral("OrderData"), QStringLiteral("OrderDataM"), QStringLiteral("OrderGroup"),
                                       QStringLiteral("w_OrderData"), QStringLiteral("w_OrderDataM")});
    }
    if (!saved) {
        ShowError(msg::OrderNotSaved);
        return false;
    }
    // Cleared only after success; after a failed save the flag stays set and closing asks again.
    FEdited = false;
    ShowCaption();
    // The name given in the dialog can change the caption, so the window is registered anew under
    // the title ShowCaption has just set.
    UnregisterWindow(this);
    RegisterWindow(this, windowTitle());
    return true;
}

void TfrmEditOrder::PrintClick(TLineTab& tab)
{
    CommitCell(tab);
    bool ordered = false;
    for (int i = 0; i < tab.Lines.Count() && !ordered; ++i) {
        const OrderDataRecord* line = tab.Lines.Get(i);
        // Quantities count as the grid shows them, to one decimal: 0.04 rounds to 0.0 and orders
        // nothing, 0.06 rounds to 0.1 and does.
        ordered = RoundHalfUp(line->UserO, 1) > 0 || RoundHalfUp(line->StaffO, 1) > 0;
    }
    if (!ordered) {
        ShowWarning(msg::OrderNothingToPrint);
        return;
    }
    // The print object gets the document and the dates, not tab.Lines, so the lines must be
    // written back first.
    if (!WriteBack(tab))
        return;
    TWaitCursor wait;
    std::unique_ptr<TOrderPrint> sheets = tab.Table->IsByMeal() ? std::make_unique<TOrderPrintM>(FOrderFile)
                                                                 : std::make_unique<TOrderPrint>(FOrderFile);
    sheets->Address = CurrentAddress();
    try {
        sheets->PrintOrder(StartOf(tab), EndOf(tab), TQXPageSize::psA3yoko);
    } catch (const TPDFError& e) {
        SVLog(QStringLiteral("TOrderPrint.PrintOrder-") + e.message() + QStringLiteral(" ERR!"));
    }
}

void TfrmEditOrder::closeEvent(QCloseEvent* event)
{
    if (FEdited) {
        const int answer = ShowConfirm(msg::OrderUnsavedAskSave, mbYes | mbNo | mbCancel);
        // Cancel, a cancelled name dialog and a failed save all keep the window open; No goes on
        // and drops the changes.
        if (answer == mrCancel || (answer == mrYes && !SaveOrder())) {
            event->ignore();
            return;
        }
    }
    FEdited = false;
    FOrderFile->Close();
    FGroup.DeleteWorkData();
    FClosed = true;
    event->accept();
}

void InstallOrderEditor()
{
    SetOrderEditorFactory([](QWidget* owner, TOrderFile* order) -> QWidget* {
        TWaitCursor wait;
        // The window belongs to its parent and also deletes itself after an accepted close, so
        // whoever receives the pointer must not delete it.
        return new TfrmEditOrder(owner, order);
    });
}
