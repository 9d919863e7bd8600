#pragma once

// The body index of a person with its caption, as the person windows show it: the Kaup index for
// small children (0 to 5 years), the obesity degree against a standard weight for school-age
// children (6 to 15), the Rohrer index for the ages around them, and the BMI with the target
// range for adults (over 17).

#include <QString>

// The measures a body index is computed from. Callers pass the fields of the person's PData, or
// an edited height or weight in their place; name them when filling it
// ({.Sex = p.Sex, .Preg = p.Preg, .Age = p.Age, .Height = p.Tall, .Weight = p.Weight}).
struct TBodyData {
    int Sex = 0;       // 0 male, 1 female
    int Preg = 0;      // pregnancy or lactation state, 0 none
    double Age = 0;    // years
    double Height = 0; // cm
    double Weight = 0; // kg
};

struct TBodyIndex {
    double Value = 0; // 0 when there is no index
    QString Text;     // caption with the value formatted "0.0", such as "BMI : 20.8(目標:18.5 ～ 24.9)"; empty when none
};

// Never fails: a height or weight of 0, a BMI or Kaup index outside 10 .. 120, missing or unusable
// standard-weight coefficients give Value 0 and an empty Text. School ages read the coefficients
// through GetBaseWeightC.
TBodyIndex GetBodyIndexText(const TBodyData& Person);

// The standard-weight coefficients of a sex and an age (standard weight = A × height in cm − B),
// from the first row of BaseWeightC (older_min <= age <= older_max, age rounded to two
// decimals, so bands such as 6.00 to 6.99 meet without a gap) on the read connection of the
// application context. False when there is none; failures write
// "GetBaseWeightC-ADODataSet[BaseWeightC]Open ERR!" or "...Reading ERR!".
bool GetBaseWeightC(int Sex, double& A, double& B, double Age);
