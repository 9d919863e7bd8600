#pragma once

// TPrintGunNikkei: the monthly nutrition balance sheet "栄養出納表" of a provided meal, on A3
// landscape with the stamp box: the net grams per person of every food group on each day of the
// month, the month's total and the daily average over the days that have menus. It reads the
// food groups (Pre_Gunbetu) and the grams per day and group (Q_Day_Of_Gunbetsu over every line
// of w_CalcData, which the editor has filled with the month's day menus).

#include "core/types.h"

#include <QString>

#include <vector>

// One food group of the sheet.
struct TNikkeiData {
    QString Dai_Name;
    QString Syou_Name;
    int Syou_cd = 0;
    double Sokei = 0;           // the month's total
    std::vector<double> Nikkei; // one value per day of the month
};

class TPrintGunNikkei {
public:
    // Copies the flags and reads the food groups and the month's grams.
    TPrintGunNikkei(int Year, int Month, const TCalcFlags& Flags);
    // Builds the sheet on A3 landscape whatever `Size` says, writes it and opens it.
    void PrintMain(TQXPageSize Size);

    // The food groups in print order.
    std::vector<TNikkeiData> Nikkei;
    // The days of the month that have any data.
    int DayCnt = 0;
    // The daily average of a group: its total over DayCnt, 0 without days.
    double Average(const TNikkeiData& group) const;

private:
    void LoadGun();
    void LoadData();

    TCalcFlags CFlag;
    int FYear;
    int FMonth;
    int FDays;
};
