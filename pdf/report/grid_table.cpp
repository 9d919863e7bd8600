#include "pdf/report/grid_table.h"

#include "pdf/writer/pdf_contents.h"
#include "pdf/writer/pdf_text.h"
#include "platform/cp932.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr TColor kCellFill = 0xBEBEBE;
const QString kSquareOutline = QStringLiteral("□");

// The canvas takes the style of a line, as drawing it with LineTo would leave it.
void UseLine(TPDFContents& canvas, const TQXCellLine& line)
{
    canvas.LineWidth = line.Line.Width;
    canvas.LineJoinStyle = line.Join;
    canvas.LineCapStyle = line.Line.Cap;
    canvas.StrokeColor = line.Line.Color;
}

std::vector<TPDFLine> Strokes(const std::vector<TQXCellLine>& lines)
{
    std::vector<TPDFLine> strokes;
    strokes.reserve(lines.size());
    for (const TQXCellLine& line : lines)
        strokes.push_back(line.Line);
    return strokes;
}

// The CP932 bytes of a cell's text, as the canvas measures and draws them, converted once for
// both; the storage serves every cell of the thread, until the next call.
QByteArray& TextBytes(const QString& text)
{
    thread_local QByteArray bytes;
    ToPDFText(text, bytes);
    return bytes;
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
// character, as drawing converts it. `measure` is a canvas or a text measure, in the font and
// size of the text.
template <class TMeasure> QString FittingStart(TMeasure& measure, const QString& text, float room)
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
            w = measure.TextWidthAnsi(QByteArray::fromRawData(bytes.constData() + at, length));
            at += length;
        } else {
            w = measure.TextWidth(text.mid(i, n));
        }
        w += i > 0 ? measure.CharSpace : 0;
        if (width + w > room)
            break;
        width += w;
        i += n;
        end = i;
    }
    return text.left(end);
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x3000);
}

// A line may end after a blank or a middle dot, as in "魚介・肉・卵".
bool EndsWord(QChar c)
{
    return IsBlank(c) || c == QChar(0x30FB) || c == QChar(0xFF65);
}

// Characters that do not begin a line: closing brackets and punctuation, the middle dot, the
// long vowel mark and the small kana.
bool StaysAtLineEnd(QChar c)
{
    static const QString kNoLineStart = QStringLiteral("、。，．・：；！？ー）］｝」』＞〉》〕】ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ)]}>,.:;!?･ｰｧｨｩｪｫｯｬｭｮ");
    return kNoLineStart.contains(c);
}

// The lines of a wrapped text, each as wide as `room` at most. With `atWords` a line ends after
// its last blank or middle dot that fits when the line is then at least half as wide (so that
// the words of a food name stay together); else, or without one, after its last character that
// fits, or one before when the next would begin a line it must not. The blanks at a line's
// ends are not part of it. Empty when not even one character fits.
template <class TMeasure> QStringList WrappedLines(TMeasure& measure, const QString& text, float room, bool atWords)
{
    QStringList lines;
    for (QString rest = text; !rest.isEmpty();) {
        QString line = FittingStart(measure, rest, room);
        if (line.isEmpty())
            return {};
        if (line.size() < rest.size() && !IsBlank(rest[line.size()])) {
            qsizetype end = line.size() - 1;
            while (atWords && end > 0 && !EndsWord(line[end]))
                --end;
            if (atWords && end > 0 && measure.TextWidth(line.left(end + 1)) * 2 >= measure.TextWidth(line))
                line.truncate(end + 1);
            else if (line.size() > 1 && StaysAtLineEnd(rest[line.size()]))
                line.chop(line.back().isLowSurrogate() ? 2 : 1);
        }
        rest.remove(0, line.size());
        while (!rest.isEmpty() && IsBlank(rest.front()))
            rest.remove(0, 1);
        while (!line.isEmpty() && IsBlank(line.back()))
            line.chop(1);
        lines << line;
    }
    return lines;
}

// The distance of a text aligned to a side of its cell from the line there.
constexpr float kTextDistance = 2;
// The room of the lines of a wrapped text, that distance inside each side of the cell's room.
constexpr float kWrapPadding = 2 * kTextDistance;

// The distance from one wrapped line's baseline to the next.
float Leading(float size)
{
    return size + 2;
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

float TQXCell::IndentWidth() const
{
    return float(Indent) * FGrid.DefaultIndentWidth();
}

void TQXCell::PrintFill(TPDFContents& Canvas, float CellLeft, float CellTop) const
{
    if (FMarged || !Fill)
        return;
    Canvas.FillColor = kCellFill;
    Canvas.FillRect(CellLeft + IndentWidth(), CellTop - 1, CellLeft + Width(), CellTop - Height());
    Canvas.FillColor = kPDFBlack;
}

void TQXCell::AddLines(std::vector<TQXCellLine>& lines, float CellLeft, float CellTop) const
{
    if (FMarged)
        return;
    const float x = CellLeft;
    const float y = CellTop;
    const float w = Width();
    const float h = Height();
    const float indent = IndentWidth();
    const auto add = [&lines](float x1, float y1, float x2, float y2, float width, TLineJoinStyle join,
                              TLineCapStyle cap, TColor color) {
        lines.push_back({{x1, y1, x2, y2, width, cap, color}, join});
    };
    if (TopLineWrite)
        add(x + indent, y, x + w, y, TopLineWidth, TopLineJoinStyle, TopLineCapStyle, TopLineColor);
    if (LeftLineWrite) {
        add(x, y, x, y - h, LeftLineWidth, LeftLineJoinStyle, LeftLineCapStyle, LeftLineColor);
        for (int k = 1; k <= Indent; ++k) {
            const float step = x + float(k) * FGrid.DefaultIndentWidth();
            add(step, y, step, y - h, LeftLineWidth, LeftLineJoinStyle, LeftLineCapStyle, LeftLineColor);
        }
    }
    if (RightLineWrite)
        add(x + w, y, x + w, y - h, RightLineWidth, RightLineJoinStyle, RightLineCapStyle, RightLineColor);
    if (BottomLineWrite) {
        // The last title row closes the title across the indent.
        const float from = RowNo() == FGrid.TitleRows - 1 ? x : x + indent;
        add(from, y - h, x + w, y - h, BottomLineWidth, BottomLineJoinStyle, BottomLineCapStyle, BottomLineColor);
    }
}

void TQXCell::PrintValue(TPDFContents& Canvas, float CellLeft, float CellTop)
{
    if (!FMarged)
        DrawValue(Canvas, CellLeft, CellTop, Width(), Height(), IndentWidth());
}

void TQXCell::DrawValue(TPDFContents& canvas, float x, float y, float w, float h, float indent)
{
    canvas.FillColor = FontColor;
    canvas.Font = Font;
    canvas.FontSize = FontSize;
    const float room = w - indent;
    // A text aligned to one side keeps its distance from the line there, and must not reach the
    // line on the other side.
    const float fit = room - kTextDistance;
    QByteArray& bytes = TextBytes(Value);
    float width = canvas.TextWidthAnsi(bytes);
    if (WrapText && width > fit) {
        // Whole words in smaller type rather than words broken.
        for (const bool atWords : {true, false}) {
            for (float size = FontSize; size >= kMinFontSize; size -= 0.5f) {
                canvas.FontSize = size;
                if (DrawWrapped(canvas, x + indent, y, room, h, atWords))
                    return;
            }
        }
        canvas.FontSize = FontSize;
    }
    for (float size = FontSize - 0.5f; width > fit && size >= kMinFontSize; size -= 0.5f) {
        canvas.FontSize = size;
        width = canvas.TextWidthAnsi(bytes);
    }
    if (width > fit) {
        canvas.FontSize = FontSize;
        const QString whole = Value;
        Value = FittingStart(canvas, Value, fit);
        width = canvas.TextWidthAnsi(TextBytes(Value));
        // The sum of the parts may differ from the whole in the last bit of a float.
        while (!Value.isEmpty() && width > fit) {
            ChopLast(Value);
            width = canvas.TextWidthAnsi(TextBytes(Value));
        }
        FGrid.NoteLayoutFault(QStringLiteral("cell %1,%2 of %3 pt cuts \"%4\" to \"%5\"")
                                  .arg(ColNo()).arg(RowNo()).arg(double(fit)).arg(whole, Value));
    }
    if (Value.isEmpty())
        return;
    float textX = x + indent + kTextDistance;
    if (Align == TQXAlign::alRight)
        textX = x + w - width - kTextDistance;
    else if (Align == TQXAlign::alCenter)
        textX = x + indent + (room - width) / 2;
    canvas.TextOutAnsi(textX, y - h + (h - canvas.FontSize + 1) / 2, bytes);
}

bool TQXCell::DrawWrapped(TPDFContents& canvas, float x, float y, float room, float h, bool atWords)
{
    const float size = canvas.FontSize;
    const float leading = Leading(size);
    const QStringList lines = WrappedLines(canvas, Value, room - kWrapPadding, atWords);
    if (lines.isEmpty() || lines.size() > qsizetype((h - 2) / leading))
        return false;
    // The block of lines stands in the middle of the cell, each line aligned like a single one.
    const float block = float(lines.size()) * leading - 2;
    float base = y - (h - block) / 2 - size;
    for (const QString& line : lines) {
        const float width = canvas.TextWidth(line);
        float textX = x + kTextDistance;
        if (Align == TQXAlign::alRight)
            textX = x + room - width - kTextDistance;
        else if (Align == TQXAlign::alCenter)
            textX = x + (room - width) / 2;
        canvas.TextOut(textX, base, line);
        base -= leading;
    }
    return true;
}

float TQXCell::NeededHeight(TPDFTextMeasure& measure) const
{
    if (!WrapText || !GrowRow || FMarged || FMargeRow > RowNo())
        return 0;
    measure.Font = Font;
    measure.FontSize = FontSize;
    const float room = Width() - IndentWidth();
    if (measure.TextWidth(Value) <= room - kTextDistance)
        return 0;
    // The lines with a point more above and below them than DrawWrapped needs.
    const qsizetype lines = WrappedLines(measure, Value, room - kWrapPadding, true).size();
    return float(lines) * Leading(FontSize) + 4;
}

// Grid

TQXGridBase::TQXGridBase(TPDFMaker& maker) : TQXPrintItem(maker)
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
    FMeasure.Font = font;
    FMeasure.FontSize = size;
}

float TQXGridBase::GetFontWidth(float FontSize)
{
    SetMeasureFont(DefaultFont(), FontSize);
    return FMeasure.TextWidth(kSquareOutline) + 4;
}

void TQXGridBase::ApplyColumnWidths(float left, float right)
{
    for (const auto& column : FColumns) {
        if (column->WidthOfStrLen() != 0) {
            SetMeasureFont(column->Font(), column->FontSize());
            column->SetWidth(FMeasure.TextWidth(kSquareOutline.repeated(column->WidthOfStrLen())) + 2);
        }
    }
    for (const auto& column : FColumns) {
        if (column->WidthOfSizeRatio() != 0)
            column->SetWidth(column->WidthOfSizeRatio() * (right - left) / 100);
    }
}

// The band's cells in their order, and the lines of those drawn unclipped as they are stroked:
// the level ones from the top down, then the upright ones from left to right, lines at one
// place in the order they come. Lines that go on from each other then follow each other, and
// where an upright line crosses a level one it lies on top, as the next row's lines used to
// cover the row before.
struct TQXGridBase::TBandDrawing {
    struct TStep {
        TQXCell* Cell;
        float X;
        float Y;
        const TPDFRect* Clip; // the rectangle a cell that does not fit is clipped to
        TQXCellLine Style;    // the line style the canvas holds when the cell is drawn
    };

    explicit TBandDrawing(const TPDFContents& canvas)
        : Style{{0, 0, 0, 0, canvas.LineWidth, canvas.LineCapStyle, canvas.StrokeColor}, canvas.LineJoinStyle}
    {
    }

    // A row's top lines come after the lines at its top that the rows above drew.
    void BeginRow(float top)
    {
        Level.insert(Level.end(), Below.begin(), Below.end());
        Below.clear();
        RowTop = top;
    }

    void AddCell(TQXCell& cell, float x, float y, const TPDFRect* clip)
    {
        cell.Place(x, y);
        CellLines.clear();
        cell.AddLines(CellLines, x, y);
        if (clip) {
            // A clipped cell draws its own lines when its turn comes.
            Steps.push_back({&cell, x, y, clip, Style});
        } else {
            for (const TQXCellLine& line : CellLines)
                AddLine(line.Line);
        }
        if (!CellLines.empty())
            Style = CellLines.back();
        if (!clip)
            Steps.push_back({&cell, x, y, nullptr, Style});
    }

    // A line that closes a row or the band, in the cap and join the canvas holds at that point.
    void AddClosingLine(float x1, float y1, float x2, float y2, const TQXLine& line)
    {
        Style = {{x1, y1, x2, y2, line.Width, Style.Line.Cap, line.Color}, Style.Join};
        AddLine(Style.Line);
    }

    std::vector<TPDFLine> Strokes()
    {
        BeginRow(RowTop);
        // Only the bottom of a cell merged over rows comes out of order.
        const auto downwards = [](const TPDFLine& a, const TPDFLine& b) { return a.Y1 > b.Y1; };
        if (!std::is_sorted(Level.begin(), Level.end(), downwards))
            std::stable_sort(Level.begin(), Level.end(), downwards);
        std::vector<TPDFLine> strokes = std::move(Level);
        for (const TColumnLines& column : Upright)
            strokes.insert(strokes.end(), column.Lines.begin(), column.Lines.end());
        return strokes;
    }

    std::vector<TStep> Steps;
    TQXCellLine Style; // the line style after the last line

private:
    struct TColumnLines {
        float X;
        std::vector<TPDFLine> Lines;
    };

    void AddLine(const TPDFLine& line)
    {
        if (line.Y1 == line.Y2) {
            (line.Y1 == RowTop ? Level : Below).push_back(line);
            return;
        }
        // Rows mostly meet the same places from left to right.
        if (NextColumn >= Upright.size() || Upright[NextColumn].X != line.X1) {
            const auto at = std::lower_bound(Upright.begin(), Upright.end(), line.X1,
                                             [](const TColumnLines& c, float x) { return c.X < x; });
            NextColumn = size_t(at - Upright.begin());
            if (at == Upright.end() || at->X != line.X1)
                Upright.insert(at, TColumnLines{line.X1, {}});
        }
        Upright[NextColumn++].Lines.push_back(line);
    }

    std::vector<TQXCellLine> CellLines;
    std::vector<TPDFLine> Level; // from the top down as far as the current row's top
    std::vector<TPDFLine> Below; // the level lines below the current row's top
    std::vector<TColumnLines> Upright;
    size_t NextColumn = 0;
    float RowTop = 0;
};

TQXGridBase::TBand TQXGridBase::PrintBand(TPDFContents& canvas, const TPDFRect& rect)
{
    TBand band;
    TBandDrawing drawing(canvas);
    float y = float(rect.Top);
    float dataTop = y; // below the title rows
    bool dataRowPlaced = false;
    float lastRight = 0;
    const auto below = [&rect](float top, float height) { return float(rect.Bottom) > top - height; };
    for (int row = 0; row < RowCount(); ++row) {
        if (FPrintedRow >= 0 && row >= TitleRows && row <= FPrintedRow)
            row = FPrintedRow + 1;
        if (row >= RowCount())
            break;
        FitRowHeight(row);
        const TQXRow& current = *Row(row);
        const bool fits = !below(y, current.Height());
        // A heading goes to the next page with what it heads, unless they never fit one.
        const float kept = current.KeepWithNext() ? KeptHeight(row) : current.Height();
        if (dataRowPlaced && (!fits || (below(y, kept) && !below(dataTop, kept)))) {
            drawing.AddClosingLine(float(rect.Left), y, lastRight, y, current.TLine());
            break;
        }
        drawing.BeginRow(y);
        PlaceRow(row, rect, y, !fits, band, drawing);
        lastRight = band.LastRight;
        band.LastRow = row;
        dataRowPlaced = dataRowPlaced || row >= TitleRows;
        y -= current.Height();
        if (!dataRowPlaced)
            dataTop = y;
    }
    band.Y = y;
    DrawBand(canvas, drawing);
    return band;
}

void TQXGridBase::FitRowHeight(int row)
{
    TQXRow& current = *Row(row);
    for (int col = 0; col < ColCount(); ++col) {
        const TQXCell& cell = *Cells(col, row);
        if (cell.GrowRow)
            current.SetHeight(std::max(current.Height(), cell.NeededHeight(FMeasure)));
    }
}

float TQXGridBase::KeptHeight(int row)
{
    float height = Row(row)->Height();
    for (int next = row + 1; next < RowCount() && Row(next - 1)->KeepWithNext(); ++next) {
        FitRowHeight(next);
        height += Row(next)->Height();
    }
    return height;
}

void TQXGridBase::PlaceRow(int row, const TPDFRect& rect, float y, bool clipRow, TBand& band, TBandDrawing& drawing)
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
            drawing.AddClosingLine(x, y, x, y - Row(row)->Height(), Col(band.LastCol)->RLine());
            break;
        }
        drawing.AddCell(*Cells(col, row), x, y, clipRow || !fits ? &rect : nullptr);
        x += width;
        band.LastRight = x;
        band.LastCol = col;
        dataColPlaced = dataColPlaced || col >= TitleCols;
    }
    band.RowComplete = col >= ColCount();
}

void TQXGridBase::DrawBand(TPDFContents& canvas, TBandDrawing& drawing)
{
    for (const TBandDrawing::TStep& step : drawing.Steps) {
        if (!step.Clip)
            step.Cell->PrintFill(canvas, step.X, step.Y);
    }
    canvas.StrokeLines(drawing.Strokes());
    for (const TBandDrawing::TStep& step : drawing.Steps) {
        UseLine(canvas, step.Style);
        if (step.Clip)
            PrintCellClipped(canvas, *step.Cell, step.X, step.Y, *step.Clip);
        else
            step.Cell->PrintValue(canvas, step.X, step.Y);
    }
    UseLine(canvas, drawing.Style);
}

void TQXGridBase::PrintCellClipped(TPDFContents& canvas, TQXCell& cell, float x, float y, const TPDFRect& rect)
{
    if (!cell.Value.isEmpty() && !cell.Marged() &&
        (x + cell.Width() > float(rect.Right) || y - cell.Height() < float(rect.Bottom)))
        NoteLayoutFault(QStringLiteral("cell %1,%2 is larger than the page and clips \"%3\"")
                            .arg(cell.ColNo()).arg(cell.RowNo()).arg(cell.Value));
    canvas.pSaveGState();
    canvas.pMoveTo(float(rect.Left), float(rect.Top));
    canvas.pLineTo(float(rect.Right), float(rect.Top));
    canvas.pLineTo(float(rect.Right), float(rect.Bottom));
    canvas.pLineTo(float(rect.Left), float(rect.Bottom));
    canvas.pClosePath();
    canvas.pClip();
    canvas.pEndPath();
    cell.PrintFill(canvas, x, y);
    std::vector<TQXCellLine> lines;
    cell.AddLines(lines, x, y);
    canvas.StrokeLines(Strokes(lines));
    if (!lines.empty())
        UseLine(canvas, lines.back());
    cell.PrintValue(canvas, x, y);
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
