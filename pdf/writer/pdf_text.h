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

// A literal string's content: "(", ")" and "\" are preceded by a backslash.
QByteArray EscapePDFText(const QByteArray& text);
void AppendEscapedPDFText(QByteArray& out, QByteArrayView text);

// Each byte as two upper-case hexadecimal digits.
QByteArray TextToHex(const QByteArray& text);
void AppendHex(QByteArray& out, QByteArrayView text);

// True when the text holds a double-byte character.
bool HasDoubleByte(QByteArrayView text);
