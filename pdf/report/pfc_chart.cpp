/*
 * Draws three value and target pairs as a triangle on a polar chart. Print rebuilds the axes from
 * the stored pairs, fixes centre and radii from the frame, then paints background, polygon and
 * texts in that order. The polygon registers its edges as obstacles before a label asks for its
 * place, so the targets can move aside and the texts end up on top.
 */
#include "pdf/report/pfc_chart.h"

#include "pdf/writer/pdf_contents.h"
#include "platform/numbers.h"

#include <cmath>

namespace {

// How far the texts stay inside the frame.
constexpr float kFrameInset = 3;
constexpr float kTextSize = 8;

} // namespace

// The order matters: SetP, SetF and SetC write entries 0, 1 and 2, and axis i takes its name and
// figures from entry i.
TQXPrintPFC::TQXPrintPFC(TPDFMaker& maker)
    : TQXPolarChart(maker, 70),
      FItems{{QStringLiteral("タンパク質（P）")}, {QStringLiteral("脂質（F）")}, {QStringLiteral("炭水化物（C）")}}
{
}

void TQXPrintPFC::Set(size_t index, double value, double maxValue)
{
    FItems[index].Percent = value;
    FItems[index].MaxParcent = maxValue;
}

bool TQXPrintPFC::Print(TPDFContents& Canvas, const TPDFRect& PrintRect, bool&, bool&, int PrintPage)
{
    if (WaitsForPage(PrintPage))
        return false;
    Place(PrintRect, TPlacement::AbsoluteRight);
    Canvas.StrokeColor = kPDFBlack;
    BeginChart(Canvas);
    // Print may run once per page; without clearing, axes would pile up and DrawLabels would index
    // past the end of FItems.
    FAxes.clear();
    for (size_t i = 0; i < FItems.size(); ++i) {
        TGItem axis;
        axis.Index = int(i);
        axis.Name = FItems[i].Name;
        // A value of 45 against a target of 60 gives 75. The test keeps a zero target out of the
        // division.
        axis.Val = FItems[i].MaxParcent != 0 ? FItems[i].Percent / FItems[i].MaxParcent * 100 : 0;
        FAxes.push_back(axis);
    }
    SetAngles();
    FCenterX = float(FRealRect.Left) + float(FRealRect.Right - FRealRect.Left) / 2;
    // The two lower axes reach down only half the radius, so the centre sits below the middle. In
    // a frame 200 high it is 120 below the top; with radius 70 that leaves 50 above the triangle
    // and 45 under it.
    FCenterY = float(FRealRect.Top - (FRealRect.Top - FRealRect.Bottom) * 0.6);
    FWriteWidth = float(FRealRect.Top - FRealRect.Bottom);
    SetRadii(float(Nearest(FWriteWidth * FGraphSize / 100 / 2)));
    FTexts.Reset(FRealRect, kFrameInset);
    DrawBackground(Canvas, false);
    DrawPolygon(Canvas);
    DrawLabels(Canvas);
    NoteCrowdedTexts();
    Finish(false);
    return true;
}

void TQXPrintPFC::DrawLabels(TPDFContents& canvas)
{
    // Measured before the font size changes, so s equals the width DrawBackground added to the
    // spokes.
    const float s = canvas.TextWidth(QStringLiteral("◆"));
    canvas.FontSize = kTextSize;
    canvas.StrokeColor = LineColor;
    canvas.LineWidth = 1;
    for (int i = 0; i < int(FAxes.size()); ++i) {
        const QString& name = FAxes[size_t(i)].Name;
        const float width = canvas.TextWidth(name);
        const TPDFPoint at = LabelPoint(i, s);
        DrawLabel(canvas, FTexts.Place(name, width, kTextSize, {{float(Nearest(at.X - width / 2)), at.Y}}));
    }
    for (int i = 0; i < int(FAxes.size()); ++i) {
        const QString target = FormatFloat(QStringLiteral("0.0"), FItems[size_t(i)].MaxParcent);
        const float width = canvas.TextWidth(target);
        DrawLabel(canvas, FTexts.Place(target, width, kTextSize, TargetPlaces(i, s, width)));
    }
}

std::vector<TPDFPoint> TQXPrintPFC::TargetPlaces(int i, float s, float width) const
{
    // Centred on the axis's point of the 100 % ring; where the polygon runs there, the nearest
    // place beside it: along the axis outwards or inwards, or across it to either side.
    const double angle = FAxes[size_t(i)].Angle;
    const float c = float(std::cos(angle));
    const float n = float(std::sin(angle));
    const TPDFPoint ring{float(Nearest(FCenterX + Nearest(F100Radius * c) - width / 2)),
                         FCenterY - s / 2 + float(Nearest(F100Radius * n))};
    return PlacesNear(ring, {{c, n}, {-c, -n}, {-n, c}, {n, -c}}, 3 * int(s));
}

void TQXPrintPFC::DrawPolygon(TPDFContents& canvas)
{
    const std::vector<TPDFPoint> points = DataPolygon(canvas);
    for (size_t i = 0; i < points.size(); ++i) {
        const TPDFPoint& from = points[i];
        // The modulo joins the last point back to the first.
        const TPDFPoint& to = points[(i + 1) % points.size()];
        canvas.LineTo(from.X, from.Y, to.X, to.Y);
        FTexts.AddObstacle(from, to, canvas.LineWidth / 2, true);
    }
}
