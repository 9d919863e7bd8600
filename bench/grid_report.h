// A grid report of many pages for the benchmarks: the rows of a food-composition table, built
// through the report layer and written by the program's own writer, and the same pages drawn
// with Qt's QPdfWriter (title, head row, 46 rows of eight cells with their lines, page number).
#pragma once

#include "pdf/report/report_document.h"
#include "platform/shell.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

namespace grid_report {

constexpr int kRowsPerPage = 46; // data rows under one title row, A4 portrait at 11 points
constexpr int kCols = 8;
constexpr float kColWidth = 64;
constexpr float kRowHeight = 15;

inline QString CellText(int row, int col)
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

// The report of `pages` pages through the report layer, to the finished file; the file is
// removed afterwards.
inline Result OwnWriter(int pages)
{
    const int rows = pages * kRowsPerPage;
    QString written;
    platform::SetShellOpener([&](const QUrl& url) {
        written = url.toLocalFile();
        return true;
    });
    QElapsedTimer timer;
    timer.start();
    int printed = 0;
    {
        TMVTPdfEx pdf(TQXPageSize::psA4tate);
        pdf.Title.Value = QStringLiteral("食品構成表");
        auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        grid->SetColCount(kCols);
        grid->SetRowCount(rows + 1);
        grid->TitleRows = 1;
        for (int c = 0; c < kCols; ++c) {
            grid->Col(c)->SetWidth(kColWidth);
            if (c > 0)
                grid->Col(c)->SetAlign(TQXAlign::alRight);
            grid->Cells(c, 0)->Value = QStringLiteral("成分%1").arg(c);
        }
        grid->Col(kCols - 1)->SetRLineWrite(true);
        grid->Row(0)->SetFill(true);
        for (int r = 1; r <= rows; ++r) {
            for (int c = 0; c < kCols; ++c)
                grid->Cells(c, r)->Value = CellText(r, c);
        }
        pdf.Print();
        printed = pdf.PdfMaker().Page();
        pdf.ShowPDF();
    }
    const qint64 msec = timer.elapsed();
    platform::SetShellOpener({});
    const Result result{msec, QFileInfo(written).size(), printed};
    QFile::remove(written);
    return result;
}

// The same pages drawn with QPdfWriter into `path`.
inline Result QtWriter(int pages, const QString& path)
{
    const int rows = pages * kRowsPerPage;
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
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        QFont title = font;
        title.setPixelSize(20);
        painter.setFont(title);
        painter.drawText(QRectF(42, 42, 512, 22), Qt::AlignHCenter, QStringLiteral("食品構成表"));
        painter.setFont(font);
        float y = 78;
        for (int line = 0; line <= kRowsPerPage && row <= rows; ++line) {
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
    return {timer.elapsed(), QFileInfo(path).size(), pages};
}

} // namespace grid_report
