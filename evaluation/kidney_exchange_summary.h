#pragma once

// TZinPrint: the kidney-diet exchange summary "腎臓病交換表". Per line the units of the twelve
// groups H1 to H12, each rounded to one decimal, then animal and plant protein, potassium,
// phosphorus, vitamin C, folate and salt equivalent in their nutrients' formats. Two unit
// definitions exist: data type 0 counts units of 80 kcal (saved query P_zinzou), any other
// units of 3 g of protein (P_zinzou_pro); the object reads everything again when it changes.

#include "evaluation/exchange_summary.h"

using ZinDataRec = TExchangeLine;
using ZinDays = TExchangeDay;

class TZinPrint : public TExchangePrint {
public:
    // Reads with data type 0.
    explicit TZinPrint(const TCalcFlags& Flags);

    // Discards what was read, sets the unit definition printed at the top right and reads all
    // days again from the query of `DataType`.
    void DataTypeChg(int DataType);

    // The days read, in day order: Nutrition holds the twelve groups and the seven nutrients.
    const std::vector<ZinDays>& ZinData() const { return DayData(); }

    // The texts of the two unit definitions, by data type.
    static QString UnitDefinition(int DataType);

protected:
    void SetGridTitle(TQXGrid& grid) const override;
    float FontSize(TQXPageSize size) const override;
};
