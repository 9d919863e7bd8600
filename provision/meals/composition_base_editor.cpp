/*
 * Shows the nutrient base of a document's food groups in an editable grid. CreateGrid fills the
 * cells from KoseiBases, and from then on the grid holds the working values: typing, calculating,
 * copying and printing all use it. StoreGrid carries them back to KoseiBases just before the
 * dialog ends with mrOk; nothing here writes the result to the database. FFilling marks cell
 * changes made by the program, so that they are not taken for typing, and Edited records whether
 * closing has to ask about unsaved values.
 */
#include "provision/meals/composition_base_editor.h"

#include "controls/period.h"
#include "controls/string_grid_ex.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/nutrient_properties.h"
#include "provision/meals/meal_grids.h"
#include "provision/meals/meal_messages.h"
#include "provision/meals/reports/composition_reports.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Columns 0 and 1 carry the group names and this hidden one the group code. Nutrient k stands in
// column k + 3, so the first is in column 3, and record i in row i + 2, below two heading rows.
// Filling, calculating and storing all rely on this layout.
constexpr int kCodeCol = 2;
constexpr int kFirstNutrientCol = 3;

// Needs a loaded property table and a valid k. Callers derive k from a nutrient column or a
// computed value, and neither exists without the table.
QString NutrientFormat(int k)
{
    return NutritionPropertys->Get(k)->Format;
}

} // namespace

TfrmKoseiBase::TfrmKoseiBase(QWidget* AOwner, const QString& documentName, TFillPeriod fillPeriod, TBaseNutValues& KouseiBase)
    : QDialog(AOwner), FDocumentName(documentName), FFillPeriod(std::move(fillPeriod)), KoseiBases(KouseiBase)
{
    setObjectName(QStringLiteral("frmKoseiBase"));
    setWindowTitle((AOwner ? AOwner->windowTitle() : QString()) + msg::CompositionBaseCaption);
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    BitBtn3 = new QPushButton(QStringLiteral("クリップボードへコピー"), this);
    btnCalc = new QPushButton(QStringLiteral("献立から計算する"), this);
    BitBtn2 = new QPushButton(QStringLiteral("印刷"), this);
    BitBtn4 = new QPushButton(QStringLiteral("設定"), this);
    BitBtn5 = new QPushButton(QStringLiteral("閉じる"), this);
    for (QPushButton* b : {BitBtn3, btnCalc, BitBtn2})
        bar->addWidget(b);
    bar->addStretch(1);
    bar->addWidget(BitBtn4);
    bar->addWidget(BitBtn5);
    layout->addLayout(bar);
    KoseiGrid = new TStringGridEx(this);
    layout->addWidget(KoseiGrid, 1);
    CreateGrid();
    Edited = false;

    // A cell counts as edited when its text differs from what it held on being entered, which
    // SelectCell keeps in FCellText. Text set while FFilling is on is passed over.
    KoseiGrid->OnSetEditText = [this](int ACol, int ARow, const QString& Value) {
        if (!FFilling && KeepFilteredEditText(*KoseiGrid, FilterDecimalKey, 12, ACol, ARow, Value) && Value != FCellText)
            Edited = true;
    };
    // The Qt signal gives row before column, while SelectCell takes column first.
    connect(KoseiGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int prevRow, int prevCol) { SelectCell(col, row, prevCol, prevRow); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(ClipText()); });
    connect(btnCalc, &QPushButton::clicked, this, &TfrmKoseiBase::btnCalcClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmKoseiBase::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        // Storing comes before done(), so the records are up to date when the dialog returns mrOk.
        StoreGrid();
        done(mrOk);
    });
    connect(BitBtn5, &QPushButton::clicked, this, &TfrmKoseiBase::reject);
}

void TfrmKoseiBase::BitBtn2Click()
{
    // Taken from the cells and not from KoseiBases, so the printout includes edits that are not
    // stored yet.
    TKoseiBaseData columns = GridColumnTexts(*KoseiGrid, 2);
    TCalcFlags flags;
    flags.Title1 = FDocumentName;
    flags.PageSize = int(TQXPageSize::psA3yoko);
    TPrintKoseiBase(flags, &columns).PrintMain(TQXPageSize::psA3yoko);
}

void TfrmKoseiBase::CreateGrid()
{
    // Holds FFilling on until the function returns and then restores its former value.
    const QScopedValueRollback<bool> filling(FFilling, true);
    const int nutrients = NutritionPropertys ? NutritionPropertys->Count() : 0;
    KoseiGrid->SetColCount(kFirstNutrientCol + nutrients);
    KoseiGrid->SetRowCount(2 + int(KoseiBases.size()));
    KoseiGrid->SetCells(0, 1, QStringLiteral("食品群"));
    KoseiGrid->SetCells(1, 1, QStringLiteral("詳細"));
    KoseiGrid->SetCells(kCodeCol, 0, QStringLiteral("コード"));
    KoseiGrid->setColumnWidth(0, 140);
    KoseiGrid->setColumnWidth(1, 140);
    KoseiGrid->setColumnHidden(kCodeCol, true);
    for (int c = 0; c < KoseiGrid->ColCount(); ++c)
        KoseiGrid->GridColumns().Items(c)->SetCanEdit(c >= kFirstNutrientCol);
    for (int k = 0; k < nutrients; ++k) {
        const PNutritionProperty prop = NutritionPropertys->Get(k);
        KoseiGrid->SetCells(kFirstNutrientCol + k, 0, prop->Name);
        KoseiGrid->SetCells(kFirstNutrientCol + k, 1, prop->PTanni);
        KoseiGrid->GridColumns().Items(kFirstNutrientCol + k)->SetAlignment(Qt::AlignRight);
        // An invisible nutrient is hidden, not left out: column numbers keep matching the property
        // table, and StoreGrid still reads its value back instead of losing it.
        KoseiGrid->setColumnHidden(kFirstNutrientCol + k, !prop->Visible);
        FitColumnToHeader(*KoseiGrid, kFirstNutrientCol + k);
    }
    // The records are the rows of the food-group list in its order.
    for (std::size_t i = 0; i < KoseiBases.size(); ++i) {
        const TBaseNutValue& rec = KoseiBases[i];
        const int row = int(i) + 2;
        KoseiGrid->SetCells(0, row, rec.Dai_name);
        KoseiGrid->SetCells(1, row, rec.Syou_name);
        KoseiGrid->SetCells(kCodeCol, row, QString::number(rec.Syou_cd));
        // A record with fewer values than the table has nutrients shows 0 in the remaining
        // columns.
        for (int k = 0; k < nutrients; ++k)
            KoseiGrid->SetCells(kFirstNutrientCol + k, row,
                                FormatFloat(NutrientFormat(k), std::size_t(k) < rec.Nutrition.size() ? rec.Nutrition[std::size_t(k)] : 0));
    }
    KoseiGrid->SetFixedRows(2);
    KoseiGrid->SetFixedCols(2);
    ShowRunsOnce(*KoseiGrid, 0, 2);
}

// Tidies the cell being left and prepares the one being entered. The old text is read as a number
// and written back in the nutrient's format; the new cell opens for editing just when it lies in
// the nutrient area. The previous position is -1 when there was no current cell, and the first
// test covers that.
void TfrmKoseiBase::SelectCell(int col, int row, int prevCol, int prevRow)
{
    if (prevCol >= kFirstNutrientCol && prevRow >= 2) {
        const QScopedValueRollback<bool> filling(FFilling, true);
        KoseiGrid->SetCells(prevCol, prevRow, FormatFloat(NutrientFormat(prevCol - kFirstNutrientCol), CellNumber(KoseiGrid->Cells(prevCol, prevRow))));
    }
    const bool nutrient = col >= kFirstNutrientCol && row >= 2;
    KoseiGrid->SetEditing(nutrient);
    if (nutrient)
        FCellText = KoseiGrid->Cells(col, row);
}

void TfrmKoseiBase::btnCalcClick()
{
    TCalcFlags flags;
    flags.CStart = flags.CEnd = QDate::currentDate().startOfDay();
    if (TPeriod(this, flags, false).exec() != mrOk)
        return;
    // The period's data has to be filled in before the query below can be computed from it.
    // Without a fill function, or when it reports failure, the grid stays as it was.
    if (!FFillPeriod || !FFillPeriod(flags.CStart.date(), flags.CEnd.date()))
        return;
    std::vector<TComputedBase> rows;
    const bool ok = ComputeKoseiBase(*SharedConnection(), rows);
    const QScopedValueRollback<bool> filling(FFilling, true);
    // Matched by group code, not by position, because the answer leaves out groups without grams.
    // The rows of those groups keep the values they had.
    for (const TComputedBase& computed : rows) {
        for (int r = 2; r < KoseiGrid->RowCount(); ++r) {
            if (KoseiGrid->Cells(kCodeCol, r).toInt() != computed.Syou_cd)
                continue;
            for (std::size_t k = 0; k < computed.Nutrition.size(); ++k)
                KoseiGrid->SetCells(kFirstNutrientCol + int(k), r, FormatFloat(NutrientFormat(int(k)), computed.Nutrition[k]));
        }
    }
    // When the query fails `rows` is empty, so no cell has changed and the flag is left alone.
    if (ok)
        Edited = true;
}

// Reads the displayed text back, so values are stored at the precision of their format: where a
// format keeps one decimal, a computed 12.34 shows as 12.3 and is stored as 12.3. The rows must
// still be in the order CreateGrid gave them, since the group names in each record are not
// rewritten.
void TfrmKoseiBase::StoreGrid()
{
    const int nutrients = KoseiGrid->ColCount() - kFirstNutrientCol;
    for (std::size_t i = 0; i < KoseiBases.size(); ++i) {
        const int row = int(i) + 2;
        TBaseNutValue& rec = KoseiBases[i];
        rec.Syou_cd = KoseiGrid->Cells(kCodeCol, row).toInt();
        rec.Nutrition.assign(std::size_t(nutrients), 0.0);
        for (int k = 0; k < nutrients; ++k)
            rec.Nutrition[std::size_t(k)] = CellNumber(KoseiGrid->Cells(kFirstNutrientCol + k, row));
    }
    Edited = false;
}

QString TfrmKoseiBase::ClipText() const
{
    return GridClipText(*KoseiGrid, kCodeCol);
}

// QDialog also comes here for the Escape key and the window's close button, so the question covers
// every such way out. Yes stores and ends with mrOk like the settings button; No ends with
// mrCancel and leaves KoseiBases untouched.
void TfrmKoseiBase::reject()
{
    if (Edited) {
        const int answer = ShowConfirm(msg::UnsavedQuestion, mbYes | mbNo | mbCancel);
        // Returning without done() keeps the dialog open with its edits.
        if (answer == mrCancel)
            return;
        if (answer == mrYes) {
            StoreGrid();
            done(mrOk);
            return;
        }
        Edited = false;
    }
    done(mrCancel);
}
