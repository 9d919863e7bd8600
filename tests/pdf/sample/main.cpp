// pdfsample: writes the sample reports into a folder, to look at the output of the report
// layout. Usage: pdfsample [folder] (default: the current folder). It fails when a report has a
// layout fault.

#include "sample_report.h"

#include "pdf/report/layout_faults.h"
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    QString target;
    // The finished report is "opened" by copying it into the folder.
    platform::SetShellOpener([&](const QUrl& url) {
        QFile::remove(target);
        return QFile::copy(url.toLocalFile(), target);
    });
    // A text the layout could not print whole fails the program.
    int faults = 0;
    SetLayoutFaultWatcher([&](const QString& file, const TLayoutFaults& noted) {
        for (const TLayoutFault& fault : noted)
            std::fprintf(stderr, "layout fault in %s, page %d: %s\n", qPrintable(file), fault.Page, qPrintable(fault.What));
        faults += int(noted.size());
    });
    target = folder + QStringLiteral("/sample-report.pdf");
    WriteSampleReport();
    target = folder + QStringLiteral("/sample-grid-report.pdf");
    WriteSampleGridReport();
    std::printf("%s\n%s\n", qPrintable(folder + QStringLiteral("/sample-report.pdf")), qPrintable(target));
    return faults == 0 ? 0 : 1;
}
