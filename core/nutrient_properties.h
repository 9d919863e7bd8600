#pragma once

// The nutrient property tables. The nutrients the program handles are data, not code: one
// definition per nutrient column (TNutritionPropertys) and one per nutrient of the dietary
// reference intakes (TIBNutritionPropertys), loaded once at start and read by every grid, report
// and SQL column list. Load order is the order of every grid, report and value list.
//
// Both are loaded from the read connection of the application context (Sorvane->ROCon()), from
// views over the stored name tables that deliver the nutrients in their order with the columns
// Col, Name, Format, Digit, Visible, PName1, PName2, PName3, PTanni (the intake standard's also
// eqNpCol, ForEnergy, EAR, RDA, AI, UL, DG, GoalUL, PregCalc). Every column but the print
// captions and the unit must hold a value: a NULL, or a Col that is no identifier, ends the
// loading at that row. A table that cannot be opened or read leaves the object empty, or holding
// the rows read before the failure, and writes a log line; nothing is shown and nothing is
// thrown. Consumers must therefore test NameGet's result for nullptr.
//
// Every FieldName has passed the identifier allow-list (db::IsSafeIdentifier) when loaded, so it
// may go into SQL; quote it with db::QuoteId (SELECTQCode does).

#include "core/record_table.h"

#include <QString>

namespace db {
class Connection;
}

// What both property tables say of a nutrient.
struct NutrientDefinition {
    QString FieldName; // column Col; see the two records below
    QString Name;      // caption in grids and lists
    QString Format;    // display format picture ("0", "0.0", "0.00"; see FormatFloat)
    QString PName1;    // printed heading, up to three lines; empty when NULL
    QString PName2;
    QString PName3;
    QString PTanni;    // unit printed with the value; empty when NULL
    int Digit = 0;     // decimal places where values are rounded
    bool Visible = false;
    int Index = 0;     // own position in load order: the slot of the nutrient in arrays of sums
};

// One nutrient column, as the view "NutritionPropertys" delivers it. FieldName is the column's
// name in every nutrient table: zmst, the dishes, menus and diaries, w_CalcData.
struct NutritionProperty : NutrientDefinition {};
using PNutritionProperty = NutritionProperty*;

// One nutrient of the intake standard, as the view "IBNutritionPropertys" delivers it. FieldName
// is the nutrient's key in intake-standard data and also the name of its reference table.
struct IBNutritionProperty : NutrientDefinition {
    QString eqNpCol;      // FieldName of the matching NutritionProperty (find it with NutritionPropertys->NameGet)
    double ForEnergy = 0; // kcal per gram when evaluated as a share of energy, else 0
    // How each kind of reference value is given; 0 = does not apply to this nutrient. The
    // intake reports and person editors interpret the other codes (DGType 2 prints " 以上").
    int EARType = 0;      // estimated average requirement (column EAR)
    int RDAType = 0;      // recommended amount (RDA)
    int AIType = 0;       // adequate intake (AI)
    int ULType = 0;       // tolerable upper limit (UL)
    int GULType = 0;      // upper bound of the tentative dietary goal (GoalUL)
    int DGType = 0;       // tentative dietary goal (DG)
    int PregCalc = 0;     // switch of the intake-standard calculation for pregnancy and lactation
};
using PIBNutritionProperty = IBNutritionProperty*;

// The nutrient column definitions. Count(), Get(Index) (nullptr beyond the end) and NameGet.
class TNutritionPropertys : public TRecordTable<NutritionProperty> {
public:
    // Loads the view "NutritionPropertys" from `con`. Log lines on failure:
    // "TNutritionPropertys.Create-ADODataSet[NutritionPropertys]Open ERR!" / "...Reading ERR!".
    explicit TNutritionPropertys(db::Connection* con);

    // The first definition whose FieldName is exactly `Name` (case-sensitive); nullptr if none.
    PNutritionProperty NameGet(const QString& Name) const;
    // Every nutrient column, visible or not, in load order, for a SELECT or INSERT column list:
    // `Head`."Col" joined by ", ", or the bare quoted names when Head is empty. "" when empty.
    QString SELECTQCode(const QString& Head) const;
    // The number of visible definitions, counted now (the settings window changes Visible).
    int VisibleItem() const;
};

// The intake-standard nutrient definitions. Count(), Get(Index), NameGet as above.
class TIBNutritionPropertys : public TRecordTable<IBNutritionProperty> {
public:
    // Loads the view "IBNutritionPropertys" from `con`. Log lines on failure:
    // "TIBNutritionPropertys.Create-ADODataSet[IBNutritionPropertys]Open ERR!" / "...Reading ERR!".
    explicit TIBNutritionPropertys(db::Connection* con);

    PIBNutritionProperty NameGet(const QString& Name) const;
    int VisibleItem() const;
};

// The global tables, or nullptr before they exist. The main window's start creates them after
// the shared connection and frees them at shut-down; the backup restore loads
// IBNutritionPropertys again.
extern TNutritionPropertys* NutritionPropertys;
extern TIBNutritionPropertys* IBNutritionPropertys;
