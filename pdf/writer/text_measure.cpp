/*
 * Computes how wide CP932 texts are in a font of the document and where they break into lines.
 * CharWidths fetches the width table, TextWidthAnsi and MeasureText walk the bytes with the same
 * spacing rules, and ArrangeText calls MeasureText again and again on what is left of the text.
 * The public fields Font, FontSize, CharSpace and WordSpace must be set before a call, as they are
 * read anew each time.
 */
#include "pdf/writer/text_measure.h"

#include "pdf/writer/pdf_fonts.h"
#include "pdf/writer/pdf_text.h"
#include "pdf/writer/pdf_writer.h"
#include "platform/cp932.h"

namespace {

bool IsLead(char c)
{
    return platform::cp932::IsLeadByte(static_cast<unsigned char>(c));
}

} // namespace

const std::array<int, 256>& TPDFTextMeasure::CharWidths()
{
    // Measuring is enough to create the font in the document if it was not used before. The widths
    // come from the innermost descendant.
    const TPDFFontDef* def = FMaker.GetFont(Font)->FontDef();
    while (def->DescendantFont)
        def = def->DescendantFont.get();
    return def->Widths256;
}

float TPDFTextMeasure::ByteWidth(const std::array<int, 256>& widths, unsigned char code) const
{
    return float(widths[code] * double(FontSize) / 1000);
}

float TPDFTextMeasure::HalfDoubleByteWidth(const std::array<int, 256>& widths) const
{
    // Entry 0 holds the width of a whole double-byte character: 1000 at size 10 gives 5 for each
    // half.
    return float(widths[0] / 2.0 * FontSize / 1000);
}

float TPDFTextMeasure::TextWidth(const QString& S)
{
    return TextWidthAnsi(ToPDFText(S));
}

float TPDFTextMeasure::TextWidthAnsi(const QByteArray& S)
{
    const std::array<int, 256>& widths = CharWidths();
    const float half = HalfDoubleByteWidth(widths);
    float width = 0;
    const qsizetype n = S.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype pos = i + 1;
        if (IsLead(S[i]) && i + 1 < n) {
            width += half;
            width += half;
            // CharSpace goes before each character except the first; a double-byte character gets
            // it once.
            if (pos + 1 > 2)
                width += CharSpace;
            ++i;
            continue;
        }
        if (pos != 1)
            width += CharSpace;
        width += ByteWidth(widths, static_cast<unsigned char>(S[i]));
        if (S[i] == ' ')
            width += WordSpace;
    }
    return width;
}

int TPDFTextMeasure::MeasureText(const QByteArray& S, float AWidth)
{
    const std::array<int, 256>& widths = CharWidths();
    const float half = HalfDoubleByteWidth(widths);
    float width = 0;
    int result = 0;
    const int n = int(S.size());
    for (int i = 0; i < n; ++i) {
        const int pos = i + 1;
        if (IsLead(S[i]) && i + 1 < n) {
            // A double-byte character is one break point; it stays on the line that it crosses.
            width += half;
            width += half;
            if (pos + 1 > 2)
                width += CharSpace;
            result = pos + 1;
            ++i;
        } else {
            const char c = S[i];
            if (pos > 1)
                width += CharSpace;
            width += ByteWidth(widths, static_cast<unsigned char>(c));
            // With "ab cde", 5 per byte and a width of 20, the space sets the result to 3 and "d"
            // reaches 25, so 3 is returned.
            if (pos == n) {
                result = pos;
            } else if (c == ' ') {
                width += WordSpace;
                result = pos;
            }
            if (c == '\r') {
                // Forces the width over the limit so that the loop ends here. If the CR is the
                // last byte, the result is one more than the size, and ArrangeText caps it.
                width = AWidth + 1;
                result = pos + 1;
            }
        }
        if (width > AWidth && result > 0)
            break;
    }
    return result;
}

int TPDFTextMeasure::ArrangeText(const QByteArray& Src, QByteArray& Dst, float AWidth)
{
    Dst.clear();
    int lines = 0;
    qsizetype from = 0;
    while (from < Src.size()) {
        const qsizetype rest = Src.size() - from;
        // At least one byte is taken per pass, so the loop ends.
        const qsizetype n = qMin<qsizetype>(MeasureText(QByteArray::fromRawData(Src.constData() + from, rest), AWidth), rest);
        const QByteArrayView line(Src.constData() + from, n);
        Dst += line;
        from += n;
        // "ab\r\ncd" gives "ab\r\n", which has its own line end, and "cd", which gets one: 2
        // lines.
        const bool ended = (n >= 2 && line[n - 2] == '\r') || line[n - 1] == '\n';
        if (!ended)
            Dst += "\r\n";
        ++lines;
    }
    return lines;
}
