#include "pdf/writer/pdf_text.h"

#include "platform/cp932.h"
#include "platform/numbers.h"

#include <array>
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

QByteArray FloatToPDFNum(double x)
{
    // A coordinate or size that is no number would make the page unreadable.
    if (!std::isfinite(x)) {
        ReportNonFinite(QStringLiteral("FloatToPDFNum"), x);
        return "0";
    }
    const auto hundredths = static_cast<qint64>(std::floor(x * 100 + 0.5));
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    QByteArray out = hundredths < 0 ? QByteArray("-") : QByteArray();
    out += QByteArray::number(magnitude / 100);
    const qint64 fraction = magnitude % 100;
    if (fraction != 0) {
        out += '.';
        out += char('0' + fraction / 10);
        if (fraction % 10 != 0)
            out += char('0' + fraction % 10);
    }
    return out;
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
        const TColor index = color & 0xFFu;
        return index < kSystemColors.size() ? kSystemColors[index] : kPDFBlack;
    }
    return color & 0x00FFFFFFu;
}

QByteArray ColorToPDFRGB(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return FloatToPDFNum((rgb & 0xFF) / 255.0) + ' ' + FloatToPDFNum(((rgb >> 8) & 0xFF) / 255.0) + ' '
           + FloatToPDFNum(((rgb >> 16) & 0xFF) / 255.0);
}

QByteArray EscapePDFText(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

QByteArray TextToHex(const QByteArray& text)
{
    return text.toHex().toUpper();
}

bool HasDoubleByte(const QByteArray& text)
{
    for (const char c : text) {
        if (platform::cp932::IsLeadByte(static_cast<unsigned char>(c)))
            return true;
    }
    return false;
}
