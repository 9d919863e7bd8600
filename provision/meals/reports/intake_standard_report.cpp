/*
 * Prints one table of reference values, a row for each visible nutrient. Print walks the nutrient
 * definitions, looks up the values of each in the data handed over and turns them into text
 * through Reference and Goal. Headings, fonts, widths and heights follow once all rows exist,
 * because the row count is known only then.
 */
#include "provision/meals/reports/intake_standard_report.h"

#include "core/nutrient_properties.h"
#include "core/nutrition_values.h"
#include "pdf/report/report_document.h"
#include "platform/numbers.h"

namespace {

const QString kClassName = QStringLiteral("TPrintIB");
const TBySize kFontSize{10, 11, 13, 10, 11, 14};
const TBySize kRowHeight{9, 15, 25, 16, 10, 13};
constexpr int kTitleRows = 2;
// The goal column is twice as wide as the other references because it may hold a range or a number
// with a qualifier.
const int kWidths[] = {15, 6, 6, 6, 6, 12, 6};

// A reference as printed: "-" when it reads as 0.
QString Reference(const QString& format, double value)
{
    const QString text = FormatFloat(format, value);
    return text.toDouble() == 0 ? QStringLiteral("-") : text;
}

// The tentative goal as its kind reads.
QString Goal(const IBNutritionProperty& prop, const IBNutritions& values)
{
    if (values.DGValue == 0 && values.GULValue == 0)
        return QStringLiteral("-");
    const QString dg = FormatFloat(prop.Format, values.DGValue);
    switch (prop.DGType) {
    case 0:
        return dg;
    case 1:
        return dg + QStringLiteral(" 未満");
    case 2:
        return dg + QStringLiteral(" 以上");
    case 3:
        return dg + QStringLiteral(" ～ ") + FormatFloat(prop.Format, values.GULValue);
    case 4:
        return dg + QStringLiteral(" 以下");
    default:
        return QString();
    }
}

// Two captions are split over both rows, so the line between the rows is switched off to let them
// read as one.
void SetHeading(TQXGridEx& grid)
{
    const char* row0[] = {"栄養素", "", "推定平均", "推奨量", "目安量", "目標量", "耐容"};
    for (int c = 0; c < 7; ++c)
        grid.Cells(c, 0)->Value = QString::fromUtf8(row0[c]);
    grid.Cells(2, 1)->Value = QStringLiteral("必要量");
    grid.Cells(6, 1)->Value = QStringLiteral("上限量");
    grid.Row(1)->SetTLineWrite(false);
}

} // namespace

void TPrintIB::Print(const QString& Name, TIBNutrition& IBData, TQXPageSize PageSize)
{
    PrintMealReport(kClassName, PageSize, [&](TMVTPdfEx& pdf) {
        PrintName = Name;
        pdf.Title = {QStringLiteral("栄養給与基準"), 22, TPDFFontID::fiGothic, TQXAlign::alCenter};
        pdf.SetSubTitleRows(3);
        pdf.SubTitle(0) = {QString(), 11, TPDFFontID::fiGothic, TQXAlign::alLeft};
        pdf.SubTitle(1) = {QStringLiteral(" ") + PrintName, 14, TPDFFontID::fiGothic, TQXAlign::alLeft};
        pdf.SubTitle(2) = {QStringLiteral("一人一日当たり"), 14, TPDFFontID::fiGothic, TQXAlign::alRight};

        auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        grid->SetColCount(7);
        grid->SetRowCount(kTitleRows);
        grid->TitleRows = kTitleRows;
        // Without a definition list the table consists of its headings.
        for (int i = 0; IBNutritionPropertys && i < IBNutritionPropertys->Count(); ++i) {
            const PIBNutritionProperty prop = IBNutritionPropertys->Get(i);
            if (!prop->Visible)
                continue;
            // Stands in for a nutrient missing from the data, so its row is still printed with the
            // default values.
            const IBNutritions none;
            // The lookup uses the position in the full list, hidden nutrients included; a running
            // number of printed rows would not match it.
            const IBNutritions* found = IBData.PropertyGet(i, prop->FieldName);
            const IBNutritions& v = found ? *found : none;
            const int r = grid->RowCount();
            grid->SetRowCount(r + 1);
            const QString texts[] = {prop->Name,
                                     prop->PTanni,
                                     Reference(prop->Format, v.EARValue),
                                     Reference(prop->Format, v.RDAValue),
                                     Reference(prop->Format, v.AIValue),
                                     Goal(*prop, v),
                                     Reference(prop->Format, v.ULValue)};
            for (int c = 0; c < 7; ++c)
                grid->Cells(c, r)->Value = texts[c];
        }
        SetHeading(*grid);
        grid->SetDefoltFont(TPDFFontID::fiGothic, BySize(kFontSize, PageSize));
        grid->Col(0)->SetAlign(TQXAlign::alLeft);
        grid->Col(1)->SetAlign(TQXAlign::alRight);
        // Lets the unit read as part of the nutrient name.
        grid->Col(1)->SetLLineWrite(false);
        for (int c = 2; c < 7; ++c) {
            grid->Col(c)->SetAlign(TQXAlign::alCenter);
            grid->Col(c)->SetRLineWrite(true);
        }
        for (int c = 0; c < 7; ++c)
            grid->Col(c)->SetWidthOfStrLen(kWidths[c]);
        for (int r = 0; r < grid->RowCount(); ++r)
            grid->Row(r)->SetHeight(BySize(kRowHeight, PageSize));
        // Set last, when the final row is known; it closes the table.
        grid->Row(grid->RowCount() - 1)->SetBLineWrite(true);
        pdf.Print();
    });
}
