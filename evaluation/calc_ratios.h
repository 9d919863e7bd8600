#pragma once

// The ratios shown over the calculation table w_CalcData once it is filled (the summary window,
// the menu editor): whether it holds a row, the energy of protein, fat and carbohydrate
// (saved query W_CalcPFC), their shares in percent (W_EasyCalc), the share of animal protein
// (ProRate) and the fatty acids (SMPP63). Each reader reads the one row of its query on the
// connection it is given; the value stays empty when the query has no row, and a failure
// comes back as the status, for the caller's log line.

#include "platform/db/status.h"

#include <optional>

namespace db {
class Connection;
}

// W_CalcPFC: the energy and the energy of protein, fat and carbohydrate, in kcal.
struct TPFCEnergy {
    double Ene = 0;
    double ProEne = 0;
    double LipEne = 0;
    double CarEne = 0;
};

// W_EasyCalc: the shares of protein, fat and carbohydrate in their energy and the share of
// animal protein, in percent.
struct TPFCShares {
    double P = 0;
    double F = 0;
    double C = 0;
    double ProRate = 0;
};

// SMPP63: saturated, monounsaturated, polyunsaturated, n-6 and n-3 fatty acids in grams.
struct TFattyAcids {
    double Sat = 0;
    double Mon = 0;
    double Pol = 0;
    double Pn6 = 0;
    double Pn3 = 0;
};

// True in `any` when w_CalcData holds at least one row.
db::Status HasCalcData(db::Connection& con, bool& any);
db::Status ReadPFCEnergy(db::Connection& con, std::optional<TPFCEnergy>& energy);
db::Status ReadPFCShares(db::Connection& con, std::optional<TPFCShares>& shares);
// Empty also when the share is NULL (no protein).
db::Status ReadAnimalProteinRate(db::Connection& con, std::optional<double>& rate);
db::Status ReadFattyAcids(db::Connection& con, std::optional<TFattyAcids>& acids);
