#pragma once

// The ingredient master as its windows hand it to be written: an ingredient as the editor saves
// it, and a unit as the unit dialog adds it. The windows fill these records from their fields;
// TZaiWriter (ingredient_writer.h) writes them.

#include "food/ingredients/unit_rows.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The value of one nutrient of the property table.
struct TZaiValue {
    QString FieldName; // its column of zmst
    double Value = 0;
    int Digit = 0;     // its decimals: 0 stores a whole number
};

// An ingredient: one row of zmst with its units of use (tan_m) and, in this edition, the names
// under which it is ordered (OrderNameList).
struct TZaiContent {
    QString Code;  // food number, five digits
    QString Name;
    int D_S = 1;   // 1 animal food, 2 plant and other food
    int syou_cd = 0; // food group (bun_m)
    int tou_cd = 0;  // diabetes exchange group (tounyou_m)
    int zin_cd = 0;  // kidney-diet exchange group (zin_m)
    std::vector<TZaiValue> Values;
    double Ref = 0; // refuse rate in percent
    double Wca = 0; // weight-change rate in percent
    std::vector<TUnitRow> Units; // in display order
    // The order names in their order; none leaves the stored names alone.
    std::optional<QStringList> OrderNames;
};

// A unit of use as the unit dialog edits it.
struct TTaniRec {
    QString syoku_cd;     // the ingredient's Code
    int PecNo = 0;
    int cd = 0;           // unit code; 0 asks for a new code and order
    QString tan;          // unit name
    double jyuuryou = 0;  // grams per unit
    int jun = 0;          // display order
};
