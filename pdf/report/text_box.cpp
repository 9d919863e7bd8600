/*
 * Draws a text box whole on one page; the continuation flags stay untouched, because text that
 * does not fit is noted as a fault and not carried over.
 */
#include "pdf/report/text_box.h"

#include "pdf/writer/pdf_contents.h"

bool TQXPrintText::Print(TPDFContents& Canvas, const TPDFRect& PrintRect, bool&, bool&, int PrintPage)
{
    if (WaitsForPage(PrintPage))
        return false;
    Place(PrintRect, TPlacement::Box);
    Canvas.StrokeColor = kPDFBlack;
    Canvas.LineWidth = 1;
    BeginChart(Canvas);
    // The square's width, cut to whole points, serves as line height: with 12 and a Top of 500 the
    // first line stands at 485.
    const float s = float(int(Canvas.TextWidth(QStringLiteral("■"))));
    if (!Canvas.TextOutRect(float(FRealRect.Top) - s - 3, float(FRealRect.Left) + 3, float(FRealRect.Right) - 5,
                            float(FRealRect.Bottom) + 3, Value))
        NoteLayoutFault(QStringLiteral("text box leaves lines of \"%1\" out").arg(Value));
    Finish(true);
    return true;
}
