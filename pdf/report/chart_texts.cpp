/*
 * Finds places for chart texts by testing their boxes against the frame, the texts already placed
 * and the line obstacles. Reset comes first, then AddObstacle, then Place, since an obstacle
 * affects only later texts. Place shifts each candidate with Fitted and tests it with Free, which
 * relies on Overlaps and ClipSegment.
 */
#include "pdf/report/chart_texts.h"

#include "pdf/writer/pdf_fonts.h"

#include <algorithm>

namespace {

// Room left between two texts, and between a text and a line it keeps clear of.
constexpr float kGap = 1;

} // namespace

bool TChartBox::Overlaps(const TChartBox& other) const
{
    return Left < other.Right && other.Left < Right && Bottom < other.Top && other.Bottom < Top;
}

TChartBox TextBox(float x, float y, float width, float size)
{
    return {x, y + size * kJapaneseDescent / 1000, x + width, y + size * kJapaneseAscent / 1000};
}

bool ClipSegment(TPDFPoint& a, TPDFPoint& b, const TChartBox& box)
{
    // Liang-Barsky: the part of the segment's parameter range 0 .. 1 inside all four edges.
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    double t0 = 0;
    double t1 = 1;
    // A negative p means the segment enters across that edge and can raise t0; a positive p means
    // it leaves and can lower t1. For (0,5) to (10,5) and a box 2 to 6 across and 0 to 10 up, t0
    // becomes -2/-10 = 0.2 and t1 6/10 = 0.6, so the ends move to x 2 and 6.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.X - box.Left, box.Right - a.X, a.Y - box.Bottom, box.Top - a.Y};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this edge: outside it nothing remains, inside it the edge sets no limit.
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
    // Both new ends are measured from the old a, which is overwritten first.
    const TPDFPoint from = a;
    a = {float(from.X + t0 * dx), float(from.Y + t0 * dy)};
    b = {float(from.X + t1 * dx), float(from.Y + t1 * dy)};
    return true;
}

void TChartTexts::Reset(const TPDFRect& frame, float inset)
{
    FFrame = {float(frame.Left) + inset, float(frame.Bottom) + inset, float(frame.Right) - inset, float(frame.Top) - inset};
    FObstacles.clear();
    FTexts.clear();
    FCrowded.clear();
}

void TChartTexts::AddObstacle(TPDFPoint from, TPDFPoint to, float halfWidth, bool must)
{
    FObstacles.push_back({from, to, halfWidth, must});
}

// Needs at least one candidate. The returned reference points into FTexts, so use it before the
// next Place or Reset.
const TChartText& TChartTexts::Place(const QString& text, float width, float size, const std::vector<TPDFPoint>& candidates)
{
    std::vector<TChartText> fitted;
    for (const TPDFPoint at : candidates)
        fitted.push_back(Fitted(text, width, size, at));
    for (const bool strictOnly : {false, true}) {
        const auto free = std::find_if(fitted.begin(), fitted.end(), [&](const TChartText& t) { return Free(t, strictOnly); });
        if (free != fitted.end()) {
            FTexts.push_back(*free);
            return FTexts.back();
        }
    }
    FCrowded.push_back(text);
    FTexts.push_back(fitted.front());
    return FTexts.back();
}

std::vector<std::pair<QString, QString>> TChartTexts::Overlapping() const
{
    std::vector<std::pair<QString, QString>> pairs;
    for (size_t i = 0; i < FTexts.size(); ++i) {
        for (size_t j = i + 1; j < FTexts.size(); ++j) {
            if (FTexts[i].Box.Overlaps(FTexts[j].Box))
                pairs.emplace_back(FTexts[i].Text, FTexts[j].Text);
        }
    }
    return pairs;
}

TChartText TChartTexts::Fitted(const QString& text, float width, float size, TPDFPoint at) const
{
    // In a frame from 10 to 110, a text 30 wide asked for at 95 moves to 80; one wider than the
    // frame starts at its left edge.
    at.X = std::max(std::min(at.X, FFrame.Right - width), FFrame.Left);
    return {text, at.X, at.Y, size, TextBox(at.X, at.Y, width, size)};
}

bool TChartTexts::Free(const TChartText& text, bool strictOnly) const
{
    if (text.Box.Bottom < FFrame.Bottom || text.Box.Top > FFrame.Top)
        return false;
    // Only the new text's box grows, so the gap between two texts is kGap, not twice that.
    const TChartBox spaced = text.Box.Grown(kGap);
    for (const TChartText& placed : FTexts) {
        if (placed.Box.Overlaps(spaced))
            return false;
    }
    for (const TObstacle& line : FObstacles) {
        TPDFPoint from = line.From;
        TPDFPoint to = line.To;
        if ((line.Must || !strictOnly) && ClipSegment(from, to, spaced.Grown(line.HalfWidth)))
            return false;
    }
    return true;
}
