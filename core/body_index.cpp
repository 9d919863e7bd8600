/*
 * Computes one index and its caption from a person's measures. GetBodyIndexText refuses unusable
 * measures first and then picks a formula by age, so the formulas can divide by the height. Only
 * the obesity degree needs the database, through GetBaseWeightC. A default TBodyIndex stands for
 * no index.
 */
#include "core/body_index.h"

#include "core/app_context.h"
#include "core/row_loader.h"
#include "platform/numbers.h"

namespace {

const QString kValueFormat = QStringLiteral("0.0");

// Weight ÷ (height in m)², the Kaup index and the BMI alike.
double WeightPerSquareMetre(const TBodyData& p)
{
    // 60 kg at 170 cm is 60 / (1.7 × 1.7) = 20.76, shown as 20.8.
    const double metres = p.Height / 100.0;
    return p.Weight / (metres * metres);
}

QString AdultTargetRange(double age)
{
    if (age < 50)
        return QStringLiteral("(目標:18.5 ～ 24.9)");
    if (age >= 70)
        return QStringLiteral("(目標:21.5 ～ 24.9)");
    return QStringLiteral("(目標:20.0 ～ 24.9)");
}

TBodyIndex KaupOrBmi(const TBodyData& p)
{
    const double value = WeightPerSquareMetre(p);
    // Catches measures in the wrong unit: 60 kg with a height of 1.7 gives about 207,600.
    if (value < 10 || value > 120)
        return {};
    // One comparison is enough, because the caller passes only ages from 0 to 5 or over 17.
    const bool child = p.Age <= 5;
    QString text = (child ? QStringLiteral("カウプ指数 : ") : QStringLiteral("BMI : ")) + FormatFloat(kValueFormat, value);
    if (!child && p.Preg == 0)
        text += AdultTargetRange(p.Age);
    return {value, text};
}

TBodyIndex ObesityDegree(const TBodyData& p)
{
    double a = 0, b = 0;
    if (!GetBaseWeightC(p.Sex, a, b, p.Age))
        return {};
    // Coefficients that give no positive standard weight for this height cannot be divided by.
    const double standard = a * p.Height - b;
    if (standard <= 0)
        return {};
    // With a standard of 30 kg, a weight of 36 kg gives 20 and one of 27 kg gives -10.
    const double value = (p.Weight - standard) / standard * 100;
    return {value, QStringLiteral("肥満度 : ") + FormatFloat(kValueFormat, value) + QStringLiteral("(%)")};
}

TBodyIndex Rohrer(const TBodyData& p)
{
    // The factor fits kilograms and centimetres: 25 kg at 120 cm gives 144.7.
    const double value = p.Weight / (p.Height * p.Height * p.Height) * 10000000;
    return {value, QStringLiteral("ﾛｰﾚﾙ指数 : ") + FormatFloat(kValueFormat, value)};
}

} // namespace

TBodyIndex GetBodyIndexText(const TBodyData& Person)
{
    // A height or weight of 0 or less (or no number) is no body to measure: −170 cm squared
    // would still give a BMI.
    if (!(Person.Weight > 0) || !(Person.Height > 0))
        return {};
    const double age = Person.Age;
    if ((age >= 0 && age <= 5) || age > 17)
        return KaupOrBmi(Person);
    if (age >= 6 && age <= 15)
        return ObesityDegree(Person);
    // Ages such as 5.5, 15.5 and 17 end here, and so does a negative age.
    return Rohrer(Person);
}

bool GetBaseWeightC(int Sex, double& A, double& B, double Age)
{
    bool found = false;
    LoadQueryRows(ReadConnection(),
                  QStringLiteral("SELECT BaseWeightC.a, BaseWeightC.b FROM BaseWeightC WHERE (((BaseWeightC.older_min)<=?) "
                                 "AND ((BaseWeightC.older_max)>=?) AND ((BaseWeightC.Sex)=?));"),
                  {RoundHalfUp(Age, 2), RoundHalfUp(Age, 2), Sex}, QStringLiteral("GetBaseWeightC-ADODataSet[BaseWeightC]"),
                  [&](TRowReader& r) {
                      // The callback runs for each row; the first readable one counts.
                      if (found)
                          return;
                      // Both values are read before either is assigned, so A and B keep their old
                      // values when a column cannot be read.
                      const double a = r.Float(QStringLiteral("a"));
                      const double b = r.Float(QStringLiteral("b"));
                      if (!r.Ok())
                          return;
                      A = a;
                      B = b;
                      found = true;
                  });
    return found;
}
