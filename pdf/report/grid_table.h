#pragma once

// The table of the report grids: columns, rows and cells with their styles, and the layout of
// one page of the table. TQXGridEx (the grid print item of TMVTPdfEx) and TQXGrid (the grid of
// the single-grid document TMVTPdf) are both built on it.
//
// A caller sets the counts, then styles rows and columns (each setter copies its value into
// the cells that exist at that moment), then fills cell texts and styles single cells. Sizes
// are points; y grows upwards and a cell is placed by its top-left corner.

#include "pdf/report/print_item.h"

#include <QString>

#include <memory>
#include <vector>

class TQXCell;
class TQXGridBase;

// The stored settings of one border line.
struct TQXLine {
    bool Write = false;
    float Width = 1;
    TLineJoinStyle JoinStyle = TLineJoinStyle::ljMiterJoin;
    TLineCapStyle CapStyle = TLineCapStyle::lcProjectingSquareEnd;
    TColor Color = kPDFBlack;
};

// A border line of a cell: where it runs, its stroke and its join.
struct TQXCellLine {
    TPDFLine Line;
    TLineJoinStyle Join = TLineJoinStyle::ljMiterJoin;
};

class TQXColumn {
public:
    // Width = the grid's DefaultIndentWidth, font and size = the grid's defaults, left aligned,
    // left line drawn, right line not.
    TQXColumn(TQXGridBase& grid, int number);
    int Number() const { return FNumber; }

    // Stored only.
    float Width() const { return FWidth; }
    void SetWidth(float Value) { FWidth = Value; }
    // When not 0: the width of that many "□" in the column's font and size + 2, set at print.
    int WidthOfStrLen() const { return FWidthOfStrLen; }
    void SetWidthOfStrLen(int Value) { FWidthOfStrLen = Value; }
    // When not 0: the width in percent of the grid's width, set at print (wins over the above).
    float WidthOfSizeRatio() const { return FWidthOfSizeRatio; }
    void SetWidthOfSizeRatio(float Value) { FWidthOfSizeRatio = Value; }

    // These store the value and copy it into every cell of the column.
    float FontSize() const { return FFontSize; }
    void SetFontSize(float Value);
    TPDFFontID Font() const { return FFont; }
    void SetFont(TPDFFontID Value);
    TQXAlign Align() const { return FAlign; }
    void SetAlign(TQXAlign Value);
    bool Fill() const { return FFill; }
    void SetFill(bool Value);
    const TQXLine& LLine() const { return FLLine; }
    void SetLLineWrite(bool Value);
    void SetLLineWidth(float Value);
    void SetLLineJoinStyle(TLineJoinStyle Value);
    void SetLLineCapStyle(TLineCapStyle Value);
    void SetLLineColor(TColor Value);
    const TQXLine& RLine() const { return FRLine; }
    void SetRLineWrite(bool Value);
    void SetRLineWidth(float Value);
    void SetRLineJoinStyle(TLineJoinStyle Value);
    void SetRLineCapStyle(TLineCapStyle Value);
    void SetRLineColor(TColor Value);

private:
    template <class T> void Apply(T& own, T TQXCell::*field, const T& value);

    TQXGridBase& FGrid;
    int FNumber;
    float FWidth;
    float FFontSize;
    TPDFFontID FFont;
    TQXAlign FAlign = TQXAlign::alLeft;
    bool FFill = false;
    TQXLine FLLine{true};
    TQXLine FRLine;
    int FWidthOfStrLen = 0;
    float FWidthOfSizeRatio = 0;
};

class TQXRow {
public:
    // Font and size = the grid's defaults, height = GetFontWidth of that size, left aligned,
    // top line drawn, bottom line not.
    TQXRow(TQXGridBase& grid, int number);
    int Number() const { return FNumber; }

    // Stored only.
    float Height() const { return FHeight; }
    void SetHeight(float Value) { FHeight = Value; }
    // A row kept with the next on one page, as a heading is kept with what it heads: when the
    // two (and any further rows kept with theirs) do not fit below the rows a page holds, the
    // page ends before this one.
    bool KeepWithNext() const { return FKeepWithNext; }
    void SetKeepWithNext(bool Value) { FKeepWithNext = Value; }

    // These store the value and copy it into every cell of the row.
    float FontSize() const { return FFontSize; }
    // Also sets Height := GetFontWidth(Value) + 3.
    void SetFontSize(float Value);
    TPDFFontID Font() const { return FFont; }
    void SetFont(TPDFFontID Value);
    TQXAlign Align() const { return FAlign; }
    void SetAlign(TQXAlign Value);
    bool Fill() const { return FFill; }
    void SetFill(bool Value);
    const TQXLine& TLine() const { return FTLine; }
    void SetTLineWrite(bool Value);
    void SetTLineWidth(float Value);
    void SetTLineJoinStyle(TLineJoinStyle Value);
    void SetTLineCapStyle(TLineCapStyle Value);
    void SetTLineColor(TColor Value);
    const TQXLine& BLine() const { return FBLine; }
    void SetBLineWrite(bool Value);
    void SetBLineWidth(float Value);
    void SetBLineJoinStyle(TLineJoinStyle Value);
    void SetBLineCapStyle(TLineCapStyle Value);
    void SetBLineColor(TColor Value);

private:
    template <class T> void Apply(T& own, T TQXCell::*field, const T& value);

    TQXGridBase& FGrid;
    int FNumber;
    float FHeight;
    float FFontSize;
    TPDFFontID FFont;
    TQXAlign FAlign = TQXAlign::alLeft;
    bool FFill = false;
    TQXLine FTLine{true};
    TQXLine FBLine;
    bool FKeepWithNext = false;
};

class TQXCell {
public:
    // Takes font, size, alignment and the left and right lines from its column, the top and
    // bottom lines from its row.
    TQXCell(TQXGridBase& grid, const TQXColumn& column, const TQXRow& row);
    virtual ~TQXCell() = default;
    TQXCell(const TQXCell&) = delete;
    TQXCell& operator=(const TQXCell&) = delete;

    // Drawing with the top-left corner at (CellLeft, CellTop), in three passes so that the grid
    // can draw the lines of a whole page together: the grey fill; the border lines and the
    // indent lines, added to `lines` in drawing order; the text, wrapped or in smaller type when
    // it is too wide (see WrapText and kMinFontSize), else shortened from the end until it fits:
    // the shortened text stays in Value, and the grid notes the cut as a layout fault. A cell
    // covered by a merge draws nothing.
    void Place(float CellLeft, float CellTop) { FPos = {CellLeft, CellTop}; }
    void PrintFill(TPDFContents& Canvas, float CellLeft, float CellTop) const;
    void AddLines(std::vector<TQXCellLine>& lines, float CellLeft, float CellTop) const;
    virtual void PrintValue(TPDFContents& Canvas, float CellLeft, float CellTop);

    int ColNo() const { return FColumn.Number(); }
    int RowNo() const { return FRow.Number(); }
    const TQXColumn& Column() const { return FColumn; }
    const TQXRow& Row() const { return FRow; }
    // Left and top where the cell was placed last.
    TPDFPoint Pos() const { return FPos; }

    // Merges the cell with the cells up to column MargeCol and row MargeRow (inclusive); the
    // covered cells draw nothing and this cell spans the block. (0, 0) merges nothing.
    void SetMarge(int MargeCol, int MargeRow);
    int MargeCol() const { return FMargeCol; }
    int MargeRow() const { return FMargeRow; }
    bool Marged() const { return FMarged; }
    // Including merged columns and rows.
    float Width() const;
    float Height() const;

    // Stored; the cell is drawn horizontally all the same.
    bool WriteVertical = false;
    // A text too wide for one line is set on several lines in the largest type, from FontSize
    // down to kMinFontSize, whose lines fit the cell's height: broken after blanks and middle
    // dots, or, when that fits in no size, wherever a line is full (never before a character
    // that does not begin a line). With GrowRow as well the grid first makes the row tall
    // enough for the lines in FontSize (the rows of a cell merged downwards do not grow).
    bool WrapText = false;
    bool GrowRow = false;
    // Any other text too wide for its cell is set on one line in smaller type, down to
    // kMinFontSize; only one that does not fit even then is cut.
    static constexpr float kMinFontSize = 7;
    // With WrapText and GrowRow, the height of a row that holds the lines of a text too wide for
    // one line in FontSize, at the cell's present width; else 0.
    float NeededHeight(TPDFTextMeasure& measure) const;

    QString Value;
    float FontSize;
    TPDFFontID Font;
    TColor FontColor = kPDFBlack;
    TQXAlign Align;
    // Indent steps of the grid's DefaultIndentWidth: text, top line and fill start after the
    // indent and the left line is repeated at every step.
    int Indent = 0;
    bool Fill = false;
    bool TopLineWrite;
    float TopLineWidth;
    TLineJoinStyle TopLineJoinStyle;
    TLineCapStyle TopLineCapStyle;
    TColor TopLineColor;
    bool LeftLineWrite;
    float LeftLineWidth;
    TLineJoinStyle LeftLineJoinStyle;
    TLineCapStyle LeftLineCapStyle;
    TColor LeftLineColor;
    bool BottomLineWrite;
    float BottomLineWidth;
    TLineJoinStyle BottomLineJoinStyle;
    TLineCapStyle BottomLineCapStyle;
    TColor BottomLineColor;
    bool RightLineWrite;
    float RightLineWidth;
    TLineJoinStyle RightLineJoinStyle;
    TLineCapStyle RightLineCapStyle;
    TColor RightLineColor;

protected:
    TQXGridBase& Grid() const { return FGrid; }

private:
    float IndentWidth() const;
    void DrawValue(TPDFContents& canvas, float x, float y, float w, float h, float indent);
    // Draws Value on lines that fit the room, broken after words or anywhere (see WrapText);
    // false when it needs more lines than the height holds.
    bool DrawWrapped(TPDFContents& canvas, float x, float y, float room, float h, bool atWords);

    TQXGridBase& FGrid;
    const TQXColumn& FColumn;
    const TQXRow& FRow;
    TPDFPoint FPos;
    bool FMarged = false;
    int FMargeCol = 0;
    int FMargeRow = 0;
};

class TQXGridBase : public TQXPrintItem {
public:
    // One column, one row, one plain cell.
    explicit TQXGridBase(TPDFMaker& maker);
    ~TQXGridBase() override;

    // Growing creates columns (rows) with default settings and their cells; shrinking frees the
    // columns (rows) beyond the count with their cells.
    int ColCount() const { return int(FColumns.size()); }
    void SetColCount(int Value);
    int RowCount() const { return int(FRows.size()); }
    void SetRowCount(int Value);
    int MaxRow() const { return RowCount(); }

    // The objects at the indexes (callers keep the indexes below the counts).
    TQXColumn* Col(int Index) const { return FColumns[size_t(Index)].get(); }
    TQXRow* Row(int Index) const { return FRows[size_t(Index)].get(); }
    TQXCell* Cells(int ACol, int ARow) const { return FCells[size_t(ACol)][size_t(ARow)].get(); }

    // Leading rows and columns printed again on every page of the grid.
    int TitleRows = 0;
    int TitleCols = 0;

    // Default font (size): stored, and set on every column and row (so on every cell); a size
    // also sets every row's height and DefaultIndentWidth := GetFontWidth(size).
    void SetDefaultFont(TPDFFontID Value) override;
    void SetDefaultFontSize(float Value) override;
    // Both at once.
    void SetDefoltFont(TPDFFontID Style, float Size);
    // The width of "□" in the default font at FontSize + 4 (FontSize + 4 for the Japanese fonts).
    float GetFontWidth(float FontSize);

protected:
    // The cell object for a column and row.
    virtual std::unique_ptr<TQXCell> NewCell(const TQXColumn& column, const TQXRow& row);
    // Replaces the cells of a column from a row on with new ones from NewCell.
    void RenewCells(int col, int fromRow);

    // What one page of the table printed.
    struct TBand {
        int LastRow = -1;         // the last row printed
        int LastCol = -1;         // the last column printed in that row
        bool RowComplete = false; // that row reached the last column
        float Y = 0;              // the bottom of that row
        float LastRight = 0;      // the right edge of that row
    };
    // Sets the widths of columns sized by characters or by ratio for a table from left to right.
    void ApplyColumnWidths(float left, float right);
    // Prints the rows and columns that fit in the rectangle, starting after the resume point
    // and repeating the title rows and columns. A row or column that does not fit in an
    // otherwise empty rectangle is drawn clipped to it, so every page moves the table on; a
    // text it clips is a layout fault.
    TBand PrintBand(TPDFContents& canvas, const TPDFRect& rect);
    // Moves the resume point after a band: across when the band did not reach the last column,
    // else down.
    void Resume(const TBand& band);
    // True when the whole table has been printed.
    bool Complete() const { return FPrintedCol < 0 && FPrintedRow < 0; }

    // The last column and row printed before the current band; -1 when none.
    int FPrintedCol = -1;
    int FPrintedRow = -1;

private:
    // A band's cells in their order with their lines, gathered before anything is drawn.
    struct TBandDrawing;
    // Raises the row to the height its growing cells need (see TQXCell::GrowRow).
    void FitRowHeight(int row);
    // The height of the row with the rows it is kept with (see TQXRow::KeepWithNext).
    float KeptHeight(int row);
    void PlaceRow(int row, const TPDFRect& rect, float y, bool clipRow, TBand& band, TBandDrawing& drawing);
    // The fills, then every line of the band, then the texts; a clipped cell whole in its turn.
    void DrawBand(TPDFContents& canvas, TBandDrawing& drawing);
    void PrintCellClipped(TPDFContents& canvas, TQXCell& cell, float x, float y, const TPDFRect& rect);
    void SetMeasureFont(TPDFFontID font, float size);

    std::vector<std::unique_ptr<TQXColumn>> FColumns;
    std::vector<std::unique_ptr<TQXRow>> FRows;
    std::vector<std::vector<std::unique_ptr<TQXCell>>> FCells; // [column][row]
};
