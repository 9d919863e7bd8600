/*
 * Shows grams per food group in a grid and computes the nutrients and totals from base records.
 * Creation reads the base, builds a row per group, places the stored grams by the hidden code
 * column and calculates last, because placing needs the rows and calculating needs everything.
 * Later, leaving a cell makes CommitGrams tidy its text and CalcKosei rewrite the results.
 * FFilling is raised while the program writes cells, so that these writes do not count as user
 * edits. Saving reads the grams back from the grid's texts.
 */
#include "provision/meals/composition_page.h"

#include "controls/string_grid_ex.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "provision/meals/composition_base_editor.h"
#include "provision/meals/meal_grids.h"
#include "provision/meals/meal_messages.h"
#include "provision/meals/reports/composition_reports.h"
#include "windows/window_placement.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Columns 0 and 1 hold the group names; nutrient k stands in column 4 + k, so the third one (k =
// 2) is in column 6.
constexpr int kGramsCol = 2;
constexpr int kCodeCol = 3;
constexpr int kFirstNutrientCol = 4;
const QString kGramsFormat = QStringLiteral("0.00");

} // namespace

TKouseiPage::TKouseiPage(QWidget* parent, int code, std::function<void()> edited)
    : QWidget(parent), FCode(code), FEdited(std::move(edited))
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    BitBtn3 = new QPushButton(QStringLiteral("クリップボードへコピー"), this);
    btnEditBaseValue = new QPushButton(QStringLiteral("食品群別荷重平均成分表"), this);
    btnKoseiPrint = new QPushButton(QStringLiteral("印刷"), this);
    bar->addWidget(BitBtn3);
    bar->addWidget(btnEditBaseValue);
    bar->addStretch(1);
    bar->addWidget(btnKoseiPrint);
    layout->addLayout(bar);
    KoseiGrid = new TStringGridEx(this);
    KoseiGrid->SetDefaultRowHeight(20);
    layout->addWidget(KoseiGrid, 1);

    // Program writes under FFilling are passed over, and text equal to what the cell held on entry
    // does not mark the document as changed.
    KoseiGrid->OnSetEditText = [this](int ACol, int ARow, const QString& Value) {
        if (FFilling || !KeepFilteredEditText(*KoseiGrid, FilterDecimalKey, 12, ACol, ARow, Value))
            return;
        if (Value != FCellText)
            FEdited();
    };
    connect(KoseiGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int prevRow, int prevCol) { SelectCell(col, row, prevCol, prevRow); });
    ShowRunsOnce(*KoseiGrid, 0, 2);
    // Enter goes to the next shown column to the right, staying in the last.
    FGridHooks.MoveCursorOnEnter(*KoseiGrid, [this](int ACol, int ARow) {
        for (int c = ACol + 1; c < KoseiGrid->ColCount(); ++c) {
            if (!KoseiGrid->isColumnHidden(c))
                return QPoint(c, ARow);
        }
        return QPoint(ACol, ARow);
    });
    // Focus can leave the grid without a change of current cell, so SelectCell alone would miss
    // the last typed grams.
    FGridHooks.OnGridExit(*KoseiGrid, [this] { CommitGrams(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(ClipText()); });
    connect(btnEditBaseValue, &QPushButton::clicked, this, &TKouseiPage::btnEditBaseValueClick);
    connect(btnKoseiPrint, &QPushButton::clicked, this, &TKouseiPage::btnKoseiPrintClick);
}

bool TKouseiPage::LoadKoseiBase()
{
    KoseiBase.clear();
    return ::LoadKoseiBase(*ReadConnection(), FCode, KoseiBase);
}

void TKouseiPage::CreateKoseiGrid()
{
    const QScopedValueRollback<bool> filling(FFilling, true);
    const int nutrients = NutritionPropertys ? NutritionPropertys->Count() : 0;
    KoseiGrid->SetColCount(kFirstNutrientCol + nutrients);
    KoseiGrid->SetRowCount(2);
    KoseiGrid->SetCells(0, 1, QStringLiteral("食品群"));
    KoseiGrid->SetCells(1, 1, QStringLiteral("詳細"));
    KoseiGrid->SetCells(kGramsCol, 0, QStringLiteral("構成量"));
    KoseiGrid->SetCells(kGramsCol, 1, QStringLiteral("(g)"));
    KoseiGrid->SetCells(kCodeCol, 0, QStringLiteral("コード"));
    KoseiGrid->setColumnWidth(0, 140);
    KoseiGrid->setColumnWidth(1, 140);
    KoseiGrid->setColumnHidden(kCodeCol, true);
    for (int k = 0; k < nutrients; ++k) {
        const PNutritionProperty prop = NutritionPropertys->Get(k);
        KoseiGrid->SetCells(kFirstNutrientCol + k, 0, prop->Name);
        KoseiGrid->SetCells(kFirstNutrientCol + k, 1, prop->PTanni);
        // Hidden nutrients keep their column, because CalcKosei pairs column 4 + k with entry k of
        // the base record.
        KoseiGrid->setColumnHidden(kFirstNutrientCol + k, !prop->Visible);
        FitColumnToHeader(*KoseiGrid, kFirstNutrientCol + k);
    }
    for (int c = 0; c < KoseiGrid->ColCount(); ++c) {
        KoseiGrid->GridColumns().Items(c)->SetCanEdit(c == kGramsCol);
        if (c >= kGramsCol)
            KoseiGrid->GridColumns().Items(c)->SetAlignment(Qt::AlignRight);
    }
    KoseiGrid->GridColumns().Items(kGramsCol)->SetColor(QColor(240, 248, 255));
    std::vector<TKouseiGroup> groups;
    LoadKouseiGroups(*ReadConnection(), QStringLiteral("TfrmEditProvideMeal.CreateKoseiGrid[Pre_Gunbetu] Open ERR!"), groups);
    for (const TKouseiGroup& group : groups) {
        const int row = KoseiGrid->RowCount();
        KoseiGrid->SetRowCount(row + 1);
        KoseiGrid->SetCells(0, row, group.Dai_name);
        KoseiGrid->SetCells(1, row, group.Syou_name);
        KoseiGrid->SetCells(kGramsCol, row, kGramsFormat);
        KoseiGrid->SetCells(kCodeCol, row, QString::number(group.Syou_cd));
    }
    const int last = KoseiGrid->RowCount();
    KoseiGrid->SetRowCount(last + 1);
    KoseiGrid->SetCells(0, last, QStringLiteral(" "));
    KoseiGrid->SetCells(1, last, QStringLiteral("合計"));
    KoseiGrid->SetFixedRows(2);
    KoseiGrid->SetFixedCols(2);
}

// Matches stored rows to grid rows by code. A code without a grid row is dropped, a group without
// a stored row keeps its 0.00, and of two rows with the same code the later one wins. Whatever
// rows came back are placed even when the result is false.
bool TKouseiPage::LoadKoseiGrid()
{
    std::vector<TKouseiRow> rows;
    const bool ok = LoadKousei(*ReadConnection(), FCode, rows);
    const QScopedValueRollback<bool> filling(FFilling, true);
    for (const TKouseiRow& stored : rows) {
        for (int r = 2; r < KoseiGrid->RowCount() - 1; ++r) {
            if (KoseiGrid->Cells(kCodeCol, r).toInt() == stored.Syou_cd) {
                KoseiGrid->SetCells(kGramsCol, r, FormatFloat(kGramsFormat, stored.Kousei));
                break;
            }
        }
    }
    return ok;
}

// Nutrients are grams × base value ÷ 100: 150 g of a group with 2.4 per 100 g gives 3.6. The sums
// start from zero on each run, so it can be repeated after any change of grams or base.
void TKouseiPage::CalcKosei()
{
    const QScopedValueRollback<bool> filling(FFilling, true);
    const int nutrients = NutritionPropertys ? NutritionPropertys->Count() : 0;
    const int last = KoseiGrid->RowCount() - 1;
    std::vector<double> totals(std::size_t(nutrients), 0.0);
    double grams = 0;
    for (int r = 2; r < last; ++r) {
        const double g = CellNumber(KoseiGrid->Cells(kGramsCol, r));
        grams += g;
        const int code = KoseiGrid->Cells(kCodeCol, r).toInt();
        const auto base = std::find_if(KoseiBase.begin(), KoseiBase.end(), [code](const TBaseNutValue& b) { return b.Syou_cd == code; });
        for (int k = 0; k < nutrients; ++k) {
            const int col = kFirstNutrientCol + k;
            if (base != KoseiBase.end() && std::size_t(k) < base->Nutrition.size())
                KoseiGrid->SetCells(col, r, FormatFloat(NutritionPropertys->Get(k)->Format, g * base->Nutrition[std::size_t(k)] / 100));
            // The sum takes the formatted text, not the raw product, so the total agrees with the
            // figures shown: with one decimal, 1.24 and 1.24 count as 1.2 + 1.2 = 2.4, not 2.48.
            totals[std::size_t(k)] += CellNumber(KoseiGrid->Cells(col, r));
        }
    }
    KoseiGrid->SetCells(kGramsCol, last, FormatFloat(kGramsFormat, grams));
    for (int k = 0; k < nutrients; ++k)
        KoseiGrid->SetCells(kFirstNutrientCol + k, last, FormatFloat(NutritionPropertys->Get(k)->Format, totals[std::size_t(k)]));
}

bool TKouseiPage::SaveKoseiBase()
{
    return ::SaveKoseiBase(*SharedConnection(), FCode, KoseiBase);
}

// Takes in the grams cell still being edited before reading the grid. Every group is passed on,
// those with 0 g too.
bool TKouseiPage::SaveKosei()
{
    CommitGrams();
    std::vector<TKouseiRow> rows;
    for (int r = 2; r < KoseiGrid->RowCount() - 1; ++r)
        rows.push_back({KoseiGrid->Cells(kCodeCol, r).toInt(), CellNumber(KoseiGrid->Cells(kGramsCol, r))});
    return ::SaveKosei(*SharedConnection(), FCode, rows);
}

bool TKouseiPage::IsGramsCell(int col, int row) const
{
    // With 10 groups the grid has 13 rows: rows 2 to 11 qualify, the total in row 12 does not. The
    // starting position -1, -1 fails as well.
    return col == kGramsCol && row >= 2 && row < KoseiGrid->RowCount() - 1;
}

void TKouseiPage::CommitGrams()
{
    if (!IsGramsCell(FCurCol, FCurRow))
        return;
    {
        const QScopedValueRollback<bool> filling(FFilling, true);
        KoseiGrid->SetCells(FCurCol, FCurRow, FormatFloat(kGramsFormat, CellNumber(KoseiGrid->Cells(FCurCol, FCurRow))));
    }
    CalcKosei();
}

void TKouseiPage::SelectCell(int col, int row, int prevCol, int prevRow)
{
    // CommitGrams works on FCurCol and FCurRow, so they point at the cell being left first and at
    // the new one only after the commit.
    FCurCol = prevCol;
    FCurRow = prevRow;
    CommitGrams();
    FCurCol = col;
    FCurRow = row;
    const bool grams = IsGramsCell(col, row);
    KoseiGrid->SetEditing(grams);
    if (grams)
        FCellText = KoseiGrid->Cells(col, row);
}

void TKouseiPage::btnKoseiPrintClick()
{
    TKoseiData columns = GridColumnTexts(*KoseiGrid, 2);
    TCalcFlags flags;
    flags.Title1 = DocumentName ? DocumentName() : QString();
    flags.PageSize = int(TQXPageSize::psA3yoko);
    TPrintKosei(flags, &columns).PrintMain(TQXPageSize::psA3yoko);
}

QString TKouseiPage::ClipText() const
{
    return GridClipText(*KoseiGrid, kCodeCol);
}

void TKouseiPage::btnEditBaseValueClick()
{
    // The dialog works on KoseiBase itself, so after mrOk the new values are already there and
    // only the grid and the changed mark must follow.
    TfrmKoseiBase dialog(OwnerForm(this), DocumentName ? DocumentName() : QString(), FillPeriod, KoseiBase);
    if (dialog.exec() != mrOk)
        return;
    CalcKosei();
    FEdited();
}
