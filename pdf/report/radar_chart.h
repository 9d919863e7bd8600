#pragma once

// TQXPrintRader: a radar chart of the attainment of several goals in percent, one axis per
// goal. The 100 % ring is red, the outer ring is LimitValue; the data polygon is cut at the
// item's frame. Each axis has its label beyond the outer ring; where labels would cover one
// another (many axes bring those near the top and bottom close together), a label moves to the
// other side of its point or further out. Placement: Right is a width, Bottom the distance of
// the bottom edge from the top of the free space.

#include "pdf/report/polar_chart.h"

class TQXPrintRader : public TQXPolarChart {
public:
    // The diameter takes 60 % of the width.
    explicit TQXPrintRader(TPDFMaker& maker) : TQXPolarChart(maker, 60) {}

    // Appends an axis with its value in percent; Use is accepted and has no effect.
    void AddItem(const QString& Name, double Percent, bool Use = true);
    const std::vector<TGItem>& Items() const { return FAxes; }

    // Draws the whole chart; a chart without axes draws only its frame.
    bool Print(TPDFContents& Canvas, const TPDFRect& PrintRect, bool& HPageCnt, bool& VPageCnt, int PrintPage) override;

private:
    // The largest graph radius that leaves the labels above and below the graph room inside a
    // frame lower than the width would need.
    float RadiusForLabels(TPDFContents& canvas) const;
    void DrawPolygon(TPDFContents& canvas);
    void DrawScale(TPDFContents& canvas);
    void DrawAxisLabels(TPDFContents& canvas);
    // Where the label of axis i, `width` wide, may start, the first choice first.
    std::vector<TPDFPoint> LabelPlaces(int i, float s, float width) const;
};
