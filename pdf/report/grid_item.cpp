/*
 * Prints a table one page at a time and can turn one column's data rows into graph cells. The
 * graph column index steers both: cells are made through NewCell, which reads it, and Print
 * reserves room and draws a legend when it is set. Each Print call starts from the row and column
 * the previous call stored, so the calls must follow page order.
 */
#include "pdf/report/grid_item.h"

#include "pdf/writer/pdf_contents.h"

namespace {

// Room kept under a grid with a graph column for the legend.
constexpr int kLegendRoom = 45;

} // namespace

// The base constructor creates the first cell with its own NewCell, because the override here is
// not yet in effect.
TQXGridEx::TQXGridEx(TPDFMaker& maker) : TQXGridBase(maker) {}

std::unique_ptr<TQXCell> TQXGridEx::NewCell(const TQXColumn& column, const TQXRow& row)
{
    if (column.Number() == FGraphCol && row.Number() >= TitleRows)
        return std::make_unique<TQXISCell>(*this, column, row);
    return TQXGridBase::NewCell(column, row);
}

void TQXGridEx::SetGraphCol(int Value)
{
    if (Value >= ColCount() || Value == FGraphCol)
        return;
    const int previous = FGraphCol;
    // Must change before the cells are renewed: NewCell compares against it, so the old column
    // turns plain and the new one gets graph cells.
    FGraphCol = Value < 0 ? -1 : Value;
    if (previous >= 0)
        RenewCells(previous, TitleRows);
    if (FGraphCol >= 0)
        RenewCells(FGraphCol, TitleRows);
}

bool TQXGridEx::Print(TPDFContents& Canvas, const TPDFRect& PrintRect, bool& HPageCnt, bool& VPageCnt, int PrintPage)
{
    if (WaitsForPage(PrintPage))
        return false;
    TPDFRect area = PrintRect;
    if (FGraphCol >= 0)
        area.Bottom += kLegendRoom;
    Place(area, TPlacement::Box);
    // Widths must be final before PrintBand, which decides by them which columns fit.
    ApplyColumnWidths(float(FRealRect.Left), float(FRealRect.Right));
    const TBand band = PrintBand(Canvas, FRealRect);
    Resume(band);
    // DrawLegend measures and draws in whatever font is current, so it is set here.
    Canvas.Font = TPDFFontID::fiGothic;
    Canvas.FontSize = 11;
    Canvas.FillColor = kPDFBlack;
    float y = band.Y;
    if (FGraphCol >= 0)
        y = DrawLegend(Canvas, float(FRealRect.Left), y);
    if (FPrintedCol >= 0)
        HPageCnt = true;
    if (FPrintedRow >= 0)
        VPageCnt = true;
    if (!Complete())
        return false;
    if (PrintType == TPrintItemType::gtDocMain) {
        PrintEnd = true;
        const float used = float(PrintRect.Top) - y;
        const float room = float(PrintRect.Top - area.Bottom);
        // With a graph column y is the legend's last baseline, so the legend counts as used. Top
        // 800, area.Bottom 100 and y 450 give 350 / 700 * 100 = 50.
        FItemRect.Bottom = room > 0 ? Nearest(used / room * 100) : 100;
    }
    return true;
}

float TQXGridEx::DrawLegend(TPDFContents& canvas, float x, float y)
{
    // A grid with title rows only has no graph cell, so the default colours serve.
    const TQXISCell* cell = TitleRows < RowCount() ? GraphCell(FGraphCol, TitleRows) : nullptr;
    const TQXGraphMarks marks = cell ? cell->Marks() : TQXGraphMarks();
    const float s = canvas.TextWidth(QStringLiteral("■"));
    float lineY = y;
    const auto line = [&](const QString& caption, const QString& symbol,
                          std::initializer_list<std::pair<TColor, QString>> entries) {
        float pieceX = x;
        const auto piece = [&](const QString& text, TColor color) {
            canvas.FillColor = color;
            canvas.TextOut(pieceX, lineY, text);
            pieceX += canvas.TextWidth(text);
        };
        piece(caption, kPDFBlack);
        for (const auto& [color, label] : entries) {
            piece(symbol, color);
            piece(label, kPDFBlack);
        }
    };
    lineY = y - s;
    line(QStringLiteral("グラフマーク:"), QStringLiteral("▲"),
         {{marks.EARMark, QStringLiteral("推定平均必要量　　 ")},
          {marks.RDAMark, QStringLiteral("推奨量　　　　　　 ")},
          {marks.AIMark, QStringLiteral("目安量　　　 ")},
          {marks.DGMark, QStringLiteral("目標量　　　　 ")},
          {marks.ULMark, QStringLiteral("耐容上限量 ")}});
    // The lambda holds lineY by reference, so this moves the next line down; with s = 11 it lands
    // at y - 24.
    lineY = lineY - s - 2;
    line(QStringLiteral("グラフカラー:"), QStringLiteral("■"),
         {{marks.EARMark, QStringLiteral("不足の心配ややあり ")},
          {marks.RDAMark, QStringLiteral("不足の心配ほぼ無し ")},
          {marks.AIMark, QStringLiteral("標準的摂取量 ")},
          {marks.DGMark, QStringLiteral("健康維持に好適 ")},
          {marks.ULMark, QStringLiteral("摂取過多　 ")},
          {marks.DownerMark, QStringLiteral("摂取基準外 ")}});
    return lineY;
}
