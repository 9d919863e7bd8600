#pragma once

// TAssessmentPrint: the one-page summary "栄養摂取状況" of a person's diary period, always on A3
// landscape: the person block, the intake per food group down the left side, the intake against
// the intake standards in the middle (as the intake report prints it), and at the bottom the PFC
// chart, the table of energy and nutrient ratios and the person's memo. Its figures come from
// the food-group summary and the person's standards; the ratio texts are the summary window's,
// set after construction.
//
// The object keeps its own copy of the person record; the summary is read again at each print,
// the standards only in the constructor.

#include "core/nutrition_values.h"
#include "core/types.h"
#include "evaluation/intake_report.h"

#include <QString>

#include <memory>
#include <vector>

class TGunPrint;
class TMVTPdfEx;
class TQXPrintPFC;

class TAssessmentPrint {
public:
    TAssessmentPrint(TGunPrint* Gun, const TCalcFlags& Flags, TIBNutrition* IBVal, const PData* Person);
    ~TAssessmentPrint();
    TAssessmentPrint(const TAssessmentPrint&) = delete;
    TAssessmentPrint& operator=(const TAssessmentPrint&) = delete;

    int GetCount() const { return int(IBIRec.size()); }
    int Count() const { return GetCount(); }
    // Builds the report, writes it and opens it. The page is A3 landscape whatever `Size` says.
    void PrintMain(TQXPageSize Size);

    // The ratios exactly as the summary window shows them: cereal energy, animal protein,
    // S:M:P, n-6:n-3 (kept, not printed). Until the window sets them, its panels' first texts.
    QString KokuEne = QStringLiteral("0.0%");
    QString DouTan = QStringLiteral("0.0%");
    QString SMP = QStringLiteral("0 : 0 : 0");
    QString N63 = QStringLiteral("0 : 0 : 0");

    std::vector<TIBIntakeRec> IBIRec;

protected:
    void AddFoodGroupGrid(TMVTPdfEx& pdf);
    void SetPFCItem(TQXPrintPFC& pfc);
    void AddRatioGrid(TMVTPdfEx& pdf, const TPFCRate& shares);

    TGunPrint* GunData;
    TCalcFlags CFlag;
    TIBNutrition* IBValues;
    std::unique_ptr<PData> FPData;
};
