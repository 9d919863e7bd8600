#pragma once

// TChartTexts: where a chart puts its texts (axis names, targets, scale figures). A text goes to
// the first of its candidate places that stays inside the chart's frame, covers no text placed
// before it and keeps clear of the lines it must not hide (a data polygon) and of those it had
// better not hide (the rings); failing that, to the first that keeps clear of the former only; a
// place that would stand out of the frame at the left or right is moved in first. The texts are
// kept, so that a check of a printed report can ask whether any of them covers another.
//
// Rectangles are in page points with y upwards, like the page.

#include "pdf/writer/pdf_types.h"

#include <QString>

#include <utility>
#include <vector>

struct TChartBox {
    float Left = 0;
    float Bottom = 0;
    float Right = 0;
    float Top = 0;

    // True when the two share more than an edge.
    bool Overlaps(const TChartBox& other) const;
    TChartBox Grown(float by) const { return {Left - by, Bottom - by, Right + by, Top + by}; }
};

// A placed text: its baseline start, size and the box its glyphs take (from the font's descent
// below the baseline to its ascent above).
struct TChartText {
    QString Text;
    float X = 0;
    float Y = 0;
    float Size = 0;
    TChartBox Box;
};

// The box of a text of `width` at the baseline start (x, y) in a Japanese font of `size`.
TChartBox TextBox(float x, float y, float width, float size);
// Cuts the segment a-b to the box; false when nothing of it is inside.
bool ClipSegment(TPDFPoint& a, TPDFPoint& b, const TChartBox& box);

class TChartTexts {
public:
    // Forgets what was placed; texts are to stay `inset` points inside `frame`.
    void Reset(const TPDFRect& frame, float inset);
    // A line that the texts placed from now on keep clear of: always when `must`, else where
    // they can; `halfWidth` is half its stroke.
    void AddObstacle(TPDFPoint from, TPDFPoint to, float halfWidth, bool must);
    // Places a text of `width` and `size` at the first free one of the baseline starts
    // `candidates` (see above), or at the first when none is free, and returns it.
    const TChartText& Place(const QString& text, float width, float size, const std::vector<TPDFPoint>& candidates);

    const std::vector<TChartText>& Texts() const { return FTexts; }
    // The pairs of placed texts that cover one another.
    std::vector<std::pair<QString, QString>> Overlapping() const;
    // The texts that found no place clear of the texts before them and of the lines they must
    // not hide, in the order they were placed.
    const std::vector<QString>& Crowded() const { return FCrowded; }

private:
    struct TObstacle {
        TPDFPoint From;
        TPDFPoint To;
        float HalfWidth;
        bool Must;
    };
    // The candidate moved in between the frame's left and right edges.
    TChartText Fitted(const QString& text, float width, float size, TPDFPoint at) const;
    // Inside the frame, clear of the texts and of the obstacles (only those that must be kept
    // clear of when `strictOnly`).
    bool Free(const TChartText& text, bool strictOnly) const;

    TChartBox FFrame;
    std::vector<TObstacle> FObstacles;
    std::vector<TChartText> FTexts;
    std::vector<QString> FCrowded;
};
