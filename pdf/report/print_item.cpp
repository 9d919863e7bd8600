/*
 * Turns an item's percent placement into page points and records when the item is complete. Place
 * must run before BeginChart, which draws the frame from FRealRect. Finish sets PrintEnd, which
 * the document reads to skip completed main and foot items; head items are not marked, so they
 * repeat on later pages.
 */
#include "pdf/report/print_item.h"

#include "pdf/writer/pdf_contents.h"
#include "pdf/writer/pdf_writer.h"

#include <algorithm>

TQXPrintItem::TQXPrintItem(TPDFMaker& maker) : FMeasure(maker), FMaker(maker) {}

TQXPrintItem::~TQXPrintItem() = default;

void TQXPrintItem::SetDefaultFont(TPDFFontID Value)
{
    FDefaultFont = Value;
}

void TQXPrintItem::SetDefaultFontSize(float Value)
{
    FDefaultFontSize = Value;
}

void TQXPrintItem::SetPrintItemRect(int Top, int Left, int Right, int Bottom)
{
    FItemRect.Top = std::max(Top, -20);
    FItemRect.Left = std::max(Left, 0);
    FItemRect.Right = std::min(Right, 100);
    FItemRect.Bottom = std::min(Bottom, 100);
}

bool TQXPrintItem::Print(TPDFContents&, const TPDFRect&, bool&, bool&, int)
{
    // True counts as finished; false would make the document start another page.
    return true;
}

void TQXPrintItem::NoteLayoutFault(const QString& What)
{
    FLayoutFaults.push_back({FMaker.Page(), What});
}

void TQXPrintItem::Place(const TPDFRect& PrintRect, TPlacement placement)
{
    const float w = float(PrintRect.Right - PrintRect.Left);
    const float h = float(PrintRect.Top - PrintRect.Bottom);
    // Heights grow upwards, so Top is subtracted: in a space 700 high, 10 lies 70 below its top
    // and -20 lies 140 above it.
    FRealRect.Top = PrintRect.Top - Nearest(h * FItemRect.Top / 100.0);
    FRealRect.Left = PrintRect.Left + Nearest(w * FItemRect.Left / 100.0);
    const int width = Nearest(w * FItemRect.Right / 100.0);
    const int height = Nearest(h * FItemRect.Bottom / 100.0);
    // With a width of 500, Left 20 and Right 60, the right edge is 400 from the left margin, but
    // 300 for AbsoluteRight.
    FRealRect.Right = (placement == TPlacement::AbsoluteRight ? PrintRect.Left : FRealRect.Left) + width;
    FRealRect.Bottom = (placement == TPlacement::AbsoluteBottom ? PrintRect.Top : FRealRect.Top) - height;
}

void TQXPrintItem::BeginChart(TPDFContents& canvas)
{
    canvas.FontSize = FDefaultFontSize;
    canvas.Font = FDefaultFont;
    canvas.FillColor = kPDFBlack;
    canvas.DrawSoftRect(float(FRealRect.Left), float(FRealRect.Top), float(FRealRect.Right), float(FRealRect.Bottom));
}

void TQXPrintItem::Finish(bool foot)
{
    if (PrintType == TPrintItemType::gtDocMain || (foot && PrintType == TPrintItemType::gtDocFoot))
        PrintEnd = true;
}
