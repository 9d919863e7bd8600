#pragma once

// Finishing a report in a test: the shell's opener is replaced by one that records what it was
// asked to open, and the finished file is read back.

#include "pdf/pdf_inspect.h"

#include "platform/shell.h"

#include <QFile>
#include <QStringList>
#include <QUrl>

class FakeShell {
public:
    // `opens` decides what the fake viewer answers.
    explicit FakeShell(bool opens = true)
    {
        platform::SetShellOpener([this, opens](const QUrl& url) {
            Opened << url.toLocalFile();
            QFile file(url.toLocalFile());
            if (file.open(QIODevice::ReadOnly))
                Contents = file.readAll();
            return opens;
        });
    }
    ~FakeShell() { platform::SetShellOpener({}); }
    FakeShell(const FakeShell&) = delete;
    FakeShell& operator=(const FakeShell&) = delete;

    QStringList Opened;
    QByteArray Contents; // the file as it was when the viewer opened it
};

// Shows the report and returns its pages' contents.
template <class Report> PdfInspect Finish(Report& report)
{
    FakeShell shell;
    report.ShowPDF();
    return PdfInspect(shell.Contents);
}
