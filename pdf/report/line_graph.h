#pragma once

// TQXPrintLGraph: a line graph of two series over a common vertical scale, with the name of
// the graph at the top left, three scale lines (maximum, middle, minimum) and the names of
// series 1 under its points. Placement like the radar chart (Bottom measured from the top of
// the free space).

#include "core/chart_items.h"
#include "pdf/report/print_item.h"

#include <vector>

class TQXPrintLGraph : public TQXPrintItem {
public:
    explicit TQXPrintLGraph(TPDFMaker& maker) : TQXPrintItem(maker) {}

    // Append a point at the horizontal position HLinecnt to series 1 or 2.
    void AddItem1(const QString& Name, double Val, int HLinecnt);
    void AddItem2(const QString& Name, double Val, int HLinecnt);
    const std::vector<TGItem>& Series1() const { return FSeries1; }
    const std::vector<TGItem>& Series2() const { return FSeries2; }

    QString GraphName;
    TColor GraphLineColor = 0xFF0000;  // series 2
    TColor LineColor = kPDFBlack;
    TColor MaxPercentColor = 0x0000FF; // series 1

    bool Print(TPDFContents& Canvas, const TPDFRect& PrintRect, bool& HPageCnt, bool& VPageCnt, int PrintPage) override;

private:
    // Scale texts from the values, then shifts the values onto a scale from 0 and sets the
    // scale geometry.
    void ComputeScales();
    void UpdateExtremes();
    void ShiftValues(double by, double factor = 1);
    void DrawScaleLines(TPDFContents& canvas);
    void DrawSeries(TPDFContents& canvas, std::vector<TGItem>& series, TColor color);
    void DrawNames(TPDFContents& canvas);

    std::vector<TGItem> FSeries1;
    std::vector<TGItem> FSeries2;
    double FMaxVal = 0;
    double FMinVal = 0;
    double FScaleMin = 0;
    double FScaleMiddle = 0;
    double FScaleMax = 0;
    QString FMinText, FMiddleText, FMaxText;
    float FHorizontalSize = 0;
    float FGraphBottom = 0;
    float FVerticalSize = 0;
    double FHorizontalScale = 0;
    double FVerticalScale = 0;
};
