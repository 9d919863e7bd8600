#pragma once

// The two reports of the dish being edited that read its lines from the shared calculation
// table w_CalcData (which the dish editor has filled, grams per serving), through the saved
// query P_ry_meisai:
// - TRMeisaiPrint, the dish detail list "料理明細表": one row per ingredient with its net grams
//   and every visible nutrient, and a total row, on the single-grid report document;
// - TREiyouPrint, the nutrient list "栄養価一覧表": the dish's total of every visible nutrient
//   and the same total for a chosen number of grams of the dish, in two blocks side by side.
// Totals are sums of the values as printed.
//
// The lines are read on the reports' read-only connection. A NULL value reads as 0
// and the reading goes on; a missing column or a value that is no number ends the reading with
// the lines read so far and a log line: "TRMeisaiPrint.GetData-ADOConnection ERR!",
// "TRMeisaiPrint.GetData-ADODataSet[P_ry_meisai]Reading ERR!" (followed by "Massage:" and the
// reason when the query cannot be opened).

#include "core/types.h"

#include <QString>

#include <vector>

// One line of P_ry_meisai.
struct RyMeisaiRec {
    int Z_sortNo = 0;
    QString Z_Name;                 // food number, a blank and the ingredient's name
    double syoumi = 0;              // net grams per serving
    std::vector<double> Nutrition;  // one value per nutrient definition, in their order
};

// The lines of the dish and their sums, shared by both reports.
class TRyMeisaiData {
public:
    int RecCount = 0;
    std::vector<RyMeisaiRec> RecData;
    // One sum per nutrient definition (of the values as printed), then the net grams.
    std::vector<double> RySum;

protected:
    // Reads the lines and sums the nutrients.
    void GetData();
};

class TRMeisaiPrint : public TRyMeisaiData {
public:
    // Reads the lines and prints the list on Flags.PageSize: title MainTitle (or "料理明細表"),
    // subtitle Title1. The net total is the sum of the printed net grams.
    void PrintMain(const TCalcFlags& Flags);
};

class TREiyouPrint : public TRyMeisaiData {
public:
    // Reads the lines and prints the list on Flags.PageSize: title MainTitle (or "栄養価一覧表"),
    // subtitle Title1; beside each total its share for `parGram` grams of the dish (0 for a
    // dish without grams).
    void PrintMain(const TCalcFlags& Flags, double parGram);
};
