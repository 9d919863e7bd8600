#include "evaluation/summary_report.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/types.h"
#include "pdf/mvt_pdf.h"

namespace {

// Appends a row aligned `align` whose last cell draws its right line; returns its index.
int AppendRow(TQXGrid& grid, TQXAlign align)
{
    const int row = grid.RowCount();
    grid.SetRowCount(row + 1);
    grid.Row(row)->SetAlign(align);
    grid.Cells(grid.ColCount() - 1, row)->RightLineWrite = true;
    return row;
}

void SetCaption(TQXGrid& grid, int row, const QString& caption, int indent)
{
    TQXCell* cell = grid.Cells(0, row);
    cell->Value = caption;
    cell->Indent = indent;
    cell->Align = TQXAlign::alLeft;
}

void SetValues(TQXGrid& grid, int row, const QStringList& values)
{
    for (int i = 0; i < values.size() && i + 1 < grid.ColCount(); ++i)
        grid.Cells(i + 1, row)->Value = values[i];
}

} // namespace

void AddCaptionRow(TQXGrid& grid, const QString& caption, int indent)
{
    const int row = AppendRow(grid, TQXAlign::alLeft);
    grid.Row(row)->SetBLineWrite(false);
    grid.Row(row)->SetBLineColor(kPDFBlack);
    for (int c = 1; c < grid.ColCount(); ++c)
        grid.Cells(c, row)->LeftLineWrite = false;
    SetCaption(grid, row, caption, indent);
}

void AddDetailRow(TQXGrid& grid, const QString& caption, int indent, const QStringList& values)
{
    const int row = AppendRow(grid, TQXAlign::alRight);
    TQXRow* r = grid.Row(row);
    r->SetTLineWrite(row > 0 && !grid.Row(row - 1)->BLine().Write);
    r->SetBLineWrite(true);
    r->SetBLineColor(kDetailLineColor);
    SetCaption(grid, row, caption, indent);
    SetValues(grid, row, values);
}

void AddTotalRow(TQXGrid& grid, const QString& caption, int indent, const QStringList& values)
{
    const int row = AppendRow(grid, TQXAlign::alRight);
    TQXRow* r = grid.Row(row);
    r->SetFill(true);
    r->SetTLineWrite(false);
    r->SetBLineWrite(true);
    r->SetBLineColor(kPDFBlack);
    SetCaption(grid, row, caption, indent);
    SetValues(grid, row, values);
}

void CloseBlock(TQXGrid& grid)
{
    if (grid.RowCount() == 0)
        return;
    TQXRow* last = grid.Row(grid.RowCount() - 1);
    last->SetBLineWrite(true);
    last->SetBLineColor(kPDFBlack);
}

void SetTitleRowLines(TQXGrid& grid, int row, bool top, bool bottom)
{
    grid.Row(row)->SetTLineWrite(top);
    grid.Row(row)->SetBLineWrite(bottom);
}

void PrintSummary(const QString& className, TQXPageSize size, const TCalcFlags& flags, const QString& title,
                  int subTitleRows, const std::function<void(TMVTPdf&)>& fill)
{
    try {
        TMVTPdf pdf(size);
        pdf.PrintDate = Sorvane && Sorvane->PrintDate();
        pdf.Title.Value = flags.MainTitle.isEmpty() ? title : flags.MainTitle;
        pdf.SetSubTitleRows(subTitleRows);
        fill(pdf);
        pdf.ShowPDF();
    } catch (const TPDFError& e) {
        SVLog(className + QStringLiteral(".PrintMain-") + e.message() + QStringLiteral(" Err!!"));
        ShowError(e.message());
    }
}
