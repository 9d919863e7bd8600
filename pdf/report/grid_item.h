#pragma once

// TQXGridEx: the table print item of the report document TMVTPdfEx. At print time it lays out
// the rows and columns that fit in its rectangle, continues on further pages across (further
// columns) and down (further rows), across first, and repeats its title rows and title columns
// on every page. One column can be a graph column (TQXISCell from the title rows down); the
// grid then draws a two-line legend of the graph colours under itself.

#include "pdf/report/graph_cell.h"
#include "pdf/report/grid_table.h"

class TQXGridEx : public TQXGridBase {
public:
    explicit TQXGridEx(TPDFMaker& maker);

    int GraphCol() const { return FGraphCol; }
    // Makes column Value the graph column: its cells from TitleRows down become graph cells
    // (new, empty ones) and rows added later get graph cells there. Set it after the counts and
    // TitleRows. Setting the same column again keeps its cells; another column turns the
    // previous one back into plain cells; a negative value removes the graph column. A value
    // not below ColCount is ignored.
    void SetGraphCol(int Value);
    // The graph cell at a column and row, or null for a plain cell.
    TQXISCell* GraphCell(int ACol, int ARow) const { return dynamic_cast<TQXISCell*>(Cells(ACol, ARow)); }

    // One page of the grid (see TQXPrintItem::Print). When the grid is complete a main grid
    // sets PrintEnd and stores in ItemRect().Bottom the height it used on its last page, in
    // percent, so that foot items can be placed below it.
    bool Print(TPDFContents& Canvas, const TPDFRect& PrintRect, bool& HPageCnt, bool& VPageCnt, int PrintPage) override;

protected:
    std::unique_ptr<TQXCell> NewCell(const TQXColumn& column, const TQXRow& row) override;

private:
    // Draws the legend below y from x; returns the baseline of its second line.
    float DrawLegend(TPDFContents& canvas, float x, float y);

    int FGraphCol = -1;
};
