#pragma once

// TISIntakePrint: the daily intake of a person's diary period against the person's own intake
// goals, one entry per nutrient of the intake-standard property table: intake (a share of
// energy where the property says so, as in the intake report), goal, attainment in percent and
// upper limit; and the report "栄養摂取目標到達度" with a radar chart of the attainments. The
// summary window fills its goal page from ISIRec.
//
// Goals are taken from the person's list by position, or by field name when the position holds
// another nutrient; a nutrient without a goal has goal 0 and attainment 0. The report prints
// every visible nutrient, with or without a goal; the window shows only those with one.
//
// The object keeps its own copy of the person record; the summary and the goals are read in
// the constructor only.

#include "core/nutrient_properties.h"
#include "core/nutrition_values.h"
#include "core/types.h"

#include <memory>
#include <vector>

class TGunPrint;
class TQXGridEx;

// One nutrient: its intake-standard property, intake per day, goal, attainment (intake × 100 ÷
// goal; 0 without a goal) and upper limit (0 = none).
struct TISIntakeRec {
    PIBNutritionProperty IBP = nullptr;
    double Intake = 0;
    double ISVal = 0;
    double Parcent = 0;
    double ULVal = 0;
};

class TISIntakePrint {
public:
    TISIntakePrint(TGunPrint* Gun, const TCalcFlags& Flags, TISNutrition* ISVal, const PData* Person);
    ~TISIntakePrint();
    TISIntakePrint(const TISIntakePrint&) = delete;
    TISIntakePrint& operator=(const TISIntakePrint&) = delete;

    int GetCount() const { return int(ISIRec.size()); }
    int Count() const { return GetCount(); }
    // Builds the report on a page of `Size`, writes it and opens it; the window passes A3
    // landscape.
    void PrintMain(TQXPageSize Size);

    // One entry per intake-standard property, in the table's order.
    std::vector<TISIntakeRec> ISIRec;

protected:
    void SetData();
    void SetGridTitle(TQXGridEx& Grid);

    TGunPrint* GunData;
    TCalcFlags CFlag;
    TISNutrition* ISValues;
    std::unique_ptr<PData> FPData;
};
