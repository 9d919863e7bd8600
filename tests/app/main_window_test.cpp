#include "app/main_window.h"
#include "app/program.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/messages.h"
#include "platform/single_instance.h"
#include "support/test_dialogs.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <unistd.h>

namespace {

// Answers every message box with `answer` and remembers the texts.
struct Boxes : TestDialogs {
    // A box that offers no Yes button gets OK even when the chosen answer is Yes, so one setting
    // serves both questions and plain notices.
    explicit Boxes(int answer = mrOk)
        : TestDialogs([answer](TMsgKind, const QString&, TMsgButtons buttons, TMsgButton) {
              return answer == mrYes && !(buttons & mbYes) ? int(mrOk) : answer;
          })
    {
    }
};

// Blank pieces are dropped, because splitting at line feeds leaves one after the last line:
// "Start\nEnd\n" splits into three pieces but counts as two lines. Trimming also removes a
// carriage return at the end of a line.
QStringList LogLines(const TestInstallation& inst)
{
    QStringList lines;
    for (const QByteArray& l : ReadFileBytes(inst.dbFile(QStringLiteral("SVErrLog.txt"))).split('\n')) {
        if (!l.trimmed().isEmpty())
            lines << QString::fromLatin1(l.trimmed());
    }
    return lines;
}

// An editor that refuses to close until told otherwise.
class Stubborn : public QWidget {
public:
    bool allow = false;

protected:
    // An ignored close event makes close() return false, and whoever is closing the windows has to
    // stop there.
    void closeEvent(QCloseEvent* e) override
    {
        if (allow)
            e->accept();
        else
            e->ignore();
    }
};

// Whether `pixel` is the colour `rgb`, give or take the rounding of a gradient.
bool Near(QColor pixel, QRgb rgb)
{
    // Each channel may differ by 3 at most: a wanted red of 246 accepts 243 to 249. The top and
    // bottom colours of the background are 32 apart in blue, so one can never pass for the other.
    const QColor want(rgb);
    return qAbs(pixel.red() - want.red()) <= 3 && qAbs(pixel.green() - want.green()) <= 3
           && qAbs(pixel.blue() - want.blue()) <= 3;
}

} // namespace

TEST(MainWindow, TheBackgroundPictureCoversTheClientAreaAtEverySize)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    Boxes boxes;
    TRKVMainFrm frame(inst.selfPath(), inst.userHive());
    frame.resize(900, 600);
    frame.show();
    QApplication::processEvents();
    // The picture's gradient runs from cream at the top to a darker cream at the bottom; its
    // corners are free of its figures. A picture kept from the smaller size would tile: the
    // bottom right corner of the larger area would then be the top's colour.
    for (const QSize size : {QSize(900, 600), QSize(1200, 800)}) {
        // Both sizes run through the same window, so the second pass would catch a picture kept
        // from the first.
        frame.resize(size);
        QApplication::processEvents();
        const QImage area = frame.MdiArea()->viewport()->grab().toImage();
        ASSERT_GT(area.width(), 100);
        EXPECT_TRUE(Near(area.pixelColor(1, 1), 0xfffaf0)) << area.pixelColor(1, 1).name().toStdString();
        // The last pixel has the index width - 1, so this point lies one pixel inside the right
        // and bottom edges, just as (1, 1) lies one inside the top left corner.
        const QColor corner = area.pixelColor(area.width() - 2, area.height() - 2);
        EXPECT_TRUE(Near(corner, 0xf6ead0)) << size.width() << ": " << corner.name().toStdString();
    }
}

TEST(MainWindow, StartsOnAFreshDatabaseFolderWithoutErrorLines)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    Boxes boxes;
    {
        TRKVMainFrm frame(inst.selfPath(), inst.userHive());
        frame.show();
        QApplication::processEvents();
        EXPECT_FALSE(frame.StartingErrorOccurred);
        EXPECT_TRUE(frame.isVisible());
        EXPECT_TRUE(frame.SystemMenu()->isEnabled());
        ASSERT_NE(Sorvane, nullptr);
        EXPECT_EQ(Sorvane->Stamp1, QStringLiteral("担当"));
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
    // Destroying the window clears the globals and writes the "End" line, so the log is complete
    // only from here on.
    EXPECT_EQ(Sorvane, nullptr);
    EXPECT_EQ(SVErr, nullptr);
    const QStringList lines = LogLines(inst);
    // Exactly two lines: any error logged during the start or the end would add a third.
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("Start")));
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("End")));
}

TEST(MainWindow, AFailedStartNamesItsCauseToTheUserAndOnTheConsole)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    // The database file has to be removed before the window is built, since the constructor is
    // what looks for it.
    ASSERT_TRUE(QFile::remove(inst.dbFile(QStringLiteral("SVK.mdb"))));
    Boxes boxes;
    QTemporaryFile console;
    ASSERT_TRUE(console.open());
    // The standard error output goes to the file while the window starts.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(console.handle(), STDERR_FILENO);
    // The constructor does the starting work, so the redirection needs to cover this line only. It
    // works on the file descriptor and therefore catches the output whichever way it is written.
    TRKVMainFrm frame(inst.selfPath(), inst.userHive());
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    EXPECT_TRUE(frame.StartingErrorOccurred);
    const QString cause = msg::DatabaseFileMissing.arg(inst.dbFile(QStringLiteral("SVK.mdb")));
    // The constructor shows one box, naming the missing file. The general notice that the start
    // failed comes only after the window is shown and events are processed.
    EXPECT_EQ(boxes.texts, QStringList{cause});
    EXPECT_TRUE(QString::fromUtf8(ReadFileBytes(console.fileName())).contains(cause));
    frame.show();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.texts.contains(msg::StartFailed));
    EXPECT_FALSE(frame.SystemMenu()->isEnabled());
}

TEST(MainWindow, AMissingLogIsCreatedAndTheStartGoesOn)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    // Unlike a missing database, a missing log must not stop the start: no box appears, and the
    // new file receives the usual two lines.
    ASSERT_TRUE(QFile::remove(inst.dbFile(QStringLiteral("SVErrLog.txt"))));
    Boxes boxes;
    {
        TRKVMainFrm frame(inst.selfPath(), inst.userHive());
        EXPECT_FALSE(frame.StartingErrorOccurred);
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
    const QStringList lines = LogLines(inst);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("Start")));
}

TEST(MainWindow, WindowMenuListsOpenWindowsOnce)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    Boxes boxes(mrYes);
    TRKVMainFrm frame(inst.selfPath(), inst.userHive());
    frame.show();
    auto* editor = new QWidget;
    editor->setWindowTitle(QStringLiteral("料理"));
    // WindowCreate makes the entry in the window menu, while ShowChild places the widget in the
    // main window. The two are separate steps.
    Sorvane->WindowCreate(editor, QStringLiteral("料理"));
    frame.ShowChild(editor);
    // The main menu registered itself at start.
    ASSERT_EQ(frame.WindowMenu()->actions().size(), 2);
    EXPECT_EQ(frame.WindowMenu()->actions().first()->text(), QStringLiteral("メインメニュー"));
    EXPECT_EQ(frame.WindowMenu()->actions().last()->text(), QStringLiteral("料理"));
    // This takes away the menu entry only; the editor stays a subwindow until AllWindowClose
    // closes it below.
    Sorvane->WindowClose(editor);
    EXPECT_EQ(frame.WindowMenu()->actions().size(), 1);
    Sorvane->WindowClose(editor); // nothing left to remove
    EXPECT_EQ(frame.WindowMenu()->actions().size(), 1);
    EXPECT_TRUE(frame.AllWindowClose(QString()));
    // Lets the closed windows leave the subwindow list before it is checked.
    QApplication::processEvents();
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
}

TEST(MainWindow, ExitStopsWhereAWindowRefusesToClose)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    Boxes boxes(mrYes);
    // Created with new because WA_DeleteOnClose makes the window delete itself once a close is
    // accepted; an object on the stack would be destroyed twice.
    auto* frame = new TRKVMainFrm(inst.selfPath(), inst.userHive());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    auto* stubborn = new Stubborn;
    stubborn->setObjectName(QStringLiteral("EditRyouri"));
    // A second kind of child: AllWindowClose leaves the widget with this object name open and
    // still reports success.
    auto* embedded = new QWidget;
    embedded->setObjectName(QStringLiteral("FindZaiLite1"));
    frame->ShowChild(embedded);
    frame->ShowChild(stubborn);

    QPointer<TRKVMainFrm> alive(frame);
    // The exit question is answered with Yes, yet the stubborn editor stops the exit and the main
    // window stays alive.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(boxes.texts.contains(msg::ConfirmExit));
    EXPECT_TRUE(alive);

    stubborn->allow = true;
    EXPECT_TRUE(frame->AllWindowClose(QString()));
    ASSERT_EQ(frame->MdiArea()->subWindowList().size(), 1); // only the embedded window stays
    // The embedded window that remained does not hold up the exit. The main window is deleted only
    // when the deferred deletion is delivered.
    EXPECT_TRUE(frame->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST(Program, SecondStartIsRefused)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    QTemporaryDir runtime;
    ProgramOptions options{inst.selfPath(), inst.userHive(), runtime.path()};

    // Another instance of the same user.
    {
        // Uses the same runtime folder as the options, so RunProgram meets this instance. The
        // block ends before the next one starts, which leaves the folder lock as the only reason
        // for the second refusal.
        platform::SingleInstance running(QStringLiteral("Ggeyght4547"), runtime.path());
        ASSERT_TRUE(running.tryAcquire());
        Boxes boxes;
        // A refused start returns 0 like a normal end; only the message box tells the user why
        // nothing opened.
        EXPECT_EQ(RunProgram(*qApp, options), 0);
        EXPECT_EQ(boxes.texts, QStringList{msg::AlreadyRunning});
    }
    // Another program on the same database folder.
    {
        platform::FolderLock other(inst.dbDir());
        ASSERT_TRUE(other.tryLock());
        Boxes boxes;
        EXPECT_EQ(RunProgram(*qApp, options), 0);
        EXPECT_EQ(boxes.texts, QStringList{msg::AlreadyRunning});
    }
    // Even the "Start" line is missing, so both refusals came before the log was written to.
    EXPECT_EQ(LogLines(inst).size(), 0); // the databases were never touched
}
