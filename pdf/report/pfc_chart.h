#pragma once

// TQXPrintPFC: the balance of protein, fat and carbohydrate against their targets on three
// axes (protein up, fat lower right, carbohydrate lower left). Each value is drawn as percent
// of its target, so a value on target lies on the red 100 % ring; the targets are printed at
// the ring, beside the data polygon where it runs through the ring point. Placement: Bottom is
// a height, Right the distance of the right edge from the left margin.

#include "pdf/report/polar_chart.h"

class TQXPrintPFC : public TQXPolarChart {
public:
    // The axes "タンパク質（P）", "脂質（F）" and "炭水化物（C）", each 1 of 1; the diameter
    // takes 70 % of the height.
    explicit TQXPrintPFC(TPDFMaker& maker);

    // Value and target of protein, fat and carbohydrate.
    void SetP(double Value, double MaxValue) { Set(0, Value, MaxValue); }
    void SetF(double Value, double MaxValue) { Set(1, Value, MaxValue); }
    void SetC(double Value, double MaxValue) { Set(2, Value, MaxValue); }
    const std::vector<TPFCItem>& Item() const { return FItems; }

    // Kept for the callers; not drawn.
    TPFCRate PFCValue;

    // Draws the whole chart. A target of 0 puts its value at the centre.
    bool Print(TPDFContents& Canvas, const TPDFRect& PrintRect, bool& HPageCnt, bool& VPageCnt, int PrintPage) override;

private:
    void Set(size_t index, double value, double maxValue);
    void DrawLabels(TPDFContents& canvas);
    // Where the target of axis i, `width` wide, may start, the first choice first.
    std::vector<TPDFPoint> TargetPlaces(int i, float s, float width) const;
    // The polygon, which the texts then keep clear of.
    void DrawPolygon(TPDFContents& canvas);

    std::vector<TPFCItem> FItems;
};
