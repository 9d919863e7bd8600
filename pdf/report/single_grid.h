#pragma once

// TQXGrid: the one table of the single-grid report document TMVTPdf. It shares the table of
// the report grid (columns, rows, cells and their setters; see grid_table.h) and prints
// itself page by page into the area below the header, numbering its pages itself: "V" or, for
// a grid wider than the page, "V - H". It has no graph column; cells are not merged by the
// reports that use it.

#include "pdf/report/grid_table.h"

using TQXGridColumn = TQXColumn;
using TQXGridRow = TQXRow;
using TQXGridCell = TQXCell;

class TQXGrid : public TQXGridBase {
public:
    explicit TQXGrid(TPDFMaker& maker) : TQXGridBase(maker) {}

    // Prints one page of the grid on Canvas into Rect and its page number under Rect (10 points, centred
    // on (Right + 40) / 2, 12 points below Rect's bottom). HPageCnt counts the pages across the
    // current band of rows (0 when the grid fits across), VPageCnt the bands downwards. Returns
    // true when the whole grid has been printed.
    bool Print(TPDFContents& Canvas, const TPDFRect& Rect, int& HPageCnt, int& VPageCnt);
};
