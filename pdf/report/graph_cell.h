#pragma once

// TQXISCell: the graph cell of a report grid. Below its text it draws an intake bar against
// the dietary reference values: the bar in the upper 60 % of the cell, coloured by which
// reference the intake reaches, and under it triangles at the reference values and a marker
// for the goal (a triangle, a bar up to the goal, from it, or between goal and upper bound).

#include "pdf/report/grid_table.h"

// The colours of the reference values, as the grid's legend shows them.
struct TQXGraphMarks {
    TColor EARMark = 0x9E9EFF;
    TColor RDAMark = 0xFF5E36;
    TColor AIMark = 0x9FF537;
    TColor DGMark = 0xEAD118;
    TColor ULMark = 0x2925FF;
    TColor DownerMark = 0xA6A6A6;
};

// The mark colours are the cell's fields EARMark, RDAMark, AIMark, DGMark, ULMark, DownerMark.
class TQXISCell : public TQXCell, public TQXGraphMarks {
public:
    TQXISCell(TQXGridBase& grid, const TQXColumn& column, const TQXRow& row);

    // The text, then the graph.
    void PrintValue(TPDFContents& Canvas, float CellLeft, float CellTop) override;
    const TQXGraphMarks& Marks() const { return *this; }

    TColor LightColor = 0xCFCFCF;
    // Darkens outlines; after a bar has been drawn it holds the bar's shadow colour.
    TColor ShadowColor = 0x3F4140;
    TColor BackColor = 0xD0D0D0;

    // How the goal is stated, the intake and the reference values: estimated average
    // requirement, recommended amount, adequate intake, goal, upper end of a goal range,
    // tolerable upper level. 0 means not given.
    TValType PValType = TValType::Equal;
    double PIntake = 0;
    double PEAR = 0;
    double PRDA = 0;
    double PAI = 0;
    double PDG = 0;
    double PGUL = 0;
    double PUL = 0;
    // The nutrient is energy: its EAR is the energy requirement, and an intake that reaches it
    // takes the colour of the recommended amount.
    bool PEnergy = false;

    // Geometry of the last drawing: bar area, marker band, points per unit.
    float GT = 0, GL = 0, GB = 0, GR = 0;
    float MT = 0, MB = 0, MM = 0, MO = 0;
    double GraphScale = 1;

private:
    // Puts the reference at 80 % of the width: the goal (the upper bound for a range), else the
    // first reference value given.
    void SetScale(float width);
    TColor BarColor() const;
    double V(double value) const { return value * GraphScale; }
    void DrawGoal(TPDFContents& canvas);
    void DrawMarker(TPDFContents& canvas, double value, TColor mark);
    void DrawBar(TPDFContents& canvas, TColor bar);
    // Fills a shape, then outlines it: the first `lightEdges` edges light, the rest darkened.
    void DrawShape(TPDFContents& canvas, const std::vector<TPDFPoint>& points, TColor color, int lightEdges);
};
