#pragma once

// TMVTPdfEx: the report document on which most reports are built. A caller creates it for a
// page size, sets the title and subtitle lines, adds print items (grids, text boxes, radar,
// PFC and line charts), places each on the page in percent (SetPrintItemRect), calls Print,
// which lays the items out over as many pages as they need, and ShowPDF, which finishes the
// PDF file in the temporary folder and opens it in the viewer.
//
// Typical use:
//     TMVTPdfEx pdf(TQXPageSize::psA4tate);
//     pdf.PrintDate = Sorvane->PrintDate();
//     pdf.Title.Value = ...; pdf.SetSubTitleRows(2); pdf.SubTitle(0).Value = ...;
//     auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
//     ... counts, styles, texts; grid->SetPrintItemRect(0, 0, 100, 100);
//     pdf.Print();
//     pdf.ShowPDF();
// Print may be called again after AddNewPage and new items: every call prints the items that
// are not finished yet, the head items again on each of its pages.

#include "pdf/report/grid_item.h"
#include "pdf/report/line_graph.h"
#include "pdf/report/pfc_chart.h"
#include "pdf/report/print_item.h"
#include "pdf/report/radar_chart.h"
#include "pdf/report/report_page.h"
#include "pdf/report/text_box.h"
#include "pdf/writer/pdf_writer.h"

#include <memory>
#include <vector>

class TMVTPdfEx {
public:
    // Creates the writer with the page size, the header defaults (title Gothic 20 pt centred,
    // one subtitle line, print date and footer line on) and the file, and begins the PDF.
    // Raises TPDFError when the file cannot be created.
    explicit TMVTPdfEx(TQXPageSize PageSize);
    ~TMVTPdfEx();
    TMVTPdfEx(const TMVTPdfEx&) = delete;
    TMVTPdfEx& operator=(const TMVTPdfEx&) = delete;

    TQXPageSize PageSize() const { return FPageSize; }
    // The printable area: 42-point margins on all sides.
    const TPDFRect& PageRect() const { return FPageRect; }

    // The title line at the top of every page; Value empty, Gothic, 20 points, centred.
    TQXTitle Title{QString(), 20, TPDFFontID::fiGothic, TQXAlign::alCenter};
    // Subtitle lines under the title. Lines added get an empty text, 12 points, Gothic, left;
    // lines kept keep their settings.
    int SubTitleRows() const { return int(FSubTitle.size()); }
    int SubTitleCnt() const { return SubTitleRows(); }
    void SetSubTitleRows(int Value);
    TQXTitle& SubTitle(int Index) { return FSubTitle[size_t(Index)]; }
    // The creation date "作成日:yyyy/mm/dd" at the top right of every page.
    bool PrintDate = true;
    // The footer line with the program's title at the bottom left of every page.
    bool PrintVelmora = true;

    // New items on the current page's canvas; each returns its index in PrintItem.
    int AddGrid();
    int AddTextBox();
    int AddRader();
    int AddPFC();
    int AddLGraph();
    int PrintItemCount() const { return int(FPrintItems.size()); }
    TQXPrintItem* PrintItem(int Index) const { return FPrintItems[size_t(Index)].get(); }
    template <class T> T* PrintItemAs(int Index) const { return dynamic_cast<T*>(PrintItem(Index)); }

    // The height in points of the space below the header (title and subtitle lines) and above
    // the footer, in which items are placed: 100 % of an item's placement.
    float FreeHeight() const;

    // Starts a new page at once (between two Print calls).
    void AddNewPage();
    // Lays out every item that is not finished, page after page: on each page the header, then
    // the head items and the unfinished main items (all placed from the same top line below the
    // header), then, once every main item is complete, the foot items (a foot item that would
    // overlap an item ending too low moves to the next page), the footer line and the page
    // number. A page number appears once any item has continued onto a further page: "V" for
    // pages that continue downwards, "V - H" once an item continues to the right. An item with
    // PrintOutPage is drawn on the page whose vertical count before it, plus 1, is that number.
    void Print();
    // Finishes the PDF file, hands on the layout faults its items noted and opens it in the
    // viewer (see TReportFile::Show).
    void ShowPDF();

    // The vertical and horizontal page counters of the last Print.
    int HPages() const { return FHPages; }
    int VPages() const { return FVPages; }
    // The top of the space still free on the page while it is printed.
    float CurrentX() const { return FCurrentX; }
    float CurrentY() const { return FCurrentY; }
    QString FilePath() const { return FFile->FilePath(); }
    QString Folder() const { return FFile->Folder(); }
    TPDFMaker& PdfMaker() { return FMaker; }

private:
    template <class T> int Add();
    void PrintHeader(TPDFContents& canvas);
    // The foot items of a page whose main items are complete.
    void PrintFootItems(TPDFContents& canvas, const TPDFRect& rect, int page, bool& allDone, bool& footPending, bool& anyH, bool& anyV);
    void PrintPageNumber(TPDFContents& canvas, bool anyH, bool anyV, bool continuedAcross);

    TQXPageSize FPageSize;
    TPDFMaker FMaker;
    std::unique_ptr<TReportFile> FFile;
    TPDFRect FPageRect;
    std::vector<TQXTitle> FSubTitle;
    std::vector<std::unique_ptr<TQXPrintItem>> FPrintItems;
    float FCurrentX = 0;
    float FCurrentY = 0;
    int FHPages = 1;
    int FVPages = 1;
};
