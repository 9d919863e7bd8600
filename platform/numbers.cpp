#include "platform/numbers.h"

#include <QLocale>

#include <cfenv>
#include <cmath>

qint64 Round(double x)
{
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    return qint64(std::nearbyint(x));
}

namespace {

// The decimal digits of |x| rounded half away from zero to `decimals` places:
// integer digits and fraction digits, without sign.
struct DecimalText {
    QString intPart;
    QString fracPart;
    bool negative = false;
};

DecimalText RoundDecimal(double x, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    DecimalText d;
    d.negative = std::signbit(x);
    QString text = QString::number(std::fabs(x), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    d.intPart = point < 0 ? text : text.left(point);
    QString frac = point < 0 ? QString() : text.mid(point + 1);

    bool carry = false;
    if (frac.size() > decimals) {
        carry = frac.at(decimals) >= QLatin1Char('5');
        frac.truncate(decimals);
    }
    frac = frac.leftJustified(decimals, QLatin1Char('0'));
    if (carry) {
        QString digits = d.intPart + frac;
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        d.intPart = digits.left(digits.size() - decimals);
        frac = digits.right(decimals);
    }
    d.fracPart = frac;
    bool zero = true;
    for (QChar c : d.intPart + d.fracPart)
        zero = zero && c == QLatin1Char('0');
    if (zero)
        d.negative = false;
    return d;
}

} // namespace

double RoundHalfUp(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    const DecimalText d = RoundDecimal(x, decimals);
    QString text = d.intPart;
    if (!d.fracPart.isEmpty())
        text += QLatin1Char('.') + d.fracPart;
    const double v = text.toDouble();
    return d.negative ? -v : v;
}

QString FormatFixed(double x, int decimals)
{
    if (!std::isfinite(x))
        return QString::number(x);
    const DecimalText d = RoundDecimal(x, decimals);
    QString text = d.negative ? QStringLiteral("-") : QString();
    text += d.intPart;
    if (!d.fracPart.isEmpty())
        text += QLatin1Char('.') + d.fracPart;
    return text;
}

namespace {

bool IsPictureChar(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

} // namespace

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
    if (!std::isfinite(x))
        return QString::number(x);
    qsizetype begin = 0;
    while (begin < pattern.size() && !IsPictureChar(pattern[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < pattern.size() && IsPictureChar(pattern[end]))
        ++end;
    const QString prefix = pattern.left(begin);
    const QString suffix = pattern.mid(end);
    const QString picture = pattern.mid(begin, end - begin);

    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const QString intPicture = point < 0 ? picture : picture.left(point);
    const QString fracPicture = point < 0 ? QString() : picture.mid(point + 1);
    const bool grouping = intPicture.contains(QLatin1Char(','));
    const int minInt = int(intPicture.count(QLatin1Char('0')));
    const int required = int(fracPicture.count(QLatin1Char('0')));
    const int decimals = int(fracPicture.count(QLatin1Char('0')) + fracPicture.count(QLatin1Char('#')));

    DecimalText d = RoundDecimal(x, decimals);
    QString intDigits = d.intPart;
    while (intDigits.size() > 1 && intDigits.startsWith(QLatin1Char('0')))
        intDigits.remove(0, 1);
    if (intDigits == QLatin1String("0") && minInt == 0)
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(QLatin1Char('0'));
    if (grouping) {
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, QLatin1Char(','));
    }
    QString frac = d.fracPart;
    while (frac.size() > required && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);

    QString text = prefix;
    if (d.negative)
        text += QLatin1Char('-');
    text += intDigits;
    if (!frac.isEmpty())
        text += QLatin1Char('.') + frac;
    if (intDigits.isEmpty() && frac.isEmpty())
        text += QLatin1Char('0');
    return text + suffix;
}
