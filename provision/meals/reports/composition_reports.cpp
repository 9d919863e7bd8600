/*
 * Prints two composition tables through one shared routine, PrintSheet. The data is held by
 * column: each QStringList is one column, with the major names in column 0 and the group names in
 * column 1. The two classes differ in title and in the TSheetColumns that says where their grams
 * and nutrients start.
 */
#include "provision/meals/reports/composition_reports.h"

#include "core/nutrient_properties.h"
#include "evaluation/summary_report.h"
#include "pdf/report/report_document.h"
#include "provision/meals/reports/food_group_table.h"

namespace {

// Where a sheet finds its texts: the planned grams (or none) and the first nutrient column.
struct TSheetColumns {
    // Negative when the sheet has no planned grams; the nutrients then move one printed column to
    // the left.
    int Grams;
    int FirstNutrient;
};

QString Text(const std::vector<QStringList>* columns, int col, int row)
{
    // A missing column gives an empty text, as does a row past the end of a shorter column through
    // value(), so uneven data leaves blank cells.
    if (!columns || col < 0 || size_t(col) >= columns->size())
        return {};
    return (*columns)[size_t(col)].value(row);
}

void PrintSheet(const QString& className, const TCalcFlags& flags, const QString& title,
                const std::vector<QStringList>* columns, TSheetColumns layout)
{
    PrintReportEx(className, TQXPageSize::psA3yoko, flags, title, 2, [&](TMVTPdfEx& pdf) {
        pdf.SubTitle(0).Value = flags.Title1;
        pdf.SubTitle(1).Value = flags.Title2;
        AddStampBox(pdf);
        const std::vector<int> shown = VisibleNutrients();
        const int firstValueCol = layout.Grams >= 0 ? 3 : 2;
        TQXGridEx* grid = AddFoodGroupTable(pdf, 4, firstValueCol + int(shown.size()));
        if (layout.Grams >= 0) {
            grid->Cells(2, 0)->Value = QStringLiteral("構成量");
            grid->Cells(2, 3)->Value = QStringLiteral("(g)");
            grid->Col(2)->SetAlign(TQXAlign::alCenter);
        }
        SetNutrientHeadings(*grid, firstValueCol, shown);
        // The first column alone sets the number of rows; with no data the sheet has headings
        // only.
        const int rows = columns && !columns->empty() ? int(columns->front().size()) : 0;
        for (int r = 0; r < rows; ++r) {
            const QString major = Text(columns, 0, r);
            QStringList values;
            if (layout.Grams >= 0)
                values << Text(columns, layout.Grams, r);
            for (int i : shown)
                values << Text(columns, layout.FirstNutrient + NutritionPropertys->Get(i)->Index, r);
            // Index finds a nutrient's source column, while the printed columns close up over
            // hidden nutrients. With Index 5, the text comes from column 8 when the nutrients
            // start at 3, and from column 9 when they start at 4.
            AddFoodGroupRow(*grid, major, r == 0 || major != Text(columns, 0, r - 1), Text(columns, 1, r), values);
        }
        CloseFoodGroupRows(*grid);
        FinishFoodGroupTable(*grid, 4);
        pdf.Print();
    });
}

} // namespace

// Only the pointer is kept, so the data must outlive this object's printing and is read as it
// stands then.
TPrintKoseiBase::TPrintKoseiBase(const TCalcFlags& Flags, PKoseiBaseData KoseiData) : CFlag(Flags), Kosei(KoseiData)
{
}

void TPrintKoseiBase::PrintMain(TQXPageSize)
{
    PrintSheet(QStringLiteral("TPrintKoseiBase"), CFlag, QStringLiteral("食品群別荷重平均成分表"), Kosei, {-1, 3});
}

TPrintKosei::TPrintKosei(const TCalcFlags& Flags, PKoseiData KoseiData) : CFlag(Flags), Kosei(KoseiData)
{
}

void TPrintKosei::PrintMain(TQXPageSize)
{
    PrintSheet(QStringLiteral("TPrintKosei"), CFlag, QStringLiteral("食品構成表"), Kosei, {2, 4});
}
