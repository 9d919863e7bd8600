#pragma once

// Reading back the reports of the food area: a viewer that records the files it was asked to
// open, qpdf's verdict on a file and its text as poppler extracts it.

#include <QString>
#include <QStringList>

// Replaces the shell's opener while it lives.
class FakeViewer {
public:
    FakeViewer();
    ~FakeViewer();
    FakeViewer(const FakeViewer&) = delete;
    FakeViewer& operator=(const FakeViewer&) = delete;

    QStringList opened;
};

// The standard output of a program (waited for), and its exit code.
QString RunTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr);
// The text of one page (from 1), or of every page with 0, laid out as on the page.
QString SheetText(const QString& file, int page = 0);
int PageCount(const QString& file);
// qpdf --check: empty when the file passes, else what qpdf says.
QString QpdfProblems(const QString& file);
// The words of the first text line that holds `label`, blanks between words collapsed.
QStringList WordsOfLine(const QString& text, const QString& label);
