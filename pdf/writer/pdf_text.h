#pragma once

// Texts and numbers as the PDF file writes them.

#include "pdf/writer/pdf_types.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The bytes of a text in the file and for measuring: CP932 (one byte or one double-byte pair
// per character); a character that has no CP932 form becomes "$" and its UTF-16 code unit as
// four upper-case hexadecimal digits. "$" itself stays "$".
QByteArray ToPDFText(const QString& text);
// The same into `out`, whose storage an ASCII text reuses.
void ToPDFText(const QString& text, QByteArray& out);

// x rounded half up to two decimals, in the shortest form: 596, 10.5, 0.33, -2.25; 0 (told to
// the error log) for a value that is no number.
QByteArray FloatToPDFNum(double x);
// The same characters written at `out`, which has room for kPDFNumChars; returns their end.
constexpr int kPDFNumChars = 32;
char* WritePDFNum(double x, char* out);

// "[ Left Top Right Bottom ]".
QByteArray RectToPDFArray(const TPDFRect& rect);

// The decimal offset padded with "0" to ten digits.
QByteArray FormatXrefOffset(qint64 offset);

// Red, green and blue of a colour as fractions: black "0 0 0", white "1 1 1".
QByteArray ColorToPDFRGB(TColor color);
// The same characters written at `out`, which has room for 3 * kPDFNumChars; returns their end.
char* WritePDFRGB(TColor color, char* out);
// The RGB value (0x00BBGGRR) of a colour; a system colour becomes its value in the classic Windows scheme.
TColor ColorToRGB(TColor color);

// A literal string's content: "(", ")" and "\" are preceded by a backslash. The Append forms
// add to a QByteArray or a std::string.
QByteArray EscapePDFText(const QByteArray& text);
template <class Bytes>
void AppendEscapedPDFText(Bytes& out, QByteArrayView text)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == ')' || c == '\\') {
            out.append(text.data() + from, i - from);
            out += '\\';
            from = i;
        }
    }
    out.append(text.data() + from, text.size() - from);
}

// Each byte as two upper-case hexadecimal digits.
QByteArray TextToHex(const QByteArray& text);
template <class Bytes>
void AppendHex(Bytes& out, QByteArrayView text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto at = out.size();
    out.resize(at + 2 * decltype(at)(text.size()));
    char* hex = out.data() + at;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        *hex++ = kDigits[byte >> 4];
        *hex++ = kDigits[byte & 0xF];
    }
}

// True when the text holds a double-byte character.
bool HasDoubleByte(QByteArrayView text);
