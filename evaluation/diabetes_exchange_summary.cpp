/*
 * Supplies what is special to the diabetes exchange table: its value columns, its titles and its
 * font sizes. The constructor passes the columns to the base and then reads the days, so the
 * object is ready for PrintMain once built. Column 0 holds the names and column 1 the net grams,
 * hence the values start at column 2.
 */
#include "evaluation/diabetes_exchange_summary.h"

#include "core/master_lists.h"
#include "pdf/report/single_grid.h"

namespace {

const QString kGroupFormat = QStringLiteral("0.0");
constexpr int kGroups = 9;

std::vector<TExchangeValue> TouValues()
{
    // This order is also the order of the printed columns: the nine groups must come first and
    // match kGroups.
    std::vector<TExchangeValue> values;
    for (const char* group : {"H1", "H2", "H3", "H4", "H5", "H6", "F1", "F2", "F4"})
        values.push_back({QString::fromLatin1(group), kGroupFormat, true});
    values.push_back({QStringLiteral("ene"), NutrientFormat(QStringLiteral("Ene")), false});
    values.push_back({QStringLiteral("Esa"), NutrientFormat(QStringLiteral("Esa")), false});
    return values;
}

} // namespace

TTouPrint::TTouPrint(const TCalcFlags& Flags)
    : TExchangePrint(QStringLiteral("TTouPrint"), Flags, TouValues(), QStringLiteral("糖尿病交換表"), 2, 27, 6)
{
    ReadDays(QStringLiteral("P_Tounyou"));
}

void TTouPrint::SetGridTitle(TQXGrid& grid) const
{
    // 2 + 9 + 2 gives 13 columns, whose widths add up to 27 + 12 * 6 = 99 percent.
    SetTitleFrame(grid, 2 + kGroups + 2);
    for (int g = 0; g < kGroups; ++g) {
        // Without the list or the group's record the title cells stay unfilled, but the column
        // remains.
        if (const PTouRecord group = TouList ? TouList->Get(g) : nullptr) {
            grid.Cells(2 + g, 0)->Value = group->name;
            // The group's name on as many lines as the two rows under its number hold.
            TQXCell* name = grid.Cells(2 + g, 1);
            name->Value = group->name2;
            name->SetMarge(2 + g, 2);
            name->WrapText = true;
        }
    }
    SetNutrientTitle(grid, 2 + kGroups, QStringLiteral("Ene"));
    SetNutrientTitle(grid, 3 + kGroups, QStringLiteral("Esa"));
}

float TTouPrint::FontSize(TQXPageSize size) const
{
    switch (size) {
    case TQXPageSize::psA4tate:
        return 8;
    case TQXPageSize::psA3yoko:
    case TQXPageSize::psB4yoko:
        return 12;
    default:
        return 10;
    }
}
