// bench_report_scale: grid reports of 50, 200 and 800 pages built through the report layer and
// written by the program's own writer, as the long reports are built: one table of two pages a
// day on the single-grid report document, the grid filled again for each day (the menu detail
// list prints its days so). Each report is made in a process of its own (this program started
// again with "--child"), which reports its time, its file's size, its pages and its peak
// resident memory, so that one size's memory never counts for another. Prints the time at each
// size (the median of five) with its GROWTH line, the peak memory of the 800-page report beside
// that of the 50-page one, and the size of the 800-page file beside QPdfWriter's file of the
// same pages.

#include "bench_growth.h"
#include "bench_median.h"
#include "bench_ratio.h"
#include "grid_report.h"
#include "pdf/report/single_grid_report.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kSizes[] = {50, 200, 800};

constexpr int kPagesPerDay = 2;

struct ChildRun {
    double Ms = 0;
    double Bytes = 0;
    double PeakKb = 0;
};

// A day's table after another, each on the pages it needs.
grid_report::Result DailyTables(int pages)
{
    using namespace grid_report;
    QString written;
    platform::SetShellOpener([&](const QUrl& url) {
        written = url.toLocalFile();
        return true;
    });
    QElapsedTimer timer;
    timer.start();
    {
        TMVTPdf pdf(TQXPageSize::psA4tate);
        pdf.Title.Value = QStringLiteral("食品構成表");
        TQXGrid& grid = *pdf.Grid();
        const int rows = kPagesPerDay * kRowsPerPage - 4; // the pages' title rows and a little room
        int row = 0;
        for (int day = 0; day < pages / kPagesPerDay; ++day) {
            pdf.SubTitle(0).Value = QStringLiteral("%1日目").arg(day + 1);
            grid.SetRowCount(0);
            grid.SetColCount(kCols);
            grid.SetRowCount(rows + 1);
            grid.TitleRows = 1;
            for (int c = 0; c < kCols; ++c) {
                grid.Col(c)->SetWidth(kColWidth);
                if (c > 0)
                    grid.Col(c)->SetAlign(TQXAlign::alRight);
                grid.Cells(c, 0)->Value = QStringLiteral("成分%1").arg(c);
            }
            grid.Col(kCols - 1)->SetRLineWrite(true);
            grid.Row(0)->SetFill(true);
            for (int r = 1; r <= rows; ++r, ++row) {
                for (int c = 0; c < kCols; ++c)
                    grid.Cells(c, r)->Value = CellText(row, c);
            }
            pdf.Print();
        }
        pdf.ShowPDF();
    }
    const qint64 msec = timer.elapsed();
    platform::SetShellOpener({});
    QFile file(written);
    int printed = 0;
    if (file.open(QIODevice::ReadOnly))
        printed = int(file.readAll().count("/Type /Page\r\n"));
    const Result result{msec, file.size(), printed};
    file.remove();
    return result;
}

// In the child: makes one report and prints "ms bytes pages peak-kB".
int RunChild(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool qt = std::strcmp(argv[2], "qt") == 0;
    const int pages = std::atoi(argv[3]);
    QTemporaryDir folder;
    const grid_report::Result result =
        qt ? grid_report::QtWriter(pages, folder.filePath(QStringLiteral("qt.pdf"))) : DailyTables(pages);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %lld %d %ld\n", static_cast<long long>(result.Msec), static_cast<long long>(result.Bytes), result.Pages,
                usage.ru_maxrss);
    return 0;
}

ChildRun RunOnce(const char* writer, int pages)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QString::fromLatin1(writer), QString::number(pages)});
    child.waitForFinished(-1);
    const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
    if (child.exitCode() != 0 || fields.size() != 4) {
        std::fprintf(stderr, "bench_report_scale: the %s report of %d pages failed\n", writer, pages);
        return {};
    }
    if (fields[2].toInt() != pages)
        std::fprintf(stderr, "bench_report_scale: the %s report has %d pages, not %d\n", writer, fields[2].toInt(), pages);
    return {fields[0].toDouble(), fields[1].toDouble(), fields[3].toDouble()};
}

// The median of each figure over kRuns runs.
ChildRun MedianChildRun(const char* writer, int pages)
{
    std::vector<double> ms, bytes, peak;
    for (int run = 0; run < kRuns; ++run) {
        const ChildRun r = RunOnce(writer, pages);
        ms.push_back(r.Ms);
        bytes.push_back(r.Bytes);
        peak.push_back(r.PeakKb);
    }
    return {Median(ms), Median(bytes), Median(peak)};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv);
    QCoreApplication app(argc, argv);
    std::printf("bench_report_scale: grid reports through the report layer, one process each (median of %d)\n", kRuns);
    std::vector<TGrowthPoint> times;
    std::vector<ChildRun> own;
    for (const int pages : kSizes) {
        own.push_back(MedianChildRun("own", pages));
        times.push_back({double(pages), own.back().Ms});
        std::printf("  %4d pages: %8.0f ms  %10.0f bytes  peak %7.1f MB\n", pages, own.back().Ms, own.back().Bytes,
                    own.back().PeakKb / 1024);
    }
    const ChildRun qt = MedianChildRun("qt", kSizes[2]);
    std::printf("  QPdfWriter, %d pages: %8.0f ms  %10.0f bytes  peak %7.1f MB\n", kSizes[2], qt.Ms, qt.Bytes, qt.PeakKb / 1024);
    PrintGrowth("grid report", "pages", times, 1.1);
    PrintRatio("report memory, 800 pages", own.back().PeakKb / 1024, "peak memory of the 50-page report",
               own.front().PeakKb / 1024, 1.5, "MB");
    PrintRatio("report file size, 800 pages", own.back().Bytes / 1024, "QPdfWriter's file of the same pages", qt.Bytes / 1024,
               1.0, "kB");
    return 0;
}
