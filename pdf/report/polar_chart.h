#pragma once

// The common part of the radar and PFC charts: axes from a centre, axis 0 straight up and the
// others following clockwise, the rings at the limit, 100 % and 50 % radii, and the labels at
// the axis ends. Values are percent; LimitValue (100 to 150) lies on the outer ring. The texts
// are placed where none covers another (TChartTexts) and drawn after the data polygon.

#include "core/chart_items.h"
#include "pdf/report/chart_texts.h"
#include "pdf/report/print_item.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class TQXPolarChart : public TQXPrintItem {
public:
    TQXPolarChart(TPDFMaker& maker, float graphSize);

    // Colour of the data polygon (blue at creation), of the axes and rings (black) and of the
    // 100 % ring (red).
    TColor GraphLineColor = 0xFF0000;
    TColor LineColor = kPDFBlack;
    TColor MaxPercentColor = 0x0000FF;
    float LimitValue() const { return FLimitValue; }
    // Clamped to 100 .. 150; a value that is not a number gives 100.
    void SetLimitValue(float Value);

    // The texts of the last Print where they stand, and the pairs of them that cover one another.
    const std::vector<TChartText>& Texts() const { return FTexts.Texts(); }
    std::vector<std::pair<QString, QString>> OverlappingTexts() const { return FTexts.Overlapping(); }

protected:
    // Notes as layout faults the texts that cover one another and those that found no free place.
    void NoteCrowdedTexts();
    // Axis i points at π/2 - i × 2π/n.
    void SetAngles();
    // Graph radius, and from it the limit, 100 % and 50 % radii.
    void SetRadii(float radius);
    // The point at `distance` on axis i; `rounded` rounds its offsets from the centre.
    TPDFPoint AxisPoint(int i, double distance, bool rounded) const;
    // Spokes and rings; the 50 % ring with rounded offsets when `round50`.
    void DrawBackground(TPDFContents& canvas, bool round50);
    // Lines joining the points at `radius` on consecutive axes, the last back to the first.
    void DrawRing(TPDFContents& canvas, double radius, bool rounded);
    // The texts placed from now on stay off the ring at `radius` where they can.
    void KeepTextsOffRing(double radius);
    // Where the label of axis i stands: beyond the graph radius by the width of "◆" + 3.
    TPDFPoint LabelPoint(int i, float s) const;
    // `at`, then the places 1, 2, … `reach` points from it in each of the directions in turn: the
    // candidates of a text that belongs at `at`, nearest first.
    static std::vector<TPDFPoint> PlacesNear(TPDFPoint at, std::initializer_list<TPDFPoint> directions, int reach);
    // A placed text over a white box of its size, in black.
    void DrawLabel(TPDFContents& canvas, const TChartText& text);
    // Sets the pen of the data polygon (GraphLineColor, width 3, round caps) and returns its
    // points: Val on the scale of LimitValue, offsets rounded but for point 0.
    std::vector<TPDFPoint> DataPolygon(TPDFContents& canvas);

    std::vector<TGItem> FAxes;
    TChartTexts FTexts;
    float FGraphSize;
    float FLimitValue = 150;
    float FCenterX = 0;
    float FCenterY = 0;
    float FWriteWidth = 0;
    float FGraphRadius = 0;
    float FLimitRadius = 0;
    float F100Radius = 0;
    float F50Radius = 0;
};
