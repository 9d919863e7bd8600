/*
 * Lays out the one-page intake summary from three sources: the intake records worked out in the
 * constructor, the copied person record and the food-group data behind GunData. PrintMain adds the
 * items to the page and prints them, with helpers for the food groups, the PFC chart and the ratio
 * table. The chart has to be filled before the ratio table, which prints the shares the chart item
 * holds. GunData is a plain pointer that is used again at each print, so its object has to outlive
 * this one.
 */
#include "evaluation/assessment_report.h"

#include "evaluation/food_group_summary.h"
#include "evaluation/summary_report.h"
#include "pdf/report/report_document.h"
#include "platform/numbers.h"

namespace {

const QString kClassName = QStringLiteral("TAssessmentPrint");
const QString kTitle = QStringLiteral("栄養摂取状況");

// Expects a value that is already a percentage: 15 is printed as 15.0%.
QString Share(double value)
{
    return FormatFloat(QStringLiteral("0.0"), value) + QLatin1Char('%');
}

} // namespace

// CopyPerson is given the member CFlag, not the parameter. This works because CFlag is declared
// before FPData in the class, and members are initialised in the order of their declaration.
TAssessmentPrint::TAssessmentPrint(TGunPrint* Gun, const TCalcFlags& Flags, TIBNutrition* IBVal, const PData* Person)
    : IBIRec(IntakeRecords(Gun, IBVal, kClassName)), GunData(Gun), CFlag(Flags), IBValues(IBVal),
      FPData(CopyPerson(Person, CFlag))
{
}

TAssessmentPrint::~TAssessmentPrint() = default;

void TAssessmentPrint::PrintMain(TQXPageSize)
{
    PrintReportEx(kClassName, TQXPageSize::psA3yoko, CFlag, kTitle, 1, [this](TMVTPdfEx& pdf) {
        pdf.SubTitle(0).Value = CFlag.Title2;

        auto* person = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        person->PrintType = TPrintItemType::gtDocHead;
        person->SetPrintItemRect(2, 20, 80, 8);
        // The four column widths add up to 100.
        FillPersonGrid(*person, FPData.get(), {25, 20, 25, 30}, 10);

        AddFoodGroupGrid(pdf);

        auto* pfc = pdf.PrintItemAs<TQXPrintPFC>(pdf.AddPFC());
        pfc->PrintType = TPrintItemType::gtDocHead;
        pfc->SetPrintItemRect(78, 41, 64, 22);
        // Besides drawing the chart, this stores the shares in pfc->PFCValue, which AddRatioGrid
        // reads below; the two calls cannot change places.
        SetPFCItem(*pfc);

        // Unlike the person, food-group, chart and ratio items, this grid is not marked gtDocHead
        // and keeps its default print type.
        auto* intake = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        intake->SetPrintItemRect(8, 20, 80, 70);
        intake->SetDefaultFontSize(10);
        SetIntakeGridTitle(*intake, FPData.get());
        AddIntakeRows(*intake, IBIRec);

        AddMemoBox(pdf, FPData.get(), 78, 65, 35, 22, false);
        AddRatioGrid(pdf, pfc->PFCValue);
        pdf.Print();
    });
}

void TAssessmentPrint::AddFoodGroupGrid(TMVTPdfEx& pdf)
{
    auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    grid->PrintType = TPrintItemType::gtDocHead;
    grid->SetPrintItemRect(5, 0, 20, 99);
    grid->SetDefoltFont(TPDFFontID::fiGothic, 9.5f);
    grid->SetDefaultFontSize(10.2f);
    grid->TitleCols = 1;
    grid->TitleRows = 2;
    grid->SetColCount(2);
    grid->SetRowCount(2);
    grid->Col(0)->SetWidthOfSizeRatio(70);
    grid->Col(1)->SetWidthOfSizeRatio(25);
    grid->Col(1)->SetAlign(TQXAlign::alCenter);
    grid->Col(1)->SetRLineWrite(true);
    grid->Cells(0, 0)->Value = QStringLiteral("食品群別摂取量");
    grid->Cells(1, 0)->Value = QStringLiteral("摂取量");
    grid->Cells(1, 1)->Value = QStringLiteral("(g)");
    SetTitleRowLines(*grid, 0, true, false);
    SetTitleRowLines(*grid, 1, false, true);
    // The rows have to be in the grid before the height is worked out below. Without food-group
    // data only the two title rows remain.
    if (GunData)
        GunData->AddGroupRows(*grid, false);
    // The block runs down the whole page beside the other items: when the groups need more rows
    // than fit from its top to the foot of the page, the rows and their font get smaller.
    const float room = pdf.FreeHeight() * float(100 - 5) / 100;
    // The 5 in `room` is the top position given to SetPrintItemRect above and has to change with
    // it. With a free height of 800, `room` is 760, and 40 rows get 19 each. If the last row is 20
    // high, every row is set to 19 and its font to 15; if it is 19 or less, nothing changes.
    const float height = room / float(grid->RowCount());
    if (height < grid->Row(grid->RowCount() - 1)->Height()) {
        for (int r = 0; r < grid->RowCount(); ++r) {
            grid->Row(r)->SetFontSize(height - 4);
            grid->Row(r)->SetHeight(height);
        }
    }
}

// Works from the records made in the constructor, so the chart shows the same intakes as the grid
// in the middle. Each share is passed together with its recommended value.
void TAssessmentPrint::SetPFCItem(TQXPrintPFC& pfc)
{
    pfc.PFCValue = PFCFromIntakes(IBIRec);
    pfc.SetP(pfc.PFCValue.ProRate, pfc.PFCValue.ProRecom);
    pfc.SetF(pfc.PFCValue.LipRate, pfc.PFCValue.LipRecom);
    pfc.SetC(pfc.PFCValue.CarRate, pfc.PFCValue.CarRecom);
}

void TAssessmentPrint::AddRatioGrid(TMVTPdfEx& pdf, const TPFCRate& shares)
{
    auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    grid->PrintType = TPrintItemType::gtDocHead;
    grid->SetPrintItemRect(78, 20, 20, 22);
    grid->SetDefaultFontSize(9);
    grid->SetColCount(2);
    grid->SetRowCount(6);
    grid->Col(0)->SetWidthOfSizeRatio(80);
    grid->Col(1)->SetWidthOfSizeRatio(19);
    for (int c = 0; c < 2; ++c)
        grid->Col(c)->SetAlign(TQXAlign::alCenter);
    grid->Col(1)->SetRLineWrite(true);
    // Labels and values are matched by index. A further row needs an entry in both lists, a higher
    // row count and loop limit, and the closing line moved from row 5 to the new last row.
    const QStringList labels{QStringLiteral("タンパク質エネルギー比(P)"), QStringLiteral("脂質エネルギー比      (F)"),
                             QStringLiteral("炭水化物エネルギー比  (C)"), QStringLiteral("穀類エネルギー比  (50%)"),
                             QStringLiteral("動物性タンパク質比(50%)"), QStringLiteral("飽和:一価不飽和:多価不飽和(3:4:3)")};
    // The first three are numbers formatted here; the other three are finished texts that are
    // printed as they were set.
    const QStringList values{Share(shares.ProRate), Share(shares.LipRate), Share(shares.CarRate), KokuEne, DouTan, SMP};
    for (int r = 0; r < 6; ++r) {
        grid->Row(r)->SetHeight(26);
        grid->Cells(0, r)->Value = labels[r];
        grid->Cells(1, r)->Value = values[r];
    }
    grid->Row(5)->SetBLineWrite(true);
}
