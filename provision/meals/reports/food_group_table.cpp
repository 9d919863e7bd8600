/*
 * Supplies the building blocks from which a report assembles its food-group table. The table
 * starts with heading rows only; the caller then fills the headings, appends rows one by one,
 * closes the last row and finishes the widths and fonts. That order matters, since the finishing
 * step touches only cells that already exist. No state is kept between calls except in the grid
 * itself.
 */
#include "provision/meals/reports/food_group_table.h"

#include "core/app_context.h"
#include "core/nutrient_properties.h"
#include "evaluation/summary_report.h"
#include "pdf/report/report_document.h"

namespace {

constexpr int kNameChars = 12;

// Separates major groups by black lines and minor groups by grey ones. Inside a run the first cell
// gets no top line, so the major group looks like one tall cell.
void SetRunLine(TQXGridBase& grid, int row, bool newRun)
{
    TQXRow* r = grid.Row(row);
    r->SetTLineWrite(true);
    r->SetTLineColor(newRun ? kPDFBlack : kDetailLineColor);
    if (!newRun)
        grid.Cells(0, row)->TopLineWrite = false;
}

} // namespace

void AddStampBox(TMVTPdfEx& pdf)
{
    auto* stamp = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    stamp->PrintType = TPrintItemType::gtDocMain;
    stamp->SetDefaultFontSize(8);
    stamp->SetColCount(3);
    stamp->SetRowCount(2);
    for (int c = 0; c < 3; ++c)
        stamp->Col(c)->SetWidthOfStrLen(6);
    stamp->Col(2)->SetRLineWrite(true);
    stamp->Row(0)->SetHeight(12);
    stamp->Row(0)->SetAlign(TQXAlign::alCenter);
    stamp->Row(1)->SetHeight(40);
    stamp->Row(1)->SetBLineWrite(true);
    // Without the application object the box is still drawn, with blank names.
    if (Sorvane) {
        stamp->Cells(0, 0)->Value = Sorvane->Stamp1;
        stamp->Cells(1, 0)->Value = Sorvane->Stamp2;
        stamp->Cells(2, 0)->Value = Sorvane->Stamp3;
    }
    stamp->SetPrintItemRect(-5, 85, 99, 100);
}

TQXGridEx* AddFoodGroupTable(TMVTPdfEx& pdf, int titleRows, int cols)
{
    auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    grid->PrintType = TPrintItemType::gtDocMain;
    grid->SetDefoltFont(TPDFFontID::fiGothic, 9.5f);
    grid->SetPrintItemRect(5, 0, 99, 90);
    grid->TitleRows = titleRows;
    grid->TitleCols = 2;
    grid->SetColCount(cols);
    grid->SetRowCount(titleRows);
    for (int r = 0; r < titleRows; ++r) {
        grid->Row(r)->SetTLineWrite(r == 0);
        grid->Row(r)->SetBLineWrite(r == titleRows - 1);
    }
    grid->Cells(0, 0)->Value = QStringLiteral("食品群");
    return grid;
}

// Returns positions in the full definition list, not numbers among the visible ones; definitions 0
// and 2 visible give {0, 2}. A missing list gives an empty result.
std::vector<int> VisibleNutrients()
{
    std::vector<int> shown;
    for (int i = 0; NutritionPropertys && i < NutritionPropertys->Count(); ++i) {
        if (NutritionPropertys->Get(i)->Visible)
            shown.push_back(i);
    }
    return shown;
}

// Takes `shown` from VisibleNutrients, whose positions are valid for the same list. Nutrients
// beyond the last column and texts beyond the last row are dropped, so a grid with fewer heading
// rows can be used.
void SetNutrientHeadings(TQXGridBase& grid, int firstCol, const std::vector<int>& shown)
{
    for (size_t k = 0; k < shown.size() && firstCol + int(k) < grid.ColCount(); ++k) {
        const PNutritionProperty prop = NutritionPropertys->Get(shown[k]);
        const int c = firstCol + int(k);
        const QString texts[] = {prop->PName1, prop->PName2, prop->PName3, prop->PTanni};
        for (int r = 0; r < 4 && r < grid.RowCount(); ++r)
            grid.Cells(c, r)->Value = texts[r];
        grid.Col(c)->SetAlign(TQXAlign::alCenter);
    }
}

// The caller decides where a run starts; `major` is ignored on the other rows. Values that do not
// fit into the columns are cut off, and missing ones leave their cells empty.
void AddFoodGroupRow(TQXGridBase& grid, const QString& major, bool newRun, const QString& minor,
                     const QStringList& values)
{
    const int row = grid.RowCount();
    grid.SetRowCount(row + 1);
    grid.Row(row)->SetAlign(TQXAlign::alRight);
    SetRunLine(grid, row, newRun);
    TQXCell* first = grid.Cells(0, row);
    first->Align = TQXAlign::alLeft;
    first->BottomLineWrite = false;
    if (newRun)
        first->Value = major;
    grid.Cells(1, row)->Align = TQXAlign::alLeft;
    grid.Cells(1, row)->Value = minor;
    for (int v = 0; v < values.size() && 2 + v < grid.ColCount(); ++v)
        grid.Cells(2 + v, row)->Value = values[v];
    grid.Cells(grid.ColCount() - 1, row)->RightLineWrite = true;
}

void CloseFoodGroupRows(TQXGridBase& grid)
{
    const int last = grid.RowCount() - 1;
    // With heading rows only, the last row is a heading and must keep its own line.
    if (last < grid.TitleRows)
        return;
    grid.Row(last)->SetBLineWrite(true);
    grid.Row(last)->SetBLineColor(kPDFBlack);
    grid.Cells(0, last)->BottomLineWrite = false;
}

void FinishFoodGroupTable(TQXGridBase& grid, int otherChars, const std::vector<int>& widths)
{
    for (int c = 0; c < grid.ColCount(); ++c) {
        for (int r = 0; r < grid.RowCount(); ++r)
            grid.Cells(c, r)->FontSize = 11;
    }
    grid.Col(0)->SetWidthOfStrLen(kNameChars);
    grid.Col(1)->SetWidthOfStrLen(kNameChars);
    // Widths {8, 6} with otherChars 5 give column 2 eight characters, column 3 six and all later
    // columns five.
    for (int c = 2; c < grid.ColCount(); ++c)
        grid.Col(c)->SetWidthOfStrLen(size_t(c - 2) < widths.size() ? widths[size_t(c - 2)] : otherChars);
    for (int r = 0; r < grid.RowCount(); ++r) {
        grid.Cells(1, r)->LeftLineWrite = false;
        grid.Cells(grid.ColCount() - 1, r)->RightLineWrite = true;
    }
}
