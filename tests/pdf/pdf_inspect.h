#pragma once

// Reads back what the PDF writer wrote, for the tests: objects through the cross-reference
// table, page contents in page order, and the texts and lines drawn on a page; and runs the
// outside readers (qpdf, poppler's tools) on a written file.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

#include "support/qt_print.h"

class PdfInspect {
public:
    explicit PdfInspect(QByteArray file);

    // Empty when the cross-reference table and every object agree; else what is wrong.
    QString XrefProblem() const;
    // Body of object n (between the "obj" line and "endobj").
    QByteArray Object(int n) const;
    int ObjectCount() const { return int(FOffsets.size()); }
    QByteArray Trailer() const;
    // The operators of each page's contents in page order, inflated when the stream is
    // compressed; a stream that does not inflate comes back empty.
    std::vector<QByteArray> PageContents() const;
    // The raw stream data of object n as the file holds it.
    QByteArray StreamData(int n) const;
    const QByteArray& Bytes() const { return FFile; }

private:
    QByteArray FFile;
    qint64 FXref = 0;
    std::vector<qint64> FOffsets; // by object number - 1
};

// One text drawn with TextOut.
struct DrawnText {
    QByteArray Font; // "/F0"
    double Size = 0;
    double X = 0;
    double Y = 0;
    QString Text;   // decoded from CP932
    bool Hex = false;
};

// One stroked line drawn with LineTo.
struct DrawnLine {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    double Width = 0;
    QByteArray Color; // "r g b"
};

std::vector<DrawnText> TextsOf(const QByteArray& contents);
std::vector<DrawnLine> LinesOf(const QByteArray& contents);
// The texts of a page joined by "|", in drawing order.
QString JoinedTexts(const QByteArray& contents);
// The first text drawn at the baseline y, or "" when there is none.
QString TextAt(const QByteArray& contents, double y);

// The file with the time of writing and the printed date of the page headers replaced by fixed
// ones, so that the same report gives the same bytes on any day.
QByteArray WithFixedDates(QByteArray file);
// SHA-256 of the bytes as lower-case hexadecimal.
QByteArray Sha256Hex(const QByteArray& bytes);
// SHA-256 of what the pages draw: every page's operators with fixed dates, in page order, each
// followed by its length. The same drawing gives the same digest however the file is laid out
// or compressed.
QByteArray ContentsDigest(const PdfInspect& pdf);

// What an outside program gave back; Exit is -1 when it did not end normally.
struct ToolRun {
    int Exit = -1;
    QByteArray Out;
    QByteArray Err;
};
ToolRun RunTool(const QString& program, const QStringList& arguments);
// The text of a PDF file as pdftotext reads it (UTF-8, layout kept), with every printed date
// "yyyy/MM/dd" replaced by a fixed one.
QString PdfText(const QString& file);
