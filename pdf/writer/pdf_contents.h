#pragma once

// The content stream of one page: the drawing surface of the report layout (the writer's
// Canvas). Callers set the plain properties below and call drawing operations; each operation
// appends PDF operators to the page, with each state it depends on that the page does not hold
// yet (the graphics state carries over from one drawing to the next, text objects included).
// Coordinates are points with the origin at the bottom left, y growing upwards. Texts are
// measured and wrapped with the fonts' width tables.

#include "pdf/writer/operator_buffer.h"
#include "pdf/writer/pdf_objects.h"
#include "pdf/writer/pdf_text.h"
#include "pdf/writer/text_measure.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TPDFContents : public TPDFObject {
public:
    // The writer compresses the operators and writes them as the object's stream.
    explicit TPDFContents(TPDFMaker& owner) : TPDFObject(owner), FMeasure(owner) {}
    // The operators written so far.
    QByteArray Buffer() const { return QByteArray(FBuffer.data(), qsizetype(FBuffer.size())); }
    // Moves the operators out (their storage, for ReuseBuffer), leaving the page empty.
    std::string TakeOperators() { return FBuffer.Take(); }
    // Writes the operators of an empty page into `buffer`, emptied first: the storage of an
    // earlier page, which saves growing a new one.
    void ReuseBuffer(std::string buffer) { FBuffer.Reuse(std::move(buffer)); }

    // Properties; a new page starts with these defaults again.
    TPDFFontID Font = TPDFFontID::fiCentury;
    float FontSize = 10;
    float LineWidth = 1;
    TLineJoinStyle LineJoinStyle = TLineJoinStyle::ljMiterJoin;
    TLineCapStyle LineCapStyle = TLineCapStyle::lcButtEnd;
    TColor FillColor = kPDFBlack; // also the text colour
    TColor StrokeColor = kPDFBlack;
    float Leading = 0;
    float CharSpace = 0;
    float WordSpace = 0; // after each space byte

    // Operators, one line each. The state setters write their operator always; a drawing that
    // follows knows the state they set.
    void pMoveTo(float x, float y);
    void pLineTo(float x, float y);
    void pCurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
    void pClosePath() { Put("h\r"); }
    void pStroke() { Put("S\r"); }
    void pClosePathStroke() { Put("s\r"); }
    void pFillPath() { Put("f\r"); }
    void pEofillPath() { Put("f*\r"); }
    void pFillStroke() { Put("B\r"); }
    void pCFillStroke() { Put("b\r"); }
    void pEofillStroke() { Put("B*\r"); }
    void pCEofillStroke() { Put("b*\r"); }
    void pEndPath() { Put("n\r"); }
    void pClip() { Put("W\r"); }
    void pEoclip() { Put("W*\r"); }
    void pSaveGState() { Put("q\r"); }
    // The state saved last comes back, so what the page held is no longer known.
    void pRestoreGState()
    {
        Put("Q\r");
        FHeld = {};
    }
    void pSetLineWidth(float v);
    void pSetLineJoin(TLineJoinStyle v);
    void pSetLineCap(TLineCapStyle v);
    void pSetMitterLimit(float v);
    void pSetFlatness(float v);
    void pSetDash(unsigned char length1, unsigned char length2, unsigned char phase);
    void pSetRGBFillColor(TColor c);
    void pSetRGBStrokeColor(TColor c);
    void pBeginText() { Put("BT\r"); }
    void pEndText() { Put("ET\r"); }
    // Adds the font to the document when it is not there yet.
    void pSetFontAndSize(TPDFFontID font, float size);
    void pMoveTextPoint(float x, float y);
    void pSetLeading(float v);
    void pSetCharSpace(float v);
    void pSetWordSpace(float v);
    void pSetHolizontalScaling(unsigned char v);
    void pSetTextRendering(TTextRenderingMode v);
    void pMoveToNextLine() { Put("T*\r"); }
    // Text bytes (CP932) as a literal string ( ) or a hexadecimal string < >.
    void pShowText(const QByteArray& s);
    void pShowJText(const QByteArray& s);
    void pTextShowNextLine(const QByteArray& s);
    void pJTextShowNextLine(const QByteArray& s);

    // Drawing. (x1, y1) and (x2, y2) are opposite corners, normally top left and bottom right.
    // With Clip the shape also becomes the clipping path until CancelClip (one saved state per
    // page at most).
    void LineTo(float x1, float y1, float x2, float y2);
    // Strokes the lines in their order, each with its own stroke, as fewer paths than LineTo
    // each would: lines of one stroke that follow each other share a path, and a line that goes
    // on from the end of the one before, along the same level or column, lengthens it. The
    // properties are left as they were.
    void StrokeLines(const std::vector<TPDFLine>& lines);
    void DrawRect(float x1, float y1, float x2, float y2, bool Clip = false);
    // A rectangle with rounded corners of radius 5.
    void DrawSoftRect(float x1, float y1, float x2, float y2, bool Clip = false);
    void FillRect(float x1, float y1, float x2, float y2, bool Clip = false);
    void DrawAndFillRect(float x1, float y1, float x2, float y2, bool Clip = false);
    // Fills the closed polygon without stroking it.
    void FillPoliygon(const std::vector<TPDFPoint>& points);
    // The text up to its first CR, baseline at (X, Y), in Font, FontSize and FillColor; an empty
    // one draws nothing.
    void TextOut(float X, float Y, const QString& Text);
    void TextOutAnsi(float X, float Y, const QByteArray& Text);
    // The text wrapped to Right - Left, one line per TextOut from the baseline Top downwards, as
    // many lines as the height Top - Bottom allows. Lines end at CR LF or LF. False when a line
    // that holds more than blanks is left out.
    bool TextOutRect(float Top, float Left, float Right, float Bottom, const QString& Text);
    void CancelClip();

    // Measuring with Font, FontSize, CharSpace and WordSpace.
    float TextWidth(const QString& S);
    float TextWidthAnsi(const QByteArray& S);
    // Bytes of S that go on one line of width AWidth: a line breaks after a space, after a
    // double-byte character or at a CR (taking the byte after it); a single word is never split.
    int MeasureText(const QByteArray& S, float AWidth);
    // Wraps the whole text into Dst, each line ended by CR LF; returns the number of lines.
    int ArrangeText(const QByteArray& Src, QByteArray& Dst, float AWidth);

private:
    // Operator lines are appended piece by piece, without temporaries.
    void Put(std::string_view text) { FBuffer.append(text); }
    void PutNum(double v);
    // A number's text is kept for the next operator of the same kind, as most operands repeat (one
    // line width, one size, no spacing).
    struct NumberText {
        double Value = 0;
        qsizetype Length = 0; // 0 while nothing is kept
        char Text[kPDFNumChars];
    };
    void PutNum(double v, NumberText& kept);
    void PutInt(int v);
    void PutPoint(float x, float y);
    // A colour's text is kept for the next operator of the same kind, as a page is drawn in few
    // colours.
    struct ColorText {
        TColor Color = 0;
        qsizetype Length = 0; // 0 while nothing is kept
        char Text[3 * kPDFNumChars];
    };
    void PutColor(TColor c, ColorText& kept);
    // The text bytes as a literal or hexadecimal string and the operator after it.
    void PutString(QByteArrayView s, std::string_view op);
    void PutHexString(QByteArrayView s, std::string_view op);
    void SaveStateOnce();
    // The text shown ("Tj"): a literal string when every byte is single, else a hexadecimal one.
    void ShowText(QByteArrayView shown);
    // The CP932 bytes of a text; the last text is remembered, as a text is commonly measured
    // and then drawn.
    const QByteArray& PDFText(const QString& text);
    // The measure, with the canvas's font, size and spacing.
    TPDFTextMeasure& Measure();
    // m at (x, y), then the line width and join.
    void BeginShape(float x, float y);
    // The three further corners of a rectangle.
    void RectPath(float x1, float y1, float x2, float y2);
    // With Clip the path becomes the clipping path (one saved state a page), else it is closed.
    void ClipOrClose(bool Clip);

    // The states the page's operators have set, each unknown until set: at the start of a page
    // and after a restored state.
    struct THeldState {
        std::optional<float> LineWidth;
        std::optional<TLineJoinStyle> LineJoin;
        std::optional<TLineCapStyle> LineCap;
        std::optional<TColor> FillColor;
        std::optional<TColor> StrokeColor;
        std::optional<std::pair<TPDFFontID, float>> FontAndSize;
        std::optional<float> Leading;
        std::optional<float> CharSpace;
        std::optional<float> WordSpace;
    };
    // The state a drawing needs, written only when the page does not hold it.
    void UseLineWidth(float v);
    void UseLineJoin(TLineJoinStyle v);
    void UseLineCap(TLineCapStyle v);
    void UseFillColor(TColor c);
    void UseStrokeColor(TColor c);
    void UseFontAndSize(TPDFFontID font, float size);
    void UseTextSpacing(float leading, float charSpace, float wordSpace);

    TOperatorBuffer FBuffer;
    TPDFTextMeasure FMeasure;
    bool FStateSaved = false;
    THeldState FHeld;
    ColorText FFillColorText;
    ColorText FStrokeColorText;
    NumberText FLineWidthText;
    NumberText FFontSizeText;
    NumberText FLeadingText;
    NumberText FCharSpaceText;
    NumberText FWordSpaceText;
    QString FLastText;
    QByteArray FLastTextBytes;
};
