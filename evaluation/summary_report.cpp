/*
 * Builds the rows and border lines of printed summary tables and runs the printing of a report
 * inside one error handler. Rows are added one at a time at the bottom of the grid, and a detail
 * row looks at the line under the row before it, so the order of the calls shapes the result. The
 * nutrient title fixes the columns and sets the row count, so it comes before the data rows.
 * Headings and value texts go through the same nutrient list with the same visibility test, which
 * is what puts each value under its heading.
 */
#include "evaluation/summary_report.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "core/types.h"
#include "pdf/report/report_document.h"
#include "pdf/report/single_grid_report.h"

namespace {

// Appends a row aligned `align` whose last cell draws its right line; returns its index.
int AppendRow(TQXGridBase& grid, TQXAlign align)
{
    // The old row count is the index of the new row. The column count must be final by now,
    // because the right line is tied to the last column of this moment.
    const int row = grid.RowCount();
    grid.SetRowCount(row + 1);
    grid.Row(row)->SetAlign(align);
    grid.Cells(grid.ColCount() - 1, row)->RightLineWrite = true;
    return row;
}

void SetCaption(TQXGridBase& grid, int row, const QString& caption, int indent)
{
    TQXCell* cell = grid.Cells(0, row);
    cell->Value = caption;
    cell->Indent = indent;
    // Set on the cell, so the caption stays left-aligned in rows whose alignment is right.
    cell->Align = TQXAlign::alLeft;
}

void SetValues(TQXGridBase& grid, int row, const QStringList& values)
{
    // Value i goes to column i + 1, after the caption. Surplus values are dropped and missing ones
    // leave their cells untouched: a grid of 4 columns takes at most 3.
    for (int i = 0; i < values.size() && i + 1 < grid.ColCount(); ++i)
        grid.Cells(i + 1, row)->Value = values[i];
}

} // namespace

void AddCaptionRow(TQXGridBase& grid, const QString& caption, int indent)
{
    const int row = AppendRow(grid, TQXAlign::alLeft);
    grid.Row(row)->SetBLineWrite(false);
    grid.Row(row)->SetBLineColor(kPDFBlack);
    grid.Row(row)->SetKeepWithNext(true);
    for (int c = 1; c < grid.ColCount(); ++c)
        grid.Cells(c, row)->LeftLineWrite = false;
    SetCaption(grid, row, caption, indent);
}

void AddDetailRow(TQXGridBase& grid, const QString& caption, int indent, const QStringList& values)
{
    const int row = AppendRow(grid, TQXAlign::alRight);
    TQXRow* r = grid.Row(row);
    // Below a caption row, which has no bottom line, the detail row draws the separating line
    // itself; elsewhere the row above has already drawn it. The test for row 0 comes first because
    // there is no row above to ask.
    r->SetTLineWrite(row > 0 && !grid.Row(row - 1)->BLine().Write);
    r->SetBLineWrite(true);
    r->SetBLineColor(kDetailLineColor);
    SetCaption(grid, row, caption, indent);
    grid.Cells(0, row)->WrapText = true;
    grid.Cells(0, row)->GrowRow = true;
    SetValues(grid, row, values);
}

void AddTotalRow(TQXGridBase& grid, const QString& caption, int indent, const QStringList& values)
{
    const int row = AppendRow(grid, TQXAlign::alRight);
    TQXRow* r = grid.Row(row);
    r->SetFill(true);
    // The bottom line of the row above serves as the upper edge of the total.
    r->SetTLineWrite(false);
    r->SetBLineWrite(true);
    r->SetBLineColor(kPDFBlack);
    SetCaption(grid, row, caption, indent);
    SetValues(grid, row, values);
}

void CloseBlock(TQXGridBase& grid)
{
    // An empty grid has no last row to draw under.
    if (grid.RowCount() == 0)
        return;
    // Replaces the line the row was given, such as the grey one of a detail row, so call this
    // after the last row of a block has been added.
    TQXRow* last = grid.Row(grid.RowCount() - 1);
    last->SetBLineWrite(true);
    last->SetBLineColor(kPDFBlack);
}

void SetTitleRowLines(TQXGridBase& grid, int row, bool top, bool bottom)
{
    grid.Row(row)->SetTLineWrite(top);
    grid.Row(row)->SetBLineWrite(bottom);
}

void SetNutrientGridTitle(TQXGridBase& grid, const QString& firstCaption)
{
    std::vector<PNutritionProperty> visible;
    // Without nutrient definitions the loop does not run and the title has just its two fixed
    // columns.
    for (int i = 0; NutritionPropertys && i < NutritionPropertys->Count(); ++i) {
        if (NutritionPropertys->Get(i)->Visible)
            visible.push_back(NutritionPropertys->Get(i));
    }
    grid.TitleCols = 1;
    grid.TitleRows = 4;
    // Five visible nutrients give 7 columns, with the nutrients in columns 2 to 6.
    grid.SetColCount(2 + int(visible.size()));
    grid.SetRowCount(4);
    for (int c = 1; c < grid.ColCount(); ++c)
        grid.Col(c)->SetAlign(TQXAlign::alCenter);
    grid.Col(grid.ColCount() - 1)->SetRLineWrite(true);
    grid.Cells(0, 0)->Value = firstCaption;
    grid.Cells(1, 0)->Value = QStringLiteral("正味量");
    grid.Cells(1, 3)->Value = QStringLiteral("(g)");
    for (size_t v = 0; v < visible.size(); ++v) {
        const int c = 2 + int(v);
        grid.Cells(c, 0)->Value = visible[v]->PName1;
        grid.Cells(c, 1)->Value = visible[v]->PName2;
        grid.Cells(c, 2)->Value = visible[v]->PName3;
        grid.Cells(c, 3)->Value = visible[v]->PTanni;
    }
    // Only the top of the first and the bottom of the last title row are drawn, so the four rows
    // look like one header cell per column.
    SetTitleRowLines(grid, 0, true, false);
    SetTitleRowLines(grid, 1, false, false);
    SetTitleRowLines(grid, 2, false, false);
    SetTitleRowLines(grid, 3, false, true);
}

int NameColumnChars(TQXPageSize size)
{
    switch (size) {
    case TQXPageSize::psA4tate:
        return 12;
    // A4 landscape and A3 portrait are equally wide, 297 mm, and so share one value.
    case TQXPageSize::psA4yoko:
    case TQXPageSize::psA3tate:
        return 17;
    case TQXPageSize::psA3yoko:
        return 29;
    default:
        return 20;
    }
}

QStringList VisibleNutrientTexts(const std::vector<double>& values)
{
    QStringList texts;
    texts.reserve(NutritionPropertys ? NutritionPropertys->Count() : 0);
    for (int i = 0; NutritionPropertys && i < NutritionPropertys->Count(); ++i) {
        const PNutritionProperty prop = NutritionPropertys->Get(i);
        // `i` counts hidden nutrients too, so `values` must hold entries for them: with the second
        // of three hidden, {1, 2, 3} gives the texts of 1 and 3. A value missing at the end is
        // printed as 0.
        if (prop->Visible)
            texts << FormatFloat(prop->Format, i < int(values.size()) ? values[size_t(i)] : 0.0);
    }
    return texts;
}

namespace {

// One body for both document types, which only need the members used here. The type is deduced
// from the parameter of `fill`.
template <class TDocument>
void PrintDocument(const QString& className, TQXPageSize size, const TCalcFlags& flags, const QString& title,
                   int subTitleRows, const std::function<void(TDocument&)>& fill)
{
    try {
        TDocument pdf(size);
        pdf.PrintDate = Sorvane && Sorvane->PrintDate();
        pdf.Title.Value = flags.MainTitle.isEmpty() ? title : flags.MainTitle;
        // Title and subtitle rows are set before `fill` runs, because `fill` already prints.
        pdf.SetSubTitleRows(subTitleRows);
        fill(pdf);
        pdf.ShowPDF();
    } catch (const TPDFError& e) {
        // Covers creating, filling and showing the document. Only TPDFError is handled; any other
        // exception passes on to the caller.
        SVLog(className + QStringLiteral(".PrintMain-") + e.message() + QStringLiteral(" Err!!"));
        ShowError(e.message());
    }
}

} // namespace

void PrintSummary(const QString& className, TQXPageSize size, const TCalcFlags& flags, const QString& title,
                  int subTitleRows, const std::function<void(TMVTPdf&)>& fill)
{
    PrintDocument(className, size, flags, title, subTitleRows, fill);
}

void PrintReportEx(const QString& className, TQXPageSize size, const TCalcFlags& flags, const QString& title,
                   int subTitleRows, const std::function<void(TMVTPdfEx&)>& fill)
{
    PrintDocument(className, size, flags, title, subTitleRows, fill);
}
