/*
 * Runs a print against a FakeShell, then reads the single PDF it opened back through qpdf,
 * pdftotext and pdfinfo. Print gathers the results in a Printed, which LineWith, Landscape and
 * ExpectValid then examine. The three tools have to be found on the path.
 */
#include "printed_report.h"

#include "pdf/report/report_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    // A crashed process has no usable exit code, so it counts as -1, which differs from qpdf's
    // success code 0.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

void Keep(const QString& file, const QString& name)
{
    const QString folder = qEnvironmentVariable("SV_KEEP_REPORTS");
    if (folder.isEmpty() || name.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    // QFile::copy does not overwrite, so the copy of an earlier run has to go first.
    QFile::remove(target);
    QFile::copy(file, target);
}

} // namespace

Printed Print(const std::function<void()>& print, const QString& name)
{
    FakeShell shell;
    print();
    Printed printed;
    printed.Opened = shell.Opened;
    printed.Contents = shell.Contents;
    // Without exactly one file the tool fields keep their defaults (QpdfExit -1, Pages 0, empty
    // text), so callers check Opened first.
    if (shell.Opened.size() != 1)
        return printed;
    const QString file = shell.Opened[0];
    printed.Bytes = shell.Contents;
    Keep(file, name);
    printed.QpdfOutput = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &printed.QpdfExit);
    // The Japanese fonts' encoding writes ～ (U+FF5E) with the code that reads back as 〜.
    printed.Text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                                                     QStringLiteral("-")})
                       .replace(QChar(0x301C), QChar(0xFF5E));
    // pdftotext ends each page with a form feed, so their number is the page count.
    printed.Pages = int(printed.Text.count(QLatin1Char('\f')));
    for (const QString& line : Run(QStringLiteral("pdfinfo"), {file}).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Page size:")))
            printed.PageSize = line.mid(10).trimmed();
    }
    return printed;
}

bool Printed::Landscape() const
{
    const QStringList words = PageSize.split(QLatin1Char(' '));
    // "1191 x 842 pts (A3)" compares words 0 and 2, 1191 > 842; an empty PageSize gives false.
    return words.size() > 2 && words[0].toDouble() > words[2].toDouble();
}

QString LineWith(const QString& text, const QString& label)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString words = line.simplified();
        if (words.contains(label))
            return words;
    }
    return {};
}

void ExpectValid(const Printed& printed)
{
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(printed.Opened.size(), 1);
    EXPECT_EQ(printed.QpdfExit, 0) << printed.QpdfOutput.toStdString();
}
