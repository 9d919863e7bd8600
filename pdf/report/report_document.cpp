/*
 * Spreads the items of a report over as many pages as they need, then hands the file on with the
 * layout faults. Each pass of Print handles one page: the header, which fixes the top of the free
 * space, then head and main items, then foot items once the main ones are done, and last the page
 * number. allDone is worked out anew on each pass and ends the loop, while anyH and anyV stay set
 * once an item has continued.
 */
#include "pdf/report/report_document.h"

#include "pdf/writer/pdf_contents.h"

#include <algorithm>

namespace {

// Items print above this distance from the bottom margin; the footer line and the page
// number stand below it.
constexpr int kFootRoom = 15;

} // namespace

TMVTPdfEx::TMVTPdfEx(TQXPageSize PageSize) : FPageSize(PageSize)
{
    const QSize size = PageSizePoints(PageSize);
    FMaker.SetPageWidth(size.width());
    FMaker.SetPageHeight(size.height());
    // The order is left, top, right, bottom, with heights counted from the lower page edge: a page
    // 842 high has its top at 800 and its bottom at 42.
    FPageRect = {42, size.height() - 42, size.width() - 42, 42};
    FFile = std::make_unique<TReportFile>(FMaker);
    SetSubTitleRows(1);
}

TMVTPdfEx::~TMVTPdfEx() = default;

void TMVTPdfEx::SetSubTitleRows(int Value)
{
    // A negative count cast to size_t would become a huge size, so it is raised to 0 first.
    FSubTitle.resize(size_t(std::max(Value, 0)));
}

template <class T> int TMVTPdfEx::Add()
{
    FPrintItems.push_back(std::make_unique<T>(FMaker));
    return PrintItemCount() - 1;
}

int TMVTPdfEx::AddGrid() { return Add<TQXGridEx>(); }
int TMVTPdfEx::AddTextBox() { return Add<TQXPrintText>(); }
int TMVTPdfEx::AddRader() { return Add<TQXPrintRader>(); }
int TMVTPdfEx::AddPFC() { return Add<TQXPrintPFC>(); }
int TMVTPdfEx::AddLGraph() { return Add<TQXPrintLGraph>(); }

void TMVTPdfEx::AddNewPage()
{
    FMaker.NewPage();
}

void TMVTPdfEx::PrintHeader(TPDFContents& canvas)
{
    PrintReportHeader(canvas, FPageRect, Title, FSubTitle, PrintDate, float(Title.FontSize + 2), FCurrentY);
}

float TMVTPdfEx::FreeHeight() const
{
    // As PrintReportHeader advances below the title and each subtitle line.
    float top = float(FPageRect.Top - (Title.FontSize + 2));
    for (const TQXTitle& line : FSubTitle)
        top -= float(line.FontSize + 2);
    // With the top at 800, a title of size 14 and one subtitle of size 10, top is 772; less 42 +
    // 15 this leaves 715.
    return top - float(FPageRect.Bottom + kFootRoom);
}

void TMVTPdfEx::Print()
{
    FHPages = 0;
    FVPages = 0;
    bool allDone = false;
    bool footPending = false;
    bool anyH = false;
    bool anyV = false;
    bool continuedAcross = false;
    while (!allDone) {
        // Fetched again on each pass, because NewPage at the end of the last one moved on to
        // another page.
        TPDFContents& canvas = *FMaker.Canvas();
        FCurrentX = 0;
        FCurrentY = float(FPageRect.Top);
        PrintHeader(canvas);
        allDone = true;
        const TPDFRect rect{FPageRect.Left, int(FCurrentY), FPageRect.Right, FPageRect.Bottom + kFootRoom};
        // FVPages advances only in PrintPageNumber, at the end of a pass, so the number stays
        // fixed while the items of this page are drawn.
        const int page = FVPages + 1;
        int awaitedPage = 0;
        bool pageH = false;
        for (const auto& item : FPrintItems) {
            // Head items are drawn whatever their PrintEnd says; main items drop out once it is
            // set.
            const bool head = item->PrintType == TPrintItemType::gtDocHead;
            const bool main = item->PrintType == TPrintItemType::gtDocMain && !item->PrintEnd;
            if (!head && !main)
                continue;
            if (item->WaitsForPage(page)) {
                if (main)
                    awaitedPage = std::max(awaitedPage, item->PrintOutPage);
                continue;
            }
            bool h = false;
            bool v = false;
            // Print stands left of && so that it runs even when an earlier item has already made
            // allDone false; swapped, the remaining items would be missing from this page.
            allDone = item->Print(canvas, rect, h, v, page) && allDone;
            anyH = anyH || h;
            anyV = anyV || v;
            pageH = pageH || h;
        }
        // A main item waiting for a later page keeps the pages going while the vertical count
        // runs towards it; an item whose page never comes ends with the others.
        if (awaitedPage > page && anyV)
            allDone = false;
        // May set allDone back to false when a foot item needs a further page.
        if (allDone)
            PrintFootItems(canvas, rect, page, allDone, footPending, anyH, anyV);
        if (PrintVelmora) {
            canvas.Font = Title.Font;
            PrintFooterLine(canvas, float(FPageRect.Left), float(FPageRect.Bottom));
        }
        PrintPageNumber(canvas, anyH, anyV, continuedAcross);
        // Set after the page number, which needs to know whether the previous page continued to
        // the right, not this one.
        continuedAcross = pageH;
        if (!allDone)
            FMaker.NewPage();
    }
}

void TMVTPdfEx::PrintFootItems(TPDFContents& canvas, const TPDFRect& rect, int page, bool& allDone, bool& footPending, bool& anyH, bool& anyV)
{
    bool h = false;
    bool v = false;
    for (const auto& foot : FPrintItems) {
        if (foot->PrintType != TPrintItemType::gtDocFoot || foot->PrintEnd || foot->WaitsForPage(page))
            continue;
        for (const auto& other : FPrintItems) {
            if (other == foot)
                continue;
            const TPDFRect& placed = other->ItemRect();
            if (foot->ItemRect().Top >= placed.Top + placed.Bottom)
                continue;
            // The foot item begins above the other's lower edge.
            if (footPending)
                break;
            // Percentages are compared, not drawn sizes. If the other item has Top 0 and Bottom
            // 70, a foot item at Top 60 with Bottom 30 still prints here, while one with Bottom 40
            // exceeds the remaining 30 and waits for the next page. There footPending ends the
            // check, so it cannot be put off again.
            if (100 - placed.Bottom < foot->ItemRect().Bottom) {
                allDone = false;
                footPending = true;
                anyV = true;
                break;
            }
        }
        // Once one foot item is put off, those after it in the list wait as well.
        if (allDone) {
            v = footPending;
            allDone = foot->Print(canvas, rect, h, v, page) && allDone;
        }
    }
    anyH = anyH || h;
    anyV = anyV || v;
}

void TMVTPdfEx::PrintPageNumber(TPDFContents& canvas, bool anyH, bool anyV, bool continuedAcross)
{
    if (!anyH && !anyV)
        return;
    // A page that follows one continued to the right is the next part across; any other page
    // starts the next band downwards.
    if (continuedAcross) {
        ++FHPages;
    } else {
        ++FVPages;
        FHPages = anyH ? 1 : 0;
    }
    // Two bands, each two pages across, read 1 - 1, 1 - 2, 2 - 1, 2 - 2; pages that continue only
    // downwards read 1, 2, 3.
    const QString text = FHPages == 0 ? QString::number(FVPages)
                                      : QStringLiteral("%1 - %2").arg(FVPages).arg(FHPages);
    canvas.Font = Title.Font;
    canvas.FontSize = 10;
    canvas.FillColor = kPDFBlack;
    const float x = float(Nearest((FPageRect.Right + 40) / 2.0));
    canvas.TextOut(float(Nearest(x - canvas.TextWidth(text) / 2)), float(FPageRect.Bottom), text);
}

void TMVTPdfEx::ShowPDF()
{
    TLayoutFaults faults;
    // Faults are noted while items draw, so Print has to come first. They are listed item by item,
    // not sorted by page.
    for (const auto& item : FPrintItems)
        faults.insert(faults.end(), item->LayoutFaults().begin(), item->LayoutFaults().end());
    FFile->Show(faults);
}
