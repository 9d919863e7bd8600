/*
 * Turns the ingredient lines of a saved query into one grid per day. PrintMain has GetData load
 * all lines into RecData, then walks them with a single index through nested loops for day, meal
 * and dish. The row builders append to the grid and read RecData at that index without moving it.
 * The lines must arrive grouped by day, meal and dish, because nothing here sorts them. MemoOut
 * and ZaiRowCnt carry state from PrintMain to the builders, so both are set before the calls that
 * read them.
 */
#include "provision/meals/reports/cooking_sheet.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "evaluation/summary_report.h"
#include "pdf/report/report_document.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

#include <QLocale>

namespace {

const QString kClassName = QStringLiteral("TCKondatePrint");
const QString kAmountFormat = QStringLiteral("0.00");
constexpr int kCols = 7;
constexpr int kRemarksCol = 6;

// Only the name column varies with the paper; the other six take 6+6+6+4+5+12 = 39 characters on
// any size. A4 portrait therefore has 12+39 = 51 characters and A3 landscape 29+39 = 68. The last
// return catches a value outside the enum, which can occur because PrintMain casts Flags.PageSize.
int NameColumnWidth(TQXPageSize size)
{
    switch (size) {
    case TQXPageSize::psA4tate:
        return 12;
    case TQXPageSize::psA4yoko:
        return 17;
    case TQXPageSize::psA3tate:
        return 26;
    case TQXPageSize::psA3yoko:
        return 29;
    case TQXPageSize::psB4tate:
    case TQXPageSize::psB4yoko:
        return 20;
    }
    return 20;
}

// A new row at the end of the grid.
int AppendRow(TQXGridBase& grid)
{
    const int row = grid.RowCount();
    grid.SetRowCount(row + 1);
    return row;
}

// The last row's bottom line in black: the end of a dish, a meal or a day.
void CloseRun(TQXGridBase& grid)
{
    TQXRow* last = grid.Row(grid.RowCount() - 1);
    last->SetBLineWrite(true);
    last->SetBLineColor(kPDFBlack);
}

// The sort number counts as well as the code, so one dish listed twice in a meal under two sort
// numbers stays two blocks.
bool SameDish(const DataRec& a, const DataRec& b)
{
    return a.ry_sortNo == b.ry_sortNo && a.ry_Code == b.ry_Code;
}

} // namespace

// Safe to call again, since it starts from an empty list. A missing connection or an unreadable
// table is only logged and leaves RecCount at 0, which PrintMain then prints as a page without a
// grid.
void TCKOndatePrint::GetData()
{
    RecData.clear();
    RecCount = 0;
    db::Connection* con = ReadConnection();
    if (!con) {
        SVLog(kClassName + QStringLiteral(".GetData") + QStringLiteral("-ADOConnection ERR!"));
    } else {
        db::DataSet set;
        if (const db::Status s = set.OpenTable(*con, QStringLiteral("P_ChouriKondate")); !s) {
            SVLog(kClassName + QStringLiteral(".GetData-ADODataSet[P_ChouriKondate]Reading ERR!"));
            SVLog(QStringLiteral("Massage:") + s.message);
        } else {
            for (set.First(); !set.Eof(); set.Next()) {
                DataRec rec;
                rec.Date = set.FieldByName(QStringLiteral("KDay")).AsDate();
                rec.meal_no = set.FieldByName(QStringLiteral("meal")).AsInteger();
                rec.meal_Name = set.FieldByName(QStringLiteral("mealName")).AsString();
                // The two head counts are summed here, so 40 and 5 give 45, the figure shown in
                // the meal heading and used to multiply the amounts per person.
                rec.ninzu = set.FieldByName(QStringLiteral("0")).AsInteger() + set.FieldByName(QStringLiteral("1")).AsInteger();
                rec.ry_sortNo = set.FieldByName(QStringLiteral("rsort_No")).AsInteger();
                rec.ry_Code = set.FieldByName(QStringLiteral("RCode")).AsInteger();
                rec.Ry_Name = set.FieldByName(QStringLiteral("RName")).AsString();
                rec.Z_sortNo = set.FieldByName(QStringLiteral("Zsort_No")).AsInteger();
                rec.Z_Name = set.FieldByName(QStringLiteral("Z_Code")).AsString() + QLatin1Char(' ') +
                             set.FieldByName(QStringLiteral("Z_Name")).AsString();
                rec.syoumi = set.FieldByName(QStringLiteral("TanSyoumi")).AsFloat();
                rec.Junbi = set.FieldByName(QStringLiteral("TanJunbi")).AsFloat();
                rec.Tanni = set.FieldByName(QStringLiteral("Tan")).AsString();
                rec.Memo = set.FieldByName(QStringLiteral("Rymemo")).AsString();
                RecData.push_back(rec);
            }
        }
    }
    // Counted before the empty record is added, so loops bounded by RecCount never print that
    // record.
    RecCount = int(RecData.size());
    RecData.push_back(DataRec());
}

void TCKOndatePrint::PrintMain(const TCalcFlags& Flags)
{
    GetData();
    MemoOut = Flags.Flag1;
    const auto size = TQXPageSize(Flags.PageSize);
    PrintReportEx(kClassName, size, Flags, QStringLiteral("献立指示書"), 3, [&](TMVTPdfEx& pdf) {
        pdf.SubTitle(1).Value = Flags.Title1;
        pdf.SubTitle(1).FontSize = 14;
        pdf.SubTitle(2).FontSize = 14;
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        int i = 0;
        // Without lines the loop below adds no grid and prints nothing, so this call still
        // produces a page.
        if (RecCount == 0)
            pdf.Print();
        while (i < RecCount) {
            auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
            grid->SetPrintItemRect(0, 0, 100, 100);
            grid->SetDefaultFontSize(12);
            grid->SetColCount(kCols);
            grid->Col(0)->SetFontSize(12);
            for (int c = 1; c < kCols; ++c)
                grid->Col(c)->SetFontSize(11);
            const QDate day = RecData[size_t(i)].Date;
            if (Flags.DCode != 0)
                pdf.SubTitle(2).Value = japanese.toString(day, QStringLiteral("yyyy年M月d日(ddd)"));
            SetGridTitle(*grid);
            // Each inner loop repeats the conditions of the outer ones. A dish served on two
            // successive days or in two successive meals is thus split at the boundary instead of
            // running on. Only the innermost loop advances the index, and it runs at least once
            // because the first line matches itself.
            while (i < RecCount && RecData[size_t(i)].Date == day) {
                const int meal = RecData[size_t(i)].meal_no;
                AddMealRow(*grid, i);
                while (i < RecCount && RecData[size_t(i)].Date == day && RecData[size_t(i)].meal_no == meal) {
                    // The reference stays valid through the loop because RecData is not resized
                    // while printing.
                    const DataRec& dish = RecData[size_t(i)];
                    AddDishRow(*grid, i);
                    // Restarts the line colouring for each dish; AddIngredientRow reads the count
                    // before it is raised, so the first ingredient sees 0.
                    ZaiRowCnt = 0;
                    for (; i < RecCount && RecData[size_t(i)].Date == day && RecData[size_t(i)].meal_no == meal &&
                           SameDish(RecData[size_t(i)], dish);
                         ++i) {
                        AddIngredientRow(*grid, i);
                        ++ZaiRowCnt;
                    }
                    // Needed because the last ingredient may have a grey line: in a dish of three,
                    // the rows get grey, black, grey, and this turns the third black.
                    CloseRun(*grid);
                }
                CloseRun(*grid);
            }
            CloseRun(*grid);
            grid->Col(0)->SetWidthOfStrLen(NameColumnWidth(size));
            for (int c = 1; c <= 3; ++c)
                grid->Col(c)->SetWidthOfStrLen(6);
            grid->Col(4)->SetWidthOfStrLen(4);
            grid->Col(5)->SetWidthOfStrLen(5);
            grid->Col(6)->SetWidthOfStrLen(12);
            // A final row merged over all seven columns and without a left line follows the last
            // ingredient of the day.
            const int closing = AppendRow(*grid);
            grid->Cells(0, closing)->SetMarge(kCols - 1, closing);
            grid->Cells(0, closing)->LeftLineWrite = false;
            pdf.Print();
            // Tested after the day's lines are used up, so no blank page follows the last day.
            if (i < RecCount)
                pdf.AddNewPage();
        }
    });
}

// Builds three heading rows that mirror the body: meal, dish and ingredient, with indents 0, 1 and
// 2 like the rows below them. The column count and MemoOut must be set before the call.
void TCKOndatePrint::SetGridTitle(TQXGridBase& Grid)
{
    Grid.TitleRows = 3;
    Grid.SetRowCount(3);
    for (int c = 1; c <= 4; ++c)
        Grid.Col(c)->SetAlign(TQXAlign::alRight);
    // The unit has no left line, so it reads as part of the total net amount beside it; its
    // heading is merged with that column for the same reason.
    Grid.Col(5)->SetLLineWrite(false);
    for (int r = 0; r < 3; ++r)
        Grid.Row(r)->SetFontSize(14);
    // Row alignment is set after the column alignment, so the captions are centred while the
    // amounts below keep to the right.
    Grid.Row(1)->SetAlign(TQXAlign::alCenter);
    Grid.Row(2)->SetAlign(TQXAlign::alCenter);
    Grid.Row(0)->SetBLineWrite(false);
    Grid.Cells(0, 0)->Value = QStringLiteral("食事（人数）");
    Grid.Cells(0, 0)->Align = TQXAlign::alLeft;

    Grid.Row(1)->SetTLineWrite(false);
    Grid.Row(1)->SetBLineWrite(false);
    TQXCell* dish = Grid.Cells(0, 1);
    dish->Value = MemoOut ? QStringLiteral("料理名 : メモ") : QStringLiteral("料理名");
    dish->Align = TQXAlign::alLeft;
    dish->Indent = 1;
    dish->TopLineWrite = true;
    // Each pair of amount columns has its caption over both, with no rule between them above it.
    Grid.Cells(1, 1)->Value = QStringLiteral("一人当り");
    Grid.Cells(1, 1)->SetMarge(2, 1);
    Grid.Cells(3, 1)->Value = QStringLiteral("総量");
    Grid.Cells(3, 1)->SetMarge(5, 1);
    Grid.Cells(2, 0)->LeftLineWrite = false;
    Grid.Cells(4, 0)->LeftLineWrite = false;

    Grid.Row(2)->SetTLineWrite(false);
    TQXCell* ingredient = Grid.Cells(0, 2);
    ingredient->Value = QStringLiteral("材料名");
    ingredient->Align = TQXAlign::alLeft;
    ingredient->Indent = 2;
    ingredient->TopLineWrite = true;
    const QStringList amounts{QStringLiteral("準備量"), QStringLiteral("正味量"), QStringLiteral("準備量"), QStringLiteral("正味量")};
    for (int c = 1; c <= 4; ++c)
        Grid.Cells(c, 2)->Value = amounts[c - 1];
    Grid.Cells(4, 2)->SetMarge(5, 2);
    Grid.Cells(kRemarksCol, 2)->Value = QStringLiteral("備　考");
    Grid.Row(2)->SetBLineWrite(true);

    Grid.Cells(3, 1)->RightLineWrite = true;
    Grid.Cells(5, 2)->RightLineWrite = true;
    for (int r = 0; r < 3; ++r)
        Grid.Cells(kRemarksCol, r)->RightLineWrite = true;
}

// Index is the first line of the meal, whose name and head count stand for the whole meal.
void TCKOndatePrint::AddMealRow(TQXGridBase& Grid, int Index)
{
    const DataRec& rec = RecData[size_t(Index)];
    const int row = AppendRow(Grid);
    Grid.Row(row)->SetAlign(TQXAlign::alLeft);
    Grid.Row(row)->SetFill(true);
    Grid.Row(row)->SetFontSize(14);
    Grid.Row(row)->SetBLineWrite(false);
    // Keeps the heading with the dish row, which in turn is kept with its first ingredient, so
    // neither is left alone at the foot of a page.
    Grid.Row(row)->SetKeepWithNext(true);
    TQXCell* cell = Grid.Cells(0, row);
    cell->Value = rec.meal_Name + QStringLiteral("(") + QString::number(rec.ninzu) + QStringLiteral("人)");
    cell->SetMarge(kCols - 1, row);
    cell->RightLineWrite = true;
}

void TCKOndatePrint::AddDishRow(TQXGridBase& Grid, int Index)
{
    const DataRec& rec = RecData[size_t(Index)];
    const int row = AppendRow(Grid);
    Grid.Row(row)->SetAlign(TQXAlign::alLeft);
    Grid.Row(row)->SetFontSize(13);
    // AddIngredientRow recognises a dish row by this missing bottom line, so the two must change
    // together.
    Grid.Row(row)->SetBLineWrite(false);
    Grid.Row(row)->SetKeepWithNext(true);
    TQXCell* cell = Grid.Cells(0, row);
    // An empty memo leaves the name alone, without a dangling colon.
    cell->Value = MemoOut && !rec.Memo.isEmpty() ? rec.Ry_Name + QStringLiteral(" : ") + rec.Memo : rec.Ry_Name;
    cell->Indent = 1;
    cell->Fill = true;
    // The merge stops at column 5, leaving the remarks column as a separate, unfilled cell.
    cell->SetMarge(5, row);
    cell->RightLineWrite = true;
    Grid.Cells(kRemarksCol, row)->RightLineWrite = true;
}

void TCKOndatePrint::AddIngredientRow(TQXGridBase& Grid, int Index)
{
    const DataRec& rec = RecData[size_t(Index)];
    const int row = AppendRow(Grid);
    // True for the first ingredient of a dish only, because ingredient rows switch their own
    // bottom line on. That row must then draw the line between itself and the dish name.
    const bool underDish = !Grid.Row(row - 1)->BLine().Write;
    Grid.Row(row)->SetTLineWrite(false);
    Grid.Row(row)->SetBLineWrite(true);
    // Every second ingredient gets a black line, the others a grey one, to guide the eye across
    // the columns.
    Grid.Row(row)->SetBLineColor(ZaiRowCnt % 2 == 1 ? kPDFBlack : TColor(kDetailLineColor));
    TQXCell* name = Grid.Cells(0, row);
    name->Value = rec.Z_Name;
    name->Align = TQXAlign::alLeft;
    name->Indent = 2;
    name->WrapText = true;
    name->GrowRow = true;
    // The order follows the headings: prepared and net per person, then both for all. With 40
    // persons, 12.5 prepared and 10 net, the cells read 12.50, 10.00, 500.00 and 400.00.
    const double amounts[] = {rec.Junbi, rec.syoumi, rec.ninzu * rec.Junbi, rec.ninzu * rec.syoumi};
    for (int c = 1; c <= 4; ++c)
        Grid.Cells(c, row)->Value = FormatFloat(kAmountFormat, amounts[c - 1]);
    Grid.Cells(5, row)->Value = rec.Tanni;
    if (underDish) {
        for (int c = 0; c <= 5; ++c)
            Grid.Cells(c, row)->TopLineWrite = true;
    }
    TQXCell* remarks = Grid.Cells(kRemarksCol, row);
    remarks->RightLineWrite = true;
    // No lines between ingredients here, so the remarks column stays one open space for writing.
    remarks->BottomLineWrite = false;
}
