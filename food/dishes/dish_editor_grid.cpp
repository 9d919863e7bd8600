// The ingredient grid of the dish editor: selecting cells, editing codes and amounts in place,
// the pop-up under the code cell, the unit drop-down and moving lines.

#include "food/dishes/dish_editor.h"

#include "controls/frozen_panes.h"
#include "controls/inplace_edit_ex.h"
#include "controls/key_filter.h"
#include "controls/string_grid_ex.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/common.h"
#include "food/dishes/dish.h"
#include "food/dishes/dish_amounts.h"
#include "food/ingredients/ingredient_finder.h"
#include "food/ingredients/ingredient_lookup.h"
#include "food/ingredients/unit_dialog.h"
#include "food/ingredients/unit_list.h"
#include "platform/numbers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const QString kAmountFormat = QStringLiteral("0.00");
constexpr int kCodeLength = 10;
constexpr int kAmountLength = 6;

QString FormatAmount(double value)
{
    return FormatFloat(kAmountFormat, value);
}

// An amount typed into a cell; false for a text that is no number.
bool ParseAmount(const QString& text, double& value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0;
}

void SetUnit(RyDataRecord& line, const TanniRecord& unit)
{
    line.Tanni = unit.Code;
    line.TanniName = unit.Name;
    line.Juuryou = unit.Juuryou;
}

} // namespace

void TEditRyouri::BuildGrid()
{
    ZaiGrid->SetColCount(colCount);
    ZaiGrid->SetRowCount(2);
    ZaiGrid->SetGridStyle(TGridStyle::gsStriped);
    ZaiGrid->SetStripeColor(QColor(0xEE, 0xF5, 0xFF));
    ZaiGrid->SetDefaultRowHeight(26);
    ZaiGrid->SetEditing(true);
    ZaiGrid->SetRowMoving(true);
    const QString captions[colCount] = {QString(), QStringLiteral("食品番号"), QStringLiteral("材料名"),
                                        QStringLiteral("正味量"), QStringLiteral("準備量"), QStringLiteral("単位")};
    const int widths[colCount] = {20, 72, 252, 75, 75, 93};
    for (int c = 0; c < colCount; ++c) {
        TGridColumn* column = ZaiGrid->GridColumns().Items(c);
        column->SetCaption(captions[c]);
        ZaiGrid->setColumnWidth(c, widths[c]);
    }
    ZaiGrid->GridColumns().Items(colName)->SetCanEdit(false);
    ZaiGrid->GridColumns().Items(colTanni)->SetCanEdit(false);
    ZaiGrid->GridColumns().Items(colSyoumi)->SetAlignment(Qt::AlignRight);
    ZaiGrid->GridColumns().Items(colJunbi)->SetAlignment(Qt::AlignRight);

    TanCombo = new QComboBox(ZaiGrid->viewport());
    TanCombo->hide();
    TanCombo->installEventFilter(this);
    connect(TanCombo, &QComboBox::activated, this, &TEditRyouri::TanComboActivated);

    ZaiGrid->OnSelectCell = [this](int ACol, int ARow, bool& CanSelect) { ZaiGridCanSelect(ACol, ARow, CanSelect); };
    ZaiGrid->OnGetEditText = [this](int ACol, int ARow, QString& Value) { ZaiGridGetEditText(ACol, ARow, Value); };
    ZaiGrid->OnSetEditText = [this](int ACol, int ARow, const QString& Value) { ZaiGridSetEditText(ACol, ARow, Value); };
    ZaiGrid->OnRowMoved = [this](int FromIndex, int ToIndex) { RowDragged(FromIndex, ToIndex); };
    connect(ZaiGrid, &QTableWidget::currentCellChanged, this, [this](int row, int col) { ZaiGridSelectCell(col, row); });
    connect(ZaiGrid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (!FClosingEditor && hint == QAbstractItemDelegate::RevertModelCache)
                    EscapeInGrid();
            });
    for (QScrollBar* bar : {ZaiGrid->verticalScrollBar(), ZaiGrid->horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            PlaceLookUp();
            TanCombo->hide();
        });
    }
    ZaiGrid->installEventFilter(this);
    ZaiGrid->viewport()->installEventFilter(this);
    // After the grid's own filter, so that this one sees a row drag first.
    if (auto* panes = ZaiGrid->findChild<TFrozenPanes*>(); panes && panes->LeftView()) {
        FFixedColumn = panes->LeftView()->viewport();
        FFixedColumn->installEventFilter(this);
    }
}

// ---------------------------------------------------------------------------------------------
// Rows

RyDataRecord* TEditRyouri::LineOf(int row)
{
    return row >= 1 && row <= Data.Count() ? Data.Items(row - 1) : nullptr;
}

void TEditRyouri::WriteRow(int row)
{
    const RyDataRecord* line = LineOf(row);
    if (!line)
        return;
    ZaiGrid->SetCells(colCode, row, line->ZaiCode);
    ZaiGrid->SetCells(colName, row, line->Name);
    ZaiGrid->SetCells(colSyoumi, row, FormatAmount(line->Syoumi));
    ZaiGrid->SetCells(colJunbi, row, FormatAmount(line->Junbi));
    ZaiGrid->SetCells(colTanni, row, line->TanniName);
}

void TEditRyouri::RewriteRows()
{
    const QScopedValueRollback<bool> updating(FUpdating, true);
    const int newRow = ZaiGridNewRow();
    ZaiGrid->SetRowCount(newRow + 1);
    for (int row = 1; row < newRow; ++row)
        WriteRow(row);
    for (int c = colCode; c < colCount; ++c)
        ZaiGrid->SetCells(c, newRow, QString());
    EditingRow = std::min(EditingRow, newRow);
    MarkRow(EditingRow);
}

void TEditRyouri::MarkRow(int row)
{
    for (int r = 1; r < ZaiGrid->RowCount(); ++r)
        ZaiGrid->SetCells(colMark, r, r == row ? QStringLiteral("*") : QString());
}

void TEditRyouri::GoToCell(int row, int col)
{
    if (ZaiGrid->Row() == row && ZaiGrid->Col() == col)
        ZaiGridSelectCell(col, row);
    else
        ZaiGrid->setCurrentCell(row, col);
}

// ---------------------------------------------------------------------------------------------
// Selecting and editing cells

void TEditRyouri::ZaiGridCanSelect(int ACol, int ARow, bool& CanSelect)
{
    // A row without an ingredient is entered by its code.
    if (ARow >= 1 && ACol > colCode && ZaiGrid->Cells(colCode, ARow).isEmpty()) {
        CanSelect = false;
        ZaiGrid->setCurrentCell(ARow, colCode);
    }
}

void TEditRyouri::ZaiGridSelectCell(int ACol, int ARow)
{
    if (FUpdating || FGridMoving || ARow < 1 || ACol < 0)
        return;
    if (TanCombo->isVisible())
        TanComboExit();
    if (ACol != EditingCol || ARow != EditingRow)
        EndCellEdit();
    if (ACol > colCode && ZaiGrid->Cells(colCode, ARow).isEmpty()) {
        ZaiGrid->setCurrentCell(ARow, colCode);
        return;
    }
    if (const RyDataRecord* line = LineOf(ARow))
        LoadTanni(line->PecNo);
    MarkRow(ARow);
    EditingRow = ARow;
    EditingCol = ACol;
    if (ACol == colCode)
        ShowLookUp(ARow);
    else
        ZaiLookUp->hide();
    if (ACol == colTanni)
        ShowTanCombo(ARow);
}

void TEditRyouri::ZaiGridGetEditText(int ACol, int ARow, QString& Value)
{
    FEditStartText = Value;
    FCellText = Value;
    if (ACol == colCode || ((ACol == colSyoumi || ACol == colJunbi) && !ZaiGrid->Cells(colCode, ARow).isEmpty()))
        CellEditing = true;
}

void TEditRyouri::ZaiGridSetEditText(int ACol, int ARow, const QString& Value)
{
    if (ACol != colCode && ACol != colSyoumi && ACol != colJunbi)
        return;
    // Codes are digits, amounts decimal numbers, full-width ones read as ASCII. A text that is
    // still no code or amount ("-5", "1e3", too long) is refused whole and the cell keeps what it
    // held: it never reaches the cell as another number.
    const bool code = ACol == colCode;
    const std::optional<QString> typed = NumberText(code ? FilterIntKey : FilterDecimalKey, Value);
    const bool fits = typed && typed->size() <= (code ? kCodeLength : kAmountLength);
    const QString clean = fits ? *typed : FCellText;
    FCellText = clean;
    if (clean != Value) {
        if (TInplaceEditEx* editor = ZaiGrid->InplaceEditor()) {
            // The editor's change comes back here with the clean text.
            const int caret = editor->textCursor().position() - int(Value.size() - clean.size());
            editor->setPlainText(clean);
            QTextCursor cursor = editor->textCursor();
            cursor.setPosition(std::clamp(caret, 0, int(clean.size())));
            editor->setTextCursor(cursor);
        } else {
            const QScopedValueRollback<bool> updating(FUpdating, true);
            ZaiGrid->SetCells(ACol, ARow, clean);
        }
        return;
    }
    CellEditing = true;
    if (Value != FEditStartText)
        Edit = true;
    if (ACol == colCode)
        ZaiLookUp->CodeZaiFilter(Value, 0);
}

void TEditRyouri::WatchCellEditor(QObject* child)
{
    if (auto* editor = qobject_cast<TInplaceEditEx*>(child))
        connect(editor, &TInplaceEditEx::Finished, this, &TEditRyouri::EnterInGrid, Qt::UniqueConnection);
}

void TEditRyouri::CloseCellEditor()
{
    TInplaceEditEx* editor = ZaiGrid->InplaceEditor();
    if (!editor)
        return;
    // The cell holds the editor's text already; the editor only has to go.
    const QScopedValueRollback<bool> closing(FClosingEditor, true);
    emit ZaiGrid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TEditRyouri::EndCellEdit()
{
    if (!CellEditing)
        return;
    CloseCellEditor();
    CellEditing = false;
    switch (EditingCol) {
    case colCode:
        ResolveCodeCell(EditingRow);
        break;
    case colSyoumi:
        SyoumiEdited(EditingRow);
        break;
    case colJunbi:
        JunbiEdited(EditingRow);
        break;
    default:
        break;
    }
}

void TEditRyouri::ZaiGridEnter()
{
    if (TxtName->text().isEmpty() && Data.Count() == 0) {
        TxtName->setFocus();
        return;
    }
    if (ZaiGrid->Col() == colCode && !ZaiLookUp->isVisible())
        ShowLookUp(ZaiGrid->Row());
}

void TEditRyouri::ZaiGridExit()
{
    EndCellEdit();
    ZaiLookUp->hide();
}

bool TEditRyouri::ZaiGridKeyPress(QKeyEvent* event)
{
    if (IsEnterKey(*event)) {
        EnterInGrid();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        EscapeInGrid();
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        BtnDeleteClick();
        return true;
    }
    return false;
}

void TEditRyouri::EnterInGrid()
{
    const int row = ZaiGrid->Row();
    const int col = ZaiGrid->Col();
    if (col == colCode && ZaiLookUp->isVisible() && ZaiLookUp->ListTable()) {
        // The highlighted ingredient goes on the row; the net amount is next.
        ZaiLookUp->Choose();
        return;
    }
    EndCellEdit();
    int nextRow = row;
    int nextCol = colCode;
    switch (col) {
    case colCode:
    case colName:
        nextCol = colSyoumi;
        break;
    case colSyoumi:
        nextCol = colJunbi;
        break;
    case colJunbi:
        nextCol = colTanni;
        break;
    default:
        nextRow = row + 1;
        break;
    }
    if (nextRow < ZaiGrid->RowCount())
        ZaiGrid->setCurrentCell(nextRow, nextCol);
    // The unit cell hands the focus to its drop-down.
    if (!TanCombo->isVisible())
        ZaiGrid->setFocus();
}

void TEditRyouri::EscapeInGrid()
{
    const int row = ZaiGrid->Row();
    RyDataRecord* line = LineOf(row);
    CellEditing = false;
    if (ZaiGrid->Col() != colCode) {
        // An amount typed and abandoned: the line's own amounts again.
        WriteRow(row);
        return;
    }
    if (BCode.isEmpty()) {
        ZaiGrid->SetCells(colCode, row, QString());
        ZaiGrid->SetCells(colName, row, QString());
        ZaiLookUp->hide();
        return;
    }
    // The ingredient the cell had when it was entered.
    ZaiLookUp->CodeZaiFilter(BCode, line ? line->PecNo : SctPecNo);
    if (line)
        WriteRow(row);
    else
        ZaiGrid->SetCells(colCode, row, BCode);
}

// ---------------------------------------------------------------------------------------------
// Ingredients of the lines

void TEditRyouri::AddZai(int PecNo, const QString& ZCode, const QString& ZName)
{
    // A chosen ingredient replaces whatever was being typed into the code cell.
    CloseCellEditor();
    CellEditing = false;
    if (ZaiGrid->Row() != EditingRow || ZaiGrid->Col() != colCode)
        ZaiGrid->setCurrentCell(EditingRow, colCode);
    PutZai(PecNo, ZCode, ZName);
}

void TEditRyouri::PutZai(int PecNo, const QString& ZCode, const QString& ZName)
{
    const int row = EditingRow;
    SctPecNo = PecNo;
    ZaiGrid->SetCells(colCode, row, ZCode);
    ZaiGrid->SetCells(colName, row, ZName);
    SetZaiData(row);
    BCode = ZCode;
    CellEditing = false;
    if (!ZaiFinder)
        ZaiLookUp->hide();
}

void TEditRyouri::ResolveCodeCell(int row)
{
    const QString text = ZaiGrid->Cells(colCode, row);
    RyDataRecord* line = LineOf(row);
    if (text.isEmpty()) {
        // An emptied code puts the line's ingredient back; the new-line row stays empty.
        if (line) {
            ZaiLookUp->PecNoZaiFilter(line->PecNo);
            PutZai(line->PecNo, line->ZaiCode, line->Name);
        }
        return;
    }
    if (text != BCode)
        ZaiLookUp->CodeZaiFilter(text, 0);
    const TZaiLiteRow* highlighted = ZaiLookUp->ListTable();
    if (text == BCode && line && (!highlighted || highlighted->PecNo == line->PecNo))
        return;
    if (!highlighted) {
        // Nothing to take (an empty ingredient master): the row as it was.
        if (line)
            WriteRow(row);
        else
            ZaiGrid->SetCells(colCode, row, QString());
        return;
    }
    const TZaiLiteRow chosen = *highlighted;
    PutZai(chosen.PecNo, chosen.Code, chosen.name);
}

void TEditRyouri::SetZaiData(int row)
{
    const int PecNo = SctPecNo;
    // The rates come from the lookup list.
    const TZaiLiteRow* rates = ZaiLookUp->Find(PecNo);
    LoadTanni(PecNo);
    RyDataRecord* line = LineOf(row);
    bool changed = false;
    if (!line) {
        line = new RyDataRecord;
        line->Code = RyFile->FileCode();
        line->PecNo = PecNo;
        SetUnit(*line, *FirstUnit());
        Data.Add(line);
        const QScopedValueRollback<bool> updating(FUpdating, true);
        ZaiGrid->SetRowCount(ZaiGridNewRow() + 1);
        changed = true;
    }
    const QString code = ZaiGrid->Cells(colCode, row);
    changed = changed || line->PecNo != PecNo || line->ZaiCode != code;
    if (line->PecNo != PecNo)
        SetUnit(*line, *FirstUnit());
    line->ZaiCode = code;
    line->PecNo = PecNo;
    line->Name = ZaiGrid->Cells(colName, row);
    // An ingredient gone from the master keeps the rates the line had.
    if (rates) {
        line->Haiki = rates->ref;
        line->Wca = rates->Wca;
    }
    for (int c : {int(colSyoumi), int(colJunbi)}) {
        double value = 0;
        if (!ParseAmount(ZaiGrid->Cells(c, row), value))
            ZaiGrid->SetCells(c, row, FormatAmount(0));
    }
    ZaiGrid->SetCells(colTanni, row, line->TanniName);
    SyoumiEdited(row);
    SctPecNo = 0;
    if (changed)
        Edit = true;
}

// ---------------------------------------------------------------------------------------------
// Amounts

bool TEditRyouri::TakeAmount(int row, int col, double current, double& number)
{
    if (ZaiGrid->Cells(col, row).isEmpty())
        ZaiGrid->SetCells(col, row, FormatAmount(0));
    // A text that is no number changes nothing, and neither does the same value: the other
    // amount follows only a changed one.
    if (!ParseAmount(ZaiGrid->Cells(col, row), number) || number == current) {
        ZaiGrid->SetCells(col, row, FormatAmount(current));
        return false;
    }
    return true;
}

void TEditRyouri::SyoumiEdited(int row)
{
    RyDataRecord* line = LineOf(row);
    double number = 0;
    if (!line || !TakeAmount(row, colSyoumi, line->Syoumi, number))
        return;
    line->Syoumi = RoundAmount(number);
    ZaiGrid->SetCells(colSyoumi, row, FormatAmount(line->Syoumi));
    if (const std::optional<double> prepared = JunbiFromSyoumi(line->Syoumi, line->Haiki, line->Wca)) {
        line->Junbi = *prepared;
        ZaiGrid->SetCells(colJunbi, row, FormatAmount(line->Junbi));
    }
}

void TEditRyouri::JunbiEdited(int row)
{
    RyDataRecord* line = LineOf(row);
    double number = 0;
    if (!line || !TakeAmount(row, colJunbi, line->Junbi, number))
        return;
    line->Junbi = RoundAmount(number);
    ZaiGrid->SetCells(colJunbi, row, FormatAmount(line->Junbi));
    line->Syoumi = SyoumiFromJunbi(line->Junbi, line->Haiki, line->Wca);
    ZaiGrid->SetCells(colSyoumi, row, FormatAmount(line->Syoumi));
}

// ---------------------------------------------------------------------------------------------
// Units

void TEditRyouri::LoadTanni(int PecNo)
{
    TanList = LoadLineUnits(PecNo);
    // An ingredient without units is weighed in grams: a line never gets the unit code 0 of
    // the closing entry, which no unit of tan_m matches.
    if (TanList->Count() == 1) {
        TanList->Put(0, new TanniRecord{1, QStringLiteral("g"), 1});
        TanList->Add(new TanniRecord{0, kNewUnitEntry, 1});
    }
    TanCombo->clear();
    for (int i = 0; i < TanList->Count(); ++i)
        TanCombo->addItem(TanList->Items(i)->Name);
}

TanniRecord* TEditRyouri::FirstUnit()
{
    return TanList->Items(0);
}

void TEditRyouri::ShowTanCombo(int row)
{
    const RyDataRecord* line = LineOf(row);
    if (!line)
        return;
    FUnitRow = row;
    TanCombo->setGeometry(ZaiGrid->CellRect(colTanni, row).adjusted(2, 2, 0, 0));
    TanCombo->setCurrentIndex(TanList->GetTanniIncex(line->Tanni));
    TanCombo->show();
    TanCombo->setFocus();
}

void TEditRyouri::TanComboActivated(int index)
{
    const TanniRecord* unit = TanList->Items(index);
    if (unit && unit->Code == 0 && index == TanList->Count() - 1)
        AddNewUnit(FUnitRow);
}

void TEditRyouri::AddNewUnit(int row)
{
    const RyDataRecord* line = LineOf(row);
    if (!line)
        return;
    TTaniRec unit;
    unit.syoku_cd = ZaiGrid->Cells(colCode, row);
    unit.PecNo = line->PecNo;
    unit.cd = 0;
    bool added = false;
    {
        const QScopedValueRollback<bool> dialog(FUnitDialog, true);
        // Owned by this window, the dialog writes the new unit to tan_m itself.
        TTanEdit edit(this, unit);
        added = edit.exec() == QDialog::Accepted;
    }
    int index = 0;
    if (added) {
        LoadTanni(line->PecNo);
        index = std::max(0, TanCombo->findText(unit.tan));
    }
    TanCombo->setCurrentIndex(index);
    TanCombo->setFocus();
}

void TEditRyouri::TanComboExit()
{
    if (FApplyingUnit || !TanCombo->isVisible())
        return;
    const QScopedValueRollback<bool> applying(FApplyingUnit, true);
    RyDataRecord* line = LineOf(FUnitRow);
    const TanniRecord* unit = TanList ? TanList->Items(TanCombo->currentIndex()) : nullptr;
    if (line && unit && unit->Code != 0) {
        // The amounts stay; they now count in the new unit.
        if (line->Tanni != unit->Code)
            Edit = true;
        SetUnit(*line, *unit);
        ZaiGrid->SetCells(colTanni, FUnitRow, unit->Name);
    }
    TanCombo->hide();
}

// ---------------------------------------------------------------------------------------------
// The pop-up

QPoint TEditRyouri::CodeCellPoint(int row) const
{
    const QRect cell = ZaiGrid->CellRect(colCode, row);
    return ZaiGrid->viewport()->mapTo(this, QPoint(cell.left(), cell.center().y()));
}

void TEditRyouri::ShowLookUp(int row)
{
    BCode = ZaiGrid->Cells(colCode, row);
    // Placed against the window as shown; a window not shown yet shows it when the grid is entered.
    if (!isVisible())
        return;
    const RyDataRecord* line = LineOf(row);
    const QPoint at = CodeCellPoint(row);
    ZaiLookUp->ShowLookUp(line ? line->PecNo : 1, line ? line->Name : QString(), at.x(), at.y());
}

void TEditRyouri::PlaceLookUp()
{
    if (!ZaiLookUp || !ZaiLookUp->isVisible())
        return;
    const QPoint at = CodeCellPoint(EditingRow);
    ZaiLookUp->MoveLookUp(at.x(), at.y());
}

// ---------------------------------------------------------------------------------------------
// Moving lines

void TEditRyouri::SwapRow(int row, int other)
{
    EndCellEdit();
    Data.MoveItem(row - 1, other - 1);
    WriteRow(row);
    WriteRow(other);
    ZaiLookUp->hide();
    GoToCell(other, ZaiGrid->Col());
    Edit = true;
}

void TEditRyouri::ZaiGridRowMoved(int FromIndex, int ToIndex)
{
    EndCellEdit();
    ZaiLookUp->hide();
    MoveLine(FromIndex, ToIndex);
}

void TEditRyouri::RowDragged(int FromIndex, int ToIndex)
{
    // The grid has moved its row already; the rows are written again from the lines.
    FGridMoving = false;
    MoveLine(FromIndex, ToIndex);
}

void TEditRyouri::MoveLine(int FromIndex, int ToIndex)
{
    const int last = Data.Count();
    // The new-line row stays where it is; a line dropped on it becomes the last line.
    if (FromIndex >= 1 && FromIndex <= last) {
        ToIndex = std::clamp(ToIndex, 1, last);
        if (FromIndex != ToIndex) {
            Data.MoveItem(FromIndex - 1, ToIndex - 1);
            Edit = true;
        }
    } else {
        ToIndex = EditingRow;
    }
    EditingRow = ToIndex;
    RewriteRows();
    GoToCell(ToIndex, colCode);
}

bool TEditRyouri::FixedColumnMouse(QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* view = qobject_cast<QTableView*>(FFixedColumn->parentWidget());
    const int row = view ? view->rowAt(int(mouse->position().y())) : -1;
    if (event->type() == QEvent::MouseButtonPress) {
        // A drag moves rows: nothing may be left half edited.
        if (mouse->button() == Qt::LeftButton) {
            EndCellEdit();
            FPressRow = row;
        }
        return false;
    }
    if (FPressRow < 0)
        return false;
    const int pressed = FPressRow;
    FPressRow = -1;
    if (row == pressed) {
        GoToCell(std::clamp(row, 1, ZaiGrid->RowCount() - 1), colCode);
    } else {
        // The grid moves the row once this release goes on to it; the selections on the way
        // are the grid's, not the user's.
        FGridMoving = true;
        QTimer::singleShot(0, this, [this] { FGridMoving = false; });
    }
    return false;
}
