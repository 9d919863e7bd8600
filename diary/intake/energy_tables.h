#pragma once

// The reference tables of the estimated energy requirement in SVIntakeBase, read on a
// connection: the energy table Ene, the physical activity levels, the basal metabolism
// standards, the weight gain and the tissue storage energy of children.
//
// Ages are bound rounded half up to two decimals, so an infant's 0.06 read back from a 4-byte
// float (0.0599999987) still meets the band 0.06 – 0.08. Each loader gives the value of the first
// matching row, or 0 when no row matches or the table cannot be read; a failure writes
// "TEneCalcDlg.<loader>-ADODataSet[<table>]Open ERR!" or "…-ADODataLoad[<table>]Reading ERR!".

#include "core/types.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The table's energy for a person: the base row of the age band, sex and activity level
// (Preg 0) plus, for a pregnant or lactating woman, every addition row of her pregnancy code.
// Nothing when the table cannot be read or holds no base row for the person (an addition alone
// is no requirement); then `logOwner` + "-ADODataSet[Ene]Open ERR!" or
// "-ADODataLoad[Ene]Reading ERR!" is written.
std::optional<double> SumEnergyTable(db::Connection* con, const PData& person, const QString& logOwner);

// Physical activity level (a factor) of the age and activity level.
double LoadActivityLevel(db::Connection* con, double age, int level);
// Basal metabolism per kg of body weight, and per day at the reference weight.
double LoadBMBase(db::Connection* con, double age, int sex);
double LoadBMS(db::Connection* con, double age, int sex);
// Weight gain of a child, kg per year.
double LoadIncWeight(db::Connection* con, double age, int sex);
// Energy stored in the tissue a child gains: kcal per day, and kcal per gram of tissue.
double LoadStoreUp(db::Connection* con, double age, int sex);
double LoadStoreUpDe(db::Connection* con, double age, int sex);
// The energy addition of a pregnancy or lactation code (0 for code 0).
double LoadPregEne(db::Connection* con, int preg);
// SumEnergyTable rounded half up to `digit` decimals; 0 when there is none.
double LoadEnergy(db::Connection* con, const PData& person, int digit);
