#pragma once

#include <QString>
#include <QtGlobal>

// The program's two roundings, kept apart on purpose:
// - Round: half to even on the binary value (energy ratios, chart geometry).
// - RoundHalfUp and every formatted number: half away from zero on the decimal value the user
//   sees, so 1.005 gives 1.01 and 0.145 gives 0.15 although their binary values lie just below.

qint64 Round(double x);

// x rounded to `decimals` places (0 when negative), half away from zero on its shortest
// decimal form. Infinite and NaN values come back unchanged.
double RoundHalfUp(double x, int decimals);

// x with exactly `decimals` places and "." as the separator, whatever the locale.
QString FormatFixed(double x, int decimals);

// Decimal format pictures as the program prints numbers: "0", "0.0", "0.00", "#,##0", "0.0#".
// "0" digits are always written, "#" digits only when not zero, "," groups thousands; text
// before and after the picture is copied. Rounds half away from zero on the decimal value.
QString FormatFloat(const QString& pattern, double x);

// Number of decimal places a format picture prints at most ("0.00" gives 2).
int FormatDecimals(const QString& pattern);
