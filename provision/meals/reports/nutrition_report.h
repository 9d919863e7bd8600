#pragma once

// TMPAssessmentPrint: the nutrition report "栄養報告" of a provided meal over a period, always on
// A3 landscape: the food groups with their net grams and visible nutrients per person and day
// (from the meal-provider food-group summary), the PFC energy ratios, the cereal energy and
// animal protein ratios, the fatty-acid ratios and the stamp box. The ratios are computed when
// the object is made: the PFC energy ratios from the intake records (the energy balance of
// IntakePerDay), the others from the summary and the saved queries ProRateMP and SMPP63MP over
// the lines the provided meal served.

#include "core/nutrition_values.h"
#include "core/types.h"
#include "evaluation/intake_report.h"

#include <QString>
#include <QVariant>

#include <vector>

class TGunPrint;
class TMVTPdfEx;

// The cereal energy ratio as printed: "0" when the total energy is 0 or less, else "12.3%".
QString CerealEnergyText(double cerealEnergy, double totalEnergy);
// The animal protein ratio as printed: "0%" for a null ratio, else "45.6%".
QString AnimalProteinText(const QVariant& proRate);
// Whole numbers joined by ":", divided by their greatest common divisor when all are at least 1.
QString ReducedRatio(const std::vector<qint64>& parts);

class TMPAssessmentPrint {
public:
    // Keeps `Gun` and `IBVal` (not owned), copies the flags, fills the intake records and
    // computes the ratios.
    TMPAssessmentPrint(TGunPrint* Gun, const TCalcFlags& Flags, TIBNutrition* IBVal);

    int Count() const { return int(IBIRec.size()); }
    // Builds the report on A3 landscape whatever `Size` says, writes it and opens it.
    void PrintMain(TQXPageSize Size);

    std::vector<TIBIntakeRec> IBIRec;
    double PRate = 0;
    double FRate = 0;
    double CRate = 0;
    QString KokuEne;
    QString DouTan;
    QString SMP;
    QString N63;

private:
    void CalcRate();
    void AddPFCGrid(TMVTPdfEx& pdf) const;
    void AddRatioGrid(TMVTPdfEx& pdf) const;
    void AddFattyAcidGrid(TMVTPdfEx& pdf) const;
    void AddGroupTable(TMVTPdfEx& pdf) const;

    TGunPrint* GunData;
    TCalcFlags CFlag;
    TIBNutrition* IBValues;
};
