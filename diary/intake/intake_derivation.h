#pragma once

// A person's intake standard and intake goals, derived from the reference tables of the dietary
// reference intakes that ship in SVIntakeBase: one table per intake-standard nutrient, named by
// the nutrient's FieldName, whose rows give the reference values for an age band, a sex, the
// menstruation flag and the pregnancy or lactation code (5 marks the menstruation rows), and the
// energy table Ene, whose rows also depend on the activity level.
//
// The routines read on the given connection (the program passes ReadConnection()) and the global
// IBNutritionPropertys, and write the entries of the given lists found by the nutrient's
// FieldName; the person document keeps one entry per definition. A failure writes one log line
// and leaves what was not derived yet as it was; nothing is shown. The person editor calls the
// three in order: CalcIBEnergy, CalcIBNutrition, SetISFromIB.

#include "core/nutrition_values.h"
#include "core/types.h"

namespace db {
class Connection;
}

// The percentage of a day's standard the person's values are derived at: IBPercent, or 100 when
// it is unset (0 or less).
int StandardPercent(const PData& person);

// A reference value at a percentage: sum × percent ÷ 100, rounded half up to `digit` decimals.
// Upper limits are scaled like every other value.
double ScaledReferenceValue(double sum, int percent, int digit);

// The "Ene" entry of the standard: EARValue := the energy table's sum for the person at the
// percentage, rounded to the decimals of the "Ene" definition; the other five values 0. False
// (the entry unchanged, "TEditParsonal.CalcIBEnergy-…" logged) when the table cannot be read or
// has no base row for the person's age band, sex and activity level.
bool CalcIBEnergy(db::Connection* con, const PData& person, TIBNutrition& standard);

// Every other entry of the standard from its nutrient's table. How the rows combine follows the
// definition's PregCalc:
// - 0: the base row plus the row of the person's pregnancy code plus the menstruation row that
//   matches the person's flag; without a base row the entry is left as it was;
// - other: the row of the person's pregnancy code alone (the base row when the code is 0);
// - 1, besides: the upper limit summed over every row of the age band and sex without
//   menstruation.
// A table without a row for the person leaves its entry as it was. A table that cannot be
// opened or read logs "TEditParsonal.CalcIBNutrition-ADODataSet[N]Open ERR!" or
// "…-ADODataLoad[N]Reading ERR!" and ends the derivation there (false). When every nutrient is
// done, the person's UserOriginal is cleared: the standard is the derived one.
bool CalcIBNutrition(db::Connection* con, PData& person, TIBNutrition& standard);

// Every goal from the standard entry of the same FieldName: the recommended amount, else the
// adequate intake, else the middle of the goal range (or the goal alone), else its upper bound,
// else the estimated average requirement; the goal's limit is the standard's upper limit.
void SetISFromIB(TIBNutrition& standard, TISNutrition& goals);
