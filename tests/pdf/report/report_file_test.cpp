// Report files: a new private file per report, opened in the viewer once it is complete.

#include "pdf/report/report_document.h"
#include "report_fixture.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(ReportFile, ReportsOfTheSameSecondGetTheirOwnFilesInThePrivateFolder)
{
    TMVTPdfEx first(TQXPageSize::psA4tate);
    TMVTPdfEx second(TQXPageSize::psA4tate);
    EXPECT_NE(first.FilePath(), second.FilePath());
    EXPECT_TRUE(first.FilePath().startsWith(first.Folder()));
    const QRegularExpression name(QStringLiteral("^\\d{14}(_\\d+)?\\.pdf$"));
    EXPECT_TRUE(name.match(QFileInfo(first.FilePath()).fileName()).hasMatch()) << first.FilePath().toStdString();
    EXPECT_EQ(QFileInfo(first.Folder()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                         QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    const PdfInspect a = Finish(first);
    const PdfInspect b = Finish(second);
    EXPECT_EQ(a.XrefProblem(), QString());
    EXPECT_EQ(b.XrefProblem(), QString());
}

TEST(ReportFile, ShowPdfOpensTheFinishedFileOnceAndRetriesOnlyOnFailure)
{
    {
        TMVTPdfEx pdf(TQXPageSize::psA4tate);
        pdf.Print();
        FakeShell shell;
        pdf.ShowPDF();
        ASSERT_EQ(shell.Opened, QStringList{pdf.FilePath()});
        // The viewer sees the whole file.
        EXPECT_TRUE(shell.Contents.startsWith("%PDF-1.2"));
        EXPECT_TRUE(shell.Contents.endsWith("%%EOF\r\n"));
    }
    TMVTPdfEx pdf(TQXPageSize::psA4tate);
    pdf.Print();
    FakeShell refusing(false);
    pdf.ShowPDF();
    EXPECT_EQ(refusing.Opened.size(), 4);
    EXPECT_TRUE(QFileInfo::exists(pdf.FilePath()));
}
