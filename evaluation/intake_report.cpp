/*
 * Converts the nutrient totals of a food-group summary into intakes per intake-standard property,
 * pairs them with reference values and prints them as a table with a graph column. IntakePerDay
 * does the base conversion, IntakeRecords adds the references, and PFCFromIntakes and
 * AddIntakeRows work on the resulting records. TIBIntakePrint runs this chain once in its
 * constructor and draws from the stored records in PrintMain. Several helpers here also serve the
 * goal attainment report, so a change to their numbers or texts shows there too.
 */
#include "evaluation/intake_report.h"

#include "core/error_log.h"
#include "evaluation/food_group_summary.h"
#include "evaluation/summary_report.h"
#include "pdf/report/report_document.h"
#include "platform/numbers.h"

namespace {

const QString kClassName = QStringLiteral("TIBIntakePrint");
const QString kTitle = QStringLiteral("栄養摂取状況");
// The last of the eight columns set up in SetIntakeGridTitle; the seven texts of a row fill
// columns 0 to 6 before it, so the three places must change together.
constexpr int kGraphCol = 7;
constexpr float kRowHeight = 30;

// Default font sizes of the person grid and the main grid by page size.
std::pair<float, float> FontSizes(TQXPageSize size)
{
    switch (size) {
    case TQXPageSize::psA4tate:
    case TQXPageSize::psA4yoko:
        return {11, 9};
    case TQXPageSize::psA3tate:
        return {13, 11};
    case TQXPageSize::psA3yoko:
        return {10, 10};
    case TQXPageSize::psB4tate:
    case TQXPageSize::psB4yoko:
        return {13, 13};
    }
    return {11, 9};
}

// Sets the alignment of every column and the text of title row 0 and 1.
void SetTitleCells(TQXGridBase& grid, const std::vector<TQXAlign>& aligns, const QStringList& row0, const QStringList& row1)
{
    for (int c = 0; c < grid.ColCount(); ++c) {
        // Indexed without a bounds check, so aligns needs an entry for every column. The title
        // lists may be shorter, because QStringList::value returns an empty string past the end.
        grid.Col(c)->SetAlign(aligns[size_t(c)]);
        grid.Cells(c, 0)->Value = row0.value(c);
        grid.Cells(c, 1)->Value = row1.value(c);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// What the three intake reports share

std::vector<double> IntakePerDay(const TGunPrint* Gun, const QString& className)
{
    std::vector<double> intakes;
    const int count = IBNutritionPropertys ? IBNutritionPropertys->Count() : 0;
    for (int i = 0; i < count; ++i) {
        const PIBNutritionProperty prop = IBNutritionPropertys->Get(i);
        // Two tables meet here: eqNpCol names a nutrient definition, and the Index of that
        // definition is its position in SumRec.
        const PNutritionProperty column = NutritionPropertys ? NutritionPropertys->NameGet(prop->eqNpCol) : nullptr;
        double intake = 0;
        if (!column)
            SVLog(QStringLiteral("%1.SetData-eqNpCol[%2] ERR!").arg(className, prop->eqNpCol));
        else if (!Gun || column->Index < 0 || size_t(column->Index) >= Gun->SumRec.size())
            SVLog(QStringLiteral("%1.SetData-SumRec[%2] ERR!").arg(className, prop->eqNpCol));
        else
            intake = Gun->SumRec[size_t(column->Index)];
        // Pushed even after a failed lookup, then as 0. Skipping the entry would shift all later
        // ones, and callers match intakes to properties by index.
        intakes.push_back(intake);
    }
    // Shares of energy, of the energy that protein, fat and carbohydrate give by their factors:
    // the balance of the three then adds up to 100, as the reference intakes take it, whatever
    // energy the composition tables give the foods.
    double energy = 0;
    // The energy is summed in full before the next loop overwrites the intakes with percentages.
    // With 60 g protein, 50 g fat and 300 g carbohydrate and factors 4, 9 and 4 it is 240 + 450 +
    // 1200 = 1890, which gives shares of about 12.7, 23.8 and 63.5.
    for (int i = 0; i < count; ++i) {
        const PIBNutritionProperty prop = IBNutritionPropertys->Get(i);
        if (IsBalanceEntry(*prop))
            energy += prop->ForEnergy * intakes[size_t(i)];
    }
    // The energy test prevents a division by zero; nothing is converted then.
    for (int i = 0; i < count && energy > 0; ++i) {
        const double forEnergy = IBNutritionPropertys->Get(i)->ForEnergy;
        // Every property with a factor becomes a share, also one outside the three balance
        // entries. With the 1890 above, 20 g at factor 9 give about 9.5 percent.
        if (forEnergy > 0)
            intakes[size_t(i)] = forEnergy * intakes[size_t(i)] / energy * 100;
    }
    return intakes;
}

// Keeps the order and length of IntakePerDay, so a record's position is still its property's
// position in the table.
std::vector<TIBIntakeRec> IntakeRecords(const TGunPrint* Gun, TIBNutrition* IBVal, const QString& className)
{
    std::vector<TIBIntakeRec> recs;
    const std::vector<double> intakes = IntakePerDay(Gun, className);
    for (size_t i = 0; i < intakes.size(); ++i) {
        TIBIntakeRec rec;
        rec.IBP = IBNutritionPropertys->Get(int(i));
        rec.Intake = intakes[i];
        // Position and field name are both passed for the lookup. Without a list or a match the
        // references keep their default values and the record is still added, so the intake is not
        // lost.
        if (const IBNutritions* v = IBVal ? IBVal->PropertyGet(int(i), rec.IBP->FieldName) : nullptr) {
            rec.EAR = v->EARValue;
            rec.RDA = v->RDAValue;
            rec.AI = v->AIValue;
            rec.DG = v->DGValue;
            rec.GUL = v->GULValue;
            rec.UL = v->ULValue;
        }
        recs.push_back(rec);
    }
    return recs;
}

// A positive factor alone is not enough: a property for a part of the fat, for instance, would
// count energy that is already in the fat entry. The field name limits the sum to the three main
// entries.
bool IsBalanceEntry(const IBNutritionProperty& prop)
{
    return prop.ForEnergy > 0
           && (prop.FieldName == QLatin1String("ProEne") || prop.FieldName == QLatin1String("Lip")
               || prop.FieldName == QLatin1String("Car"));
}

TPFCRate PFCFromIntakes(const std::vector<TIBIntakeRec>& recs)
{
    TPFCRate pfc;
    for (const TIBIntakeRec& rec : recs) {
        if (!rec.IBP)
            continue;
        // The goal is the middle of the range, so 13 to 20 percent gives 16.5. The intakes need no
        // conversion, as IntakePerDay has already made them shares.
        const double goal = (rec.DG + rec.GUL) / 2;
        if (rec.IBP->FieldName == QLatin1String("ProEne")) {
            pfc.ProRate = rec.Intake;
            pfc.ProRecom = goal;
        } else if (rec.IBP->FieldName == QLatin1String("Lip")) {
            pfc.LipRate = rec.Intake;
            pfc.LipRecom = goal;
        } else if (rec.IBP->FieldName == QLatin1String("Car")) {
            pfc.CarRate = rec.Intake;
            pfc.CarRecom = goal;
        }
    }
    const auto edge = [](double goal) { return goal == 0 || goal == 100; };
    // One goal at either edge is enough to replace all three, since a mix of set and substitute
    // goals would not belong to one balance. The substitutes add up to 100 and pass the next step
    // unchanged.
    if (edge(pfc.ProRecom) || edge(pfc.LipRecom) || edge(pfc.CarRecom)) {
        pfc.ProRecom = 15;
        pfc.LipRecom = 25;
        pfc.CarRecom = 60;
    }
    const double sum = pfc.ProRecom + pfc.LipRecom + pfc.CarRecom;
    if (sum != 100) {
        // Spreads the gap evenly, and a sum above 100 gives a negative part. Goals of 16.5, 25 and
        // 57.5 add up to 99, so each gains a third of a point.
        const double third = (100 - sum) / 3;
        pfc.ProRecom += third;
        pfc.LipRecom += third;
        pfc.CarRecom += third;
        // Puts what floating-point rounding left over from the three additions on carbohydrate.
        pfc.CarRecom += 100 - (pfc.ProRecom + pfc.LipRecom + pfc.CarRecom);
    }
    return pfc;
}

std::unique_ptr<PData> CopyPerson(const PData* Person, TCalcFlags& Flags)
{
    std::unique_ptr<PData> copy = Person ? std::make_unique<PData>(*Person) : nullptr;
    // Points the flags at the copy instead of the caller's record. The pointer is valid only while
    // the returned owner lives, so both must be kept together; moving the owner does not change
    // the address. Without a person the flag is cleared.
    Flags.ParsonalData = copy.get();
    return copy;
}

// Either the field name or the half-width display name is enough, so a change to the display name
// affects only entries that lack the field name.
bool IsEnergy(const IBNutritionProperty& prop)
{
    return prop.FieldName == QLatin1String("Ene") || prop.Name == QStringLiteral("ｴﾈﾙｷﾞｰ");
}

bool HasStandards(const TIBIntakeRec& rec)
{
    // Adding the six references tests them in one step: a single positive one keeps the nutrient,
    // provided none is negative.
    return rec.IBP && rec.IBP->Visible && rec.EAR + rec.RDA + rec.AI + rec.DG + rec.GUL + rec.UL > 0;
}

QString IntakeFormat(const IBNutritionProperty& prop)
{
    // An energy share is a percentage, so the format of the underlying nutrient amount does not
    // suit it. Other intakes use that nutrient's format and fall back to the property's own when
    // the column is unknown.
    if (prop.ForEnergy > 0)
        return prop.Format;
    const PNutritionProperty column = NutritionPropertys ? NutritionPropertys->NameGet(prop.eqNpCol) : nullptr;
    return column ? column->Format : prop.Format;
}

QString IntakeWithUnit(const IBNutritionProperty& prop, double value)
{
    QString unit = prop.PTanni;
    // Pads short units to six characters, so that the figures of a right-aligned column end at
    // about the same place: "g" gets five spaces, "kcal" two. A longer unit is left whole.
    if (unit.size() < 6)
        unit += QString(6 - unit.size(), QLatin1Char(' '));
    return FormatFloat(IntakeFormat(prop), value) + unit;
}

QString ReferenceText(const IBNutritionProperty& prop, double value)
{
    // Zero and negative values both count as no reference.
    return value > 0 ? FormatFloat(prop.Format, value) : QStringLiteral("-");
}

QString GoalText(const IBNutritionProperty& prop, double DG, double GUL)
{
    // Needs both bounds to be 0; a range from 0 up to a positive GUL is still printed.
    if (DG == 0 && GUL == 0)
        return QStringLiteral("-");
    const QString dg = FormatFloat(prop.Format, DG);
    // Only type 3 shows GUL: with a whole-number format, 20 and 30 become "20 ～ 30". The other
    // types print DG alone, with or without a word for the direction.
    switch (prop.DGType) {
    case 1: return dg + QStringLiteral(" 未満");
    case 2: return dg + QStringLiteral(" 以上");
    case 3: return dg + QStringLiteral(" ～ ") + FormatFloat(prop.Format, GUL);
    case 4: return dg + QStringLiteral(" 以下");
    default: return dg;
    }
}

TValType GoalType(const IBNutritionProperty& prop)
{
    // Checked before the cast, so that an unknown type number becomes Equal instead of a value no
    // case handles. The numbers are the ones GoalText switches on, which keeps text and graph in
    // agreement.
    return prop.DGType >= 0 && prop.DGType <= 4 ? TValType(prop.DGType) : TValType::Equal;
}

QString PercentNote(const PData* person, const QString& before, const QString& after)
{
    // A share of 0 is no share: such a record has not been set.
    if (!person || person->IBPercent <= 0 || person->IBPercent >= 100)
        return {};
    // Reached only for shares strictly between 0 and 100; a full share needs no remark.
    return before + QString::number(person->IBPercent) + after;
}

void FillPersonGrid(TQXGridEx& grid, const PData* person, const float (&ratios)[4], float fontSize)
{
    grid.SetDefaultFontSize(fontSize);
    grid.SetColCount(4);
    grid.SetRowCount(2);
    for (int c = 0; c < 4; ++c) {
        grid.Col(c)->SetWidthOfSizeRatio(ratios[c]);
        grid.Col(c)->SetLLineWrite(false);
    }
    for (int r = 0; r < 2; ++r) {
        grid.Row(r)->SetTLineWrite(false);
        grid.Row(r)->SetFontSize(fontSize);
    }
    if (!person)
        return;
    const QStringList texts{QStringLiteral("氏名：") + person->FileName, person->prtAge, person->prtSex, person->prtActivity,
                            person->prtTall, person->prtWeight, person->prtBMI, person->prtPreg};
    // Eight texts fill the four columns and two rows exactly: text 5, the weight, goes to column 1
    // of row 1. A ninth would need another row in SetRowCount.
    for (int i = 0; i < texts.size(); ++i)
        grid.Cells(i % 4, i / 4)->Value = texts[i];
}

void SetIntakeGridTitle(TQXGridEx& grid, const PData* person)
{
    grid.TitleCols = 0;
    grid.TitleRows = 2;
    grid.SetColCount(8);
    grid.SetRowCount(2);
    using A = TQXAlign;
    // The first title row has seven texts for eight columns, so the graph column stays empty there
    // and carries the percentage note in the second row.
    SetTitleCells(grid, {A::alCenter, A::alRight, A::alCenter, A::alCenter, A::alCenter, A::alCenter, A::alCenter, A::alRight},
                  {QStringLiteral("栄養素"), QStringLiteral("摂取量"), QStringLiteral("推定平均"), QStringLiteral("推奨量"),
                   QStringLiteral("目安量"), QStringLiteral("目標量"), QStringLiteral("耐容")},
                  {QString(), QString(), QStringLiteral("必要量"), QString(), QString(), QString(), QStringLiteral("上限量"),
                   PercentNote(person, QStringLiteral("※１日あたりの"), QStringLiteral("%の食事摂取基準"))});
    grid.Cells(1, 0)->Align = A::alCenter;
    const float ratios[] = {18, 10, 7.6f, 7.6f, 7.6f, 11, 7.6f, 30};
    for (int c = 0; c < 8; ++c) {
        grid.Col(c)->SetWidthOfSizeRatio(ratios[c]);
        // Inner borders come from the right line of the column before, so only column 0 draws a
        // left one.
        grid.Col(c)->SetLLineWrite(c == 0);
        grid.Col(c)->SetRLineWrite(true);
    }
    SetTitleRowLines(grid, 0, true, false);
    SetTitleRowLines(grid, 1, false, true);
}

void AddIntakeRows(TQXGridEx& grid, const std::vector<TIBIntakeRec>& recs)
{
    grid.SetGraphCol(kGraphCol);
    for (const TIBIntakeRec& rec : recs) {
        if (!HasStandards(rec))
            continue;
        // HasStandards has already rejected records without a property, which makes this
        // dereference valid.
        const IBNutritionProperty& prop = *rec.IBP;
        // Rows are appended below whatever the grid holds, so the two title rows must exist before
        // this function runs.
        const int row = grid.RowCount();
        grid.SetRowCount(row + 1);
        grid.Row(row)->SetHeight(kRowHeight);
        grid.Row(row)->SetBLineWrite(true);
        const QStringList texts{prop.Name,
                                IntakeWithUnit(prop, rec.Intake),
                                ReferenceText(prop, rec.EAR),
                                ReferenceText(prop, rec.RDA),
                                ReferenceText(prop, rec.AI),
                                GoalText(prop, rec.DG, rec.GUL),
                                ReferenceText(prop, rec.UL)};
        for (int c = 0; c < texts.size(); ++c)
            grid.Cells(c, row)->Value = texts[c];
        // The graph cell gets the plain numbers, not the formatted texts, so its drawing does not
        // depend on display rounding.
        TQXISCell* cell = grid.GraphCell(kGraphCol, row);
        cell->PValType = GoalType(prop);
        cell->PIntake = rec.Intake;
        if (IsEnergy(prop)) {
            // The energy requirement is the one reference of energy; it stands, and is marked,
            // as the estimated average requirement, as in the window's gauge.
            cell->PEnergy = true;
            cell->PEAR = rec.EAR;
            continue;
        }
        cell->PEAR = rec.EAR;
        cell->PRDA = rec.RDA;
        cell->PAI = rec.AI;
        cell->PDG = rec.DG;
        cell->PGUL = rec.GUL;
        cell->PUL = rec.UL;
    }
}

void AddMemoBox(TMVTPdfEx& pdf, const PData* person, int Top, int Left, int Right, int Bottom, bool foot)
{
    TQXPrintItem* memo = pdf.PrintItem(pdf.AddTextBox());
    // The flag decides whether the box belongs to the head or the foot of the document: the goal
    // report places it in the head, the intake report in the foot.
    memo->PrintType = foot ? TPrintItemType::gtDocFoot : TPrintItemType::gtDocHead;
    memo->SetPrintItemRect(Top, Left, Right, Bottom);
    memo->SetDefaultFontSize(13);
    // Without a person the box still appears with its label, leaving room for notes.
    memo->Value = QStringLiteral("備考:\r\n") + (person ? person->memo : QString());
}

// ---------------------------------------------------------------------------------------------
// TIBIntakePrint

TIBIntakePrint::TIBIntakePrint(TGunPrint* Gun, const TCalcFlags& Flags, TIBNutrition* IBVal, const PData* Person)
    : GunData(Gun), CFlag(Flags), IBValues(IBVal), FPData(CopyPerson(Person, CFlag))
{
    // Runs once the initialiser list has set the summary, the reference list and the person copy;
    // PrintMain does not read the figures again.
    SetData();
}

TIBIntakePrint::~TIBIntakePrint() = default;

int TIBIntakePrint::GetCount() const
{
    return int(IBIRec.size());
}

void TIBIntakePrint::SetData()
{
    IBIRec = IntakeRecords(GunData, IBValues, kClassName);
}

void TIBIntakePrint::SetGridTitle(TQXGridEx& Grid)
{
    SetIntakeGridTitle(Grid, FPData.get());
}

void TIBIntakePrint::PrintMain(TQXPageSize Size)
{
    PrintReportEx(kClassName, Size, CFlag, kTitle, 1, [this, Size](TMVTPdfEx& pdf) {
        pdf.SubTitle(0).Value = CFlag.Title2;
        const auto [personSize, mainSize] = FontSizes(Size);

        auto* person = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        person->PrintType = TPrintItemType::gtDocHead;
        person->SetPrintItemRect(2, 0, 100, 5);
        // Four equal shares give each column a quarter of the width.
        FillPersonGrid(*person, FPData.get(), {25, 25, 25, 25}, personSize);

        auto* main = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        main->SetPrintItemRect(6, 0, 100, 94);
        main->SetDefaultFontSize(mainSize);
        // Sets the columns and both title rows, which AddIntakeRows relies on when it appends rows
        // and fills the graph column.
        SetGridTitle(*main);
        AddIntakeRows(*main, IBIRec);

        AddMemoBox(pdf, FPData.get(), 80, 0, 100, 20, true);
        // Printing starts only after the person grid, the main table and the memo box are
        // complete.
        pdf.Print();
    });
}
