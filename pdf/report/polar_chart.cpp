/*
 * Holds the geometry and drawing shared by charts whose axes spread from a centre. A derived Print
 * must fill FAxes, set the centre and call SetAngles and SetRadii before it draws, because the
 * ring, spoke, label and polygon methods read those fields. DataPolygon only sets the pen and
 * computes points; joining them and registering the edges as obstacles is left to the derived
 * class.
 */
#include "pdf/report/polar_chart.h"

#include "pdf/writer/pdf_contents.h"

#include <cmath>
#include <numbers>

namespace {
constexpr TColor kSpokeColor = 0xBBBBBB;
}

TQXPolarChart::TQXPolarChart(TPDFMaker& maker, float graphSize) : TQXPrintItem(maker), FGraphSize(graphSize) {}

void TQXPolarChart::SetLimitValue(float Value)
{
    // NaN fails both comparisons and would be stored as it is, hence the separate test. The lower
    // bound keeps the 100 % ring from falling outside the outer one.
    if (std::isnan(Value) || Value < 100)
        FLimitValue = 100;
    else
        FLimitValue = Value > 150 ? 150 : Value;
}

// Call it after the last text has been placed, since it reports on what FTexts holds at that
// moment.
void TQXPolarChart::NoteCrowdedTexts()
{
    for (const auto& [text, other] : FTexts.Overlapping())
        NoteLayoutFault(QStringLiteral("chart text \"%1\" over \"%2\"").arg(text, other));
    for (const QString& text : FTexts.Crowded())
        NoteLayoutFault(QStringLiteral("chart text \"%1\" has no place clear of the others and of the data lines").arg(text));
}

void TQXPolarChart::SetAngles()
{
    const double n = double(FAxes.size());
    // Three axes get 90°, -30° and -150°. Without axes the loop does not run, so n = 0 is never
    // divided by.
    for (size_t i = 0; i < FAxes.size(); ++i)
        FAxes[i].Angle = std::numbers::pi / 2 - double(i) * 2 * std::numbers::pi / n;
}

void TQXPolarChart::SetRadii(float radius)
{
    FGraphRadius = radius;
    FLimitRadius = radius;
    // With a limit of 150, a radius of 60 puts the 100 % ring at 40 and the 50 % ring at 20.
    F100Radius = radius * 100 / FLimitValue;
    F50Radius = F100Radius / 2;
}

TPDFPoint TQXPolarChart::AxisPoint(int i, double distance, bool rounded) const
{
    double dx = distance * std::cos(FAxes[size_t(i)].Angle);
    double dy = distance * std::sin(FAxes[size_t(i)].Angle);
    // Only the offsets are rounded, so a centre at 100.5 with an offset of 17.3 gives 117.5, not a
    // whole number.
    if (rounded) {
        dx = Nearest(dx);
        dy = Nearest(dy);
    }
    return {float(FCenterX + dx), float(FCenterY + dy)};
}

void TQXPolarChart::DrawRing(TPDFContents& canvas, double radius, bool rounded)
{
    const int n = int(FAxes.size());
    for (int i = 0; i < n; ++i) {
        const TPDFPoint from = AxisPoint(i, radius, rounded);
        const TPDFPoint to = AxisPoint((i + 1) % n, radius, rounded);
        canvas.LineTo(from.X, from.Y, to.X, to.Y);
    }
}

void TQXPolarChart::KeepTextsOffRing(double radius)
{
    const int n = int(FAxes.size());
    for (int i = 0; i < n; ++i)
        FTexts.AddObstacle(AxisPoint(i, radius, false), AxisPoint((i + 1) % n, radius, false), 0.5f, false);
}

void TQXPolarChart::DrawBackground(TPDFContents& canvas, bool round50)
{
    // BeginChart left the fill black; the frame is drawn again here with white.
    canvas.FillColor = kPDFWhite;
    canvas.DrawSoftRect(float(FRealRect.Left), float(FRealRect.Top), float(FRealRect.Right), float(FRealRect.Bottom));
    const float spoke = FGraphRadius + canvas.TextWidth(QStringLiteral("◆"));
    canvas.StrokeColor = kSpokeColor;
    canvas.LineWidth = 1;
    for (int i = 0; i < int(FAxes.size()); ++i) {
        const TPDFPoint end = AxisPoint(i, spoke, false);
        canvas.LineTo(FCenterX, FCenterY, end.X, end.Y);
    }
    canvas.StrokeColor = LineColor;
    // Drawn over the grey spokes, so grey shows only beyond the graph radius.
    for (int i = 0; i < int(FAxes.size()); ++i) {
        const TPDFPoint end = AxisPoint(i, FGraphRadius, false);
        canvas.LineTo(FCenterX, FCenterY, end.X, end.Y);
    }
    DrawRing(canvas, FLimitRadius, false);
    canvas.StrokeColor = MaxPercentColor;
    canvas.LineWidth = 2;
    // Comes after the outer ring: at a limit of 100 both coincide, and this wider line covers the
    // other.
    DrawRing(canvas, F100Radius, false);
    canvas.StrokeColor = LineColor;
    canvas.LineWidth = 1;
    DrawRing(canvas, F50Radius, round50);
}

TPDFPoint TQXPolarChart::LabelPoint(int i, float s) const
{
    const double distance = FGraphRadius + s + 3;
    const double angle = FAxes[size_t(i)].Angle;
    return {float(FCenterX + Nearest(distance * std::cos(angle))),
            float(FCenterY - s / 2 + Nearest(distance * std::sin(angle)))};
}

std::vector<TPDFPoint> TQXPolarChart::PlacesNear(TPDFPoint at, std::initializer_list<TPDFPoint> directions, int reach)
{
    std::vector<TPDFPoint> places{at};
    // Distance is the outer loop, which keeps nearer places first. From (10, 20) with directions
    // (1, 0) and (-1, 0) and reach 2, the x values run 10, 11, 9, 12, 8.
    for (int d = 1; d <= reach; ++d) {
        for (const TPDFPoint& direction : directions)
            places.push_back({at.X + float(d) * direction.X, at.Y + float(d) * direction.Y});
    }
    return places;
}

void TQXPolarChart::DrawLabel(TPDFContents& canvas, const TChartText& text)
{
    canvas.FillColor = kPDFWhite;
    // The box must precede the text; it hides the lines beneath.
    canvas.FillRect(text.Box.Left, text.Box.Top, text.Box.Right, text.Box.Bottom);
    canvas.FillColor = kPDFBlack;
    canvas.FontSize = text.Size;
    canvas.TextOut(text.X, text.Y, text.Text);
}

std::vector<TPDFPoint> TQXPolarChart::DataPolygon(TPDFContents& canvas)
{
    canvas.StrokeColor = GraphLineColor;
    canvas.LineWidth = 3;
    canvas.LineCapStyle = TLineCapStyle::lcRoundEnd;
    std::vector<TPDFPoint> points;
    for (int i = 0; i < int(FAxes.size()); ++i) {
        TGItem& axis = FAxes[size_t(i)];
        // With radius 60 and limit 150, a Val of 75 lies 30 from the centre, and 100 lies at 40,
        // exactly on the 100 % ring.
        const TPDFPoint point = AxisPoint(i, FGraphRadius * axis.Val / FLimitValue, i != 0);
        axis.PX = Nearest(point.X);
        axis.PY = Nearest(point.Y);
        points.push_back(point);
    }
    return points;
}
