#pragma once

// TTouPrint: the diabetes exchange summary "糖尿病交換表". Per line the units of the nine groups
// H1 to H6, F1, F2 and F4 (there is no F3) from the saved query P_Tounyou, each rounded to one
// decimal, its energy and its salt equivalent in their nutrients' formats.

#include "evaluation/exchange_summary.h"

using TouDataRec = TExchangeLine;
using TouDays = TExchangeDay;

class TTouPrint : public TExchangePrint {
public:
    // Counts the days and reads them all.
    explicit TTouPrint(const TCalcFlags& Flags);

    // The days read, in day order: Nutrition holds the nine groups, energy and salt.
    const std::vector<TouDays>& TouData() const { return DayData(); }

protected:
    void SetGridTitle(TQXGrid& grid) const override;
    float FontSize(TQXPageSize size) const override;
};
