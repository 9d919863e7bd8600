#include "pdf/report/radar_chart.h"

#include "pdf/writer/pdf_contents.h"

#include <cmath>
#include <numbers>

namespace {

// Cuts the segment a-b to the rectangle (Liang-Barsky); false when nothing of it is inside.
bool ClipSegment(TPDFPoint& a, TPDFPoint& b, const TPDFRect& r)
{
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    double t0 = 0;
    double t1 = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.X - r.Left, r.Right - a.X, a.Y - r.Bottom, r.Top - a.Y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const TPDFPoint from = a;
    a = {float(from.X + t0 * dx), float(from.Y + t0 * dy)};
    b = {float(from.X + t1 * dx), float(from.Y + t1 * dy)};
    return true;
}

} // namespace

void TQXPrintRader::AddItem(const QString& Name, double Percent, bool)
{
    TGItem item;
    item.Name = Name;
    item.Val = Percent;
    FAxes.push_back(item);
}

bool TQXPrintRader::Print(TPDFContents& Canvas, const TPDFRect& PrintRect, bool&, bool&, int PrintPage)
{
    if (WaitsForPage(PrintPage))
        return false;
    Place(PrintRect, TPlacement::AbsoluteBottom);
    BeginChart(Canvas);
    if (!FAxes.empty()) {
        FCenterX = float(FRealRect.Left) + float(FRealRect.Right - FRealRect.Left) / 2;
        FCenterY = float(FRealRect.Top) - float(FRealRect.Top - FRealRect.Bottom) / 2;
        SetAngles();
        FWriteWidth = float(FRealRect.Right - FRealRect.Left);
        SetRadii(FWriteWidth * FGraphSize / 100 / 2);
        DrawBackground(Canvas, true);
        DrawPolygon(Canvas);
        DrawScale(Canvas);
        DrawAxisLabels(Canvas);
    }
    Finish(false);
    return true;
}

void TQXPrintRader::DrawPolygon(TPDFContents& canvas)
{
    const std::vector<TPDFPoint> points = DataPolygon(canvas);
    for (size_t i = 0; i < points.size(); ++i) {
        TPDFPoint from = points[i];
        TPDFPoint to = points[(i + 1) % points.size()];
        if (ClipSegment(from, to, FRealRect))
            canvas.LineTo(from.X, from.Y, to.X, to.Y);
    }
}

void TQXPrintRader::DrawScale(TPDFContents& canvas)
{
    canvas.FillColor = kPDFBlack;
    const float x = FCenterX + 2;
    canvas.TextOut(x, FCenterY - F50Radius + 5, QStringLiteral("50"));
    canvas.TextOut(x, FCenterY - F100Radius + 5, QStringLiteral("100"));
    canvas.TextOut(x, FCenterY - FLimitRadius + 5, QString::number(Nearest(FLimitValue)));
}

void TQXPrintRader::DrawAxisLabels(TPDFContents& canvas)
{
    constexpr double pi = std::numbers::pi;
    const float s = canvas.TextWidth(QStringLiteral("◆"));
    for (int i = 0; i < int(FAxes.size()); ++i) {
        TPDFPoint at = LabelPoint(i, s);
        const float width = canvas.TextWidth(FAxes[size_t(i)].Name);
        const double o = FAxes[size_t(i)].Angle + 3 * pi / 2;
        const bool vertical = o > 2 * pi - pi / 20 || o < pi / 20 || (pi - pi / 20 < o && o < pi + pi / 20);
        if (vertical)
            at.X = float(Nearest(at.X - width / 2));
        else if (o < pi)
            at.X -= width;
        DrawLabel(canvas, at.X, at.Y, s, FAxes[size_t(i)].Name);
    }
}
