#include "pdf/report/grid_table.h"

#include "pdf/writer/pdf_contents.h"
#include "platform/cp932.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr TColor kCellFill = 0xBEBEBE;
const QString kSquareOutline = QStringLiteral("□");

void UseLine(TPDFContents& canvas, float width, TLineJoinStyle join, TLineCapStyle cap, TColor color)
{
    canvas.LineWidth = width;
    canvas.LineJoinStyle = join;
    canvas.LineCapStyle = cap;
    canvas.StrokeColor = color;
}

// Removes the last character (a surrogate pair whole).
void ChopLast(QString& text)
{
    const qsizetype n = text.size() >= 2 && text.back().isLowSurrogate() ? 2 : 1;
    text.chop(n);
}

// The longest start of `text` that fits `room`, in one pass: the width of a text is the sum of
// its characters' widths, each after the first with the character spacing, so a long text is
// measured once and not again for every character cut. A text that CP932 holds whole is
// converted once and its characters found by their lead bytes; any other one character by
// character, as drawing converts it.
QString FittingStart(TPDFContents& canvas, const QString& text, float room)
{
    bool whole = false;
    const QByteArray bytes = platform::cp932::Encode(text, &whole);
    float width = 0;
    qsizetype end = 0;
    qsizetype at = 0; // in bytes, when converted whole
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        float w = 0;
        if (whole) {
            const qsizetype length = at + 1 < bytes.size() && platform::cp932::IsLeadByte(static_cast<unsigned char>(bytes[at])) ? 2 : 1;
            w = canvas.TextWidthAnsi(QByteArray::fromRawData(bytes.constData() + at, length));
            at += length;
        } else {
            w = canvas.TextWidth(text.mid(i, n));
        }
        w += i > 0 ? canvas.CharSpace : 0;
        if (width + w > room)
            break;
        width += w;
        i += n;
        end = i;
    }
    return text.left(end);
}

} // namespace

// Columns

TQXColumn::TQXColumn(TQXGridBase& grid, int number)
    : FGrid(grid), FNumber(number), FWidth(grid.DefaultIndentWidth()), FFontSize(grid.DefaultFontSize()),
      FFont(grid.DefaultFont())
{
}

template <class T> void TQXColumn::Apply(T& own, T TQXCell::*field, const T& value)
{
    own = value;
    for (int row = 0; row < FGrid.RowCount(); ++row)
        FGrid.Cells(FNumber, row)->*field = value;
}

void TQXColumn::SetFontSize(float Value) { Apply(FFontSize, &TQXCell::FontSize, Value); }
void TQXColumn::SetFont(TPDFFontID Value) { Apply(FFont, &TQXCell::Font, Value); }
void TQXColumn::SetAlign(TQXAlign Value) { Apply(FAlign, &TQXCell::Align, Value); }
void TQXColumn::SetFill(bool Value) { Apply(FFill, &TQXCell::Fill, Value); }
void TQXColumn::SetLLineWrite(bool Value) { Apply(FLLine.Write, &TQXCell::LeftLineWrite, Value); }
void TQXColumn::SetLLineWidth(float Value) { Apply(FLLine.Width, &TQXCell::LeftLineWidth, Value); }
void TQXColumn::SetLLineJoinStyle(TLineJoinStyle Value) { Apply(FLLine.JoinStyle, &TQXCell::LeftLineJoinStyle, Value); }
void TQXColumn::SetLLineCapStyle(TLineCapStyle Value) { Apply(FLLine.CapStyle, &TQXCell::LeftLineCapStyle, Value); }
void TQXColumn::SetLLineColor(TColor Value) { Apply(FLLine.Color, &TQXCell::LeftLineColor, Value); }
void TQXColumn::SetRLineWrite(bool Value) { Apply(FRLine.Write, &TQXCell::RightLineWrite, Value); }
void TQXColumn::SetRLineWidth(float Value) { Apply(FRLine.Width, &TQXCell::RightLineWidth, Value); }
void TQXColumn::SetRLineJoinStyle(TLineJoinStyle Value) { Apply(FRLine.JoinStyle, &TQXCell::RightLineJoinStyle, Value); }
void TQXColumn::SetRLineCapStyle(TLineCapStyle Value) { Apply(FRLine.CapStyle, &TQXCell::RightLineCapStyle, Value); }
void TQXColumn::SetRLineColor(TColor Value) { Apply(FRLine.Color, &TQXCell::RightLineColor, Value); }

// Rows

TQXRow::TQXRow(TQXGridBase& grid, int number)
    : FGrid(grid), FNumber(number), FHeight(grid.GetFontWidth(grid.DefaultFontSize())),
      FFontSize(grid.DefaultFontSize()), FFont(grid.DefaultFont())
{
}

template <class T> void TQXRow::Apply(T& own, T TQXCell::*field, const T& value)
{
    own = value;
    for (int col = 0; col < FGrid.ColCount(); ++col)
        FGrid.Cells(col, FNumber)->*field = value;
}

void TQXRow::SetFontSize(float Value)
{
    Apply(FFontSize, &TQXCell::FontSize, Value);
    FHeight = FGrid.GetFontWidth(Value) + 3;
}

void TQXRow::SetFont(TPDFFontID Value) { Apply(FFont, &TQXCell::Font, Value); }
void TQXRow::SetAlign(TQXAlign Value) { Apply(FAlign, &TQXCell::Align, Value); }
void TQXRow::SetFill(bool Value) { Apply(FFill, &TQXCell::Fill, Value); }
void TQXRow::SetTLineWrite(bool Value) { Apply(FTLine.Write, &TQXCell::TopLineWrite, Value); }
void TQXRow::SetTLineWidth(float Value) { Apply(FTLine.Width, &TQXCell::TopLineWidth, Value); }
void TQXRow::SetTLineJoinStyle(TLineJoinStyle Value) { Apply(FTLine.JoinStyle, &TQXCell::TopLineJoinStyle, Value); }
void TQXRow::SetTLineCapStyle(TLineCapStyle Value) { Apply(FTLine.CapStyle, &TQXCell::TopLineCapStyle, Value); }
void TQXRow::SetTLineColor(TColor Value) { Apply(FTLine.Color, &TQXCell::TopLineColor, Value); }
void TQXRow::SetBLineWrite(bool Value) { Apply(FBLine.Write, &TQXCell::BottomLineWrite, Value); }
void TQXRow::SetBLineWidth(float Value) { Apply(FBLine.Width, &TQXCell::BottomLineWidth, Value); }
void TQXRow::SetBLineJoinStyle(TLineJoinStyle Value) { Apply(FBLine.JoinStyle, &TQXCell::BottomLineJoinStyle, Value); }
void TQXRow::SetBLineCapStyle(TLineCapStyle Value) { Apply(FBLine.CapStyle, &TQXCell::BottomLineCapStyle, Value); }
void TQXRow::SetBLineColor(TColor Value) { Apply(FBLine.Color, &TQXCell::BottomLineColor, Value); }

// Cells

TQXCell::TQXCell(TQXGridBase& grid, const TQXColumn& column, const TQXRow& row)
    : FontSize(column.FontSize()), Font(column.Font()), Align(column.Align()), TopLineWrite(row.TLine().Write),
      TopLineWidth(row.TLine().Width), TopLineJoinStyle(row.TLine().JoinStyle), TopLineCapStyle(row.TLine().CapStyle),
      TopLineColor(row.TLine().Color), LeftLineWrite(column.LLine().Write), LeftLineWidth(column.LLine().Width),
      LeftLineJoinStyle(column.LLine().JoinStyle), LeftLineCapStyle(column.LLine().CapStyle),
      LeftLineColor(column.LLine().Color), BottomLineWrite(row.BLine().Write), BottomLineWidth(row.BLine().Width),
      BottomLineJoinStyle(row.BLine().JoinStyle), BottomLineCapStyle(row.BLine().CapStyle),
      BottomLineColor(row.BLine().Color), RightLineWrite(column.RLine().Write), RightLineWidth(column.RLine().Width),
      RightLineJoinStyle(column.RLine().JoinStyle), RightLineCapStyle(column.RLine().CapStyle),
      RightLineColor(column.RLine().Color), FGrid(grid), FColumn(column), FRow(row)
{
}

void TQXCell::SetMarge(int MargeCol, int MargeRow)
{
    FMargeCol = MargeCol;
    FMargeRow = MargeRow;
    if (MargeCol == 0 && MargeRow == 0)
        return;
    const int lastCol = std::min(MargeCol, FGrid.ColCount() - 1);
    const int lastRow = std::min(MargeRow, FGrid.RowCount() - 1);
    for (int col = ColNo(); col <= lastCol; ++col) {
        for (int row = RowNo(); row <= lastRow; ++row) {
            if (col != ColNo() || row != RowNo())
                FGrid.Cells(col, row)->FMarged = true;
        }
    }
}

float TQXCell::Width() const
{
    float width = FColumn.Width();
    for (int col = ColNo() + 1; col <= std::min(FMargeCol, FGrid.ColCount() - 1); ++col)
        width += FGrid.Col(col)->Width();
    return width;
}

float TQXCell::Height() const
{
    float height = FRow.Height();
    for (int row = RowNo() + 1; row <= std::min(FMargeRow, FGrid.RowCount() - 1); ++row)
        height += FGrid.Row(row)->Height();
    return height;
}

void TQXCell::Print(TPDFContents& Canvas, float CellLeft, float CellTop)
{
    FPos = {CellLeft, CellTop};
    if (FMarged)
        return;
    const float x = CellLeft;
    const float y = CellTop;
    const float w = Width();
    const float h = Height();
    const float indent = float(Indent) * FGrid.DefaultIndentWidth();
    if (Fill) {
        Canvas.FillColor = kCellFill;
        Canvas.FillRect(x + indent, y - 1, x + w, y - h);
        Canvas.FillColor = kPDFBlack;
    }
    DrawLines(Canvas, x, y, w, h, indent);
    DrawValue(Canvas, x, y, w, h, indent);
}

void TQXCell::DrawLines(TPDFContents& canvas, float x, float y, float w, float h, float indent) const
{
    if (TopLineWrite) {
        UseLine(canvas, TopLineWidth, TopLineJoinStyle, TopLineCapStyle, TopLineColor);
        canvas.LineTo(x + indent, y, x + w, y);
    }
    if (LeftLineWrite) {
        UseLine(canvas, LeftLineWidth, LeftLineJoinStyle, LeftLineCapStyle, LeftLineColor);
        canvas.LineTo(x, y, x, y - h);
        for (int k = 1; k <= Indent; ++k) {
            const float step = x + float(k) * FGrid.DefaultIndentWidth();
            canvas.LineTo(step, y, step, y - h);
        }
    }
    if (RightLineWrite) {
        UseLine(canvas, RightLineWidth, RightLineJoinStyle, RightLineCapStyle, RightLineColor);
        canvas.LineTo(x + w, y, x + w, y - h);
    }
    if (BottomLineWrite) {
        // The last title row closes the title across the indent.
        const float from = RowNo() == FGrid.TitleRows - 1 ? x : x + indent;
        UseLine(canvas, BottomLineWidth, BottomLineJoinStyle, BottomLineCapStyle, BottomLineColor);
        canvas.LineTo(from, y - h, x + w, y - h);
    }
}

void TQXCell::DrawValue(TPDFContents& canvas, float x, float y, float w, float h, float indent)
{
    canvas.FillColor = FontColor;
    canvas.Font = Font;
    canvas.FontSize = FontSize;
    const float room = w - indent;
    float width = canvas.TextWidth(Value);
    if (WrapText && width > room) {
        for (float size = FontSize; size >= kMinWrapFontSize; size -= 0.5f) {
            canvas.FontSize = size;
            if (DrawWrapped(canvas, x + indent, y, room, h))
                return;
        }
        canvas.FontSize = FontSize;
    }
    if (width > room) {
        Value = FittingStart(canvas, Value, room);
        width = canvas.TextWidth(Value);
    }
    // The sum of the parts may differ from the whole in the last bit of a float.
    while (!Value.isEmpty() && width > room) {
        ChopLast(Value);
        width = canvas.TextWidth(Value);
    }
    if (Value.isEmpty())
        return;
    float textX = x + indent + 2;
    if (Align == TQXAlign::alRight)
        textX = x + w - width - 2;
    else if (Align == TQXAlign::alCenter)
        textX = x + indent + (room - width) / 2;
    canvas.TextOut(textX, y - h + (h - FontSize + 1) / 2, Value);
}

bool TQXCell::DrawWrapped(TPDFContents& canvas, float x, float y, float room, float h)
{
    const float size = canvas.FontSize;
    const float leading = size + 2;
    const int fitting = int((h - 2) / leading);
    QStringList lines;
    for (QString rest = Value; !rest.isEmpty();) {
        const QString line = FittingStart(canvas, rest, room - 4);
        if (line.isEmpty() || int(lines.size()) == fitting)
            return false;
        lines << line;
        rest.remove(0, line.size());
    }
    // The block of lines stands in the middle of the cell, each line aligned like a single one.
    const float block = float(lines.size()) * leading - 2;
    float base = y - (h - block) / 2 - size;
    for (const QString& line : lines) {
        const float width = canvas.TextWidth(line);
        float textX = x + 2;
        if (Align == TQXAlign::alRight)
            textX = x + room - width - 2;
        else if (Align == TQXAlign::alCenter)
            textX = x + (room - width) / 2;
        canvas.TextOut(textX, base, line);
        base -= leading;
    }
    return true;
}

// Grid

TQXGridBase::TQXGridBase(TPDFContents* canvas) : TQXPrintItem(canvas)
{
    SetColCount(1);
    SetRowCount(1);
}

TQXGridBase::~TQXGridBase() = default;

std::unique_ptr<TQXCell> TQXGridBase::NewCell(const TQXColumn& column, const TQXRow& row)
{
    return std::make_unique<TQXCell>(*this, column, row);
}

void TQXGridBase::SetColCount(int Value)
{
    Value = std::max(Value, 0);
    while (ColCount() > Value) {
        FCells.pop_back();
        FColumns.pop_back();
    }
    while (ColCount() < Value) {
        FColumns.push_back(std::make_unique<TQXColumn>(*this, ColCount()));
        auto& cells = FCells.emplace_back();
        for (const auto& row : FRows)
            cells.push_back(NewCell(*FColumns.back(), *row));
    }
}

void TQXGridBase::SetRowCount(int Value)
{
    Value = std::max(Value, 0);
    while (RowCount() > Value) {
        for (auto& cells : FCells)
            cells.pop_back();
        FRows.pop_back();
    }
    while (RowCount() < Value) {
        FRows.push_back(std::make_unique<TQXRow>(*this, RowCount()));
        for (size_t col = 0; col < FColumns.size(); ++col)
            FCells[col].push_back(NewCell(*FColumns[col], *FRows.back()));
    }
}

void TQXGridBase::RenewCells(int col, int fromRow)
{
    for (int row = std::max(fromRow, 0); row < RowCount(); ++row)
        FCells[size_t(col)][size_t(row)] = NewCell(*FColumns[size_t(col)], *FRows[size_t(row)]);
}

void TQXGridBase::SetDefaultFont(TPDFFontID Value)
{
    TQXPrintItem::SetDefaultFont(Value);
    for (const auto& column : FColumns)
        column->SetFont(Value);
    for (const auto& row : FRows)
        row->SetFont(Value);
}

void TQXGridBase::SetDefaultFontSize(float Value)
{
    TQXPrintItem::SetDefaultFontSize(Value);
    for (const auto& column : FColumns)
        column->SetFontSize(Value);
    for (const auto& row : FRows)
        row->SetFontSize(Value);
    FDefaultIndentWidth = GetFontWidth(Value);
}

void TQXGridBase::SetDefoltFont(TPDFFontID Style, float Size)
{
    TQXPrintItem::SetDefaultFont(Style);
    TQXPrintItem::SetDefaultFontSize(Size);
    FDefaultIndentWidth = GetFontWidth(Size);
    for (const auto& column : FColumns) {
        column->SetFont(Style);
        column->SetFontSize(Size);
    }
    for (const auto& row : FRows) {
        row->SetFont(Style);
        row->SetFontSize(Size);
    }
}

void TQXGridBase::SetMeasureFont(TPDFFontID font, float size)
{
    Canvas->Font = font;
    Canvas->FontSize = size;
}

float TQXGridBase::GetFontWidth(float FontSize)
{
    SetMeasureFont(DefaultFont(), FontSize);
    return Canvas->TextWidth(kSquareOutline) + 4;
}

void TQXGridBase::ApplyColumnWidths(float left, float right)
{
    for (const auto& column : FColumns) {
        if (column->WidthOfStrLen() != 0) {
            SetMeasureFont(column->Font(), column->FontSize());
            column->SetWidth(Canvas->TextWidth(kSquareOutline.repeated(column->WidthOfStrLen())) + 2);
        }
    }
    for (const auto& column : FColumns) {
        if (column->WidthOfSizeRatio() != 0)
            column->SetWidth(column->WidthOfSizeRatio() * (right - left) / 100);
    }
}

TQXGridBase::TBand TQXGridBase::PrintBand(const TPDFRect& rect)
{
    TBand band;
    float y = float(rect.Top);
    bool dataRowPlaced = false;
    float lastRight = 0;
    for (int row = 0; row < RowCount(); ++row) {
        if (FPrintedRow >= 0 && row >= TitleRows && row <= FPrintedRow)
            row = FPrintedRow + 1;
        if (row >= RowCount())
            break;
        const TQXRow& current = *Row(row);
        const bool fits = !(float(rect.Bottom) > y - current.Height());
        if (!fits && dataRowPlaced) {
            Canvas->LineWidth = current.TLine().Width;
            Canvas->StrokeColor = current.TLine().Color;
            Canvas->LineTo(float(rect.Left), y, lastRight, y);
            break;
        }
        PrintRow(row, rect, y, !fits, band);
        lastRight = band.LastRight;
        band.LastRow = row;
        dataRowPlaced = dataRowPlaced || row >= TitleRows;
        y -= current.Height();
    }
    band.Y = y;
    return band;
}

void TQXGridBase::PrintRow(int row, const TPDFRect& rect, float y, bool clipRow, TBand& band)
{
    float x = float(rect.Left);
    bool dataColPlaced = false;
    int col = 0;
    for (; col < ColCount(); ++col) {
        if (FPrintedCol >= 0 && col >= TitleCols && col <= FPrintedCol)
            col = FPrintedCol + 1;
        if (col >= ColCount())
            break;
        const float width = Col(col)->Width();
        const bool fits = !(x + width > float(rect.Right));
        if (!fits && dataColPlaced) {
            const TQXLine& line = Col(band.LastCol)->RLine();
            Canvas->LineWidth = line.Width;
            Canvas->StrokeColor = line.Color;
            Canvas->LineTo(x, y, x, y - Row(row)->Height());
            break;
        }
        if (clipRow || !fits)
            PrintCellClipped(*Cells(col, row), x, y, rect);
        else
            Cells(col, row)->Print(*Canvas, x, y);
        x += width;
        band.LastRight = x;
        band.LastCol = col;
        dataColPlaced = dataColPlaced || col >= TitleCols;
    }
    band.RowComplete = col >= ColCount();
}

void TQXGridBase::PrintCellClipped(TQXCell& cell, float x, float y, const TPDFRect& rect)
{
    TPDFContents& canvas = *Canvas;
    canvas.pSaveGState();
    canvas.pMoveTo(float(rect.Left), float(rect.Top));
    canvas.pLineTo(float(rect.Right), float(rect.Top));
    canvas.pLineTo(float(rect.Right), float(rect.Bottom));
    canvas.pLineTo(float(rect.Left), float(rect.Bottom));
    canvas.pClosePath();
    canvas.pClip();
    canvas.pEndPath();
    cell.Print(canvas, x, y);
    canvas.pRestoreGState();
}

void TQXGridBase::Resume(const TBand& band)
{
    if (band.LastRow < 0) {
        FPrintedCol = -1;
        FPrintedRow = -1;
    } else if (band.RowComplete) {
        FPrintedCol = -1;
        FPrintedRow = band.LastRow >= RowCount() - 1 ? -1 : band.LastRow;
    } else {
        FPrintedCol = band.LastCol;
    }
}
