#pragma once

#include <QString>

namespace db {
class Connection;
}

// The copy steps of the updater. Each carries one part of an earlier installation's data,
// read through the links "<link name>_Old", into the current databases on `con` (the shared
// connection) in one transaction; a failing statement writes its log line, rolls the step back
// and makes it return false. Dates are stored as 'YYYY-MM-DD', date-times as 'YYYY-MM-DD
// HH:MM:SS', Booleans as 0/1 whatever form the earlier data had them in.
class TCarryOver {
public:
    explicit TCarryOver(db::Connection& con) : FCon(con) {}

    // Adds the ingredients and units that only the earlier master has, numbered after the
    // highest number in the order of their food numbers; ingredients of both masters keep their
    // values but take the earlier name; withdrawn ingredients are marked "[欠番]" once; the
    // ingredients take their default units as AddDefaultUnits gives them, so that the carried-over
    // ones have theirs at once; every ingredient is listed in w_chg_zai, so that the
    // recalculation covers all lines.
    bool CopyIngredientMaster();
    // Each replaces the documents of the current installation by the earlier ones. The lines of
    // withdrawn ingredients go to their replacement, in grams; every line takes the number of
    // its ingredient.
    bool CopyRecipeLibrary();
    bool CopyMenuLibrary();
    bool CopyDiaries();
    // Order documents, their groups, the dealers and the order names; the saved order lines of
    // the current installation are emptied, the earlier ones are not carried over.
    bool CopyOrders();
    bool CopyPersonCounts();
    bool CopyProvideMeals();
    // The recipient groups and group standards of the provided meals (from version 3.0 only).
    bool CopyIntakeGroups();
    // True when every ingredient listed in w_chg_zai was recalculated (the list is empty); false
    // also when the list cannot be read.
    bool RecalcFinished();

private:
    db::Connection& FCon;
};

// Gives the ingredients of the ingredient database `zmstPath` their default units, in one
// transaction on a connection of its own: "g" (code 1) to every ingredient without units, then
// "kg" (code 2) to every ingredient with exactly one unit that is not already code 2; and sets
// the water of the ingredient "00070" to 100. A failure changes nothing and is not reported.
void AddDefaultUnits(const QString& zmstPath);
