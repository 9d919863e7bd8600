/*
 * Turns a filter into a printed table of ingredients: the rows are read first, then laid out in
 * the grid of a PDF document, which is printed and shown. PrintZaiSheet fills the flags and calls
 * PrintMain, which stops when GetData fails, so BuildGrid works only on rows that were read
 * without error. Read failures come back as false and a TPDFError is caught in PrintZaiSheet,
 * which turns both into one message to the user.
 */
#include "food/ingredients/ingredient_sheet.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "core/wait_cursor.h"
#include "evaluation/summary_report.h"
#include "food/ingredients/ingredient_messages.h"
#include "pdf/report/single_grid_report.h"
#include "platform/numbers.h"

namespace {

const QString kSheetTitle = QStringLiteral("材料一覧表");
const QString kRateFormat = QStringLiteral("0");

// The nutrients that get a column.
std::vector<const NutritionProperty*> VisibleNutrients()
{
    // Without NutritionPropertys the loop does not run and the list stays empty; the sheet then
    // has just the name column and the two rate columns.
    std::vector<const NutritionProperty*> visible;
    for (int i = 0; NutritionPropertys && i < NutritionPropertys->Count(); ++i) {
        if (NutritionPropertys->Get(i)->Visible)
            visible.push_back(NutritionPropertys->Get(i));
    }
    return visible;
}

// Three name lines and the unit line of a nutrient. The heads array in BuildGrid has this size,
// and ingredient i goes to grid row kTitleRows + i.
constexpr int kTitleRows = 4;

void BuildGrid(TQXGrid& grid, TQXPageSize size, const std::vector<TZaiRow>& rows)
{
    const std::vector<const NutritionProperty*> nutrients = VisibleNutrients();
    // Column 0 is the name and the nutrients take the columns from 1 on. With 20 visible nutrients
    // the refuse rate is column 21, the weight change column 22, and the grid has 23 columns.
    const int refCol = int(nutrients.size()) + 1;
    const int wcaCol = refCol + 1;
    grid.SetColCount(wcaCol + 1);
    grid.SetRowCount(kTitleRows + int(rows.size()));
    grid.TitleCols = 1;
    grid.TitleRows = kTitleRows;

    // Headings: four lines without lines between them, a line under the last.
    for (int r = 1; r < kTitleRows; ++r)
        grid.Row(r)->SetTLineWrite(false);
    grid.Row(kTitleRows - 1)->SetBLineWrite(true);
    grid.Cells(0, 0)->Value = QStringLiteral("材料名");
    grid.Col(0)->SetWidthOfStrLen(NameColumnChars(size));
    for (int c = 1; c <= wcaCol; ++c) {
        grid.Col(c)->SetWidthOfStrLen(4);
        grid.Col(c)->SetAlign(TQXAlign::alCenter);
    }
    for (size_t i = 0; i < nutrients.size(); ++i) {
        const NutritionProperty* p = nutrients[i];
        const QString heads[kTitleRows] = {p->PName1, p->PName2, p->PName3, p->PTanni};
        for (int r = 0; r < kTitleRows; ++r)
            grid.Cells(int(i) + 1, r)->Value = heads[r];
    }
    grid.Cells(refCol, 0)->Value = QStringLiteral("廃棄率");
    grid.Cells(refCol, 3)->Value = QStringLiteral("(%)");
    grid.Cells(wcaCol, 0)->Value = QStringLiteral("重量");
    grid.Cells(wcaCol, 1)->Value = QStringLiteral("変化率");
    grid.Cells(wcaCol, 3)->Value = QStringLiteral("(%)");
    grid.Col(wcaCol)->SetRLineWrite(true);

    // One row per ingredient.
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = kTitleRows + int(i);
        TQXRow* row = grid.Row(r);
        // Set after the columns were centred and before the name cell gets its own left alignment,
        // so the settings go from column to row to single cell.
        row->SetAlign(TQXAlign::alRight);
        row->SetTLineWrite(false);
        row->SetBLineWrite(true);
        row->SetBLineColor(kPDFBlack);
        grid.Cells(0, r)->Value = rows[i].Text();
        grid.Cells(0, r)->Align = TQXAlign::alLeft;
        // Values is indexed by the nutrient's own Index, not by its column: hidden nutrients take
        // no column, so the two numberings can drift apart.
        for (size_t n = 0; n < nutrients.size(); ++n)
            grid.Cells(int(n) + 1, r)->Value = FormatFloat(nutrients[n]->Format, rows[i].Values[size_t(nutrients[n]->Index)]);
        grid.Cells(refCol, r)->Value = FormatFloat(kRateFormat, rows[i].Ref);
        grid.Cells(wcaCol, r)->Value = FormatFloat(kRateFormat, rows[i].Wca);
        grid.Cells(wcaCol, r)->RightLineWrite = true;
        grid.Cells(wcaCol, r)->RightLineColor = kPDFBlack;
    }
}

} // namespace

bool TZaiPrint::GetData(const TZaiFilter& filter)
{
    // Cleared before the connection is asked for, so a failed call does not leave the rows of an
    // earlier one.
    RecData.clear();
    db::Connection* con = ReportConnection();
    if (!con) {
        SVLog(QStringLiteral("TZaiPrint.GetData-ADOConnection ERR!"));
        return false;
    }
    if (db::Status s = LoadZaiRows(*con, filter, RecData); !s) {
        SVLog(QStringLiteral("TZaiPrint.GetData-ADODataSet[Zmst]Reading ERR!"));
        SVLog(QStringLiteral("Massage:") + s.message);
        return false;
    }
    return true;
}

bool TZaiPrint::PrintMain(const TCalcFlags& Flags, const TZaiFilter& filter)
{
    // A sheet without the rows that could not be read would pass for a complete one.
    if (!GetData(filter))
        return false;
    const auto size = TQXPageSize(Flags.PageSize);
    TMVTPdf pdf(size);
    pdf.PrintDate = Sorvane && Sorvane->PrintDate();
    pdf.Title.Value = Flags.MainTitle.isEmpty() ? kSheetTitle : Flags.MainTitle;
    pdf.SetSubTitleRows(3);
    pdf.SubTitle(0).Value = Flags.Title1;
    BuildGrid(*pdf.Grid(), size, RecData);
    pdf.Print();
    pdf.ShowPDF();
    return true;
}

void PrintZaiSheet(const TZaiFilter& filter, const QString& subTitle)
{
    TCalcFlags flags;
    flags.Title1 = subTitle;
    flags.PageSize = int(TQXPageSize::psA3yoko);
    bool printed = false;
    {
        // The inner block ends the wait cursor before the message below is shown. The flag printed
        // stays false both when PrintMain returns false and when it throws, so either way the user
        // is told.
        TWaitCursor wait;
        try {
            TZaiPrint sheet;
            printed = sheet.PrintMain(flags, filter);
        } catch (const TPDFError& e) {
            SVLog(QStringLiteral("TZaiPrint.PrintMain-") + e.message() + QStringLiteral(" ERR!"));
        }
    }
    if (!printed)
        ShowError(foodmsg::SheetFailed);
}
