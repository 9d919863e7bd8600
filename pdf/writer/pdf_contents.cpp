/*
 * Turns drawing calls into PDF page operators appended to FBuffer. The pSet methods for pen,
 * colour, font and spacing also note the value in FHeld; the Use methods compare with it and write
 * an operator only on a change. Shapes and texts read the public settings, such as Font or
 * FillColor, at the moment of the call, so these must be set first. Measuring uses the same
 * settings, so a width holds only for the font and size in force when it was taken.
 */
#include "pdf/writer/pdf_contents.h"

#include "pdf/writer/pdf_fonts.h"
#include "pdf/writer/pdf_text.h"
#include "pdf/writer/pdf_writer.h"

#include <QByteArrayView>

#include <algorithm>
#include <charconv>

namespace {

// The full-width square (U+25A0) in CP932: the layout's unit of line height.
const QByteArray kSquare = "\x81\xA1";
// Caps the lines of one TextOutRect call at 75, however tall the box.
constexpr int kSquareLines = 75;

// Lines of a text end in CR LF, whatever ending the caller used.
QString WithCrLf(const QString& text)
{
    QString lines = text;
    // CR LF is folded to LF before lone CRs are; the other way round, one CR LF would become two
    // line ends. The CR is added back last, when every line end is a single LF.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return lines;
}

} // namespace

void TPDFContents::PutNum(double v)
{
    // Room may move the storage when it grows, so its pointer is used at once, and Commit marks
    // how far the number reached.
    FBuffer.Commit(WritePDFNum(v, FBuffer.Room(kPDFNumChars)));
}

void TPDFContents::PutNum(double v, NumberText& kept)
{
    // Length 0 means nothing has been formatted yet; without that test, a first value equal to the
    // initial Value would append no text.
    if (kept.Length == 0 || kept.Value != v) {
        kept.Value = v;
        kept.Length = WritePDFNum(v, kept.Text) - kept.Text;
    }
    FBuffer.append(kept.Text, kept.Length);
}

void TPDFContents::PutInt(int v)
{
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    constexpr int kIntChars = 12;
    char* at = FBuffer.Room(kIntChars);
    FBuffer.Commit(std::to_chars(at, at + kIntChars, v).ptr);
}

void TPDFContents::PutPoint(float x, float y)
{
    // Room is asked once for both numbers and the space, since a second call could move the
    // storage and leave the end pointer dangling.
    char* end = WritePDFNum(x, FBuffer.Room(2 * kPDFNumChars + 1));
    *end++ = ' ';
    FBuffer.Commit(WritePDFNum(y, end));
}

void TPDFContents::PutColor(TColor c, ColorText& kept)
{
    if (kept.Length == 0 || kept.Color != c) {
        kept.Color = c;
        kept.Length = WritePDFRGB(c, kept.Text) - kept.Text;
    }
    FBuffer.append(kept.Text, kept.Length);
}

void TPDFContents::PutString(QByteArrayView s, std::string_view op)
{
    FBuffer += '(';
    AppendEscapedPDFText(FBuffer, s);
    FBuffer += ')';
    Put(op);
}

// Hex digits need no escaping, so a CP932 character whose second byte equals a backslash passes
// unharmed.
void TPDFContents::PutHexString(QByteArrayView s, std::string_view op)
{
    FBuffer += '<';
    AppendHex(FBuffer, s);
    FBuffer += '>';
    Put(op);
}

void TPDFContents::pMoveTo(float x, float y)
{
    PutPoint(x, y);
    Put(" m\r");
}

void TPDFContents::pLineTo(float x, float y)
{
    PutPoint(x, y);
    Put(" l\r");
}

void TPDFContents::pCurveTo(float x1, float y1, float x2, float y2, float x3, float y3)
{
    PutPoint(x1, y1);
    Put(" ");
    PutPoint(x2, y2);
    Put(" ");
    PutPoint(x3, y3);
    Put(" c\r");
}

void TPDFContents::pSetLineWidth(float v)
{
    PutNum(v, FLineWidthText);
    Put(" w\r");
    FHeld.LineWidth = v;
}

void TPDFContents::pSetLineJoin(TLineJoinStyle v)
{
    PutInt(int(v));
    Put(" j\r");
    FHeld.LineJoin = v;
}

void TPDFContents::pSetLineCap(TLineCapStyle v)
{
    PutInt(int(v));
    Put(" J\r");
    FHeld.LineCap = v;
}

// Not noted in FHeld, so every call writes the operator.
void TPDFContents::pSetMitterLimit(float v)
{
    PutNum(v);
    Put(" M\r");
}

void TPDFContents::pSetFlatness(float v)
{
    PutNum(v);
    Put(" i\r");
}

// Lengths 3 and 2 with phase 0 give "[3 2]0 d"; two zero lengths give "[]0 d", a solid line.
void TPDFContents::pSetDash(unsigned char length1, unsigned char length2, unsigned char phase)
{
    Put("[");
    if (length1 != 0) {
        PutInt(length1);
        Put(" ");
    }
    if (length2 != 0)
        PutInt(length2);
    Put("]");
    PutInt(phase);
    Put(" d\r");
}

void TPDFContents::pSetRGBFillColor(TColor c)
{
    PutColor(c, FFillColorText);
    Put(" rg \r");
    FHeld.FillColor = c;
}

void TPDFContents::pSetRGBStrokeColor(TColor c)
{
    PutColor(c, FStrokeColorText);
    Put(" RG \r");
    FHeld.StrokeColor = c;
}

void TPDFContents::pSetFontAndSize(TPDFFontID font, float size)
{
    Put("/F");
    // FontName is a number here: 3 gives the resource name /F3.
    PutInt(Owner().GetFont(font)->FontName);
    Put(" ");
    PutNum(size, FFontSizeText);
    Put(" Tf\r");
    FHeld.FontAndSize = std::make_pair(font, size);
}

void TPDFContents::pMoveTextPoint(float x, float y)
{
    PutPoint(x, y);
    Put(" Td\r");
}

void TPDFContents::pSetLeading(float v)
{
    PutNum(v, FLeadingText);
    Put(" TL\r");
    FHeld.Leading = v;
}

void TPDFContents::pSetCharSpace(float v)
{
    PutNum(v, FCharSpaceText);
    Put(" Tc\r");
    FHeld.CharSpace = v;
}

void TPDFContents::pSetWordSpace(float v)
{
    PutNum(v, FWordSpaceText);
    Put(" Tw\r");
    FHeld.WordSpace = v;
}

void TPDFContents::pSetHolizontalScaling(unsigned char v)
{
    PutInt(v);
    Put(" Tz\r");
}

void TPDFContents::pSetTextRendering(TTextRenderingMode v)
{
    PutInt(int(v));
    Put(" Tr\r");
}

void TPDFContents::pShowText(const QByteArray& s) { PutString(s, " Tj\r"); }
void TPDFContents::pShowJText(const QByteArray& s) { PutHexString(s, " Tj\r"); }
// This operator first moves down by the leading, so the value set with pSetLeading decides where
// the text lands.
void TPDFContents::pTextShowNextLine(const QByteArray& s) { PutString(s, " '\r"); }
void TPDFContents::pJTextShowNextLine(const QByteArray& s) { PutHexString(s, " '\r"); }

// Relies on FHeld matching the page: a line width written by any way other than pSetLineWidth
// would leave it stale, and a needed operator would be skipped. The same holds for the other Use
// methods.
void TPDFContents::UseLineWidth(float v)
{
    if (FHeld.LineWidth != v)
        pSetLineWidth(v);
}

void TPDFContents::UseLineJoin(TLineJoinStyle v)
{
    if (FHeld.LineJoin != v)
        pSetLineJoin(v);
}

void TPDFContents::UseLineCap(TLineCapStyle v)
{
    if (FHeld.LineCap != v)
        pSetLineCap(v);
}

void TPDFContents::UseFillColor(TColor c)
{
    if (FHeld.FillColor != c)
        pSetRGBFillColor(c);
}

void TPDFContents::UseStrokeColor(TColor c)
{
    if (FHeld.StrokeColor != c)
        pSetRGBStrokeColor(c);
}

void TPDFContents::UseFontAndSize(TPDFFontID font, float size)
{
    if (FHeld.FontAndSize != std::make_pair(font, size))
        pSetFontAndSize(font, size);
}

void TPDFContents::UseTextSpacing(float leading, float charSpace, float wordSpace)
{
    if (FHeld.Leading != leading)
        pSetLeading(leading);
    if (FHeld.CharSpace != charSpace)
        pSetCharSpace(charSpace);
    if (FHeld.WordSpace != wordSpace)
        pSetWordSpace(wordSpace);
}

// Several clips share one saved state, so a single CancelClip lifts them all.
void TPDFContents::SaveStateOnce()
{
    if (!FStateSaved) {
        pSaveGState();
        FStateSaved = true;
    }
}

void TPDFContents::CancelClip()
{
    // PDF can only narrow a clip, so returning to the saved state is the way to lift it. Without a
    // saved state nothing is written, as a restore needs a matching save.
    if (FStateSaved) {
        pRestoreGState();
        FStateSaved = false;
    }
}

void TPDFContents::LineTo(float x1, float y1, float x2, float y2)
{
    pMoveTo(x1, y1);
    UseLineCap(LineCapStyle);
    UseStrokeColor(StrokeColor);
    UseLineWidth(LineWidth);
    pLineTo(x2, y2);
    pStroke();
    pEndPath();
}

namespace {

bool SameStroke(const TPDFLine& a, const TPDFLine& b)
{
    return a.Width == b.Width && a.Cap == b.Cap && a.Color == b.Color;
}

// True when b starts where a ends and goes on the way a goes, level or upright: the two then
// cover what one line from a's start to b's end covers, whatever their caps.
bool GoesOn(const TPDFLine& a, const TPDFLine& b)
{
    if (b.X1 != a.X2 || b.Y1 != a.Y2)
        return false;
    // Level lines from 10 to 60 and from 60 to 90 go on; 60 back to 30 does not, nor does a line
    // of zero length. Slanted lines are not joined at all.
    if (a.Y1 == a.Y2 && b.Y1 == b.Y2)
        return (a.X2 > a.X1 && b.X2 > b.X1) || (a.X2 < a.X1 && b.X2 < b.X1);
    if (a.X1 == a.X2 && b.X1 == b.X2)
        return (a.Y2 > a.Y1 && b.Y2 > b.Y1) || (a.Y2 < a.Y1 && b.Y2 < b.Y1);
    return false;
}

} // namespace

// Draws the lines in order with as few operators as it can, using each line's own width, cap and
// colour instead of the canvas's settings. The pending line grows while its successors continue
// it; lines of the same stroke that do not continue it share one path and one stroke operator.
void TPDFContents::StrokeLines(const std::vector<TPDFLine>& lines)
{
    if (lines.empty())
        return;
    TPDFLine pending = lines.front();
    UseLineCap(pending.Cap);
    UseStrokeColor(pending.Color);
    UseLineWidth(pending.Width);
    for (size_t i = 1; i < lines.size(); ++i) {
        const TPDFLine& line = lines[i];
        const bool sameStroke = SameStroke(pending, line);
        if (sameStroke && GoesOn(pending, line)) {
            pending.X2 = line.X2;
            pending.Y2 = line.Y2;
            continue;
        }
        pMoveTo(pending.X1, pending.Y1);
        pLineTo(pending.X2, pending.Y2);
        if (!sameStroke) {
            // A stroke paints the whole path with the settings in force at that moment, so the
            // path collected so far must go out before the next line's settings are written.
            pStroke();
            UseLineCap(line.Cap);
            UseStrokeColor(line.Color);
            UseLineWidth(line.Width);
        }
        pending = line;
    }
    // The last line, with all that was joined to it, is still pending when the loop ends.
    pMoveTo(pending.X1, pending.Y1);
    pLineTo(pending.X2, pending.Y2);
    pStroke();
}

// Adds three sides, starting from the corner (x1, y1) that BeginShape moved to, and leaves the
// path open.
void TPDFContents::RectPath(float x1, float y1, float x2, float y2)
{
    pLineTo(x1, y2);
    pLineTo(x2, y2);
    pLineTo(x2, y1);
}

void TPDFContents::BeginShape(float x, float y)
{
    pMoveTo(x, y);
    UseLineWidth(LineWidth);
    UseLineJoin(LineJoinStyle);
}

void TPDFContents::ClipOrClose(bool Clip)
{
    if (Clip) {
        SaveStateOnce();
        pClip();
    } else {
        pClosePath();
    }
}

void TPDFContents::DrawRect(float x1, float y1, float x2, float y2, bool Clip)
{
    BeginShape(x1, y1);
    UseStrokeColor(StrokeColor);
    RectPath(x1, y1, x2, y2);
    if (Clip) {
        SaveStateOnce();
        // The clip takes hold only after the painting operator that follows, so the frame itself
        // is not cut.
        pClip();
    }
    pClosePathStroke();
}

void TPDFContents::DrawSoftRect(float x1, float y1, float x2, float y2, bool Clip)
{
    // The corner radius. The path expects y1 above y2 and x1 left of x2, each pair at least 2 x 5
    // = 10 apart; closer together, the straight edges would run backwards.
    constexpr float r = 5;
    BeginShape(x1, y1 - r);
    UseStrokeColor(StrokeColor);
    pLineTo(x1, y2 + r);
    // The first control point is the curve's own start and the second the rectangle's corner,
    // which pulls the curve outwards.
    pCurveTo(x1, y2 + r, x1, y2, x1 + r, y2);
    pLineTo(x2 - r, y2);
    pCurveTo(x2 - r, y2, x2, y2, x2, y2 + r);
    pLineTo(x2, y1 - r);
    pCurveTo(x2, y1 - r, x2, y1, x2 - r, y1);
    pLineTo(x1 + r, y1);
    pCurveTo(x1 + r, y1, x1, y1, x1, y1 - r);
    if (Clip) {
        SaveStateOnce();
        pClip();
    }
    pClosePathStroke();
}

void TPDFContents::FillRect(float x1, float y1, float x2, float y2, bool Clip)
{
    BeginShape(x1, y1);
    UseFillColor(FillColor);
    RectPath(x1, y1, x2, y2);
    ClipOrClose(Clip);
    pFillPath();
}

void TPDFContents::DrawAndFillRect(float x1, float y1, float x2, float y2, bool Clip)
{
    BeginShape(x1, y1);
    UseFillColor(FillColor);
    UseStrokeColor(StrokeColor);
    RectPath(x1, y1, x2, y2);
    ClipOrClose(Clip);
    pFillStroke();
}

void TPDFContents::FillPoliygon(const std::vector<TPDFPoint>& points)
{
    if (points.empty())
        return;
    BeginShape(points[0].X, points[0].Y);
    UseFillColor(FillColor);
    for (size_t i = 1; i < points.size(); ++i)
        pLineTo(points[i].X, points[i].Y);
    pClosePath();
    pFillPath();
}

// Keeps the last conversion, because callers often measure a text and then draw it, as the report
// header does. The reference holds only until a different text is passed.
const QByteArray& TPDFContents::PDFText(const QString& text)
{
    if (text != FLastText) {
        ToPDFText(text, FLastTextBytes);
        FLastText = text;
    }
    return FLastTextBytes;
}

void TPDFContents::TextOut(float X, float Y, const QString& Text)
{
    TextOutAnsi(X, Y, PDFText(Text));
}

void TPDFContents::TextOutAnsi(float X, float Y, const QByteArray& Text)
{
    // Shows one line only: whatever follows the first CR is dropped, so TextOutRect passes its
    // lines one by one.
    const qsizetype cr = Text.indexOf('\r');
    const QByteArrayView shown = cr < 0 ? QByteArrayView(Text) : QByteArrayView(Text).first(cr);
    // Leaving here also keeps font and colour operators off the page for an empty text.
    if (shown.isEmpty())
        return;
    pBeginText();
    UseFontAndSize(Font, FontSize);
    UseFillColor(FillColor);
    UseTextSpacing(Leading, CharSpace, WordSpace);
    pMoveTextPoint(X, Y);
    ShowText(shown);
    pEndText();
}

void TPDFContents::ShowText(QByteArrayView shown)
{
    if (HasDoubleByte(shown))
        PutHexString(shown, " Tj\r");
    else
        PutString(shown, " Tj\r");
}

// Wraps the text to the width, then draws downwards from the baseline Top until the lines or the
// height run out. A line is drawn once its closing CR is found.
bool TPDFContents::TextOutRect(float Top, float Left, float Right, float Bottom, const QString& Text)
{
    QByteArray lines;
    ArrangeText(ToPDFText(WithCrLf(Text)), lines, Right - Left);
    // The height is measured as if it were a width: the bytes of the squares that fit, two per
    // square. With a square 12 points wide, a height of 100 takes 8 squares, 16 bytes, hence 8
    // lines.
    const int maxLines = MeasureText(kSquare.repeated(kSquareLines), Top - Bottom) / 2;
    // Lines are spaced by the square's width and not by Leading, in keeping with the line count
    // above.
    const float lineHeight = TextWidthAnsi(kSquare);
    int drawn = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < lines.size() && drawn < maxLines; ++i) {
        if (lines[i] != '\r')
            continue;
        TextOutAnsi(Left, Top, lines.mid(start, i - start));
        // Steps over the LF of the pair, which would otherwise begin the next line.
        if (i + 1 < lines.size() && lines[i + 1] == '\n')
            ++i;
        start = i + 1;
        Top -= lineHeight;
        ++drawn;
    }
    // True when nothing visible is left after the last line drawn; blank lines beyond the box do
    // not count as lost text.
    return std::all_of(lines.cbegin() + start, lines.cend(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
}

// Copies the current settings at every call, because they can be changed freely between calls and
// an older copy would give wrong widths.
TPDFTextMeasure& TPDFContents::Measure()
{
    FMeasure.Font = Font;
    FMeasure.FontSize = FontSize;
    FMeasure.CharSpace = CharSpace;
    FMeasure.WordSpace = WordSpace;
    return FMeasure;
}

float TPDFContents::TextWidth(const QString& S)
{
    return Measure().TextWidthAnsi(PDFText(S));
}

float TPDFContents::TextWidthAnsi(const QByteArray& S)
{
    return Measure().TextWidthAnsi(S);
}

int TPDFContents::MeasureText(const QByteArray& S, float AWidth)
{
    return Measure().MeasureText(S, AWidth);
}

int TPDFContents::ArrangeText(const QByteArray& Src, QByteArray& Dst, float AWidth)
{
    return Measure().ArrangeText(Src, Dst, AWidth);
}
