#pragma once

// The arithmetic of the estimated energy requirement, in kcal per day: the basal metabolism by
// one of five methods, the tissue storage energy of a child, the requirement of an infant and of
// everyone else, and the requirement at a percentage of a day's standard.

#include "core/body_index.h"

// Methods of the basal metabolism, by their position in the energy dialog's list.
enum TBMMethod : int {
    bmStandardTimesWeight = 0, // 基礎代謝基準値 × weight
    bmNationalInstitute = 1,   // 国立健康・栄養研究所の式 (Ganpule)
    bmHarrisBenedict = 2,
    bmSchofield = 3,
    bmFaoWhoUnu = 4,           // FAO/WHO/UNU (1985)
};
constexpr int kBMMethodCount = 5;

// kJ per kcal, as the equations in kJ or MJ are converted.
constexpr double kKJPerKcal = 4.186;

// The method that computes for a person: under 18 the Harris–Benedict, Schofield and
// FAO/WHO/UNU equations, made for adults, give way to the National Institute's.
int EffectiveBMMethod(int method, double age);

// The basal metabolism of the body (Age in years, Sex, Height in cm, Weight in kg) by the
// method after EffectiveBMMethod. `bmBase` is the basal metabolism standard per kg of the
// person's age band and sex, which only method 0 uses. The age bands of Schofield and
// FAO/WHO/UNU are [18, 30), [30, 60) and [60, ∞). 0 for a method outside the list.
double BasalMetabolism(int method, const TBodyData& body, double bmBase);

// The energy stored in the tissue a child gains: kcal per gram of tissue × the gain in grams per
// day (kg per year × 1000 ÷ 365).
double StorageEnergy(double energyDensity, double gainPerYear);

// Nutrition of an infant under one year, the position in the energy dialog's list.
enum TInfantNutrition : int { inBreastFed = 0, inFormulaFed = 1 };

// The requirement of an infant of `weight` kg: breast-fed 92.8 × W − 152, formula-fed
// 82.6 × W − 29, plus the storage energy.
double InfantEnergy(int nutrition, double weight, double storage);

// Physical activity level × basal metabolism + storage energy + pregnancy or lactation addition.
double EnergyRequirement(double activityLevel, double basalMetabolism, double storage, double addition);

// The requirement at `percent` of a day's standard, rounded half up to whole kcal.
double EnergyAtPercent(double energy, int percent);
