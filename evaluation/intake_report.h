#pragma once

// TIBIntakePrint: the daily intake of a person's diary period against the person's intake
// standards (the dietary reference intakes chosen for the person), one entry per nutrient of
// the intake-standard property table, and the report "栄養摂取状況" with a gauge cell per
// nutrient. The summary window feeds its intake gauges and PFC goals from IBIRec; the
// goal-attainment and assessment reports compute their intakes the same way (IntakePerDay).
//
// Intakes come from the food-group summary's daily totals (TGunPrint::SumRec). A nutrient that
// the property table evaluates as a share of energy (ForEnergy > 0) holds that share in
// percent: ForEnergy × amount ÷ energy × 100, energy being what protein, fat and carbohydrate
// give by their factors (the entries "ProEne", "Lip" and "Car"), so that the energy balance of
// the three adds up to 100; with no such energy the amount stays as it is. The summary window's
// PFC tab, the assessment and the nutrition report take their energy ratios from here.
// Standards are taken from the person's list by position, or by field name when the position
// holds another nutrient; a nutrient without standards has none (all 0) and is neither shown
// nor printed.
//
// The object keeps its own copy of the person record; the summary and the standards are read
// in the constructor only. A derived class that replaces SetData calls it in its own
// constructor (the base constructor runs the base's).

#include "core/nutrient_properties.h"
#include "core/nutrition_values.h"
#include "core/types.h"

#include <QString>

#include <memory>
#include <vector>

class TGunPrint;
class TQXGridEx;
class TMVTPdfEx;

// One nutrient: its intake-standard property, the intake per day and the six reference values
// (estimated average requirement, recommended amount, adequate intake, goal or its lower end,
// upper end of a goal range, tolerable upper limit); 0 means not set.
struct TIBIntakeRec {
    PIBNutritionProperty IBP = nullptr;
    double Intake = 0;
    double EAR = 0;
    double RDA = 0;
    double AI = 0;
    double DG = 0;
    double GUL = 0;
    double UL = 0;
};

class TIBIntakePrint {
public:
    // Copies the flags and the person, reads the intakes from `Gun` and the standards from
    // `IBVal` (SetData).
    TIBIntakePrint(TGunPrint* Gun, const TCalcFlags& Flags, TIBNutrition* IBVal, const PData* Person);
    virtual ~TIBIntakePrint();
    TIBIntakePrint(const TIBIntakePrint&) = delete;
    TIBIntakePrint& operator=(const TIBIntakePrint&) = delete;

    // Builds the report on a page of `Size`, writes it and opens it.
    virtual void PrintMain(TQXPageSize Size);
    virtual int GetCount() const;
    int Count() const { return GetCount(); }

    // One entry per intake-standard property, in the table's order.
    std::vector<TIBIntakeRec> IBIRec;

protected:
    virtual void SetData();
    // The two title rows of the main grid.
    virtual void SetGridTitle(TQXGridEx& Grid);

    TGunPrint* GunData;
    TCalcFlags CFlag;
    TIBNutrition* IBValues;
    std::unique_ptr<PData> FPData;
};

// The daily intake of every intake-standard nutrient, in the order of the property table, as
// IBIRec holds it. A nutrient whose column is not in the nutrient property table, or whose total
// the summary does not hold, counts 0 and writes "<className>.SetData-eqNpCol[<column>] ERR!" or
// "<className>.SetData-SumRec[<column>] ERR!".
std::vector<double> IntakePerDay(const TGunPrint* Gun, const QString& className);

// IBIRec of a summary and a person's standards (see TIBIntakePrint); log lines as IntakePerDay.
std::vector<TIBIntakeRec> IntakeRecords(const TGunPrint* Gun, TIBNutrition* IBVal, const QString& className);

// True for the entries of the energy balance: the shares of energy of protein ("ProEne"), fat
// ("Lip") and carbohydrate ("Car").
bool IsBalanceEntry(const IBNutritionProperty& prop);
// The energy balance that the intake-standard entries give: for "ProEne", "Lip" and "Car" the
// intake (their share of energy) as the actual share and the middle of the goal range,
// (DG + GUL) ÷ 2, as the goal share. When a goal share is exactly 0 or 100 the goals are 15, 25
// and 60; goals that do not sum to 100 get a third of the difference each and the carbohydrate
// goal the rest, so that they do.
TPFCRate PFCFromIntakes(const std::vector<TIBIntakeRec>& recs);

// A copy of a person record whose flags point at it (nothing then points at the caller's).
std::unique_ptr<PData> CopyPerson(const PData* Person, TCalcFlags& Flags);

// True for the energy entry, which has only a requirement (its EAR).
bool IsEnergy(const IBNutritionProperty& prop);
// True when the entry is printed and gets a gauge: its property is visible and it has a value.
bool HasStandards(const TIBIntakeRec& rec);
// How an intake is printed: a share of energy in the property's format, an amount in the places
// of its nutrient (the nutrient property of its column, as the food-group tables print it; the
// property's format when the column is unknown). The reference values keep the property's format.
QString IntakeFormat(const IBNutritionProperty& prop);
// An intake in its format followed by its unit, padded with spaces to 6 characters.
QString IntakeWithUnit(const IBNutritionProperty& prop, double value);
// A reference value in the property's format, or "-" when it is 0 or less.
QString ReferenceText(const IBNutritionProperty& prop, double value);
// The goal as its DGType states it ("20.0 ～ 30.0", "8 以上" …), "-" without one.
QString GoalText(const IBNutritionProperty& prop, double DG, double GUL);
// How the goal of DGType is stated, for the gauges and graph cells.
TValType GoalType(const IBNutritionProperty& prop);
// The note of a person evaluated against a part of the standards ("…80%の食事摂取基準"), or "".
QString PercentNote(const PData* person, const QString& before, const QString& after);

// The person block of the intake and assessment reports: 4 columns of `ratios`, two rows at
// `fontSize` without top and left lines; name, age, sex, activity; height, weight, BMI, pregnancy.
void FillPersonGrid(TQXGridEx& grid, const PData* person, const float (&ratios)[4], float fontSize);
// The main grid of the intake and assessment reports: the title rows, the graph column, a row
// of height 30 for every entry that has standards.
void SetIntakeGridTitle(TQXGridEx& grid, const PData* person);
void AddIntakeRows(TQXGridEx& grid, const std::vector<TIBIntakeRec>& recs);
// The remarks box: "備考:" and the person's memo.
void AddMemoBox(TMVTPdfEx& pdf, const PData* person, int Top, int Left, int Right, int Bottom, bool foot);
