#include "platform/numbers.h"

#include <QHash>

#include <charconv>
#include <string>
#include <string_view>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <iterator>

namespace {

void (*gNonFiniteReporter)(const QString&) = nullptr;

} // namespace

void SetNonFiniteReporter(void (*reporter)(const QString& line))
{
    gNonFiniteReporter = reporter;
}

void ReportNonFinite(const QString& where, double x)
{
    if (gNonFiniteReporter)
        gNonFiniteReporter(where + QStringLiteral("-[") + QString::number(x) + QStringLiteral("] ERR!"));
}

qint64 Round(double x)
{
    if (!std::isfinite(x)) {
        ReportNonFinite(QStringLiteral("Round"), x);
        return 0;
    }
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    return qint64(std::nearbyint(x));
}

namespace {

// The decimal digits of |x| rounded half away from zero to `decimals` places:
// integer digits and fraction digits, without sign.
struct DecimalText {
    std::string intPart;
    std::string fracPart;
    bool negative = false;
};

// The decimal digits of |x| to 15 significant digits: as many as a double always carries
// exactly, so the traces that binary arithmetic leaves in the last bits are gone (87.5 × 20.4 /
// 100 gives 17.849999999999998, which stands for 17.85) while every digit of a typed or stored
// value stays.
void DecimalDigits(double x, std::string& intPart, std::string& frac)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, 14);
    const std::string_view text(buffer, size_t(result.ptr - buffer));
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    if (exponent < 0) {
        intPart = "0";
        frac = std::string(size_t(-exponent - 1), '0') + digits;
    } else if (size_t(exponent) + 1 >= digits.size()) {
        intPart = digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
        frac.clear();
    } else {
        intPart = digits.substr(0, size_t(exponent) + 1);
        frac = digits.substr(size_t(exponent) + 1);
    }
}

DecimalText RoundDecimal(double x, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    DecimalText d;
    d.negative = std::signbit(x);
    std::string frac;
    DecimalDigits(x, d.intPart, frac);

    bool carry = false;
    if (frac.size() > size_t(decimals)) {
        carry = frac[size_t(decimals)] >= '5';
        frac.resize(size_t(decimals));
    }
    frac.resize(size_t(decimals), '0');
    if (carry) {
        std::string digits = d.intPart + frac;
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[size_t(i)] == '9') {
                digits[size_t(i)] = '0';
            } else {
                ++digits[size_t(i)];
                break;
            }
        }
        if (i < 0)
            digits.insert(digits.begin(), '1');
        d.intPart = digits.substr(0, digits.size() - size_t(decimals));
        frac = digits.substr(digits.size() - size_t(decimals));
    }
    d.fracPart = frac;
    const bool zero = d.intPart.find_first_not_of('0') == std::string::npos
                      && d.fracPart.find_first_not_of('0') == std::string::npos;
    if (zero)
        d.negative = false;
    return d;
}

} // namespace

namespace {

// The powers of ten a double holds exactly, for the arithmetic rounding below.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
                                   1e13, 1e14, 1e15};

// Rounding without building the decimal text, for the many values that lie clearly away from a
// half. With |x| scaled by 10^decimals below 10^12, the decimal digits of x to 15 significant
// places differ from the scaled binary value by less than max(scaled, 1) × 10^-14 (one part in
// 10^15 from the significant digits, a few binary steps from the product), so outside a window of
// ten times that around the half both roads round to the same whole number n, given here. False
// when the value lies near a half or is too large: the decimal road decides.
bool ScaledRoundArithmetic(double x, int decimals, double& n)
{
    if (decimals >= int(std::size(kPowersOfTen)))
        return false;
    const double scaled = std::fabs(x) * kPowersOfTen[decimals];
    if (!(scaled < 1e12))
        return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    const double window = std::max(scaled, 1.0) * 1e-13;
    if (std::fabs(fraction - 0.5) <= window)
        return false;
    n = fraction > 0.5 ? whole + 1 : whole;
    return true;
}

// RoundHalfUp on that road: n / 10^decimals is one correctly rounded division, the double nearest
// to the decimal result, as parsing its text would give.
bool RoundHalfUpArithmetic(double x, int decimals, double& result)
{
    double n = 0;
    if (!ScaledRoundArithmetic(x, decimals, n))
        return false;
    const double scale = kPowersOfTen[decimals];
    // Zero comes back positive, as the decimal road gives it.
    result = n == 0 ? 0.0 : (std::signbit(x) ? -n / scale : n / scale);
    return true;
}

// RoundDecimal's digits from the same whole number n, for a value clear of a half: the integer
// digits of n / 10^decimals and the `decimals` digits of the rest. False when the decimal road
// decides.
bool RoundDecimalArithmetic(double x, int decimals, DecimalText& d)
{
    double n = 0;
    if (decimals < 0 || !ScaledRoundArithmetic(x, decimals, n))
        return false;
    const auto whole = static_cast<unsigned long long>(n);
    const auto scale = static_cast<unsigned long long>(kPowersOfTen[decimals]);
    char text[24];
    d.intPart.assign(text, std::to_chars(text, text + sizeof text, whole / scale).ptr);
    d.fracPart.assign(size_t(decimals), '0');
    for (auto rest = whole % scale, i = static_cast<unsigned long long>(decimals); i > 0 && rest > 0; --i, rest /= 10)
        d.fracPart[size_t(i - 1)] = char('0' + rest % 10);
    d.negative = std::signbit(x) && whole != 0;
    return true;
}

} // namespace

double RoundHalfUp(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    if (decimals < 0)
        decimals = 0;
    double fast = 0;
    if (RoundHalfUpArithmetic(x, decimals, fast))
        return fast;
    const DecimalText d = RoundDecimal(x, decimals);
    std::string text = d.intPart;
    if (!d.fracPart.empty())
        text += '.' + d.fracPart;
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return d.negative ? -v : v;
}

QString FormatFixed(double x, int decimals)
{
    if (!std::isfinite(x)) {
        ReportNonFinite(QStringLiteral("FormatFixed"), x);
        return QString();
    }
    const DecimalText d = RoundDecimal(x, decimals);
    QString text = d.negative ? QStringLiteral("-") : QString();
    text += QLatin1String(d.intPart);
    if (!d.fracPart.empty())
        text += QLatin1Char('.') + QLatin1String(d.fracPart);
    return text;
}

namespace {

bool IsPictureChar(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// A number pattern taken apart: the text before and after its picture characters, and what the
// picture asks for.
struct NumberPicture {
    QString prefix;
    QString suffix;
    bool grouping = false; // "," in the integer part
    int minInt = 0; // "0"s of the integer part
    int required = 0; // "0"s of the fraction
    int decimals = 0; // "0"s and "#"s of the fraction
};

NumberPicture ParsePicture(const QString& pattern)
{
    qsizetype begin = 0;
    while (begin < pattern.size() && !IsPictureChar(pattern[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < pattern.size() && IsPictureChar(pattern[end]))
        ++end;
    const QString picture = pattern.mid(begin, end - begin);
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const QString intPicture = point < 0 ? picture : picture.left(point);
    const QString fracPicture = point < 0 ? QString() : picture.mid(point + 1);
    NumberPicture p;
    p.prefix = pattern.left(begin);
    p.suffix = pattern.mid(end);
    p.grouping = intPicture.contains(QLatin1Char(','));
    p.minInt = int(intPicture.count(QLatin1Char('0')));
    p.required = int(fracPicture.count(QLatin1Char('0')));
    p.decimals = int(fracPicture.count(QLatin1Char('0')) + fracPicture.count(QLatin1Char('#')));
    return p;
}

// A program formats with a handful of patterns, each many thousands of times in a report: each
// thread keeps the patterns it has taken apart.
const NumberPicture& PictureOf(const QString& pattern)
{
    thread_local QHash<QString, NumberPicture> pictures;
    auto it = pictures.constFind(pattern);
    if (it == pictures.constEnd())
        it = pictures.insert(pattern, ParsePicture(pattern));
    return *it;
}

} // namespace

QString AsciiNumberText(const QString& typed)
{
    QString text = typed.normalized(QString::NormalizationForm_KC);
    text.replace(QChar(0x2212), QLatin1Char('-'));
    return text;
}

int FormatDecimals(const QString& pattern)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int n = 0;
    for (qsizetype i = point + 1; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#'))
            ++n;
        else
            break;
    }
    return n;
}

QString FormatFloat(const QString& pattern, double x)
{
    if (!std::isfinite(x)) {
        ReportNonFinite(QStringLiteral("FormatFloat[") + pattern + QLatin1Char(']'), x);
        return QString();
    }
    const NumberPicture& picture = PictureOf(pattern);
    const QString& prefix = picture.prefix;
    const QString& suffix = picture.suffix;
    const bool grouping = picture.grouping;
    const int minInt = picture.minInt;
    const int required = picture.required;
    const int decimals = picture.decimals;

    DecimalText d;
    if (!RoundDecimalArithmetic(x, decimals, d))
        d = RoundDecimal(x, decimals);
    // The digits are put together in Latin-1 and become a QString once.
    std::string& intDigits = d.intPart;
    const size_t first = intDigits.find_first_not_of('0');
    intDigits.erase(0, first == std::string::npos ? intDigits.size() - 1 : first);
    if (intDigits == "0" && minInt == 0)
        intDigits.clear();
    if (intDigits.size() < size_t(minInt))
        intDigits.insert(0, size_t(minInt) - intDigits.size(), '0');
    if (grouping) {
        for (qsizetype i = qsizetype(intDigits.size()) - 3; i > 0; i -= 3)
            intDigits.insert(size_t(i), 1, ',');
    }
    std::string& frac = d.fracPart;
    while (frac.size() > size_t(required) && frac.back() == '0')
        frac.pop_back();

    std::string body;
    if (d.negative)
        body += '-';
    body += intDigits;
    if (!frac.empty())
        body += '.' + frac;
    if (intDigits.empty() && frac.empty())
        body += '0';
    QString text;
    text.reserve(prefix.size() + qsizetype(body.size()) + suffix.size());
    text += prefix;
    text += QLatin1String(body.data(), qsizetype(body.size()));
    text += suffix;
    return text;
}
