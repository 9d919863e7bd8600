/*
 * Sets up the columns of the kidney-diet exchange table and writes their headings; the days are
 * read through the base class's ReadDays. The value list given to the base constructor and the
 * headings written by SetGridTitle describe the same columns, so their order has to agree. The
 * constructor makes its first read through DataTypeChg, the same path that later switches the unit
 * definition.
 */
#include "evaluation/kidney_exchange_summary.h"

#include "core/master_lists.h"
#include "core/nutrient_properties.h"
#include "pdf/report/single_grid.h"

namespace {

constexpr int kGroups = 12;
// The nutrients after the two protein columns, as the query names them and as the nutrient
// table does.
const char* const kNutrients[][2] = {{"Kal", "Kal"}, {"Pho", "Pho"}, {"ViC", "ViC"}, {"Fol", "Fol"}, {"ESa", "Esa"}};

// The order here is that of the heading columns in SetGridTitle: H1 to H12, animal protein, plant
// protein, then kNutrients. A value added or moved here needs its heading moved as well.
std::vector<TExchangeValue> ZinValues()
{
    std::vector<TExchangeValue> values;
    for (int g = 1; g <= kGroups; ++g)
        values.push_back({QStringLiteral("H%1").arg(g), QStringLiteral("0.0"), true});
    const QString protein = NutrientFormat(QStringLiteral("Pro"));
    values.push_back({QStringLiteral("ap"), protein, false});
    values.push_back({QStringLiteral("pp"), protein, false});
    for (const auto& n : kNutrients)
        values.push_back({QString::fromLatin1(n[0]), NutrientFormat(QString::fromLatin1(n[1])), false});
    return values;
}

} // namespace

// The name column and twenty columns of 4 % fill the width, so that the unit definition, aligned
// right on the page, ends where the table does.
TZinPrint::TZinPrint(const TCalcFlags& Flags)
    : TExchangePrint(QStringLiteral("TZinPrint"), Flags, ZinValues(), QStringLiteral("腎臓病交換表"), 3, 20, 4)
{
    DataTypeChg(0);
}

QString TZinPrint::UnitDefinition(int DataType)
{
    return DataType == 0 ? QStringLiteral("1単位 ＝ ｴﾈﾙｷﾞｰ 80kcal") : QStringLiteral("1単位 ＝ ﾀﾝﾊﾟｸ質 3g");
}

void TZinPrint::DataTypeChg(int DataType)
{
    // The printed definition and the query are chosen by the same test, so the text at the top
    // right matches the units that are counted.
    CFlag.HeaderRight = UnitDefinition(DataType);
    ReadDays(DataType == 0 ? QStringLiteral("P_zinzou") : QStringLiteral("P_zinzou_pro"));
}

void TZinPrint::SetGridTitle(TQXGrid& grid) const
{
    // 2 + 12 + 2 + 5 makes 21 columns: the groups stand in columns 2 to 13, protein in 14 and 15,
    // the other nutrients in 16 to 20.
    SetTitleFrame(grid, 2 + kGroups + 2 + 5);
    for (int g = 0; g < kGroups; ++g) {
        // Without the list or the group's entry the column stays in place and only its heading is
        // not written.
        if (const PZinRecord group = ZinList ? ZinList->Get(g) : nullptr) {
            grid.Cells(2 + g, 0)->Value = group->name;
            grid.Cells(2 + g, 2)->Value = group->name3;
        }
    }
    const int protein = 2 + kGroups;
    grid.Cells(protein, 0)->Value = QStringLiteral("動物性");
    grid.Cells(protein + 1, 0)->Value = QStringLiteral("植物性");
    if (const PNutritionProperty prop = NutritionPropertys ? NutritionPropertys->NameGet(QStringLiteral("Pro")) : nullptr) {
        for (int c = protein; c < protein + 2; ++c) {
            grid.Cells(c, 1)->Value = prop->PName1;
            grid.Cells(c, 2)->Value = prop->PName2;
            grid.Cells(c, 3)->Value = prop->PTanni;
        }
    }
    int c = protein + 2;
    for (const auto& n : kNutrients)
        SetNutrientTitle(grid, c++, QString::fromLatin1(n[1]));
}

float TZinPrint::FontSize(TQXPageSize size) const
{
    switch (size) {
    case TQXPageSize::psA4tate:
        return 8;
    case TQXPageSize::psA3tate:
        return 11;
    case TQXPageSize::psB4yoko:
        return 12;
    default:
        return 10;
    }
}
