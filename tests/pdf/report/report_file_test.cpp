// Report files: a new private file per report, opened in the viewer once it is complete.

#include "pdf/report/report_document.h"
#include "report_fixture.h"
#include "support/test_dialogs.h"

#include "platform/temp_folder.h"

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
    // A report given up before it is shown leaves nothing behind; a shown one stays.
    QString abandoned;
    {
        TMVTPdfEx third(TQXPageSize::psA4tate);
        abandoned = third.FilePath();
        EXPECT_TRUE(QFileInfo::exists(abandoned));
    }
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_TRUE(QFileInfo::exists(first.FilePath()));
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
    // Without a viewer the report moves out of the temporary folder, which goes at the end, into
    // the reports folder of the user's data, and a message names it there.
    TestDialogs dialogs;
    TMVTPdfEx pdf(TQXPageSize::psA4tate);
    pdf.Print();
    const QString temporary = pdf.FilePath();
    FakeShell refusing(false);
    pdf.ShowPDF();
    EXPECT_EQ(refusing.Opened.size(), 4);
    EXPECT_FALSE(QFileInfo::exists(temporary));
    const QString kept = platform::ReportsFolder() + QFileInfo(temporary).fileName();
    EXPECT_EQ(pdf.FilePath(), kept);
    EXPECT_FALSE(kept.startsWith(pdf.Folder()));
    EXPECT_TRUE(QFileInfo::exists(kept));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].contains(kept)) << dialogs.texts[0].toStdString();
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("%%EOF\r\n"));
}
