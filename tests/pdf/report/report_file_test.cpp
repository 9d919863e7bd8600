// Report files: a new private file per report, opened in the viewer once it is complete.

#include "pdf/report/report_document.h"
#include "report_fixture.h"
#include "support/test_dialogs.h"

#include "platform/temp_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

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

namespace {

// The desktop's opener replaced for a test by a script `xdg-open` of its own, alone on the PATH.
// The script first notes the file it was asked to open.
class FakeOpener {
public:
    // `script` is the rest of the shell script; none leaves the PATH without an opener.
    explicit FakeOpener(const QByteArray& script) : FPath(qgetenv("PATH"))
    {
        if (!script.isEmpty()) {
            QFile file(FBin.filePath(QStringLiteral("xdg-open")));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nPATH=/usr/bin:/bin\necho \"$1\" > \"$(dirname \"$0\")/asked\"\n" + script);
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", FBin.path().toLocal8Bit());
    }
    ~FakeOpener() { qputenv("PATH", FPath); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    QString Path(const QString& name) const { return FBin.filePath(name); }
    // The file the opener was asked to open; empty before it was.
    QString Asked() const
    {
        QFile file(Path(QStringLiteral("asked")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
    }

private:
    QTemporaryDir FBin;
    QByteArray FPath;
};

// Runs the event loop until `done` holds or a generous bound has passed; whether it holds.
bool Await(const std::function<bool()>& done)
{
    QDeadlineTimer bound(60000);
    while (!done() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done();
}

bool OpenersRunning()
{
    return !QCoreApplication::instance()->findChildren<QProcess*>().isEmpty();
}

} // namespace

TEST(ReportFile, AReportNoViewerTookIsKeptInTheReportsFolder)
{
    struct Case {
        const char* what;
        QByteArray script;
    };
    const Case cases[] = {
        {"no opener", {}},
        {"an opener that finds no PDF program", "exit 3\n"}, // "no method available"
        {"an opener whose viewer failed", "exit 4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeOpener opener(c.script);
        TestDialogs dialogs;
        TMVTPdfEx pdf(TQXPageSize::psA4tate);
        pdf.Print();
        const QString temporary = pdf.FilePath();
        pdf.ShowPDF();
        ASSERT_TRUE(Await([&] { return !dialogs.texts.isEmpty() && !OpenersRunning(); }));
        EXPECT_EQ(opener.Asked(), c.script.isEmpty() ? QString() : temporary);
        ASSERT_EQ(dialogs.texts.size(), 1);
        // The message names the file last.
        const QString kept = dialogs.texts[0].section(QLatin1Char('\r'), -1);
        EXPECT_TRUE(dialogs.texts[0].startsWith(QStringLiteral("PDFを表示するプログラムで帳票を開けませんでした。\r帳票は次のファイルに保存しました。")))
            << dialogs.texts[0].toStdString();
        EXPECT_TRUE(kept.startsWith(platform::ReportsFolder())) << kept.toStdString();
        EXPECT_TRUE(kept.endsWith(QStringLiteral(".pdf")));
        EXPECT_FALSE(QFileInfo::exists(temporary));
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().endsWith("%%EOF\r\n"));
        file.remove();
    }
}

TEST(ReportFile, AViewerThatKeepsTheOpenerRunningHoldsNothingUp)
{
    // The opener hands the file on and runs until the test lets it end, as one whose viewer
    // shows the file in the foreground.
    FakeOpener opener("while [ ! -e \"$(dirname \"$0\")/closed\" ]; do sleep 0.05; done\n");
    TestDialogs dialogs;
    TMVTPdfEx pdf(TQXPageSize::psA4tate);
    pdf.Print();
    pdf.ShowPDF(); // returns while the viewer shows the file
    ASSERT_TRUE(Await([&] { return !opener.Asked().isEmpty(); }));
    EXPECT_EQ(opener.Asked(), pdf.FilePath());
    EXPECT_TRUE(OpenersRunning());

    QFile closed(opener.Path(QStringLiteral("closed")));
    ASSERT_TRUE(closed.open(QIODevice::WriteOnly));
    closed.close();
    ASSERT_TRUE(Await([] { return !OpenersRunning(); }));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_TRUE(pdf.FilePath().startsWith(pdf.Folder()));
    EXPECT_TRUE(QFileInfo::exists(pdf.FilePath()));
}
