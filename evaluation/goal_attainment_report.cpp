/*
 * Compares the daily intake of each nutrient with a personal goal and lays the result out as a
 * report with person data, a radar chart, a memo box and a goal table. The constructor copies the
 * person and fills ISIRec through SetData, which takes its intakes from IntakePerDay, a function
 * shared with the intake report. PrintMain then draws from ISIRec, the flags and the copied
 * person. One loop feeds both table and chart, which keeps their nutrients and order the same.
 */
#include "evaluation/goal_attainment_report.h"

#include "evaluation/intake_report.h"
#include "evaluation/summary_report.h"
#include "pdf/report/report_document.h"
#include "platform/numbers.h"

namespace {

const QString kClassName = QStringLiteral("TISIntakePrint");
const QString kTitle = QStringLiteral("栄養摂取目標到達度");
constexpr float kRowHeight = 30;

// Default font sizes of the person grid and the goal grid by page size.
std::pair<float, float> FontSizes(TQXPageSize size)
{
    switch (size) {
    case TQXPageSize::psA4tate:
    case TQXPageSize::psA4yoko:
        return {11, 9};
    case TQXPageSize::psA3tate:
        return {13, 11};
    case TQXPageSize::psA3yoko:
    case TQXPageSize::psB4tate:
    case TQXPageSize::psB4yoko:
        return {13, 13};
    }
    // A page size outside the cases gets the A4 font sizes.
    return {11, 9};
}

// Name, age, sex, activity; height, weight, pregnancy (over two columns); the BMI over two columns
// and the note of a person evaluated against a part of the goals.
void FillGoalPersonGrid(TQXGridEx& grid, const PData* person, float fontSize)
{
    grid.SetDefaultFontSize(fontSize);
    grid.SetColCount(4);
    grid.SetRowCount(3);
    // Each column as wide as its longest text needs ("身体活動区分：" and a level of three
    // characters, a pregnancy stage over the two right columns), not a quarter each.
    const float ratios[] = {26, 20, 18, 36};
    for (int c = 0; c < 4; ++c) {
        grid.Col(c)->SetWidthOfSizeRatio(ratios[c]);
        grid.Col(c)->SetLLineWrite(false);
    }
    for (int r = 0; r < 3; ++r) {
        grid.Row(r)->SetTLineWrite(false);
        grid.Row(r)->SetFontSize(fontSize);
    }
    // The BMI cell is merged before the person check, so it spans two columns in an empty grid
    // too.
    grid.Cells(0, 2)->SetMarge(1, 2);
    if (!person)
        return;
    const QStringList texts{QStringLiteral("氏名：") + person->FileName, person->prtAge, person->prtSex, person->prtActivity,
                            person->prtTall, person->prtWeight, person->prtPreg};
    // Fills row by row, four cells each: text 3, the activity, goes to column 3 of row 0, and text
    // 6, the pregnancy stage, to column 2 of row 1, the cell widened below.
    for (int i = 0; i < texts.size(); ++i)
        grid.Cells(i % 4, i / 4)->Value = texts[i];
    grid.Cells(2, 1)->SetMarge(3, 1);
    grid.Cells(0, 2)->Value = person->prtBMI;
    // PercentNote returns an empty string for a missing person or a share that needs no note; the
    // two right cells are then left unmerged.
    const QString note = PercentNote(person, QStringLiteral("※１日あたりの"), QStringLiteral("%の摂取目標  "));
    if (!note.isEmpty()) {
        TQXCell* cell = grid.Cells(2, 2);
        cell->SetMarge(3, 2);
        cell->Align = TQXAlign::alRight;
        cell->Value = note;
    }
}

} // namespace

// CopyPerson also writes the address of the copy into CFlag, so CFlag must be declared before
// FPData: members are initialised in declaration order, whatever the order of this list.
TISIntakePrint::TISIntakePrint(TGunPrint* Gun, const TCalcFlags& Flags, TISNutrition* ISVal, const PData* Person)
    : GunData(Gun), CFlag(Flags), ISValues(ISVal), FPData(CopyPerson(Person, CFlag))
{
    SetData();
}

TISIntakePrint::~TISIntakePrint() = default;

void TISIntakePrint::SetData()
{
    ISIRec.clear();
    // Holds one value per property in table order, so index i serves the intakes, the property
    // table and the goal list alike. Without a property table the result is empty and the loop
    // never touches the null table.
    const std::vector<double> intakes = IntakePerDay(GunData, kClassName);
    for (size_t i = 0; i < intakes.size(); ++i) {
        TISIntakeRec rec;
        rec.IBP = IBNutritionPropertys->Get(int(i));
        rec.Intake = intakes[i];
        if (const ISNutritions* v = ISValues ? ISValues->PropertyGet(int(i), rec.IBP->FieldName) : nullptr) {
            rec.ISVal = v->ISValue;
            rec.ULVal = v->ULValue;
        }
        // Guards the division and leaves 0 percent without a goal. The value has no upper cap: an
        // intake of 45 against a goal of 60 gives 75, an intake of 90 gives 150.
        if (rec.ISVal > 0)
            rec.Parcent = rec.Intake * 100 / rec.ISVal;
        ISIRec.push_back(rec);
    }
}

void TISIntakePrint::SetGridTitle(TQXGridEx& Grid)
{
    Grid.TitleCols = 0;
    Grid.TitleRows = 2;
    Grid.SetColCount(5);
    Grid.SetRowCount(2);
    using A = TQXAlign;
    const A aligns[] = {A::alCenter, A::alRight, A::alCenter, A::alCenter, A::alCenter};
    const QStringList row0{QStringLiteral("栄養素"), QStringLiteral("摂取量"), QStringLiteral("摂取目標"), QStringLiteral("到達度"),
                           QStringLiteral("耐 容")};
    const float ratios[] = {35, 18, 15, 15, 15};
    for (int c = 0; c < 5; ++c) {
        Grid.Col(c)->SetAlign(aligns[c]);
        Grid.Col(c)->SetWidthOfSizeRatio(ratios[c]);
        // The right line of each column is also the border to its neighbour, so only the first
        // column needs a left line.
        Grid.Col(c)->SetLLineWrite(c == 0);
        Grid.Col(c)->SetRLineWrite(true);
        Grid.Cells(c, 0)->Value = row0[c];
    }
    // The column is right-aligned for its figures; this title cell alone is centred.
    Grid.Cells(1, 0)->Align = A::alCenter;
    // The last title is split over the two title rows; the others stand in row 0 only.
    Grid.Cells(4, 1)->Value = QStringLiteral("上限量");
    SetTitleRowLines(Grid, 0, true, false);
    SetTitleRowLines(Grid, 1, false, true);
}

void TISIntakePrint::PrintMain(TQXPageSize Size)
{
    PrintReportEx(kClassName, Size, CFlag, kTitle, 1, [this, Size](TMVTPdfEx& pdf) {
        pdf.SubTitle(0).Value = CFlag.Title2;
        const auto [personSize, goalSize] = FontSizes(Size);

        auto* person = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        person->PrintType = TPrintItemType::gtDocHead;
        person->SetPrintItemRect(1, 0, 45, 11);
        FillGoalPersonGrid(*person, FPData.get(), personSize);

        auto* radar = pdf.PrintItemAs<TQXPrintRader>(pdf.AddRader());
        radar->PrintType = TPrintItemType::gtDocHead;
        radar->SetPrintItemRect(2, 46, 54, 80);
        radar->SetDefaultFontSize(11);

        AddMemoBox(pdf, FPData.get(), 81, 46, 54, 19, false);

        auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        grid->SetPrintItemRect(10, 0, 45, 90);
        grid->SetDefaultFontSize(goalSize);
        SetGridTitle(*grid);
        for (const TISIntakeRec& rec : ISIRec) {
            // Skipping here keeps a hidden nutrient out of the radar chart as well as out of the
            // table.
            if (!rec.IBP || !rec.IBP->Visible)
                continue;
            const IBNutritionProperty& prop = *rec.IBP;
            // The count before growing is the index of the new row, so the first nutrient goes to
            // row 2, below the titles.
            const int row = grid->RowCount();
            grid->SetRowCount(row + 1);
            grid->Row(row)->SetHeight(kRowHeight);
            grid->Row(row)->SetBLineWrite(true);
            grid->Cells(0, row)->Value = prop.Name;
            grid->Cells(1, row)->Value = IntakeWithUnit(prop, rec.Intake);
            // A missing goal is printed as a formatted zero, while a missing upper limit appears
            // as a dash through ReferenceText.
            grid->Cells(2, row)->Value = FormatFloat(prop.Format, rec.ISVal);
            grid->Cells(3, row)->Value = FormatFloat(QStringLiteral("0.00"), rec.Parcent) + QLatin1Char('%');
            grid->Cells(4, row)->Value = ReferenceText(prop, rec.ULVal);
            // The chart takes the unrounded percentage; the two decimals apply to the table text
            // only.
            radar->AddItem(prop.Name, rec.Parcent, true);
        }
        // Comes last, when all items of the page have been filled.
        pdf.Print();
    });
}
