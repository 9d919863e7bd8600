#pragma once

// TPDFTextMeasure: the widths of texts in a document's fonts, as a page draws them, and their
// breaking into lines. It needs the fonts' width tables, not a page: a print item measures with
// one of its own, which lives as long as the document's writer, while the pages come and go.

#include "pdf/writer/pdf_types.h"

#include <QByteArray>
#include <QString>

#include <array>

class TPDFMaker;

class TPDFTextMeasure {
public:
    explicit TPDFTextMeasure(TPDFMaker& maker) : FMaker(maker) {}

    TPDFFontID Font = TPDFFontID::fiCentury;
    float FontSize = 10;
    float CharSpace = 0;
    float WordSpace = 0; // after each space byte

    // Measuring with Font, FontSize, CharSpace and WordSpace.
    float TextWidth(const QString& S);
    float TextWidthAnsi(const QByteArray& S);
    // Bytes of S that go on one line of width AWidth: a line breaks after a space, after a
    // double-byte character or at a CR (taking the byte after it); a single word is never split.
    int MeasureText(const QByteArray& S, float AWidth);
    // Wraps the whole text into Dst, each line ended by CR LF; returns the number of lines.
    int ArrangeText(const QByteArray& Src, QByteArray& Dst, float AWidth);

private:
    // Advance widths of the current font's byte codes in thousandths of the size.
    const std::array<int, 256>& CharWidths();
    // Width of one byte's share at the current font and size.
    float ByteWidth(const std::array<int, 256>& widths, unsigned char code) const;
    float HalfDoubleByteWidth(const std::array<int, 256>& widths) const;

    TPDFMaker& FMaker;
};
