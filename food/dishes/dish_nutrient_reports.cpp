/*
 * Reads the lines of the dish from P_ry_meisai and prints them either as a detail list or as a
 * list of nutrient totals. Both PrintMain methods begin with GetData, which refills RecCount,
 * RecData and RySum, and then lay out the page from these members. RySum follows the order of the
 * nutrient definitions and keeps the net grams in one extra last place. The definitions in
 * NutritionPropertys therefore must not change between the reading and the printing.
 */
#include "food/dishes/dish_nutrient_reports.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "evaluation/calc_source.h"
#include "evaluation/summary_report.h"
#include "food/ingredients/ingredient_sheet.h"
#include "pdf/report/report_document.h"
#include "pdf/report/single_grid_report.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

#include <algorithm>

namespace {

const QString kNetFormat = QStringLiteral("0.00");
const QString kReadStep = QStringLiteral("TRMeisaiPrint.GetData-");
const QString kReadingError = kReadStep + QStringLiteral("ADODataSet[P_ry_meisai]Reading ERR!");

// Without a definition table the count is 0, so the nutrient loops do nothing and RySum shrinks to
// its place for the net grams.
int DefinitionCount()
{
    return NutritionPropertys ? NutritionPropertys->Count() : 0;
}

// `rec` is complete only when this returns true; after a false it may be half filled and must be
// dropped.
bool ReadRecord(const db::DataSet& set, RyMeisaiRec& rec)
{
    double sortNo = 0;
    if (!ReadReportNumber(set.FieldByName(QStringLiteral("Z_sortNo")), sortNo)
        || !ReadReportNumber(set.FieldByName(QStringLiteral("syoumi")), rec.syoumi))
        return false;
    rec.Z_sortNo = int(sortNo);
    rec.Z_Name = set.FieldByName(QStringLiteral("Z_Code")).AsString() + QStringLiteral(" ")
                 + set.FieldByName(QStringLiteral("Z_Name")).AsString();
    // The places must exist before the loop, which reads each value straight into its own.
    rec.Nutrition.assign(size_t(DefinitionCount()), 0.0);
    for (int i = 0; i < DefinitionCount(); ++i) {
        if (!ReadReportNumber(set.FieldByName(NutritionPropertys->Get(i)->FieldName), rec.Nutrition[size_t(i)]))
            return false;
    }
    return true;
}

} // namespace

void TRyMeisaiData::GetData()
{
    RecCount = 0;
    RecData.clear();
    // With 40 definitions, places 0 to 39 hold the nutrient sums and place 40 the net grams. This
    // is sized before anything can fail, so RySum.back() is valid even when no line could be read.
    RySum.assign(size_t(DefinitionCount()) + 1, 0.0);
    db::Connection* con = ReportConnection();
    if (!con) {
        SVLog(kReadStep + QStringLiteral("ADOConnection ERR!"));
        return;
    }
    db::DataSet set;
    if (db::Status s = set.Open(*con, QStringLiteral("SELECT * FROM P_ry_meisai")); !s) {
        SVLog(kReadingError);
        SVLog(QStringLiteral("Massage:") + s.message);
        return;
    }
    for (set.First(); !set.Eof(); set.Next()) {
        RyMeisaiRec rec;
        if (!ReadRecord(set, rec)) {
            SVLog(kReadingError);
            // The lines before this one stay, and the sums match them, because a record is added
            // only after it was read completely.
            break;
        }
        // Each value is rounded before it is added, so the total agrees with the printed column:
        // with one decimal, 0.14 and 0.14 add up as 0.1 + 0.1 = 0.2, not as 0.28 printed 0.3.
        for (int i = 0; i < DefinitionCount(); ++i)
            RySum[size_t(i)] += RoundToFormat(rec.Nutrition[size_t(i)], NutritionPropertys->Get(i)->Format);
        // The net grams are added unrounded; TREiyouPrint divides by this sum, while the detail
        // list makes its own sum of rounded grams.
        RySum.back() += rec.syoumi;
        RecData.push_back(std::move(rec));
        ++RecCount;
    }
}

// ---------------------------------------------------------------------------------------------
// The detail list

void TRMeisaiPrint::PrintMain(const TCalcFlags& Flags)
{
    GetData();
    const auto size = TQXPageSize(Flags.PageSize);
    PrintSummary(QStringLiteral("TRMeisaiPrint"), size, Flags, QStringLiteral("料理明細表"), 3, [&](TMVTPdf& pdf) {
        pdf.SubTitle(0).Value = Flags.Title1;
        TQXGrid& grid = *pdf.Grid();
        SetNutrientGridTitle(grid, QStringLiteral("材料名"));
        double net = 0;
        for (const RyMeisaiRec& rec : RecData) {
            const double printed = RoundToFormat(rec.syoumi, kNetFormat);
            net += printed;
            AddDetailRow(grid, rec.Z_Name, 0, QStringList{FormatFloat(kNetFormat, printed)} + VisibleNutrientTexts(rec.Nutrition));
        }
        CloseBlock(grid);
        // The net total comes from `net`, since RySum.back() could disagree with the column: two
        // lines of 0.004 g print as 0.00 each, but their unrounded sum 0.008 would print as 0.01.
        AddTotalRow(grid, QStringLiteral("合計"), 0, QStringList{FormatFloat(kNetFormat, net)} + VisibleNutrientTexts(RySum));
        grid.Col(0)->SetWidthOfStrLen(NameColumnChars(size));
        for (int c = 1; c < grid.ColCount(); ++c)
            grid.Col(c)->SetWidthOfStrLen(4);
        pdf.Print();
    });
}

// ---------------------------------------------------------------------------------------------
// The nutrient list

namespace {

constexpr int kBlockColumns = 5;
// Column 5 stays empty between the blocks; the left block takes columns 0 to 4 and the right one 6
// to 10.
constexpr int kGapColumn = 5;
constexpr int kMinBlockRows = 30;
constexpr float kFontSize = 12;

// The title of a block starting at column `left`.
void SetBlockTitle(TQXGridEx& grid, int left, double parGram)
{
    grid.Cells(left, 0)->Value = QStringLiteral("栄養素名");
    grid.Cells(left + 1, 0)->Value = QStringLiteral("栄養価");
    // Each amount heading spans its number column and the unit column beside it.
    grid.Cells(left + 1, 0)->SetMarge(left + 2, 0);
    grid.Cells(left + 3, 0)->Value = FormatFloat(kNetFormat, parGram) + QStringLiteral("g当り");
    grid.Cells(left + 3, 0)->SetMarge(left + 4, 0);
    for (int c = left; c < left + kBlockColumns; ++c) {
        TQXCell* cell = grid.Cells(c, 0);
        cell->Align = TQXAlign::alCenter;
        cell->BottomLineWrite = true;
        cell->BottomLineWidth = 2;
    }
}

} // namespace

void TREiyouPrint::PrintMain(const TCalcFlags& Flags, double parGram)
{
    GetData();
    std::vector<PNutritionProperty> visible;
    for (int i = 0; i < DefinitionCount(); ++i) {
        if (NutritionPropertys->Get(i)->Visible)
            visible.push_back(NutritionPropertys->Get(i));
    }
    // More nutrients than two blocks of 30 hold lengthen both blocks.
    const int blockRows = std::max(kMinBlockRows, int(visible.size() + 1) / 2);
    // Net grams of one serving, the amount all the totals refer to.
    const double net = RySum.back();
    PrintReportEx(QStringLiteral("TREiyouPrint"), TQXPageSize(Flags.PageSize), Flags, QStringLiteral("栄養価一覧表"), 3,
                  [&](TMVTPdfEx& pdf) {
                      pdf.SubTitle(0).Value = Flags.Title1;
                      auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
                      grid->SetDefaultFontSize(kFontSize);
                      grid->TitleRows = 1;
                      grid->SetColCount(2 * kBlockColumns + 1);
                      // Rows the blocks leave empty are not printed.
                      grid->SetRowCount(1 + std::min(int(visible.size()), blockRows));
                      // One ratio per column, so this array must grow with the column count: name,
                      // total, unit, share, unit, the gap, then the same five again.
                      const float ratios[] = {19, 8, 6, 8, 6, 5, 19, 8, 6, 8, 6};
                      for (int c = 0; c < grid->ColCount(); ++c) {
                          grid->Col(c)->SetWidthOfSizeRatio(ratios[c]);
                          grid->Col(c)->SetLLineWrite(false);
                      }
                      // The number columns of both blocks.
                      for (int c : {1, 3, 7, 9})
                          grid->Col(c)->SetAlign(TQXAlign::alRight);
                      for (int r = 0; r < grid->RowCount(); ++r) {
                          grid->Row(r)->SetTLineWrite(false);
                          grid->Row(r)->SetHeight(2.8f * kFontSize);
                      }
                      SetBlockTitle(*grid, 0, parGram);
                      SetBlockTitle(*grid, kGapColumn + 1, parGram);
                      for (size_t v = 0; v < visible.size(); ++v) {
                          const PNutritionProperty prop = visible[v];
                          // The left block is filled first. With 70 visible nutrients blockRows is
                          // 35, so numbers 0 to 34 go left and number 35 starts the right block in
                          // row 1; with 20 it stays at 30 and the right block shows only its
                          // title.
                          const int left = int(v) < blockRows ? 0 : kGapColumn + 1;
                          const int row = 1 + int(v) % blockRows;
                          // `v` counts only visible nutrients, so the sum has to be found by the
                          // definition's own index.
                          const double total = RySum[size_t(prop->Index)];
                          // For a dish of 250 g holding 10 of a nutrient, 100 g hold 100 / 250 *
                          // 10 = 4. A dish without grams shows 0 instead of dividing by zero.
                          const double share = net > 0 ? parGram / net * total : 0;
                          const QString values[kBlockColumns] = {prop->Name, FormatFloat(prop->Format, total), prop->PTanni,
                                                                 FormatFloat(prop->Format, share), prop->PTanni};
                          for (int c = 0; c < kBlockColumns; ++c) {
                              grid->Cells(left + c, row)->Value = values[c];
                              grid->Cells(left + c, row)->BottomLineWrite = true;
                          }
                      }
                      pdf.Print();
                  });
}
