/*
 * Converts a line's amount between net and prepared, rounding to two decimals after each step, and
 * scales an amount to unrounded grams per serving.
 */
#include "food/dishes/dish_amounts.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// What remains after the refuse, in percent; never below 0.
double Remaining(double Haiki)
{
    return std::max(0.0, 100.0 - Haiki);
}

} // namespace

double RoundAmount(double x)
{
    return RoundHalfUp(x, 2);
}

std::optional<double> JunbiFromSyoumi(double net, double Haiki, double Wca)
{
    const double remaining = Remaining(Haiki);
    if (remaining <= 0)
        return std::nullopt;
    // Net 80 with 20 % refuse and weight change 50 gives 100 here, then 200 below; SyoumiFromJunbi
    // takes 200 back through 160 to 80.
    const double beforeRefuse = RoundAmount(net * 100.0 / remaining);
    return RoundAmount(Wca > 0 ? beforeRefuse * 100.0 / Wca : beforeRefuse);
}

double SyoumiFromJunbi(double prepared, double Haiki, double Wca)
{
    const double afterRefuse = RoundAmount(prepared * Remaining(Haiki) / 100.0);
    return RoundAmount(Wca > 0 ? afterRefuse * Wca / 100.0 : afterRefuse);
}

double GramsPerServing(double amount, double Juuryou, int Ninzu)
{
    return Juuryou * amount / std::max(Ninzu, 1);
}
