#pragma once

// TQXPrintItem: the base of everything a report document (TMVTPdfEx) places on its pages:
// grids, text boxes, radar, PFC and line charts. An item is placed in percent of the space
// below the page header and draws, on each page the document prints, the part of it that
// belongs there. It measures texts with a measure of its own, which lives as long as the
// document's writer, and draws only on the page it is handed while it prints: the pages go out
// one after another, and the item keeps none of them.

#include "pdf/report/layout_faults.h"
#include "pdf/report/layout_types.h"
#include "pdf/writer/text_measure.h"

#include <QString>

class TPDFContents;
class TPDFMaker;

class TQXPrintItem {
public:
    explicit TQXPrintItem(TPDFMaker& maker);
    virtual ~TQXPrintItem();
    TQXPrintItem(const TQXPrintItem&) = delete;
    TQXPrintItem& operator=(const TQXPrintItem&) = delete;

    float DefaultIndentWidth() const { return FDefaultIndentWidth; }
    TPDFFontID DefaultFont() const { return FDefaultFont; }
    virtual void SetDefaultFont(TPDFFontID Value);
    float DefaultFontSize() const { return FDefaultFontSize; }
    virtual void SetDefaultFontSize(float Value);

    // Placement in percent (Left, Top, Right, Bottom): Top and Left are offsets from the top of
    // the free space and from the left margin; Right and Bottom are a width and a height for a
    // grid and a text box (the charts read them differently, see their classes).
    const TPDFRect& ItemRect() const { return FItemRect; }
    // Stores the placement; Top is raised to -20 at least (a negative Top reaches into the
    // header), Left to 0, Right and Bottom lowered to 100 at most.
    void SetPrintItemRect(int Top, int Left, int Right, int Bottom);
    // The rectangle in points of the last Print.
    const TPDFRect& RealRect() const { return FRealRect; }

    TPrintItemType PrintType = TPrintItemType::gtDocMain;
    // When not 0 the item draws only on the page of that number (see TMVTPdfEx::Print).
    int PrintOutPage = 0;
    // True once a main or foot item has been drawn completely.
    bool PrintEnd = false;
    // The text of a text box.
    QString Value;

    // Draws the part of the item that belongs on this page inside PrintRect, on the page's
    // contents Canvas; sets HPageCnt when it continues to the right on a further page and
    // VPageCnt when it continues downwards. Returns true when nothing of it is left. The base
    // draws nothing.
    virtual bool Print(TPDFContents& Canvas, const TPDFRect& PrintRect, bool& HPageCnt, bool& VPageCnt, int PrintPage);

    // True when the item waits for another page number than PrintPage.
    bool WaitsForPage(int PrintPage) const { return PrintOutPage != 0 && PrintOutPage != PrintPage; }

    // What the item could not print as it was given, noted on the page being drawn; the
    // document hands the faults of all its items on when it shows its file.
    void NoteLayoutFault(const QString& What);
    const TLayoutFaults& LayoutFaults() const { return FLayoutFaults; }

protected:
    // How Right and Bottom of the placement turn into points.
    enum class TPlacement {
        Box,            // both are extents from the item's own Left and Top
        AbsoluteBottom, // Bottom is measured from the top of the free space
        AbsoluteRight,  // Right is measured from the left margin
    };
    // Computes RealRect from PrintRect and the placement.
    void Place(const TPDFRect& PrintRect, TPlacement placement);
    // The common beginning of the charts and the text box: canvas font and size from the
    // defaults, fill colour black, the rounded frame around RealRect.
    void BeginChart(TPDFContents& canvas);
    // The item is complete: PrintEnd for a main item (and for a foot item when `foot` is true).
    void Finish(bool foot);

    // For measuring outside a page, in the fonts of the document.
    TPDFTextMeasure FMeasure;
    float FDefaultIndentWidth = 10;
    TPDFRect FItemRect{0, 0, 100, 100};
    TPDFRect FRealRect;

private:
    TPDFMaker& FMaker;
    TLayoutFaults FLayoutFaults;
    TPDFFontID FDefaultFont = TPDFFontID::fiGothic;
    float FDefaultFontSize = 11;
};
