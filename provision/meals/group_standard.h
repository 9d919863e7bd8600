#pragma once

// The group intake standard of a provided meal ("栄養給与基準"): one standard for the meals of the
// whole facility, derived from its eating groups and the reference tables of the dietary
// reference intakes (see diary/intake/intake_derivation.h for the tables and their rows).
//
// CalcGroupIB writes, for every group and every intake-standard nutrient (the energy included),
// the reference values that apply to the group times its head count into the work table
// w_GroupIB. CalcIBNutrition combines them per nutrient by the chosen method into the caller's
// standard. Both read and write on the connection they are given (the program passes
// SharedConnection()); a failure writes one log line and nothing is shown.

#include "core/nutrition_values.h"

namespace db {
class Connection;
}
class TRecipient;

// How the groups' values combine (the positions of the method box of the recalculation dialog).
enum TGroupCalcMethod {
    cmWeightedMean = 0, // "荷重平均": the groups' values weighted by their head counts
    cmMaximum = 1,      // "集団の最大値": the greatest per-person value of the groups
    cmMinimum = 2,      // "集団の最小値": the least per-person value of the groups
};

// Replaces the rows of w_GroupIB, in one transaction, with one row per group (Jun its position
// in `groups`) and nutrient for the document `ProvideMeal`. The rows of a nutrient's table that
// apply to a group:
// - standard case: the base row (no menstruation, pregnancy code 0), the row of the group's
//   pregnancy or lactation code when it has one, and the menstruation row (code 5) of the
//   group's menstruation flag; in the energy table the base row of the group's activity level
//   and the additions under activity level 3;
// - a pregnant or lactating female group, for a nutrient whose PregCalc is 1: the rows of its
//   pregnancy code and the menstruation row, each of its menstruation flag, without the base
//   row; the upper limit is the sum over every row of the age band and sex without
//   menstruation, as for a person.
// A nutrient whose table has no row for a group counts 0 for it. For a DGType 3 nutrient a
// goal above its upper bound is exchanged with it. A head count below 1 counts as none: the
// row holds 0 persons and 0 values. False, with w_GroupIB as it was, on a failure
// ("TfrmEditProvideMeal.CalcGroupIB-…").
bool CalcGroupIB(db::Connection* con, int ProvideMeal, const TRecipient& groups);

// CalcGroupIB, then every entry of `IBN` found by the nutrient's FieldName takes the combined
// per-person values of the groups with persons, by `CalcMethod`. A nutrient measured in grams
// or the like is scaled by `CalcPercent` and rounded half up to the nutrient's decimals; a
// share of energy is kept as combined. Entries that nothing could be combined for keep their
// values: every entry when there is no group, and, logged once, when no group has persons.
// A failure stops at the nutrient it happens at (logged); false then.
bool CalcIBNutrition(db::Connection* con, int ProvideMeal, const TRecipient& groups, int CalcPercent, int CalcMethod,
                     TIBNutrition& IBN);
