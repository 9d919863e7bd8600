#pragma once

// TPrintIB: the intake standard of a provided meal's eating groups, "栄養給与基準": a row per
// visible intake-standard nutrient with its references per person and day.

#include "provision/meals/reports/report_parts.h"

class TIBNutrition;

class TPrintIB {
public:
    // Builds and shows the report of `IBData`, `Name` in its subtitle.
    void Print(const QString& Name, TIBNutrition& IBData, TQXPageSize PageSize);

private:
    QString PrintName;
};
