// bench_pdf: writes a 200-page grid report with the program's own PDF writer and prints pages
// per second and bytes; the same grid drawn through Qt's QPdfWriter is timed beside it. Each is
// the median of five runs after one untimed run (the first run of a process pays for growing the
// heap), Qt's runs first: right after a run of the own writer, which leaves 12 MB to be written
// back, Qt's runs are slower and the ratio would flatter the own writer. Then a
// one-cell report whose cell holds a long text that must be cut to the cell's width, beside the
// same report with the text already cut (the plain baseline): the cut grows with the text
// linearly, so the ratio stays small whatever the length.

#include "bench_ratio.h"
#include "pdf/report/report_document.h"
#include "platform/shell.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPages = 200;
constexpr int kRuns = 5;
constexpr int kRowsPerPage = 46; // data rows under one title row, A4 portrait at 11 points
constexpr int kCols = 8;
constexpr int kRows = kPages * kRowsPerPage;
constexpr float kColWidth = 64;
constexpr float kRowHeight = 15;

QString CellText(int row, int col)
{
    if (col == 0)
        return QStringLiteral("食品%1 だいこん").arg(row);
    return QString::number(row * 0.37 + col * 1.25, 'f', 2);
}

struct Result {
    qint64 Msec = 0;
    qint64 Bytes = 0;
    int Pages = 0;
};

Result OwnWriter()
{
    QString written;
    platform::SetShellOpener([&](const QUrl& url) {
        written = url.toLocalFile();
        return true;
    });
    QElapsedTimer timer;
    timer.start();
    int pages = 0;
    {
        TMVTPdfEx pdf(TQXPageSize::psA4tate);
        pdf.Title.Value = QStringLiteral("食品構成表");
        auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        grid->SetColCount(kCols);
        grid->SetRowCount(kRows + 1);
        grid->TitleRows = 1;
        for (int c = 0; c < kCols; ++c) {
            grid->Col(c)->SetWidth(kColWidth);
            if (c > 0)
                grid->Col(c)->SetAlign(TQXAlign::alRight);
            grid->Cells(c, 0)->Value = QStringLiteral("成分%1").arg(c);
        }
        grid->Col(kCols - 1)->SetRLineWrite(true);
        grid->Row(0)->SetFill(true);
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 0; c < kCols; ++c)
                grid->Cells(c, r)->Value = CellText(r, c);
        }
        pdf.Print();
        pages = pdf.PdfMaker().Page();
        pdf.ShowPDF();
    }
    const qint64 msec = timer.elapsed();
    platform::SetShellOpener({});
    Result result{msec, QFileInfo(written).size(), pages};
    QFile::remove(written);
    return result;
}

Result QtWriter(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(11);
    painter.setFont(font);
    int row = 1;
    for (int page = 0; page < kPages; ++page) {
        if (page > 0)
            writer.newPage();
        QFont title = font;
        title.setPixelSize(20);
        painter.setFont(title);
        painter.drawText(QRectF(42, 42, 512, 22), Qt::AlignHCenter, QStringLiteral("食品構成表"));
        painter.setFont(font);
        float y = 78;
        for (int line = 0; line <= kRowsPerPage && row <= kRows; ++line) {
            const bool head = line == 0;
            if (head)
                painter.fillRect(QRectF(42, y, kCols * kColWidth, kRowHeight), QColor(190, 190, 190));
            for (int c = 0; c < kCols; ++c) {
                const QRectF cell(42 + c * kColWidth, y, kColWidth, kRowHeight);
                painter.drawLine(cell.topLeft(), cell.topRight());
                painter.drawLine(cell.topLeft(), cell.bottomLeft());
                const QString text = head ? QStringLiteral("成分%1").arg(c) : CellText(row, c);
                painter.drawText(cell.adjusted(2, 0, -2, 0), (c > 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
            }
            painter.drawLine(QPointF(42 + kCols * kColWidth, y), QPointF(42 + kCols * kColWidth, y + kRowHeight));
            y += kRowHeight;
            if (!head)
                ++row;
        }
        painter.drawLine(QPointF(42, y), QPointF(42 + kCols * kColWidth, y));
        painter.drawText(QRectF(42, 800, 512, 12), Qt::AlignHCenter, QString::number(page + 1));
    }
    painter.end();
    return {timer.elapsed(), QFileInfo(path).size(), kPages};
}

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
    OneCellReport(fitting); // fonts and tables loaded before anything is timed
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

Result Median(std::vector<Result> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Result& a, const Result& b) { return a.Msec < b.Msec; });
    return runs[runs.size() / 2];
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
    std::printf("bench_pdf: a grid report of %d rows x %d columns (median of %d)\n", kRows, kCols, kRuns);
    const Result firstQt = QtWriter(folder.filePath(QStringLiteral("qt.pdf")));
    std::vector<Result> qt;
    for (int run = 0; run < kRuns; ++run)
        qt.push_back(QtWriter(folder.filePath(QStringLiteral("qt.pdf"))));
    const Result firstOwn = OwnWriter();
    std::vector<Result> own;
    for (int run = 0; run < kRuns; ++run)
        own.push_back(OwnWriter());
    const Result ownMedian = Median(own);
    const Result qtMedian = Median(qt);
    Report("own PDF 1.2 writer", ownMedian);
    Report("Qt QPdfWriter (reference)", qtMedian);
    std::printf("  first runs: own writer %.2f s, QPdfWriter %.2f s\n", firstOwn.Msec / 1000.0, firstQt.Msec / 1000.0);
    CutLongCellTexts();
    PrintRatio("200-page grid report", ownMedian.Msec, "QPdfWriter", qtMedian.Msec, 0.5);
    return 0;
}
