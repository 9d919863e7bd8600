#pragma once

// Reads a printed report of the provided meals back for the tests, on top of the PDF reader of
// the report tests: the pages with their size, the texts in drawing order (with their size) and
// the lines with their colour. Every report of the provided meals is checked through it.

#include "pdf/report/report_fixture.h"
#include "pdf/pdf_inspect.h"

#include <QSizeF>
#include <QStringList>

#include <vector>

struct TReportPage {
    std::vector<DrawnText> Texts;
    std::vector<DrawnLine> Lines;
    // The texts joined by "|", in drawing order.
    QString Layout;
    // The number of cells shaded grey.
    int Shaded = 0;
    // The size of the first text that is `text`; 0 when it is not drawn.
    double SizeOf(const QString& text) const;
    // The baseline of the first text that is `text`; 0 when it is not drawn.
    double YOf(const QString& text) const;
};

class TReportReader {
public:
    explicit TReportReader(const QByteArray& file);

    // Empty when the file's cross-reference table and objects agree.
    QString Problem() const { return FFile.XrefProblem(); }
    int PageCount() const { return int(Pages.size()); }
    // The page size of the document in points.
    QSizeF PageSize() const;
    std::vector<TReportPage> Pages;

private:
    PdfInspect FFile;
};
