/*
 * Turns texts, numbers, rectangles and colours into the characters that a PDF file holds.
 * ToPDFText tries the cheapest conversion first: plain ASCII, then the whole text as CP932, then
 * one character at a time. Numbers with a fraction, colour components included, go through
 * WritePDFNum, which writes into the caller's buffer and returns the end, so that calls can be
 * chained without a byte array for each number. The functions keep no state between calls.
 */
#include "pdf/writer/pdf_text.h"

#include "platform/cp932.h"
#include "platform/numbers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

bool IsAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

void AppendCodeUnits(QByteArray& out, const QString& character)
{
    for (const QChar unit : character)
        out += '$' + QByteArray::number(unit.unicode(), 16).toUpper().rightJustified(4, '0');
}

} // namespace

QByteArray ToPDFText(const QString& text)
{
    if (IsAscii(text))
        return text.toLatin1();
    bool ok = false;
    QByteArray bytes = platform::cp932::Encode(text, &ok);
    if (ok)
        return bytes;
    // Some character has no CP932 form: convert character by character.
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character of two units, so that its halves are not
        // encoded apart. A pair without a CP932 form comes out as two groups of "$" and four
        // digits.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, n);
        const QByteArray one = platform::cp932::Encode(character, &ok);
        if (ok && !one.isEmpty())
            bytes += one;
        else
            AppendCodeUnits(bytes, character);
        i += n - 1;
    }
    return bytes;
}

void ToPDFText(const QString& text, QByteArray& out)
{
    if (!IsAscii(text)) {
        out = ToPDFText(text);
        return;
    }
    out.resize(text.size());
    char* bytes = out.data();
    for (const QChar c : text)
        *bytes++ = char(c.unicode());
}

char* WritePDFNum(double x, char* out)
{
    // A coordinate or size that is no number would make the page unreadable.
    if (!std::isfinite(x)) {
        ReportNonFinite(QStringLiteral("FloatToPDFNum"), x);
        *out = '0';
        return out + 1;
    }
    // 10.5 gives 1050, which splits into 10 and 50 and is written "10.5", the last 0 being
    // dropped. -0.004 gives floor(0.1) = 0, so no "-0" appears.
    const auto hundredths = static_cast<qint64>(std::floor(x * 100 + 0.5));
    // Negated as an unsigned value, since the lowest qint64 has no positive counterpart.
    const quint64 magnitude = hundredths < 0 ? 0 - quint64(hundredths) : quint64(hundredths);
    if (hundredths < 0)
        *out++ = '-';
    // The 4 held back cover the sign already written, the point and two digits.
    out = std::to_chars(out, out + kPDFNumChars - 4, magnitude / 100).ptr;
    const auto fraction = unsigned(magnitude % 100);
    if (fraction != 0) {
        *out++ = '.';
        *out++ = char('0' + fraction / 10);
        if (fraction % 10 != 0)
            *out++ = char('0' + fraction % 10);
    }
    return out;
}

QByteArray FloatToPDFNum(double x)
{
    char text[kPDFNumChars];
    return QByteArray(text, WritePDFNum(x, text) - text);
}

QByteArray RectToPDFArray(const TPDFRect& rect)
{
    return "[ " + QByteArray::number(rect.Left) + ' ' + QByteArray::number(rect.Top) + ' '
           + QByteArray::number(rect.Right) + ' ' + QByteArray::number(rect.Bottom) + " ]";
}

QByteArray FormatXrefOffset(qint64 offset)
{
    return QByteArray::number(offset).rightJustified(10, '0');
}

TColor ColorToRGB(TColor color)
{
    // The Windows system colours, by index, as the classic scheme sets them.
    static constexpr std::array<TColor, 31> kSystemColors = {
        0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xD77800, 0xC8D0D4,
    };
    if ((color & 0xFF000000u) == 0x80000000u) {
        // The low byte is the index; one beyond the table, as in 0x800000FF, gives black.
        const TColor index = color & 0xFFu;
        return index < kSystemColors.size() ? kSystemColors[index] : kPDFBlack;
    }
    return color & 0x00FFFFFFu;
}

char* WritePDFRGB(TColor color, char* out)
{
    const TColor rgb = ColorToRGB(color);
    // Red is the lowest byte: 0x0000FF becomes "1 0 0".
    out = WritePDFNum((rgb & 0xFF) / 255.0, out);
    *out++ = ' ';
    out = WritePDFNum(((rgb >> 8) & 0xFF) / 255.0, out);
    *out++ = ' ';
    return WritePDFNum(((rgb >> 16) & 0xFF) / 255.0, out);
}

QByteArray ColorToPDFRGB(TColor color)
{
    char text[3 * kPDFNumChars];
    return QByteArray(text, WritePDFRGB(color, text) - text);
}

QByteArray EscapePDFText(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    AppendEscapedPDFText(out, text);
    return out;
}

QByteArray TextToHex(const QByteArray& text)
{
    QByteArray out;
    AppendHex(out, text);
    return out;
}

bool HasDoubleByte(QByteArrayView text)
{
    // A lead byte at the very end counts too, although no second byte follows it.
    for (const char c : text) {
        if (platform::cp932::IsLeadByte(static_cast<unsigned char>(c)))
            return true;
    }
    return false;
}
