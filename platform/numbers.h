#pragma once

#include <QString>
#include <QtGlobal>

// The program's two roundings, kept apart on purpose:
// - Round: half to even on the binary value (energy ratios, chart geometry).
// - RoundHalfUp and every formatted number: half away from zero on the decimal value, which is
//   the value to 15 significant digits. So 1.005 gives 1.01 and 0.145 gives 0.15 although their
//   binary values lie just below, and so does a computed 17.849999999999998 (87.5 × 20.4 / 100)
//   give 17.9 at one place. Every rounding of a figure the user sees goes through them, in C++
//   and in the SQL functions of the saved queries.
//
// A value that is no number (NaN, infinite) is never shown as one: it is told to the reporter
// (the program's error log) and formats as an empty text.

// x to the nearest whole number, half to even; 0 for NaN or infinity (told to the reporter).
qint64 Round(double x);

// x rounded to `decimals` places (0 when negative), half away from zero on its decimal value.
// Infinite and NaN values come back unchanged.
double RoundHalfUp(double x, int decimals);

// x with exactly `decimals` places and "." as the separator, whatever the locale; "" for NaN or
// infinity.
QString FormatFixed(double x, int decimals);

// Tells the reporter that a value that is no number was about to be shown, and where.
void ReportNonFinite(const QString& where, double x);
// The function that hears of such values; none (nullptr) by default.
void SetNonFiniteReporter(void (*reporter)(const QString& line));

// Decimal format pictures as the program prints numbers: "0", "0.0", "0.00", "#,##0", "0.0#".
// "0" digits are always written, "#" digits only when not zero, "," groups thousands; text
// before and after the picture is copied. Rounds half away from zero on the decimal value; ""
// for NaN or infinity.
QString FormatFloat(const QString& pattern, double x);

// A typed or pasted number or code as ASCII: full-width digits, signs and point (１２．５,
// －３, ＋) and the minus sign − become their ASCII forms (NFKC), so that "１２" reads as 12.
// Whatever is not a number stays as it is, for the caller to refuse.
QString AsciiNumberText(const QString& typed);

// Number of decimal places a format picture prints at most ("0.00" gives 2).
int FormatDecimals(const QString& pattern);
