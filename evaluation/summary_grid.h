#pragma once

// TSummaryGrid: the read-only grid of the summary window's tabs. Two header rows in the button
// face with a raised edge (the first two columns drawn over both rows as one cell), no
// fixed columns; black text on the window colour, single line, vertically centred, numbers
// right-aligned and other text left-aligned. In the first `MergeCols` columns a run of equal
// texts (within the run of the columns before it) shows its text once, centred over the run;
// with RunsFromTopRow a run is cut at the first visible row, so its text stays in sight while
// the grid scrolls. Column 0 cannot be selected.

#include "controls/string_grid_ex.h"

class TSummaryGrid : public TStringGridEx {
    Q_OBJECT
public:
    explicit TSummaryGrid(QWidget* parent = nullptr);

    int MergeCols = 1;
    bool RunsFromTopRow = false;
    // Header row 1 (the units) is right-aligned from this column on; -1: never.
    int UnitsRightFrom = -1;

    // Cuts the grid back to its two header rows and `cols` columns, all header texts empty.
    void Reset(int cols);
    // Widens every column whose header texts are wider than it, so no caption is clipped.
    void FitColumnsToHeader();
    // Appends a data row with these texts from column 0 on; returns its index.
    int AddRow(const QStringList& texts);
    // Every cell of every row, each followed by a tab, each row by CR LF.
    QString CopyText() const;

private:
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state);
    // The rows of the run of equal texts that holds (col, row).
    std::pair<int, int> RunOf(int col, int row) const;
    // The first data row in sight below the header rows.
    int FirstVisibleRow() const;
    int HeightOfRows(int from, int to) const;
};

// Every cell of every row of a grid, each followed by a tab, each row by CR LF: what the summary
// window copies of a grid.
QString GridCopyText(const TStringGridEx& grid);
