/*
 * Computes the ratios of a nutrition report once, at construction, and later lays them out under a
 * food-group table. The constructor fills the intake records and then runs CalcRate, which stores
 * numbers for the energy balance and finished texts for the other ratios. PrintMain only reads
 * those members: three small grids take the ratios, and AddGroupTable goes through the summary
 * records again for the rows and the total. A ratio whose query failed therefore prints as an
 * empty cell, and changing the summary after construction alters the table but not the ratios.
 */
#include "provision/meals/reports/nutrition_report.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "evaluation/food_group_summary.h"
#include "evaluation/summary_report.h"
#include "pdf/report/report_document.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"
#include "provision/meals/reports/food_group_table.h"

#include <numeric>

namespace {

const QString kClassName = QStringLiteral("TMPAssessmentPrint");
const QString kRateFormat = QStringLiteral("0.0");
const QString kNetFormat = QStringLiteral("0.00");
constexpr int kCerealGroup = 1;

// Expects a value already in percent: 12.34 becomes "12.3%".
QString Percent(double value)
{
    return FormatFloat(kRateFormat, value) + QStringLiteral("%");
}

// The position of the energy among the nutrient definitions, found by its column name.
int EnergyIndex()
{
    const PNutritionProperty ene = NutritionPropertys ? NutritionPropertys->NameGet(QStringLiteral("Ene")) : nullptr;
    return ene ? ene->Index : -1;
}

// A small grid of the ratio block at the bottom of the page: `cols` columns of `widths` percent,
// three rows, 9 points, centred.
TQXGridEx* AddRatioBlock(TMVTPdfEx& pdf, const std::vector<float>& widths, int left)
{
    auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    grid->PrintType = TPrintItemType::gtDocMain;
    grid->SetDefaultFontSize(9);
    grid->SetColCount(int(widths.size()));
    grid->SetRowCount(3);
    for (int c = 0; c < grid->ColCount(); ++c) {
        grid->Col(c)->SetAlign(TQXAlign::alCenter);
        grid->Col(c)->SetWidthOfSizeRatio(widths[size_t(c)]);
    }
    // Closes the right and bottom edges of the block.
    grid->Col(grid->ColCount() - 1)->SetRLineWrite(true);
    grid->Row(2)->SetBLineWrite(true);
    grid->SetPrintItemRect(92, left, 30, 8);
    return grid;
}

} // namespace

// The test also prevents a division by zero. An energy of 600 out of 2000 gives "30.0%".
QString CerealEnergyText(double cerealEnergy, double totalEnergy)
{
    if (totalEnergy <= 0)
        return QStringLiteral("0");
    return Percent(cerealEnergy / totalEnergy * 100);
}

QString AnimalProteinText(const QVariant& proRate)
{
    return proRate.isNull() ? QStringLiteral("0%") : Percent(proRate.toDouble());
}

// The divisor is folded from 0, as gcd(0, a) is a: 6, 9, 3 gives 3 and the text "2:3:1". One part
// below 1 turns the reduction off, so 4 and 0 stay "4:0", and a list of zeros, whose common
// divisor is 0, never reaches the division. An empty list gives an empty text.
QString ReducedRatio(const std::vector<qint64>& parts)
{
    const bool reduce = !parts.empty() && std::all_of(parts.begin(), parts.end(), [](qint64 p) { return p >= 1; });
    const qint64 divisor = reduce ? std::accumulate(parts.begin(), parts.end(), qint64(0),
                                                    [](qint64 a, qint64 b) { return std::gcd(a, b); })
                                  : 1;
    QStringList texts;
    for (qint64 p : parts)
        texts << QString::number(p / divisor);
    return texts.join(QLatin1Char(':'));
}

TMPAssessmentPrint::TMPAssessmentPrint(TGunPrint* Gun, const TCalcFlags& Flags, TIBNutrition* IBVal)
    : GunData(Gun), CFlag(Flags), IBValues(IBVal)
{
    // Must come before CalcRate, which derives the energy balance from these records.
    IBIRec = IntakeRecords(GunData, IBValues, kClassName);
    CalcRate();
}

// Works from the data in memory first and the saved queries after. A failed query is logged and
// ends the method, so the texts after it stay empty: if ProRateMP fails, SMP and N63 are not
// filled either, while KokuEne is already set.
void TMPAssessmentPrint::CalcRate()
{
    // The energy balance of the intake records, as the summary window and its prints give it.
    const TPFCRate pfc = PFCFromIntakes(IBIRec);
    PRate = pfc.ProRate;
    FRate = pfc.LipRate;
    CRate = pfc.CarRate;

    const int energy = EnergyIndex();
    double cereal = 0;
    double total = 0;
    if (GunData && energy >= 0) {
        // The cereal energy is summed over the records of group 1, while the total comes from the
        // summary's own sum record. Both the count and the vector size bound the loop, and a
        // record with too few nutrients is passed over. Without a summary both values stay 0 and
        // the text becomes "0".
        for (int i = 0; i < GunData->RecCount && i < int(GunData->GunData.size()); ++i) {
            const GunDataRec& rec = GunData->GunData[size_t(i)];
            if (rec.Dai_CD == kCerealGroup && size_t(energy) < rec.Nutrition.size())
                cereal += rec.Nutrition[size_t(energy)];
        }
        if (size_t(energy) < GunData->SumRec.size())
            total = GunData->SumRec[size_t(energy)];
    }
    KokuEne = CerealEnergyText(cereal, total);

    db::Connection* con = ReadConnection();
    db::DataSet set;
    if (!con || !set.Open(*con, QStringLiteral("SELECT ProRateMP.ProRate FROM ProRateMP"))) {
        SVLog(kClassName + QStringLiteral(".CalcRate-ProRateMP OpenErr!!"));
        return;
    }
    // A query without a row leaves DouTan empty, unlike a null ratio, which becomes "0%".
    if (!set.Eof())
        DouTan = AnimalProteinText(set.FieldByName(QStringLiteral("ProRate")).Value());

    if (!set.Open(*con, QStringLiteral("SELECT SMPP63MP.* FROM SMPP63MP"))) {
        SVLog(kClassName + QStringLiteral(".CalcRate-SMP63MP OpenErr!!"));
        return;
    }
    const auto whole = [&set](const char* name) {
        // Values are rounded before the ratio is reduced: 6.2, 9.4 and 5.8 become 6, 9 and 6,
        // printed as "2:3:2". Without a row each part is 0, giving "0:0:0" and "0:0".
        return set.Eof() ? qint64(0) : Round(set.FieldByName(QLatin1String(name)).AsFloat());
    };
    SMP = ReducedRatio({whole("Sat"), whole("Mon"), whole("Pol")});
    N63 = ReducedRatio({whole("Pn6"), whole("Pn3")});
}

void TMPAssessmentPrint::PrintMain(TQXPageSize)
{
    PrintReportEx(kClassName, TQXPageSize::psA3yoko, CFlag, QStringLiteral("栄養報告"), 2, [this](TMVTPdfEx& pdf) {
        pdf.SubTitle(0).Value = CFlag.Title1;
        pdf.SubTitle(1).Value = CFlag.Title2;
        AddPFCGrid(pdf);
        AddRatioGrid(pdf);
        AddFattyAcidGrid(pdf);
        AddStampBox(pdf);
        AddGroupTable(pdf);
        pdf.Print();
    });
}

void TMPAssessmentPrint::AddPFCGrid(TMVTPdfEx& pdf) const
{
    // The three ratio blocks share one band of the page, each 30 wide, starting at 0, 34 and 69.
    TQXGridEx* grid = AddRatioBlock(pdf, {20, 59, 20}, 0);
    grid->Cells(0, 1)->Value = QStringLiteral("PFC比率");
    // Dropping the lines above the two lower cells makes the first column look like one tall cell
    // around its label.
    grid->Cells(0, 1)->TopLineWrite = false;
    grid->Cells(0, 2)->TopLineWrite = false;
    grid->Cells(1, 0)->Value = QStringLiteral("タンパク質エネルギー比(P)");
    grid->Cells(1, 1)->Value = QStringLiteral("脂質エネルギー比      (F)");
    grid->Cells(1, 2)->Value = QStringLiteral("炭水化物エネルギー比  (C)");
    grid->Cells(2, 0)->Value = Percent(PRate);
    grid->Cells(2, 1)->Value = Percent(FRate);
    grid->Cells(2, 2)->Value = Percent(CRate);
}

void TMPAssessmentPrint::AddRatioGrid(TMVTPdfEx& pdf) const
{
    TQXGridEx* grid = AddRatioBlock(pdf, {79, 20}, 34);
    grid->Cells(0, 0)->Value = QStringLiteral("                 栄養摂取比");
    // The heading row stays two cells here; hiding the line between them makes it look like one.
    grid->Cells(1, 0)->LeftLineWrite = false;
    grid->Cells(0, 1)->Value = QStringLiteral("穀類エネルギー比  ");
    grid->Cells(1, 1)->Value = KokuEne;
    grid->Cells(0, 2)->Value = QStringLiteral("動物性タンパク質比");
    grid->Cells(1, 2)->Value = DouTan;
}

void TMPAssessmentPrint::AddFattyAcidGrid(TMVTPdfEx& pdf) const
{
    TQXGridEx* grid = AddRatioBlock(pdf, {79, 20}, 69);
    // The heading really is merged across both columns, unlike the one in AddRatioGrid.
    grid->Cells(0, 0)->SetMarge(1, 0);
    grid->Cells(0, 0)->Value = QStringLiteral("     脂肪酸摂取比");
    grid->Cells(0, 0)->RightLineWrite = true;
    grid->Row(1)->SetBLineWrite(true);
    grid->Cells(0, 1)->Value = QStringLiteral("飽和:一価不飽和:多価不飽和");
    grid->Cells(1, 1)->Value = SMP;
    grid->Cells(0, 2)->Value = QStringLiteral("n-6系脂肪酸 ： n-3系脂肪酸");
    grid->Cells(1, 2)->Value = N63;
}

// Columns 0 and 1 hold the group and the food, column 2 the net amount, and the visible nutrients
// follow from column 3. Without a summary the table keeps its headings and gets neither rows nor a
// total.
void TMPAssessmentPrint::AddGroupTable(TMVTPdfEx& pdf) const
{
    const std::vector<int> shown = VisibleNutrients();
    TQXGridEx* grid = AddFoodGroupTable(pdf, 4, 3 + int(shown.size()));
    grid->Cells(2, 0)->Value = QStringLiteral("正味量");
    grid->Cells(2, 3)->Value = QStringLiteral("(g)");
    grid->Col(2)->SetAlign(TQXAlign::alCenter);
    SetNutrientHeadings(*grid, 3, shown);
    // Puts the net amount before the nutrients, so entry v belongs in column 2 + v. Record rows
    // and the total row share this order.
    const auto values = [](double net, const std::vector<double>& nutrition) {
        return QStringList{FormatFloat(kNetFormat, net)} + VisibleNutrientTexts(nutrition);
    };
    if (GunData) {
        for (int i = 0; i < GunData->RecCount && i < int(GunData->GunData.size()); ++i) {
            const GunDataRec& rec = GunData->GunData[size_t(i)];
            // A group starts where its code differs from the previous record's, so the records
            // must come sorted by group; a code that returns later would start a second run. The
            // first test keeps the index from reaching -1.
            const bool newRun = i == 0 || rec.Dai_CD != GunData->GunData[size_t(i - 1)].Dai_CD;
            AddFoodGroupRow(*grid, rec.Dai_Name, newRun, rec.Syou_Name, values(rec.Syoumi, rec.Nutrition));
        }
        // Called before the total row is appended, while the last row is still a food row.
        CloseFoodGroupRows(*grid);
        // The nutrient totals by position, then the net grams.
        const std::vector<double>& sums = GunData->SumRec;
        const double net = sums.empty() ? 0.0 : sums.back();
        // Splits the net amount off the end: sums of 500, 20, 350 give net 350 and nutrients 500,
        // 20. An empty vector is handled apart because stepping back from its end is undefined.
        const QStringList totals = values(net, std::vector<double>(sums.begin(), sums.empty() ? sums.end() : sums.end() - 1));
        const int row = grid->RowCount();
        grid->SetRowCount(row + 1);
        grid->Row(row)->SetAlign(TQXAlign::alRight);
        grid->Row(row)->SetFill(true);
        grid->Row(row)->SetTLineWrite(false);
        grid->Row(row)->SetBLineWrite(true);
        grid->Cells(1, row)->Value = QStringLiteral("合計");
        for (int v = 0; v < totals.size() && 2 + v < grid->ColCount(); ++v)
            grid->Cells(2 + v, row)->Value = totals[v];
    }
    FinishFoodGroupTable(*grid, 4);
}
