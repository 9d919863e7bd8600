#include "pdf/report/radar_chart.h"

#include "pdf/writer/pdf_contents.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

// How far the labels stay inside the frame.
constexpr float kFrameInset = 3;

TChartBox BoxOf(const TPDFRect& r)
{
    return {float(r.Left), float(r.Bottom), float(r.Right), float(r.Top)};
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
    FTexts.Reset(FRealRect, kFrameInset);
    if (!FAxes.empty()) {
        FCenterX = float(FRealRect.Left) + float(FRealRect.Right - FRealRect.Left) / 2;
        FCenterY = float(FRealRect.Top) - float(FRealRect.Top - FRealRect.Bottom) / 2;
        SetAngles();
        FWriteWidth = float(FRealRect.Right - FRealRect.Left);
        SetRadii(std::min(FWriteWidth * FGraphSize / 100 / 2, RadiusForLabels(Canvas)));
        DrawBackground(Canvas, true);
        DrawPolygon(Canvas);
        DrawScale(Canvas);
        DrawAxisLabels(Canvas);
    }
    NoteCrowdedTexts();
    Finish(false);
    return true;
}

float TQXPrintRader::RadiusForLabels(TPDFContents& canvas) const
{
    // A label straight above the graph stands s + 3 beyond the radius, its baseline s / 2 lower
    // (LabelPoint); one straight below as far beyond it. With its ascent or descent, a point to
    // spare for the rounding, and the inset, each must stay inside the frame.
    const float s = canvas.TextWidth(QStringLiteral("◆"));
    const TChartBox glyphs = TextBox(0, 0, 0, canvas.FontSize);
    const float above = s / 2 + 3 + glyphs.Top;
    const float below = 1.5f * s + 3 - glyphs.Bottom;
    return float(FRealRect.Top - FRealRect.Bottom) / 2 - std::max(above, below) - kFrameInset - 1;
}

void TQXPrintRader::DrawPolygon(TPDFContents& canvas)
{
    const std::vector<TPDFPoint> points = DataPolygon(canvas);
    for (size_t i = 0; i < points.size(); ++i) {
        TPDFPoint from = points[i];
        TPDFPoint to = points[(i + 1) % points.size()];
        if (ClipSegment(from, to, BoxOf(FRealRect))) {
            canvas.LineTo(from.X, from.Y, to.X, to.Y);
            FTexts.AddObstacle(from, to, canvas.LineWidth / 2, true);
        }
    }
}

void TQXPrintRader::DrawScale(TPDFContents& canvas)
{
    // Below the centre, each just above its ring; where the polygon runs there, the nearest place
    // beside it. Drawn over the rings and spokes.
    canvas.FillColor = kPDFBlack;
    const float s = canvas.TextWidth(QStringLiteral("◆"));
    const std::pair<float, QString> marks[] = {{F50Radius, QStringLiteral("50")},
                                               {F100Radius, QStringLiteral("100")},
                                               {FLimitRadius, QString::number(Nearest(FLimitValue))}};
    for (const auto& [radius, text] : marks) {
        const TPDFPoint at{FCenterX + 2, FCenterY - radius + 5};
        const std::vector<TPDFPoint> places = PlacesNear(at, {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}, 3 * int(s));
        const TChartText& placed = FTexts.Place(text, canvas.TextWidth(text), canvas.FontSize, places);
        canvas.TextOut(placed.X, placed.Y, placed.Text);
    }
}

void TQXPrintRader::DrawAxisLabels(TPDFContents& canvas)
{
    // The labels keep clear of each other, of the polygon and of the outer ring. Those nearest the
    // horizontal go first: above and below the chart there is room to move a label outwards.
    KeepTextsOffRing(FLimitRadius);
    const int n = int(FAxes.size());
    std::vector<int> order(size_t(n), 0);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return std::abs(std::sin(FAxes[size_t(a)].Angle)) < std::abs(std::sin(FAxes[size_t(b)].Angle));
    });
    const float s = canvas.TextWidth(QStringLiteral("◆"));
    for (const int i : order) {
        const QString& name = FAxes[size_t(i)].Name;
        const float width = canvas.TextWidth(name);
        DrawLabel(canvas, FTexts.Place(name, width, canvas.FontSize, LabelPlaces(i, s, width)));
    }
}

std::vector<TPDFPoint> TQXPrintRader::LabelPlaces(int i, float s, float width) const
{
    constexpr double pi = std::numbers::pi;
    const TPDFPoint at = LabelPoint(i, s);
    const double angle = FAxes[size_t(i)].Angle;
    const double o = angle + 3 * pi / 2;
    const bool vertical = o > 2 * pi - pi / 20 || o < pi / 20 || (pi - pi / 20 < o && o < pi + pi / 20);
    // The label ends at the point on the left, starts at it on the right, and is centred on it
    // near straight up and down; a centred label may stand at either side of its point instead,
    // the one away from the centre first.
    const float before = at.X - width;
    std::vector<float> xs;
    if (vertical)
        xs = {float(Nearest(at.X - width / 2)), at.X < FCenterX ? before : at.X, at.X < FCenterX ? at.X : before};
    else
        xs = {o < pi ? before : at.X};
    // Then the same a point further out, and so on to the height of the frame.
    const float outwards = std::sin(angle) < 0 ? -1.0f : 1.0f;
    const int steps = FRealRect.Top - FRealRect.Bottom;
    std::vector<TPDFPoint> places;
    for (int step = 0; step <= steps; ++step) {
        for (const float x : xs)
            places.push_back({x, at.Y + outwards * float(step)});
    }
    return places;
}
