/*
 * Computes daily energy figures in kcal by pure arithmetic: it keeps no state and reads no table,
 * so callers supply the standard per kg, the activity level and the addition. BasalMetabolism
 * first lets EffectiveBMMethod settle the method, then evaluates one formula, converting kJ or MJ
 * where needed. EnergyRequirement takes such a result together with the storage energy, while
 * InfantEnergy works from the weight without a basal metabolism. Rounding happens in
 * EnergyAtPercent alone; the other results stay exact.
 */
#include "diary/intake/energy_equations.h"

#include "platform/numbers.h"

namespace {

// One row of an equation table by age band: a × W + b (Schofield, MJ) or a × W + c × h + b
// (FAO/WHO/UNU, kJ, h the height in m).
struct TBandEquation {
    // Initialisers follow this order, so the height factor stands in the middle; Schofield rows
    // carry 0 there.
    double a, c, b;
};
struct TBandRow {
    TBandEquation men, women;
};

// The row of the age bands [18, 30), [30, 60), [60, ∞).
const TBandRow& BandRow(const TBandRow (&rows)[3], double age)
{
    // There is no lower bound: an age under 18 would take this row too, but BasalMetabolism has
    // replaced the method by then.
    if (age < 30)
        return rows[0];
    return age < 60 ? rows[1] : rows[2];
}

double Schofield(const TBodyData& body)
{
    static const TBandRow rows[3] = {
        {{0.063, 0, 2.896}, {0.062, 0, 2.036}},
        {{0.048, 0, 3.653}, {0.034, 0, 3.538}},
        {{0.049, 0, 2.459}, {0.038, 0, 2.755}},
    };
    const TBandRow& row = BandRow(rows, body.Age);
    const TBandEquation& e = body.Sex == 1 ? row.women : row.men;
    // MJ × 1000 gives kJ. A man of 25 with 60 kg: 0.063 × 60 + 2.896 = 6.676 MJ, about 1595 kcal.
    return (e.a * body.Weight + e.b) * 1000 / kKJPerKcal;
}

double FaoWhoUnu(const TBodyData& body)
{
    // The published equations (1985); women of 30 to 59 subtract the height term.
    static const TBandRow rows[3] = {
        {{64.4, -113, 3000}, {55.6, 1397.4, 148}},
        {{47.2, 66.9, 3769}, {36.4, -104.6, 3619}},
        {{36.8, 4719.5, -4481}, {38.5, 2665.2, -1264}},
    };
    const TBandRow& row = BandRow(rows, body.Age);
    const TBandEquation& e = body.Sex == 1 ? row.women : row.men;
    return (e.a * body.Weight + e.c * (body.Height / 100) + e.b) / kKJPerKcal;
}

} // namespace

int EffectiveBMMethod(int method, double age)
{
    // The range test relies on the three adult methods having consecutive numbers.
    if (age < 18 && method >= bmHarrisBenedict && method <= bmFaoWhoUnu)
        return bmNationalInstitute;
    return method;
}

double BasalMetabolism(int method, const TBodyData& body, double bmBase)
{
    const double W = body.Weight;
    const double H = body.Height;
    const double A = body.Age;
    const bool woman = body.Sex == 1;
    switch (EffectiveBMMethod(method, A)) {
    case bmStandardTimesWeight:
        return bmBase * W;
    case bmNationalInstitute:
        return (0.0481 * W + 0.0234 * H - 0.0138 * A - (woman ? 0.9708 : 0.4235)) * 1000 / kKJPerKcal;
    case bmHarrisBenedict:
        // These coefficients already give kcal, so no conversion follows.
        return woman ? 655.0955 + 9.5634 * W + 1.8496 * H - 4.6756 * A : 66.473 + 13.7516 * W + 5.0033 * H - 6.755 * A;
    case bmSchofield:
        return Schofield(body);
    case bmFaoWhoUnu:
        return FaoWhoUnu(body);
    default:
        return 0;
    }
}

double StorageEnergy(double energyDensity, double gainPerYear)
{
    // A gain of 3.65 kg a year is 10 g a day; at 2 kcal per gram that stores 20 kcal.
    return energyDensity * (gainPerYear * 1000 / 365);
}

double InfantEnergy(int nutrition, double weight, double storage)
{
    return nutrition == inBreastFed ? 92.8 * weight - 152 + storage : 82.6 * weight - 29 + storage;
}

double EnergyRequirement(double activityLevel, double basalMetabolism, double storage, double addition)
{
    return activityLevel * basalMetabolism + storage + addition;
}

double EnergyAtPercent(double energy, int percent)
{
    return RoundHalfUp(percent * energy / 100, 0);
}
