#pragma once

// Reading back a printed evaluation report: the print runs with a fake viewer that records the
// file it was asked to open; the file is checked by qpdf and read by pdftotext and pdfinfo.
//
// With SV_KEEP_REPORTS=<folder> each report a test prints under a name is also copied there
// (<name>.pdf), so that it can be looked at, e.g. with `pdftoppm -png`.

#include <QString>
#include <QStringList>

#include <functional>

// What a print left: the file the viewer was asked to open, qpdf's verdict and the text.
struct Printed {
    QStringList Opened;
    // The file as the viewer got it.
    QByteArray Contents;
    int QpdfExit = -1;
    QString QpdfOutput;
    // The text laid out as on the pages, "〜" read as the "～" that was printed.
    QString Text;
    int Pages = 0;
    // The file as the viewer was given it.
    QByteArray Bytes;
    // pdfinfo's "Page size" of the first page, e.g. "1191 x 842 pts (A3)".
    QString PageSize;
    // The paper as PageSize names it, and whether it is wider than high.
    bool IsA3() const { return PageSize.endsWith(QLatin1String("(A3)")); }
    bool Landscape() const;
};

// Runs `print` and reads the one file it opened; `name` names the kept copy.
Printed Print(const std::function<void()>& print, const QString& name = QString());

// The words of the first text line whose words (blanks collapsed) hold `label`.
QString LineWith(const QString& text, const QString& label);

// The print opened exactly one file, which qpdf passes.
void ExpectValid(const Printed& printed);
