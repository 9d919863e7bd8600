/*
 * Runs command line PDF tools and turns what they print into values a test can compare: the text,
 * page and qpdf helpers all go through RunTool, which blocks until the tool ends or a minute has
 * passed. FakeViewer works apart from them and only notes which files the program wanted to open.
 */
#include "report_reader.h"

#include "platform/shell.h"

#include <QProcess>
#include <QUrl>

FakeViewer::FakeViewer()
{
    // The opener keeps a pointer to this object, which is why the destructor has to take it out
    // again.
    platform::SetShellOpener([this](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
}

FakeViewer::~FakeViewer()
{
    platform::SetShellOpener({});
}

QString RunTool(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString SheetText(const QString& file, int page)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return RunTool(QStringLiteral("pdftotext"), arguments << file << QStringLiteral("-"));
}

int PageCount(const QString& file)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {file});
    // Takes what stands between "Pages:" and the line end, so "Pages:   3" gives 3; output without
    // that label gives 0.
    return info.section(QStringLiteral("Pages:"), 1, 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

QString QpdfProblems(const QString& file)
{
    int exitCode = -1;
    const QString output = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &exitCode);
    return exitCode == 0 ? QString() : output;
}

QStringList WordsOfLine(const QString& text, const QString& label)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.contains(label))
            return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return {};
}
