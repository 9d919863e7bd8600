/*
 * Prints the next part of the grid, continuing where the band before it stopped, and writes the
 * page number under it.
 */
#include "pdf/report/single_grid.h"

#include "pdf/writer/pdf_contents.h"

bool TQXGrid::Print(TPDFContents& canvas, const TPDFRect& Rect, int& HPageCnt, int& VPageCnt)
{
    ApplyColumnWidths(float(Rect.Left), float(Rect.Right));
    const TBand band = PrintBand(canvas, Rect);
    // A band that fits across keeps HPageCnt at 0 and is numbered "2"; one that takes three pages
    // is numbered "2 - 1", "2 - 2", "2 - 3".
    if (band.RowComplete && HPageCnt > 0)
        ++HPageCnt;
    else if (!band.RowComplete)
        ++HPageCnt;
    Resume(band);
    const QString text = HPageCnt == 0 ? QString::number(VPageCnt) : QStringLiteral("%1 - %2").arg(VPageCnt).arg(HPageCnt);
    canvas.Font = TPDFFontID::fiGothic;
    canvas.FontSize = 10;
    canvas.FillColor = kPDFBlack;
    canvas.TextOut(float(Rect.Right + 40) / 2 - canvas.TextWidth(text) / 2, float(Rect.Bottom - 12), text);
    if (FPrintedCol < 0) {
        HPageCnt = 0;
        ++VPageCnt;
    }
    return Complete();
}
