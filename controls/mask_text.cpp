/*
 * Walks the mask's picture once, from left to right, with a second index into the text, so that a
 * place uses up one character and a literal uses one up only when the text holds it there. The
 * picture alone sets the length of the result: with "000-0000;0;_", "1234567" gives "123-4567",
 * "12" gives "12_-____", and text beyond the last place is dropped.
 */
#include "controls/mask_text.h"

#include <QStringList>

namespace {

bool Fits(QChar place, QChar c)
{
    switch (place.toLatin1()) {
    case '0':
    case '9':
        return c.isDigit();
    case '#':
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case 'L':
    case 'l':
        return c.isLetter();
    case 'A':
    case 'a':
        return c.isLetterOrNumber();
    case 'C':
    case 'c':
        return true;
    default:
        return false;
    }
}

bool IsPlace(QChar c)
{
    return QStringLiteral("09#LlAaCc").contains(c);
}

} // namespace

QString FormatMaskText(const QString& mask, const QString& text)
{
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString picture = parts.value(0);
    // A part the mask lacks reads as empty, so a bare picture leaves spaces in its unfilled
    // places.
    const QString blankPart = parts.value(2);
    const QChar blank = blankPart.isEmpty() ? QLatin1Char(' ') : blankPart[0];

    enum class Case { Keep, Upper, Lower } letterCase = Case::Keep;
    QString out;
    qsizetype t = 0;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar p = picture[i];
        if (p == QLatin1Char('<') && i + 1 < picture.size() && picture[i + 1] == QLatin1Char('>')) {
            letterCase = Case::Keep;
            ++i;
        } else if (p == QLatin1Char('>')) {
            letterCase = Case::Upper;
        } else if (p == QLatin1Char('<')) {
            letterCase = Case::Lower;
        } else if (p == QLatin1Char('!')) {
            continue;
        } else if (IsPlace(p)) {
            // A character that does not fit is used up all the same, which keeps the later ones in
            // their places: "1a3" in "000;0;_" gives "1_3".
            QChar c = t < text.size() ? text[t++] : blank;
            if (!Fits(p, c))
                c = blank;
            else if (letterCase == Case::Upper)
                c = c.toUpper();
            else if (letterCase == Case::Lower)
                c = c.toLower();
            out += c;
        } else {
            const QChar literal = (p == QLatin1Char('\\') && i + 1 < picture.size()) ? picture[++i] : p;
            out += literal;
            if (t < text.size() && text[t] == literal)
                ++t;
        }
    }
    return out;
}
