/*
 * Adds an intake graph to a printed grid cell: a shaded bar, and in a strip under it the shapes
 * for the goal and the reference values. PrintValue lets TQXCell print the value, fixes the scale,
 * sets the coordinates that the drawing methods share as members, then draws goal, markers and bar
 * in that order.
 */
#include "pdf/report/graph_cell.h"

#include "core/intake_bar.h"
#include "pdf/writer/pdf_contents.h"

#include <algorithm>
#include <cmath>

namespace {

int Channel(TColor c, int shift)
{
    return int((c >> shift) & 0xFF);
}

TColor FromChannels(int r, int g, int b)
{
    const auto clamp = [](int v) { return TColor(std::clamp(v, 0, 255)); };
    // Red sits in the lowest byte. Clamping first keeps an overflowing channel from spilling into
    // the next.
    return clamp(r) | (clamp(g) << 8) | (clamp(b) << 16);
}

// Each channel of a less each channel of b, not below 0.
TColor Darker(TColor a, TColor b)
{
    return FromChannels(Channel(a, 0) - Channel(b, 0), Channel(a, 8) - Channel(b, 8), Channel(a, 16) - Channel(b, 16));
}

TColor Scaled(TColor c, double factor)
{
    const auto scale = [&](int shift) { return Nearest(std::min(255.0, Channel(c, shift) * factor)); };
    return FromChannels(scale(0), scale(8), scale(16));
}

double FourDecimals(double x)
{
    return std::round(x * 10000) / 10000;
}

} // namespace

TQXISCell::TQXISCell(TQXGridBase& grid, const TQXColumn& column, const TQXRow& row) : TQXCell(grid, column, row) {}

void TQXISCell::PrintValue(TPDFContents& Canvas, float CellLeft, float CellTop)
{
    TQXCell::PrintValue(Canvas, CellLeft, CellTop);
    if (Marged())
        return;
    const float w = Width();
    const float h = Height();
    // Must precede BarColor and DrawGoal: it may swap PDG and PGUL, which both read.
    SetScale(w);
    const TColor bar = BarColor();
    // y grows upwards. A cell 100 wide and 20 high with its top at 700 and left at 0 gives GT 697,
    // GB 685, MT 684, MB 682, MO 1 and MM 683, with x from 3 to 97.
    GT = CellTop - 3;
    GL = CellLeft + 3;
    GB = GT - h * 60 / 100;
    GR = CellLeft + w - 3;
    MT = GB - 1;
    MB = CellTop - h + 2;
    MO = (MT - MB) / 2;
    MM = MT - MO;
    Canvas.FillColor = BackColor;
    Canvas.FillRect(GL, GT, GR, MT);
    DrawGoal(Canvas);
    DrawMarker(Canvas, PAI, AIMark);
    DrawMarker(Canvas, PEAR, EARMark);
    DrawMarker(Canvas, PRDA, RDAMark);
    if (V(PUL) + GL < GR)
        DrawMarker(Canvas, PUL, ULMark);
    // The bar comes last because DrawBar overwrites ShadowColor, from which DrawShape derives its
    // dark edges.
    if (PIntake != 0)
        DrawBar(Canvas, bar);
}

void TQXISCell::SetScale(float width)
{
    GraphScale = 1;
    const auto firstReference = [this] {
        for (const double value : {PRDA, PEAR, PAI, PUL}) {
            if (value > 0)
                return value;
        }
        return 0.0;
    };
    double reference = 0;
    // Without a goal the first positive value counts, in the order PRDA, PEAR, PAI, PUL. A range
    // uses its larger limit: 50 and 20 are swapped to 20 and 50, and 50 becomes the reference.
    if (PDG <= 0 && PGUL <= 0) {
        reference = firstReference();
    } else if (PValType == TValType::Between) {
        if (PDG > PGUL)
            std::swap(PDG, PGUL);
        reference = PGUL;
    } else {
        reference = PDG;
    }
    // A goal of 0 or less gives no scale: fall back to the reference values.
    if (reference <= 0)
        reference = firstReference();
    // The reference takes 80% of the cell width: width 100 and reference 50 give 1.6. Without a
    // positive reference the scale stays 1.
    if (reference > 0)
        GraphScale = width * 80.0 / 100 / reference;
}

TColor TQXISCell::BarColor() const
{
    switch (IntakeBarMark({PIntake, PEAR, PRDA, PAI, PDG, PGUL, PUL, PValType, PEnergy})) {
    case TIntakeMark::Downer: return DownerMark;
    case TIntakeMark::EAR: return EARMark;
    case TIntakeMark::RDA: return RDAMark;
    case TIntakeMark::AI: return AIMark;
    case TIntakeMark::DG: return DGMark;
    case TIntakeMark::UL: return ULMark;
    }
    return DownerMark;
}

void TQXISCell::DrawShape(TPDFContents& canvas, const std::vector<TPDFPoint>& points, TColor color, int lightEdges)
{
    canvas.FillColor = color;
    canvas.FillPoliygon(points);
    const TColor dark = Darker(color, ShadowColor);
    // Edge i runs from point i to the next, and the last one closes the outline. The first
    // lightEdges edges are light, so the order in which callers list the points decides which
    // sides those are.
    for (size_t i = 0; i < points.size(); ++i) {
        const TPDFPoint& from = points[i];
        const TPDFPoint& to = points[(i + 1) % points.size()];
        canvas.StrokeColor = int(i) < lightEdges ? LightColor : dark;
        canvas.LineTo(from.X, from.Y, to.X, to.Y);
    }
}

void TQXISCell::DrawGoal(TPDFContents& canvas)
{
    if ((PDG == 0 && PGUL == 0) || (PValType != TValType::Between && PDG == 0))
        return;
    const float f = float(Nearest(V(PDG)));
    const auto ends = [this](float length) {
        return 2 * MO > length ? float(Nearest((2 * MO - length) / 2)) : MO;
    };
    // Equal gives a triangle with its apex at the goal. The other cases give a six-cornered band:
    // from the left edge to the goal, from the goal to the right edge, or between the two limits.
    switch (PValType) {
    case TValType::Equal: {
        const float apex = float(V(PDG)) + GL;
        DrawShape(canvas, {{apex, MT}, {apex - MO, MB}, {apex + MO, MB}}, DGMark, 1);
        break;
    }
    case TValType::Under:
    case TValType::below: {
        const float e = ends(f);
        DrawShape(canvas, {{GL, MM}, {GL + e, MT}, {GL + f - e, MT}, {GL + f, MM}, {GL + f - e, MB}, {GL + e, MB}},
                  DGMark, 2);
        break;
    }
    case TValType::Over: {
        const float e = ends(f);
        DrawShape(canvas,
                  {{GL + f, MM}, {GL + f + e, MT}, {GR - e, MT}, {GR, MM}, {GR - e, MB}, {GL + f + e, MB}},
                  DGMark, 2);
        break;
    }
    case TValType::Between: {
        const float upper = float(V(PGUL)) + GL;
        const float e = ends(float(Nearest(V(PGUL))) - f);
        DrawShape(canvas,
                  {{GL + f, MM}, {GL + f + e, MT}, {upper - e, MT}, {upper, MM}, {upper - e, MB}, {GL + f + e, MB}},
                  DGMark, 2);
        break;
    }
    }
}

void TQXISCell::DrawMarker(TPDFContents& canvas, double value, TColor mark)
{
    if (value == 0)
        return;
    const float apex = float(V(value)) + GL;
    DrawShape(canvas, {{apex, MT}, {apex - MO, MB}, {apex + MO, MB}}, mark, 1);
}

void TQXISCell::DrawBar(TPDFContents& canvas, TColor bar)
{
    // An intake that reaches beyond the right edge is cut off at GR.
    const float xe = float(std::min(FourDecimals(V(PIntake) + GL), FourDecimals(GR)));
    const TColor bright = Scaled(bar, 1.5);
    ShadowColor = Scaled(bar, 1 / 1.3);
    const int bottom = Nearest(GB);
    const int top = Nearest(GT);
    // At least 1, because the shading divides by it.
    const int height = std::max(Nearest(GT - GB), 1);
    for (int y = bottom; y <= top; ++y) {
        const auto shade = [&](int shift) {
            // Shades evenly upwards from the shadow colour towards the bright one: a bar channel
            // of 130 gives 100 and 195, so with a height of 5 each row adds 19.
            const int from = Channel(ShadowColor, shift);
            return from + Nearest(double(Channel(bright, shift) - from) / height * (y - bottom));
        };
        canvas.StrokeColor = FromChannels(shade(0), shade(8), shade(16));
        canvas.LineTo(GL, float(y), xe, float(y));
    }
    canvas.StrokeColor = LightColor;
    canvas.LineTo(GL, GT, GL, GB);
    canvas.LineTo(GL, GT, xe, GT);
    canvas.StrokeColor = Darker(bar, ShadowColor);
    canvas.LineTo(xe, GT, xe, GB);
    canvas.LineTo(GL, GB, xe, GB);
}
