/*
 * Draws two series of points as line graphs over a shared vertical scale. The first print turns
 * the stored values into offsets from a common base and derives the scale from them; later prints
 * reuse that result. Drawing a series also stores each point's page position, which the names are
 * then placed by, so the names come last.
 */
#include "pdf/report/line_graph.h"

#include "pdf/writer/pdf_contents.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor kScaleColor = 0xBBBBBB;
const QString kDot = QStringLiteral("●");

TGItem Point(const QString& name, double val, int index)
{
    TGItem item;
    item.Index = index;
    item.Name = name;
    item.Val = val;
    return item;
}

QString OneDecimal(double x)
{
    return FormatFloat(QStringLiteral("0.0"), x);
}

} // namespace

void TQXPrintLGraph::AddItem1(const QString& Name, double Val, int HLinecnt)
{
    FSeries1.push_back(Point(Name, Val, HLinecnt));
}

void TQXPrintLGraph::AddItem2(const QString& Name, double Val, int HLinecnt)
{
    FSeries2.push_back(Point(Name, Val, HLinecnt));
}

bool TQXPrintLGraph::Print(TPDFContents& canvas, const TPDFRect& PrintRect, bool&, bool&, int PrintPage)
{
    if (WaitsForPage(PrintPage))
        return false;
    Place(PrintRect, TPlacement::AbsoluteBottom);
    canvas.StrokeColor = kPDFBlack;
    canvas.LineWidth = 1;
    BeginChart(canvas);
    const float l = float(FRealRect.Left), t = float(FRealRect.Top);
    const float r = float(FRealRect.Right), b = float(FRealRect.Bottom);
    canvas.FontSize = 10;
    canvas.TextOut(l + 2, t - 12, GraphName);
    if (!FSeries1.empty() || !FSeries2.empty()) {
        // Zero extremes mean the scale is not computed yet. It must not run again on converted
        // values, since the scale texts would then show offsets. The 55 is 35 points left of the
        // vertical axis plus 20 at the right.
        if (FMaxVal == 0 && FMinVal == 0) {
            FHorizontalSize = r - l - 55;
            FVerticalSize = t - b - 40;
            ComputeScales();
        }
        canvas.LineWidth = 2;
        canvas.LineTo(l + 35, t - 20, l + 35, b + 20);
        canvas.LineTo(l + 35, b + 20, r - 20, b + 20);
        if (FMaxVal != 0 || FMinVal != 0) {
            DrawScaleLines(canvas);
            DrawSeries(canvas, FSeries1, MaxPercentColor);
            DrawSeries(canvas, FSeries2, GraphLineColor);
            DrawNames(canvas);
        }
    }
    Finish(false);
    return true;
}

void TQXPrintLGraph::UpdateExtremes()
{
    // The first value replaces the old extremes, so a stale 0 cannot outlast values that are all
    // above or below it.
    bool first = true;
    for (const auto* series : {&FSeries1, &FSeries2}) {
        for (const TGItem& item : *series) {
            FMaxVal = first ? item.Val : std::max(FMaxVal, item.Val);
            FMinVal = first ? item.Val : std::min(FMinVal, item.Val);
            first = false;
        }
    }
}

// Rewrites both series in place and refreshes the extremes, which the caller reads straight
// afterwards.
void TQXPrintLGraph::ShiftValues(double by, double factor)
{
    for (auto* series : {&FSeries1, &FSeries2}) {
        for (TGItem& item : *series)
            item.Val = item.Val * factor + by;
    }
    UpdateExtremes();
}

void TQXPrintLGraph::ComputeScales()
{
    UpdateExtremes();
    // The texts are made before any shift, so they keep the values as given.
    FMinText = OneDecimal(FMinVal);
    FMiddleText = OneDecimal(FMinVal + (FMaxVal - FMinVal) / 2);
    FMaxText = OneDecimal(FMaxVal);
    if (FMaxVal < 0)
        ShiftValues(0, -1);
    else if (FMaxVal > 0 && FMinVal < 0)
        ShiftValues(-FMinVal);
    // Height the minimum would have if the maximum stood at 80 percent; the graph's base is raised
    // by at most 10 percent. With height 200 and values 20 to 60, z is 53 and q is 20: the base is
    // 40, and 160 points remain for the range of 40, so 4 points per unit.
    const double z = FMaxVal <= 0 ? 0 : FVerticalSize * 0.8 / FMaxVal * FMinVal;
    const double q = FVerticalSize * 0.1;
    if (q >= z) {
        FGraphBottom = float(z + 20);
        FVerticalSize = float(FVerticalSize * 0.9 - z);
    } else {
        FGraphBottom = float(q + 20);
        FVerticalSize = float(FVerticalSize * 0.8);
    }
    // Equal values stay unshifted, because a range of 0 would leave nothing to scale by; one scale
    // line then serves all three texts.
    if (FMinVal != FMaxVal)
        ShiftValues(-FMinVal);
    else
        FMiddleText = FMinText;
    FScaleMin = FMinVal;
    FScaleMiddle = FMinVal == FMaxVal ? FMinVal : std::round(FMaxVal * 0.5 * 10) / 10;
    FScaleMax = FMaxVal;
    FVerticalScale = FMaxVal == 0 ? 0 : FVerticalSize / FMaxVal;
}

void TQXPrintLGraph::DrawScaleLines(TPDFContents& canvas)
{
    canvas.StrokeColor = kScaleColor;
    canvas.LineWidth = 1;
    canvas.FillColor = kPDFBlack;
    canvas.FontSize = 10;
    const float a = float(Nearest(canvas.TextWidth(kDot)));
    const float l = float(FRealRect.Left), r = float(FRealRect.Right);
    std::vector<std::pair<double, QString>> lines = {{FScaleMax, FMaxText}};
    if (FMaxVal != FMinVal) {
        lines.emplace_back(FScaleMiddle, FMiddleText);
        lines.emplace_back(FScaleMin, FMinText);
    }
    for (const auto& [value, text] : lines) {
        // The base is cut to an integer as in DrawSeries, so lines and points start from the same
        // height.
        const float y = float(int(FGraphBottom) + FVerticalScale * value + FRealRect.Bottom);
        canvas.LineTo(l + 35, y, r - 20, y);
        canvas.TextOut(l + 30 - float(Nearest(canvas.TextWidth(text))), y - a / 2, text);
    }
}

void TQXPrintLGraph::DrawSeries(TPDFContents& canvas, std::vector<TGItem>& series, TColor color)
{
    if (series.empty())
        return;
    canvas.FontSize = 8;
    canvas.LineWidth = 2;
    canvas.StrokeColor = color;
    canvas.FillColor = color;
    // The last point's index spans the full width: with 300 points and a last index of 6, index 2
    // lies 100 from the axis. A lone point stays on the axis.
    FHorizontalScale = series.size() >= 2 && series.back().Index != 0 ? FHorizontalSize / double(series.back().Index) : 0;
    const float half = float(Nearest(canvas.TextWidth(kDot))) / 2;
    const int left = FRealRect.Left + 35;
    const int bottom = FRealRect.Bottom + int(FGraphBottom);
    for (size_t i = 0; i < series.size(); ++i) {
        TGItem& item = series[i];
        item.PX = int(item.Index * FHorizontalScale) + left;
        item.PY = int(FVerticalScale * item.Val) + bottom;
        canvas.TextOut(float(item.PX) - half, float(item.PY) - half + 1, kDot);
        if (i > 0)
            canvas.LineTo(float(series[i - 1].PX), float(series[i - 1].PY), float(item.PX), float(item.PY));
    }
}

void TQXPrintLGraph::DrawNames(TPDFContents& canvas)
{
    if (FSeries1.empty())
        return;
    canvas.FillColor = kPDFBlack;
    const float y = float(FRealRect.Bottom + 10);
    const TGItem& last = FSeries1.back();
    // The last name is always drawn, so its room is reserved first.
    const float lastStart = float(last.PX) - canvas.TextWidth(last.Name) / 2;
    float reservedEnd = -1e9f;
    for (size_t i = 0; i + 1 < FSeries1.size(); ++i) {
        const TGItem& item = FSeries1[i];
        const float width = canvas.TextWidth(item.Name);
        const float start = float(item.PX) - width / 2;
        // Counting 0.7 of the width from the centre leaves a gap of a fifth after the name. With
        // names 20 wide at 100, 115, 130 and 160, the first reserves up to 114, the second would
        // start at 105 and is skipped, and the third ends at 144, before the last starts at 150.
        const float end = float(item.PX) + 0.7f * width;
        if (start > reservedEnd && end < lastStart) {
            canvas.TextOut(start, y, item.Name);
            reservedEnd = end;
        }
    }
    canvas.TextOut(lastStart, y, last.Name);
}
