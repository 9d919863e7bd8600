/*
 * Collects the ingredient lines in memory and lays them out as a grid with a memo box beside it in
 * a PDF report. The caller sets RyMemo and adds the lines in the order they should appear, then
 * calls PrintMain, which has SetGridTitle prepare the columns and title rows before it appends one
 * row per line. Printing does not clear the lines, so a second call prints them again.
 */
#include "food/dishes/dish_ingredient_report.h"

#include "evaluation/summary_report.h"
#include "pdf/report/report_document.h"
#include "platform/numbers.h"

namespace {

const QString kAmountFormat = QStringLiteral("0.00");
constexpr int kColumns = 8;
constexpr int kTitleRows = 2;
constexpr float kRowHeight = 30;

} // namespace

TRyZaiPrint::TRyZaiPrint(const TCalcFlags& Flags) : CFlag(Flags) {}

void TRyZaiPrint::AddPrtZai(const QString& Code, const QString& Name, double Syou, double Jun, double SyouS, double JunS,
                            const QString& Tan)
{
    // The order follows the fields of RyZai, where the unit stands before the amounts per person,
    // and not the order of the parameters. Swapped amounts would still compile.
    FZai.push_back({Code, Name, Syou, Jun, Tan, SyouS, JunS});
}

void TRyZaiPrint::PrintMain(TQXPageSize Size)
{
    PrintReportEx(QStringLiteral("TRyZaiPrint"), Size, CFlag, QStringLiteral("料理材料表"), 2, [this](TMVTPdfEx& pdf) {
        pdf.SubTitle(0).Value = CFlag.Title1;
        pdf.SubTitle(1).Value = CFlag.Title2;
        for (int i = 0; i < 2; ++i)
            pdf.SubTitle(i).FontSize = 14;

        TQXPrintItem* memo = pdf.PrintItem(pdf.AddTextBox());
        memo->PrintType = TPrintItemType::gtDocMain;
        // The memo starts at 50 across the page; the grid below starts at 0 and is 49 wide, which
        // leaves a narrow gap between them.
        memo->SetPrintItemRect(2, 50, 50, 98);
        memo->SetDefaultFontSize(16);
        memo->Value = QStringLiteral("メモ:\r\n") + RyMemo;

        auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        grid->PrintType = TPrintItemType::gtDocMain;
        grid->SetPrintItemRect(2, 0, 49, 98);
        grid->SetDefaultFontSize(14);
        // Has to run before the lines are added, because it sets the row count to the two title
        // rows.
        SetGridTitle(*grid);
        for (const RyZai& zai : FZai) {
            // The old row count is the index of the new row: the first line finds 2 rows and
            // becomes row 2.
            const int row = grid->RowCount();
            grid->SetRowCount(row + 1);
            TQXRow* r = grid->Row(row);
            r->SetHeight(kRowHeight);
            // Each row draws only its bottom line, which also serves as the top edge of the next
            // row.
            r->SetTLineWrite(false);
            r->SetBLineWrite(true);
            // The order must match the titles, alignments and widths in SetGridTitle. The unit
            // appears twice, once behind each prepared amount.
            const QString values[kColumns] = {zai.Code,
                                              zai.Name,
                                              FormatFloat(kAmountFormat, zai.Syou),
                                              FormatFloat(kAmountFormat, zai.Jun),
                                              zai.Tan,
                                              FormatFloat(kAmountFormat, zai.SyouS),
                                              FormatFloat(kAmountFormat, zai.JunS),
                                              zai.Tan};
            for (int c = 0; c < kColumns; ++c)
                grid->Cells(c, row)->Value = values[c];
            // Most names of the food table are long: they take a second line and smaller type.
            grid->Cells(1, row)->WrapText = true;
        }
        pdf.Print();
    });
}

void TRyZaiPrint::SetGridTitle(TQXGridEx& Grid)
{
    Grid.TitleCols = 0;
    Grid.TitleRows = kTitleRows;
    Grid.SetColCount(kColumns);
    Grid.SetRowCount(kTitleRows);
    const TQXAlign aligns[kColumns] = {TQXAlign::alCenter, TQXAlign::alLeft,  TQXAlign::alRight, TQXAlign::alRight,
                                       TQXAlign::alLeft,   TQXAlign::alRight, TQXAlign::alRight, TQXAlign::alLeft};
    const float ratios[kColumns] = {9, 30, 11, 11, 8, 11, 11, 8};
    for (int c = 0; c < kColumns; ++c) {
        TQXColumn* col = Grid.Col(c);
        col->SetAlign(aligns[c]);
        col->SetWidthOfSizeRatio(ratios[c]);
    }
    // Each prepared amount and its unit read as one cell.
    for (int c : {4, 7})
        Grid.Col(c)->SetLLineWrite(false);
    // Columns 3 and 6 are left out because a line there would cut the prepared amount from its
    // unit.
    for (int c : {0, 1, 2, 5, 7})
        Grid.Col(c)->SetRLineWrite(true);

    const QString titles[kTitleRows][kColumns] = {
        {QStringLiteral("食品"), QStringLiteral("材料名"), QStringLiteral("正味量"), QStringLiteral("準備量"), QString(),
         QStringLiteral("一人当り"), QStringLiteral("一人当り"), QString()},
        {QStringLiteral("番号"), QString(), QString(), QString(), QString(), QStringLiteral("正味量"),
         QStringLiteral("準備量"), QString()}};
    for (int r = 0; r < kTitleRows; ++r) {
        Grid.Row(r)->SetAlign(TQXAlign::alCenter);
        for (int c = 0; c < kColumns; ++c)
            Grid.Cells(c, r)->Value = titles[r][c];
        // The titles of the prepared amounts are merged across the unit column, whose own title is
        // therefore empty.
        Grid.Cells(3, r)->SetMarge(4, r);
        Grid.Cells(6, r)->SetMarge(7, r);
        // The merged cell now reaches the table's right edge, and column 6 has no right line of
        // its own to close it.
        Grid.Cells(6, r)->RightLineWrite = true;
    }
    // Without a line between the title rows, the two halves of a heading such as 食品 and 番号 read as
    // one.
    Grid.Row(1)->SetTLineWrite(false);
    Grid.Row(1)->SetBLineWrite(true);
}
