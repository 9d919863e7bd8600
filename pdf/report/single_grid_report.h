#pragma once

// TMVTPdf: the single-grid report document. It holds exactly one table (Grid) that fills the
// whole printable area below the header page after page; the grid numbers every page (a
// one-page report carries the number 1) and the footer line with the program's title stands
// at the bottom left of every page.
//
// Typical use: create, fill Grid cell by cell, Print, ShowPDF. A report may rebuild the grid
// and Print again: the second grid starts on a new page and the page numbers run on.

#include "pdf/report/report_page.h"
#include "pdf/report/single_grid.h"
#include "pdf/writer/pdf_writer.h"

#include <memory>
#include <vector>

class TMVTPdf {
public:
    // Creates the writer with the page size, the file and the grid, and begins the PDF; title
    // Gothic 20 pt centred, one subtitle line, print date on. Raises TPDFError when the file
    // cannot be created.
    explicit TMVTPdf(TQXPageSize PageSize);
    ~TMVTPdf();
    TMVTPdf(const TMVTPdf&) = delete;
    TMVTPdf& operator=(const TMVTPdf&) = delete;

    TQXTitle Title{QString(), 20, TPDFFontID::fiGothic, TQXAlign::alCenter};
    // Setting the count resets every subtitle line, old and new, to an empty text, 12 points,
    // Gothic, left: set it before filling the subtitles.
    int SubTitleRows() const { return int(FSubTitle.size()); }
    void SetSubTitleRows(int Value);
    TQXTitle& SubTitle(int Index) { return FSubTitle[size_t(Index)]; }
    bool PrintDate = true;

    TQXGrid* Grid() const { return FGrid.get(); }
    const TPDFRect& PageRect() const { return FPageRect; }
    int HPages() const { return FHPageCnt; }
    int VPages() const { return FVPageCnt; }
    QString FilePath() const { return FFile->FilePath(); }
    QString Folder() const { return FFile->Folder(); }

    // Prints the grid page after page, each page with the header, the grid and the footer line.
    void Print();
    // Finishes the PDF file, hands on the layout faults its items noted and opens it in the
    // viewer (see TReportFile::Show).
    void ShowPDF();

private:
    TPDFMaker FMaker;
    std::unique_ptr<TReportFile> FFile;
    std::unique_ptr<TQXGrid> FGrid;
    TPDFRect FPageRect;
    std::vector<TQXTitle> FSubTitle;
    float FCurrentY = 0;
    int FHPageCnt = 1;
    int FVPageCnt = 1;
};
