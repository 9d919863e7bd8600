/*
 * Builds a report around one grid: Print repeats header, grid part and footer line on page after
 * page until the grid says it is done, and ShowPDF then ends the file. The page counters are kept
 * here but advanced by the grid.
 */
#include "pdf/report/single_grid_report.h"

#include "pdf/writer/pdf_contents.h"

#include <algorithm>

namespace {

// The grid ends this far above the bottom margin; its page number and the footer line stand
// below it.
constexpr int kGridFootRoom = 10;

} // namespace

TMVTPdf::TMVTPdf(TQXPageSize PageSize)
{
    const QSize size = PageSizePoints(PageSize);
    FMaker.SetPageWidth(size.width());
    FMaker.SetPageHeight(size.height());
    FPageRect = {42, size.height() - 42, size.width() - 42, 42};
    FFile = std::make_unique<TReportFile>(FMaker);
    FGrid = std::make_unique<TQXGrid>(FMaker);
    SetSubTitleRows(1);
}

TMVTPdf::~TMVTPdf() = default;

void TMVTPdf::SetSubTitleRows(int Value)
{
    FSubTitle.assign(size_t(std::max(Value, 0)), TQXTitle());
}

void TMVTPdf::Print()
{
    // The grid raises FVPageCnt after each finished band, so a value above 1 means that earlier
    // pages exist and this grid needs a fresh one.
    if (FVPageCnt > 1)
        FMaker.NewPage();
    else
        FVPageCnt = 1;
    FHPageCnt = 0;
    for (;;) {
        TPDFContents& canvas = *FMaker.Canvas();
        FCurrentY = float(FPageRect.Top);
        PrintReportHeader(canvas, FPageRect, Title, FSubTitle, PrintDate, float(2 * Title.FontSize - 4), FCurrentY);
        const TPDFRect rect{FPageRect.Left, int(FCurrentY), FPageRect.Right, FPageRect.Bottom - kGridFootRoom};
        const bool done = FGrid->Print(canvas, rect, FHPageCnt, FVPageCnt);
        // Same baseline as the grid's page number: 42 - 10 - 12 = 20 points above the paper's
        // edge.
        PrintFooterLine(canvas, float(FPageRect.Left), float(rect.Bottom - 12));
        if (done)
            break;
        FMaker.NewPage();
    }
}

void TMVTPdf::ShowPDF()
{
    FFile->Show(FGrid->LayoutFaults());
}
