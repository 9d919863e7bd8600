// bench_pdf: writes a 200-page grid report with the program's own PDF writer and prints pages
// per second and bytes; the same grid drawn through Qt's QPdfWriter is timed beside it. Each is
// the median of five runs, the first run of each included: nothing is run untimed before. Qt's
// runs come first, so that none of them follows a run of the own writer whose file is still
// being written back. Then a one-cell report whose cell holds a long text that must be cut to
// the cell's width, beside the same report with the text already cut (the plain baseline): the
// cut grows with the text linearly, so the ratio stays small whatever the length.

#include "bench_median.h"
#include "bench_ratio.h"
#include "grid_report.h"
#include "pdf/report/report_document.h"
#include "platform/shell.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kPages = 200;
constexpr int kRuns = 5;

using grid_report::Result;

// Milliseconds to print a one-cell report whose cell holds `text`.
double OneCellReport(const QString& text)
{
    platform::SetShellOpener([](const QUrl& url) {
        QFile::remove(url.toLocalFile());
        return true;
    });
    QElapsedTimer timer;
    timer.start();
    {
        TMVTPdfEx pdf(TQXPageSize::psA4tate);
        auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        grid->SetColCount(1);
        grid->SetRowCount(1);
        grid->Col(0)->SetWidth(120);
        grid->Cells(0, 0)->Value = text;
        pdf.Print();
        pdf.ShowPDF();
    }
    const double msec = timer.nsecsElapsed() / 1e6;
    platform::SetShellOpener({});
    return msec;
}

void CutLongCellTexts()
{
    std::printf("bench_pdf: a long cell text cut to a 120-point cell\n");
    const QString fitting = QStringLiteral("＜調味料類＞　（しょう");
    // The first report of the process loads the fonts and tables: timed on its own.
    std::printf("  first one-cell report %.1f ms\n", OneCellReport(fitting));
    for (const int length : {8000, 40000}) {
        QString text;
        while (text.size() < length)
            text += QStringLiteral("＜調味料類＞　（しょうゆ類）　こいくちしょうゆ ");
        text.truncate(length);
        const double cut = OneCellReport(text);
        const double plain = OneCellReport(fitting);
        std::printf("  %6d characters: cut %8.1f ms   already cut %6.1f ms   ratio %.1f\n", length, cut, plain,
                    plain > 0 ? cut / plain : 0.0);
    }
}

void Report(const char* name, const Result& r)
{
    const double seconds = r.Msec / 1000.0;
    std::printf("  %-26s %5d pages  %7.2f s  %8.1f pages/s  %10lld bytes\n", name, r.Pages, seconds,
                seconds > 0 ? r.Pages / seconds : 0.0, static_cast<long long>(r.Bytes));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    std::printf("bench_pdf: a grid report of %d rows x %d columns (median of %d, first runs included)\n",
                kPages * grid_report::kRowsPerPage, grid_report::kCols, kRuns);
    std::vector<Result> qt;
    for (int run = 0; run < kRuns; ++run)
        qt.push_back(grid_report::QtWriter(kPages, folder.filePath(QStringLiteral("qt.pdf"))));
    std::vector<Result> own;
    for (int run = 0; run < kRuns; ++run)
        own.push_back(grid_report::OwnWriter(kPages));
    const auto time = [](const Result& r) { return r.Msec; };
    const Result ownMedian = MedianRun(own, time);
    const Result qtMedian = MedianRun(qt, time);
    Report("own PDF 1.2 writer", ownMedian);
    Report("Qt QPdfWriter (reference)", qtMedian);
    std::printf("  first runs: own writer %.2f s, QPdfWriter %.2f s\n", own.front().Msec / 1000.0, qt.front().Msec / 1000.0);
    CutLongCellTexts();
    PrintRatio("200-page grid report", ownMedian.Msec, "QPdfWriter", qtMedian.Msec, 0.5);
    return 0;
}
