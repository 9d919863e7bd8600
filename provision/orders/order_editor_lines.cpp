// The line tabs of the order editor: the grids of the lines by day and by meal, the lists shown
// over a cell, the period and the day.

#include "provision/orders/order_editor.h"

#include "controls/date_edit.h"
#include "controls/key_filter.h"
#include "controls/inplace_edit_ex.h"
#include "controls/string_grid_ex.h"
#include "core/app_context.h"
#include "core/colors.h"
#include "core/common.h"
#include "food/ingredients/unit_dialog.h"
#include "food/ingredients/unit_list.h"
#include "platform/numbers.h"
#include "provision/orders/order_computation.h"
#include "provision/orders/order_messages.h"
#include "provision/orders/order_names.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Column numbers of both grids. The order is relied on: the four amounts must stay adjacent for
// the alignment range test, colDealer must stay last for the Enter key, and the width table in
// BuildLineTab follows the same sequence.
enum { colDay = 0, colName, colUserS, colStaffS, colUserO, colStaffO, colTanni, colDealer, colCount };
constexpr TColor kStripeColor = 16772057;
const QString kUsageFormat = QStringLiteral("0.00");
const QString kOrderFormat = QStringLiteral("0.0");

// These two columns are typed in place; name, unit and dealer are changed through the lists laid
// over their cells.
bool IsQuantityColumn(int col)
{
    return col == colUserO || col == colStaffO;
}

TplDateEdit* NewDateEdit(QWidget* parent)
{
    auto* edit = new TplDateEdit(parent);
    edit->SetEditStyle(TplDateEditStyle::desYearMonthDay);
    edit->SetGengo(true);
    return edit;
}

} // namespace

void TfrmEditOrder::BuildLineTab(TLineTab& tab, const QString& caption, bool byMeal)
{
    tab.Sheet = new QWidget;
    auto* layout = new QVBoxLayout(tab.Sheet);
    auto* top = new QHBoxLayout;
    if (byMeal) {
        top->addWidget(new QLabel(QStringLiteral("集計日"), tab.Sheet));
        DateEditM = NewDateEdit(tab.Sheet);
        top->addWidget(DateEditM);
        connect(DateEditM, &TplDateEdit::Exited, this, &TfrmEditOrder::DateEditMExit);
    } else {
        top->addWidget(new QLabel(QStringLiteral("集計期間"), tab.Sheet));
        DateEditStart = NewDateEdit(tab.Sheet);
        top->addWidget(DateEditStart);
        top->addWidget(new QLabel(QStringLiteral("～"), tab.Sheet));
        DateEditEnd = NewDateEdit(tab.Sheet);
        top->addWidget(DateEditEnd);
        connect(DateEditStart, &TplDateEdit::Exited, this, &TfrmEditOrder::DateEditStartExit);
        connect(DateEditEnd, &TplDateEdit::Exited, this, &TfrmEditOrder::DateEditEndExit);
    }
    top->addStretch(1);
    tab.PrintButton = new QPushButton(QStringLiteral("発注書印刷"), tab.Sheet);
    tab.PrintButton->setAutoDefault(false);
    // The lambdas keep a reference to the tab, so BuildLineTab must be given a member of the
    // window, as BuildForm does, and never a local or a copy.
    connect(tab.PrintButton, &QPushButton::clicked, this, [this, &tab] { PrintClick(tab); });
    top->addWidget(tab.PrintButton);
    layout->addLayout(top);

    TStringGridEx* grid = tab.Grid = new TStringGridEx(tab.Sheet);
    grid->SetColCount(colCount);
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
    grid->SetRowCount(2);
    grid->SetDefaultRowHeight(21);
    grid->SetGridStyle(TGridStyle::gsStriped);
    grid->SetStripeColor(WinColor(kStripeColor));
    grid->SetEditing(true);
    // First row for the day tab, second for the meal tab, picked by byMeal.
    const int widths[2][colCount] = {{92, 158, 82, 81, 93, 86, 64, 105}, {42, 186, 82, 78, 92, 88, 74, 114}};
    for (int c = 0; c < colCount; ++c) {
        TGridColumn* column = grid->GridColumns().Items(c);
        column->SetCanEdit(IsQuantityColumn(c));
        column->SetImeMode(TImeMode::imDisable);
        if (c >= colUserS && c <= colStaffO)
            column->SetAlignment(Qt::AlignRight);
        if (c == colName || c == colDealer)
            column->SetWordwrap(true);
        grid->setColumnWidth(c, widths[byMeal ? 1 : 0][c]);
    }
    // The headings of the two user columns are missing here because ShowLines builds them from
    // CallingUser.
    grid->SetCells(colDay, 0, byMeal ? QStringLiteral("食事") : QStringLiteral("使用日"));
    grid->SetCells(colName, 0, QStringLiteral("品名"));
    grid->SetCells(colStaffS, 0, QStringLiteral("職員使用量"));
    grid->SetCells(colStaffO, 0, QStringLiteral("職員発注量"));
    grid->SetCells(colTanni, 0, QStringLiteral("単位"));
    grid->SetCells(colDealer, 0, QStringLiteral("発注先"));
    grid->OnSetEditText = [this, &tab](int ACol, int ARow, const QString& Value) {
        // Only a number is typed: digits and one decimal point.
        const QString kept = FilteredText(FilterDecimalKey, QString(), Value);
        if (kept != Value) {
            tab.Grid->SetCells(ACol, ARow, kept);
            if (TInplaceEditEx* editor = tab.Grid->InplaceEditor()) {
                // Without the blocker, replacing the editor's text would signal another change
                // while this one is being handled.
                const QSignalBlocker block(editor);
                editor->setPlainText(kept);
                editor->CaretToEnd();
            }
        }
        SetEdited();
    };
    // Qt reports row before column, whereas SelectCell takes column before row.
    connect(grid, &QTableWidget::currentCellChanged, this, [this, &tab](int row, int col) { SelectCell(tab, col, row); });
    // The lists sit at fixed positions in the viewport and would otherwise stay behind over the
    // wrong cell.
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this, &tab] { HideLists(tab); });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, &tab] { HideLists(tab); });
    grid->installEventFilter(this);
    layout->addWidget(grid, 1);

    // As a child of the viewport the list can be placed with the cell's own rectangle.
    tab.cmbOrderName = new QComboBox(grid->viewport());
    tab.cmbOrderName->setEditable(true);
    // Typed text must not enter the list by itself: ApplyOrderName tells a new name by its absence
    // there. Without a completer, the text is not turned into a longer existing name either.
    tab.cmbOrderName->setInsertPolicy(QComboBox::NoInsert);
    tab.cmbOrderName->setCompleter(nullptr);
    tab.cmbOrderName->lineEdit()->setMaxLength(kOrderNameLength);
    ApplyImeMode(tab.cmbOrderName, TImeMode::imHira);
    tab.cmbTanName = new QComboBox(grid->viewport());
    tab.cmbDealers = new QComboBox(grid->viewport());
    // activated is emitted for a choice by the user and not for setCurrentIndex, so selecting an
    // entry from code cannot open the unit dialog.
    connect(tab.cmbTanName, &QComboBox::activated, this, [this, &tab](int index) { UnitChosen(tab, index); });
    for (QComboBox* combo : {tab.cmbOrderName, tab.cmbTanName, tab.cmbDealers}) {
        combo->hide();
        combo->installEventFilter(this);
    }
    tab.cmbOrderName->lineEdit()->installEventFilter(this);
    PageControl1->addTab(tab.Sheet, caption);
}

// ---------------------------------------------------------------------------------------------
// Lines

QDate TfrmEditOrder::StartOf(const TLineTab& tab) const
{
    // Told apart by address, so a copy of DayTab would be given the meal day.
    return &tab == &DayTab ? FPeriodStart : FMealDay;
}

QDate TfrmEditOrder::EndOf(const TLineTab& tab) const
{
    return &tab == &DayTab ? FPeriodEnd : FMealDay;
}

OrderDataRecord* TfrmEditOrder::LineAt(TLineTab& tab, int row) const
{
    // Row 0 holds the headings, so line i stands in row i + 1: with three lines, rows 1 to 3 give
    // indexes 0 to 2. Callers must expect null.
    return row >= 1 && row < tab.Grid->RowCount() ? tab.Lines.Get(row - 1) : nullptr;
}

void TfrmEditOrder::LoadLines(TLineTab& tab)
{
    // Reads the rows for the dates now held in the fields, so these must be set, and the work rows
    // computed, beforehand.
    tab.Table->Load(FOrderFile->FileCode(), StartOf(tab), EndOf(tab), tab.Lines);
    ShowLines(tab);
}

void TfrmEditOrder::ShowLines(TLineTab& tab)
{
    // Resizing the grid and setting the current cell can signal a cell change; the flag makes
    // SelectCell ignore it, as it would otherwise commit the old cell into the new lines.
    const QScopedValueRollback<bool> applying(FApplying, true);
    TStringGridEx* grid = tab.Grid;
    HideLists(tab);
    const QString users = Sorvane ? Sorvane->CallingUser : QString();
    grid->SetCells(colUserS, 0, users + QStringLiteral("使用量"));
    grid->SetCells(colUserO, 0, users + QStringLiteral("発注量"));
    // The grid keeps one body row even without lines: 0 lines give 2 rows, 5 lines give 6.
    grid->SetRowCount(std::max(2, tab.Lines.Count() + 1));
    // With no lines FillRow never overwrites row 1, so the text and the wrapped height of the
    // former contents are removed here.
    for (int c = 0; c < colCount; ++c)
        grid->SetCells(c, 1, QString());
    grid->setRowHeight(1, grid->DefaultRowHeight());
    for (int i = 0; i < tab.Lines.Count(); ++i)
        FillRow(tab, i + 1);
    // Set by hand because SelectCell is held off. The column is kept across a reload, and -1,
    // meaning no current cell, becomes 0.
    tab.CurCol = grid->Col() < 0 ? 0 : grid->Col();
    tab.CurRow = 1;
    grid->setCurrentCell(1, tab.CurCol);
}

void TfrmEditOrder::FillRow(TLineTab& tab, int row)
{
    const OrderDataRecord* line = LineAt(tab, row);
    if (!line)
        return;
    TStringGridEx* grid = tab.Grid;
    QString first;
    if (tab.Table->IsByMeal()) {
        // A code that matches none of the kept meals leaves the cell blank.
        for (int m = 0; m < FMealCount; ++m) {
            if (Meal[size_t(m)].Code == line->Meal)
                first = Meal[size_t(m)].Name;
        }
    } else {
        first = line->Kday.toString(QStringLiteral("yyyy.M.d"));
    }
    grid->SetCells(colDay, row, first);
    grid->SetCells(colName, row, line->Name);
    grid->SetCells(colUserS, row, FormatFloat(kUsageFormat, line->UserS));
    grid->SetCells(colStaffS, row, FormatFloat(kUsageFormat, line->StaffS));
    grid->SetCells(colUserO, row, FormatFloat(kOrderFormat, line->UserO));
    grid->SetCells(colStaffO, row, FormatFloat(kOrderFormat, line->StaffO));
    grid->SetCells(colTanni, row, line->TanniName);
    grid->SetCells(colDealer, row, line->DealerName);
    for (const int c : {colUserS, colStaffS}) {
        // QTableWidget returns null for a cell that has no item yet, so the colour is set after
        // the texts.
        if (QTableWidgetItem* item = grid->item(row, c))
            item->setForeground(Qt::blue);
    }
    // A long name or dealer wraps onto as many lines as it needs.
    grid->setRowHeight(row, grid->WrappedRowHeight(row));
}

bool TfrmEditOrder::WriteBack(TLineTab& tab)
{
    CommitCell(tab);
    // The dates come from the fields, not from the date boxes, so callers must write back before
    // they move the period to new values.
    return tab.Table->Write(FOrderFile->FileCode(), StartOf(tab), EndOf(tab), tab.Lines);
}

void TfrmEditOrder::DateEditStartExit()
{
    const std::optional<QDate> start = DateEditStart->Date();
    const std::optional<QDate> end = DateEditEnd->Date();
    // Nothing happens while either box lacks a valid date or both still show the loaded period, so
    // merely passing through a box costs no reload.
    if (!start || !end || (*start == FPeriodStart && *end == FPeriodEnd))
        return;
    // Must come before the fields change, since the lines on screen belong to the old period.
    WriteBack(DayTab);
    // A start after the end moves the end to it.
    if (*start > *end)
        DateEditEnd->SetDate(*start);
    FPeriodStart = *start;
    // With 10 to 12 loaded, a start of 15 sets the end box to 15 and the period becomes 15 to 15.
    FPeriodEnd = std::max(*start, *end);
    // Fills the work rows for the new period, which LoadLines then reads; the two calls cannot be
    // swapped.
    TOrderComputation(FOrderFile->FileCode()).LoadOrderForWorks(FPeriodStart, FPeriodEnd);
    LoadLines(DayTab);
}

void TfrmEditOrder::DateEditEndExit()
{
    const std::optional<QDate> start = DateEditStart->Date();
    const std::optional<QDate> end = DateEditEnd->Date();
    if (!start || !end || (*start == FPeriodStart && *end == FPeriodEnd))
        return;
    WriteBack(DayTab);
    // An end before the start moves the start to it.
    if (*end < *start)
        DateEditStart->SetDate(*end);
    // Mirror of the start box: with 10 to 12 loaded, an end of 8 gives the period 8 to 8.
    FPeriodStart = std::min(*start, *end);
    FPeriodEnd = *end;
    TOrderComputation(FOrderFile->FileCode()).LoadOrderForWorks(FPeriodStart, FPeriodEnd);
    LoadLines(DayTab);
}

void TfrmEditOrder::DateEditMExit()
{
    const std::optional<QDate> day = DateEditM->Date();
    if (!day || *day == FMealDay)
        return;
    // Written under the old day; FMealDay moves on afterwards.
    WriteBack(MealTab);
    FMealDay = *day;
    TOrderComputation(FOrderFile->FileCode()).LoadOrderForWorksM(FMealDay);
    LoadLines(MealTab);
}

// ---------------------------------------------------------------------------------------------
// Cells

void TfrmEditOrder::CommitCell(TLineTab& tab)
{
    // Works on the remembered cell, not on the grid's current one, because during a cell change
    // the grid has already moved on. Other columns are left alone, as their lists apply
    // themselves.
    OrderDataRecord* line = LineAt(tab, tab.CurRow);
    if (!line || !IsQuantityColumn(tab.CurCol))
        return;
    const double value = OrderQuantity(tab.Grid->Cells(tab.CurCol, tab.CurRow));
    const QScopedValueRollback<bool> applying(FApplying, true);
    // The cell is rewritten in the column's format, so a value of 3 shows as 3.0.
    tab.Grid->SetCells(tab.CurCol, tab.CurRow, FormatFloat(kOrderFormat, value));
    (tab.CurCol == colUserO ? line->UserO : line->StaffO) = value;
}

void TfrmEditOrder::HideLists(TLineTab& tab)
{
    for (QComboBox* combo : {tab.cmbOrderName, tab.cmbTanName, tab.cmbDealers})
        combo->hide();
}

void TfrmEditOrder::SelectCell(TLineTab& tab, int col, int row)
{
    // Qt reports -1 when there is no current cell.
    if (tab.Lines.Count() == 0 || FApplying || col < 0 || row < 0)
        return;
    // Must run before CurCol and CurRow change, or the quantity typed in the cell being left would
    // be lost.
    CommitCell(tab);
    tab.CurCol = col;
    tab.CurRow = row;
    HideLists(tab);
    const OrderDataRecord* line = LineAt(tab, row);
    if (!line)
        return;
    QComboBox* shown = nullptr;
    if (col == colName) {
        QStringList names;
        ordernames::Load(line->PecNo, names);
        tab.cmbOrderName->clear();
        tab.cmbOrderName->addItems(names);
        tab.cmbOrderName->setEditText(line->Name);
        shown = tab.cmbOrderName;
    } else if (col == colTanni) {
        LoadTanniCombo(tab, line->PecNo);
        tab.cmbTanName->setCurrentIndex(TanList->GetTanniIncex(line->Tanni));
        shown = tab.cmbTanName;
    } else if (col == colDealer) {
        tab.cmbDealers->setCurrentIndex(0);
        const int index = tab.cmbDealers->findData(line->Dealer);
        if (line->Dealer != 0 && index > 0)
            tab.cmbDealers->setCurrentIndex(index);
        shown = tab.cmbDealers;
    }
    if (!shown)
        return;
    const QRect cell = tab.Grid->CellRect(col, row);
    // At least as tall as the list itself needs: in a row 21 high, a list wanting 24 gets 24.
    shown->setGeometry(cell.left() + 3, cell.top() + 2, cell.width() + 4, std::max(cell.height(), shown->sizeHint().height()));
    shown->show();
    // The focus is what later applies the choice: when the list loses it, eventFilter calls the
    // matching Apply method. The list is shown first, since a hidden widget cannot take focus.
    shown->setFocus();
}

void TfrmEditOrder::LoadTanniCombo(TLineTab& tab, int PecNo)
{
    // TanList serves both tabs and holds the units of the ingredient loaded last. The list's
    // entries are added in the same order, so an index in one is used directly in the other;
    // refill them together.
    TanList = LoadLineUnits(PecNo);
    tab.cmbTanName->clear();
    for (int i = 0; i < TanList->Count(); ++i)
        tab.cmbTanName->addItem(TanList->Items(i)->Name);
}

void TfrmEditOrder::ApplyOrderName(TLineTab& tab)
{
    OrderDataRecord* line = LineAt(tab, tab.CurRow);
    if (line) {
        const QString name = tab.cmbOrderName->currentText().left(kOrderNameLength);
        // A name not yet in the list is stored for the ingredient and offered next time. An empty
        // name is not stored, but the line still takes it.
        if (!name.isEmpty() && tab.cmbOrderName->findText(name, Qt::MatchExactly) < 0)
            ordernames::Add(line->PecNo, line->ZaiCode, name);
        line->Name = name;
        FillRow(tab, tab.CurRow);
        SetEdited();
    }
    tab.cmbOrderName->hide();
}

void TfrmEditOrder::UnitChosen(TLineTab& tab, int index)
{
    const OrderDataRecord* line = LineAt(tab, tab.CurRow);
    // Only the last entry leads to the dialog: with four entries, that is index 3. Ordinary units
    // wait for ApplyUnit.
    if (!line || !TanList || index != TanList->Count() - 1)
        return;
    // The closing entry opens the unit dialog; owned by this window it appends the unit to tan_m.
    TTaniRec unit;
    unit.syoku_cd = line->ZaiCode;
    unit.PecNo = line->PecNo;
    bool added = false;
    {
        // The dialog takes the focus from the list; without the flag eventFilter would apply the
        // unit and hide the list while the dialog is open.
        const QScopedValueRollback<bool> dialog(FUnitDialog, true);
        TTanEdit edit(this, unit);
        added = edit.exec() == QDialog::Accepted;
    }
    int chosen = 0;
    if (added) {
        LoadTanniCombo(tab, line->PecNo);
        // The list was refilled, so the new unit is looked up by its name. If it is not found, or
        // the dialog was cancelled, the first entry is selected, which moves the selection off the
        // closing entry.
        chosen = std::max(0, tab.cmbTanName->findText(unit.tan));
    }
    tab.cmbTanName->setCurrentIndex(chosen);
    tab.cmbTanName->setFocus();
}

void TfrmEditOrder::ApplyUnit(TLineTab& tab)
{
    OrderDataRecord* line = LineAt(tab, tab.CurRow);
    const TanniRecord* unit = TanList ? TanList->Items(tab.cmbTanName->currentIndex()) : nullptr;
    // Neither the closing entry nor a unit without weight becomes the line's unit.
    if (line && unit && ChangeUnit(*line, *unit)) {
        FillRow(tab, tab.CurRow);
        SetEdited();
    }
    tab.cmbTanName->hide();
}

void TfrmEditOrder::ApplyDealer(TLineTab& tab)
{
    OrderDataRecord* line = LineAt(tab, tab.CurRow);
    if (line) {
        const int index = tab.cmbDealers->currentIndex();
        // Index 0, the entry for no dealer, and -1, no selection, both store code 0 with an empty
        // name.
        line->Dealer = index > 0 ? tab.cmbDealers->itemData(index).toInt() : 0;
        line->DealerName = index > 0 ? tab.cmbDealers->itemText(index) : QString();
        tab.Grid->SetCells(colDealer, tab.CurRow, line->DealerName);
        SetEdited();
    }
    tab.cmbDealers->hide();
}

// ---------------------------------------------------------------------------------------------
// Keys and focus

void TfrmEditOrder::GridKey(TLineTab& tab, QKeyEvent* event, bool& handled)
{
    // While a cell is being edited, Enter is left to the in-place editor.
    if (!IsEnterKey(*event) || tab.Grid->InplaceEditor())
        return;
    // Enter moves to the next cell, from the last column to the name of the next row.
    const int col = tab.Grid->Col();
    const int row = tab.Grid->Row();
    // From the dealer in row 2 the next cell is the name in row 3, skipping the day or meal
    // column. At the end of the last row the selection stays, yet the key still counts as handled.
    if (col < colDealer)
        tab.Grid->setCurrentCell(row, col + 1);
    else if (row + 1 < tab.Grid->RowCount())
        tab.Grid->setCurrentCell(row + 1, colName);
    handled = true;
}

bool TfrmEditOrder::eventFilter(QObject* watched, QEvent* event)
{
    for (TLineTab* tab : {&DayTab, &MealTab}) {
        // Events can arrive while the form is being built, when a tab's grid or its lists do not
        // exist yet.
        if (!tab->Grid)
            continue;
        if (watched == tab->Grid && event->type() == QEvent::KeyPress) {
            bool handled = false;
            GridKey(*tab, static_cast<QKeyEvent*>(event), handled);
            if (handled)
                return true;
        }
        const bool name = watched == tab->cmbOrderName || (tab->cmbOrderName && watched == tab->cmbOrderName->lineEdit());
        const bool unit = watched == tab->cmbTanName;
        const bool dealer = watched == tab->cmbDealers;
        if (!name && !unit && !dealer)
            continue;
        // For the name list the event may come from its line edit, which is not a combo box, so
        // the cast must not be made on watched then.
        auto* combo = static_cast<QComboBox*>(name ? tab->cmbOrderName : watched);
        if (event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event))) {
            // Enter applies nothing itself: moving the focus to the grid causes the FocusOut
            // handled below, which does.
            tab->Grid->setFocus();
            return true;
        }
        if (event->type() == QEvent::KeyPress && name) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A typed character that the filter removes is swallowed before it reaches the text;
            // keys that type nothing pass.
            if (TypesCharacter(*key) && FilteredText(FilterSymbolKey, combo->currentText(), key->text()).isEmpty())
                return true;
        }
        // A list already hidden, one whose drop-down is open, and one waiting for the unit dialog
        // have not really been left, so nothing is applied for them.
        if (event->type() == QEvent::FocusOut && combo->isVisible() && !FUnitDialog && !combo->view()->isVisible()) {
            // The combo box and its line edit are both watched; the name is applied once the combo
            // box itself no longer has the focus.
            if (name && !tab->cmbOrderName->hasFocus())
                ApplyOrderName(*tab);
            else if (unit)
                ApplyUnit(*tab);
            else if (dealer)
                ApplyDealer(*tab);
        }
    }
    return QWidget::eventFilter(watched, event);
}
