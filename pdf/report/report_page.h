#pragma once

// What the two report documents (TMVTPdfEx and TMVTPdf) share: the report's PDF file in the
// program's private temporary folder, the page header with title, subtitles and print date,
// and the footer line.

#include "pdf/report/layout_faults.h"
#include "pdf/report/layout_types.h"

#include <QString>

#include <memory>
#include <vector>

class QFile;
class TPDFContents;
class TPDFMaker;

// The file of one report, in the program's private temporary folder. The name comes from the time of creation (ddmmyyyyhhnnss.pdf); the
// file is created exclusively, so two reports of the same second get two files and nothing
// that stands in the folder is written through. It is written in place, as nothing opens it
// before it is whole, and not forced to the disk, as a report is made again at will; a report
// that is not shown leaves no file behind.
class TReportFile {
public:
    // Creates the file and begins the document on it; raises TPDFError when the file cannot be
    // created.
    explicit TReportFile(TPDFMaker& maker);
    ~TReportFile();
    TReportFile(const TReportFile&) = delete;
    TReportFile& operator=(const TReportFile&) = delete;

    QString FilePath() const { return FFilePath; }
    // The temporary folder, with its trailing separator.
    QString Folder() const { return FFolder; }
    // Ends the document, which writes and closes the file, tells the watcher of layout faults
    // of the report's `faults`, and opens the file in the desktop's PDF viewer at once; only
    // when the opener cannot be started it tries again, three times, a quarter second apart.
    // When no attempt succeeds, or the opener ends later without a viewer that took the file,
    // the file moves to the reports folder of the user's data, which outlives the program, and
    // a message names it. Raises TPDFError when the file cannot be written.
    void Show(const TLayoutFaults& faults);

private:
    TPDFMaker& FMaker;
    QString FFolder;
    QString FFilePath;
    std::unique_ptr<QFile> FFile;
    bool FWhole = false; // written to its end
};

// The header at the top of a page: the print date "作成日:yyyy/mm/dd" at the top right (when
// printDate), the title at the top and the subtitles under it, each aligned by its Align.
// currentY starts at the page rectangle's top; the title lowers it by titleAdvance, each
// subtitle by its size + 2.
void PrintReportHeader(TPDFContents& canvas, const TPDFRect& pageRect, const TQXTitle& title,
                       const std::vector<TQXTitle>& subTitles, bool printDate, float titleAdvance, float& currentY);

// The footer line with the program's title, 8 points, black, in the canvas's current font.
void PrintFooterLine(TPDFContents& canvas, float x, float y);
