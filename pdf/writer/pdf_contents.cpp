#include "pdf/writer/pdf_contents.h"

#include "pdf/writer/pdf_fonts.h"
#include "pdf/writer/pdf_text.h"
#include "pdf/writer/pdf_writer.h"
#include "platform/cp932.h"

#include <QByteArrayView>

namespace {

QByteArray Num(float v)
{
    return FloatToPDFNum(v);
}

QByteArray Point(float x, float y)
{
    return Num(x) + ' ' + Num(y);
}

bool IsLead(char c)
{
    return platform::cp932::IsLeadByte(static_cast<unsigned char>(c));
}

// The full-width square (U+25A0) in CP932: the layout's unit of line height.
const QByteArray kSquare = "\x81\xA1";
constexpr int kSquareLines = 75;

// Lines of a text end in CR LF, whatever ending the caller used.
QString WithCrLf(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return lines;
}

} // namespace

QByteArray TPDFContents::GetObjectBody() const
{
    return "<<\r\n/Length " + QByteArray::number(FBuffer.size()) + "\r\n>>\r\nstream\r\n" + FBuffer
           + "\nendstream\r\n";
}

void TPDFContents::Write(const QByteArray& line)
{
    FBuffer += line;
    FBuffer += '\r';
}

void TPDFContents::pMoveTo(float x, float y) { Write(Point(x, y) + " m"); }
void TPDFContents::pLineTo(float x, float y) { Write(Point(x, y) + " l"); }

void TPDFContents::pCurveTo(float x1, float y1, float x2, float y2, float x3, float y3)
{
    Write(Point(x1, y1) + ' ' + Point(x2, y2) + ' ' + Point(x3, y3) + " c");
}

void TPDFContents::pSetLineWidth(float v) { Write(Num(v) + " w"); }
void TPDFContents::pSetLineJoin(TLineJoinStyle v) { Write(QByteArray::number(int(v)) + " j"); }
void TPDFContents::pSetLineCap(TLineCapStyle v) { Write(QByteArray::number(int(v)) + " J"); }
void TPDFContents::pSetMitterLimit(float v) { Write(Num(v) + " M"); }
void TPDFContents::pSetFlatness(float v) { Write(Num(v) + " i"); }

void TPDFContents::pSetDash(unsigned char length1, unsigned char length2, unsigned char phase)
{
    QByteArray line = "[";
    if (length1 != 0)
        line += Num(length1) + ' ';
    if (length2 != 0)
        line += Num(length2);
    Write(line + ']' + Num(phase) + " d");
}

void TPDFContents::pSetRGBFillColor(TColor c) { Write(ColorToPDFRGB(c) + " rg "); }
void TPDFContents::pSetRGBStrokeColor(TColor c) { Write(ColorToPDFRGB(c) + " RG "); }

void TPDFContents::pSetFontAndSize(TPDFFontID font, float size)
{
    Write("/F" + QByteArray::number(Owner().GetFont(font)->FontName) + ' ' + Num(size) + " Tf");
}

void TPDFContents::pMoveTextPoint(float x, float y) { Write(Point(x, y) + " Td"); }
void TPDFContents::pSetLeading(float v) { Write(Num(v) + " TL"); }
void TPDFContents::pSetCharSpace(float v) { Write(Num(v) + " Tc"); }
void TPDFContents::pSetWordSpace(float v) { Write(Num(v) + " Tw"); }
void TPDFContents::pSetHolizontalScaling(unsigned char v) { Write(Num(v) + " Tz"); }
void TPDFContents::pSetTextRendering(TTextRenderingMode v) { Write(QByteArray::number(int(v)) + " Tr"); }
void TPDFContents::pShowText(const QByteArray& s) { Write('(' + EscapePDFText(s) + ") Tj"); }
void TPDFContents::pShowJText(const QByteArray& s) { Write('<' + TextToHex(s) + "> Tj"); }
void TPDFContents::pTextShowNextLine(const QByteArray& s) { Write('(' + EscapePDFText(s) + ") '"); }
void TPDFContents::pJTextShowNextLine(const QByteArray& s) { Write('<' + TextToHex(s) + "> '"); }

void TPDFContents::SaveStateOnce()
{
    if (!FStateSaved) {
        pSaveGState();
        FStateSaved = true;
    }
}

void TPDFContents::CancelClip()
{
    if (FStateSaved) {
        pRestoreGState();
        FStateSaved = false;
    }
}

void TPDFContents::LineTo(float x1, float y1, float x2, float y2)
{
    pMoveTo(x1, y1);
    pSetLineCap(LineCapStyle);
    pSetRGBStrokeColor(StrokeColor);
    pSetLineWidth(LineWidth);
    pLineTo(x2, y2);
    pStroke();
    pEndPath();
}

void TPDFContents::RectPath(float x1, float y1, float x2, float y2)
{
    pLineTo(x1, y2);
    pLineTo(x2, y2);
    pLineTo(x2, y1);
}

void TPDFContents::BeginShape(float x, float y)
{
    pMoveTo(x, y);
    pSetLineWidth(LineWidth);
    pSetLineJoin(LineJoinStyle);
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
    pSetRGBStrokeColor(StrokeColor);
    RectPath(x1, y1, x2, y2);
    if (Clip) {
        SaveStateOnce();
        pClip();
    }
    pClosePathStroke();
}

void TPDFContents::DrawSoftRect(float x1, float y1, float x2, float y2, bool Clip)
{
    constexpr float r = 5;
    BeginShape(x1, y1 - r);
    pSetRGBStrokeColor(StrokeColor);
    pLineTo(x1, y2 + r);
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
    pSetRGBFillColor(FillColor);
    RectPath(x1, y1, x2, y2);
    ClipOrClose(Clip);
    pFillPath();
}

void TPDFContents::DrawAndFillRect(float x1, float y1, float x2, float y2, bool Clip)
{
    BeginShape(x1, y1);
    pSetRGBFillColor(FillColor);
    pSetRGBStrokeColor(StrokeColor);
    RectPath(x1, y1, x2, y2);
    ClipOrClose(Clip);
    pFillStroke();
}

void TPDFContents::FillPoliygon(const std::vector<TPDFPoint>& points)
{
    if (points.empty())
        return;
    BeginShape(points[0].X, points[0].Y);
    pSetRGBFillColor(FillColor);
    for (size_t i = 1; i < points.size(); ++i)
        pLineTo(points[i].X, points[i].Y);
    pClosePath();
    pFillPath();
}

void TPDFContents::TextOut(float X, float Y, const QString& Text)
{
    TextOutAnsi(X, Y, ToPDFText(Text));
}

void TPDFContents::TextOutAnsi(float X, float Y, const QByteArray& Text)
{
    pBeginText();
    pSetFontAndSize(Font, FontSize);
    pSetRGBFillColor(FillColor);
    pSetLeading(Leading);
    pSetCharSpace(CharSpace);
    pSetWordSpace(WordSpace);
    pMoveTextPoint(X, Y);
    ShowTextAuto(Text);
    pEndText();
}

void TPDFContents::ShowTextAuto(const QByteArray& text)
{
    const qsizetype cr = text.indexOf('\r');
    const QByteArray shown = cr < 0 ? text : text.left(cr);
    if (shown.isEmpty())
        return;
    if (HasDoubleByte(shown))
        pShowJText(shown);
    else
        pShowText(shown);
}

void TPDFContents::TextOutRect(float Top, float Left, float Right, float Bottom, const QString& Text)
{
    QByteArray lines;
    ArrangeText(ToPDFText(WithCrLf(Text)), lines, Right - Left);
    const int maxLines = MeasureText(kSquare.repeated(kSquareLines), Top - Bottom) / 2;
    const float lineHeight = TextWidthAnsi(kSquare);
    int drawn = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < lines.size() && drawn < maxLines; ++i) {
        if (lines[i] != '\r')
            continue;
        TextOutAnsi(Left, Top, lines.mid(start, i - start));
        if (i + 1 < lines.size() && lines[i + 1] == '\n')
            ++i;
        start = i + 1;
        Top -= lineHeight;
        ++drawn;
    }
}

float TPDFContents::ByteWidth(unsigned char code)
{
    return float(Owner().GetFont(Font)->FontDef()->GetCharWidth(code) * double(FontSize) / 1000);
}

float TPDFContents::HalfDoubleByteWidth()
{
    return float(Owner().GetFont(Font)->FontDef()->GetCharWidth(0) / 2.0 * FontSize / 1000);
}

float TPDFContents::TextWidth(const QString& S)
{
    return TextWidthAnsi(ToPDFText(S));
}

float TPDFContents::TextWidthAnsi(const QByteArray& S)
{
    float width = 0;
    const qsizetype n = S.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype pos = i + 1;
        if (IsLead(S[i]) && i + 1 < n) {
            width += HalfDoubleByteWidth();
            width += HalfDoubleByteWidth();
            if (pos + 1 > 2)
                width += CharSpace;
            ++i;
            continue;
        }
        if (pos != 1)
            width += CharSpace;
        width += ByteWidth(static_cast<unsigned char>(S[i]));
        if (S[i] == ' ')
            width += WordSpace;
    }
    return width;
}

int TPDFContents::MeasureText(const QByteArray& S, float AWidth)
{
    float width = 0;
    int result = 0;
    const int n = int(S.size());
    for (int i = 0; i < n; ++i) {
        const int pos = i + 1;
        if (IsLead(S[i]) && i + 1 < n) {
            // A double-byte character is one break point; it stays on the line that it crosses.
            width += HalfDoubleByteWidth();
            width += HalfDoubleByteWidth();
            if (pos + 1 > 2)
                width += CharSpace;
            result = pos + 1;
            ++i;
        } else {
            const char c = S[i];
            if (pos > 1)
                width += CharSpace;
            width += ByteWidth(static_cast<unsigned char>(c));
            if (pos == n) {
                result = pos;
            } else if (c == ' ') {
                width += WordSpace;
                result = pos;
            }
            if (c == '\r') {
                width = AWidth + 1;
                result = pos + 1;
            }
        }
        if (width > AWidth && result > 0)
            break;
    }
    return result;
}

int TPDFContents::ArrangeText(const QByteArray& Src, QByteArray& Dst, float AWidth)
{
    Dst.clear();
    int lines = 0;
    qsizetype from = 0;
    while (from < Src.size()) {
        const qsizetype rest = Src.size() - from;
        const qsizetype n = qMin<qsizetype>(MeasureText(QByteArray::fromRawData(Src.constData() + from, rest), AWidth), rest);
        const QByteArrayView line(Src.constData() + from, n);
        Dst += line;
        from += n;
        const bool ended = (n >= 2 && line[n - 2] == '\r') || line[n - 1] == '\n';
        if (!ended)
            Dst += "\r\n";
        ++lines;
    }
    return lines;
}
