#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/program.h"
#include "controls/image_button.h"
#include "core/common.h"
#include "core/main_frame.h"
#include "core/messages.h"
#include "platform/single_instance.h"
#include "windows/progress_window.h"

#include "mdi_windows.h"
#include "support/installation.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>

namespace {

// Boxes answered by `answer`, recorded by their text; progress windows are the program's own,
// for a progress window is what kept the program from ending.
class Answers : public IUserDialogs {
public:
    explicit Answers(std::function<int(const QString&)> answer) : answer_(std::move(answer)), previous_(SetUserDialogs(this)) {}
    ~Answers() override { SetUserDialogs(previous_); }

    int MessageBox(TMsgKind, const QString& msg, TMsgButtons, TMsgButton, const QString&) override
    {
        texts << msg;
        return answer_(msg);
    }
    std::unique_ptr<IProgress> Progress(const QString& caption, const QString& label, int steps) override
    {
        auto progress = std::make_unique<TProgres>(MainWindowWidget());
        progress->SetMaxValue(steps);
        progress->SetFormCaption(caption);
        progress->SetLabelCaption(label);
        return progress;
    }

    QStringList texts;

private:
    std::function<int(const QString&)> answer_;
    IUserDialogs* previous_;
};

int Yes(const QString&)
{
    return mrYes;
}

// An editor with unsaved changes: it asks its question when it is closed; Cancel keeps it open.
class UnsavedEditor : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (ShowConfirm(msg::UnsavedAskSave, mbYes | mbNo | mbCancel, mbYes) == mrCancel)
            event->ignore();
        else
            event->accept();
    }
};

// The running program's main window once it is shown after its start.
TRKVMainFrm* RunningFrame()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* frame = qobject_cast<TRKVMainFrm*>(w);
        if (frame && frame->isVisible() && !frame->Ending())
            return frame;
    }
    return nullptr;
}

// Runs the program of `inst`; `drive` is called once its main window is up. A program that has
// not ended after a generous bound is stopped with 99.
int RunUntilEnd(const TestInstallation& inst, const QString& runtime, const std::function<void(TRKVMainFrm&)>& drive)
{
    QTimer poll;
    bool driven = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (TRKVMainFrm* frame = RunningFrame(); frame && !driven) {
            driven = true;
            drive(*frame);
        }
    });
    poll.start(20);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(30000);
    return RunProgram(*qApp, ProgramOptions{inst.selfPath(), inst.userHive(), runtime});
}

QStringList LogLines(const TestInstallation& inst)
{
    QStringList lines;
    for (const QByteArray& l : ReadFileBytes(inst.dbFile(QStringLiteral("SVErrLog.txt"))).split('\n')) {
        if (!l.trimmed().isEmpty())
            lines << QString::fromLatin1(l.trimmed());
    }
    return lines;
}

int CountStarting(const QStringList& lines, const char* prefix)
{
    int n = 0;
    for (const QString& l : lines)
        n += l.startsWith(QLatin1String(prefix)) ? 1 : 0;
    return n;
}

} // namespace

TEST(Program, BothExitRoadsEndTheProgramAndItStartsAgainAtOnce)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    QTemporaryDir runtime;
    {
        // システム → 終了 → はい, with the compaction's progress window shown.
        Answers boxes(Yes);
        const int rc = RunUntilEnd(inst, runtime.path(), [](TRKVMainFrm& frame) {
            const QList<QAction*> items = frame.SystemMenu()->actions();
            ASSERT_EQ(items.last()->text(), QStringLiteral("終了"));
            items.last()->trigger();
        });
        EXPECT_EQ(rc, 0);
        // The backup offered is not made: its save dialog is cancelled.
        EXPECT_EQ(boxes.texts, (QStringList{msg::ConfirmExit, msg::AskBackup}));
    }
    {
        // The exit tile of the main menu, clicked: the menu goes while its tile's click ends.
        Answers boxes(Yes);
        const int rc = RunUntilEnd(inst, runtime.path(), [](TRKVMainFrm& frame) {
            auto* menu = SubWindow<TfrmMainMenu>(frame);
            ASSERT_NE(menu, nullptr);
            TplButton* exit = menu->Tile(QStringLiteral("plButton8"));
            QTest::mouseClick(exit, Qt::LeftButton, {}, exit->rect().center());
        });
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(boxes.texts, (QStringList{msg::ConfirmExit, msg::AskBackup})); // never "すでに起動しています。"
    }
    const QStringList lines = LogLines(inst);
    EXPECT_EQ(CountStarting(lines, "Start"), 2);
    EXPECT_EQ(CountStarting(lines, "End"), 2);
    EXPECT_TRUE(lines.last().startsWith(QLatin1String("End"))) << lines.join(QLatin1Char('|')).toStdString();
    // Both locks are free.
    platform::SingleInstance instance(QStringLiteral("Ggeyght4547"), runtime.path());
    EXPECT_TRUE(instance.tryAcquire());
    platform::FolderLock folder(inst.dbDir());
    EXPECT_TRUE(folder.tryLock());
}

TEST(Program, TheStartBenchmarksSwitchEndsTheProgramAfterTheMenusFirstPaint)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    QTemporaryDir runtime;
    Answers boxes(Yes);
    qputenv("SV_EXIT_AFTER_FIRST_PAINT", "1");
    const int rc = RunUntilEnd(inst, runtime.path(), [](TRKVMainFrm&) {});
    qunsetenv("SV_EXIT_AFTER_FIRST_PAINT");
    EXPECT_EQ(rc, 0); // not the watchdog's 99
    // Nothing was asked, and the end ran whole: the log closes with its End line.
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('|')).toStdString();
    const QStringList lines = LogLines(inst);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(QLatin1String("End"))) << lines.join(QLatin1Char('|')).toStdString();
}

TEST(Program, TheDesktopsRequestToEndTakesTheSameRoadAndAsksUnsavedEditors)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    QTemporaryDir runtime;
    // The first request: the editor's question is cancelled and the program stays; the second:
    // its changes are discarded and the program ends.
    int requests = 0;
    Answers boxes([&requests](const QString&) { return requests == 1 ? int(mrCancel) : int(mrNo); });
    const int rc = RunUntilEnd(inst, runtime.path(), [&requests](TRKVMainFrm& frame) {
        auto* editor = new UnsavedEditor;
        editor->setObjectName(QStringLiteral("EditRyouri"));
        frame.ShowChild(editor);
        ++requests;
        std::raise(SIGTERM);
        QTimer::singleShot(300, &frame, [&requests, &frame, editor] {
            EXPECT_FALSE(frame.Ending());
            EXPECT_TRUE(editor->isVisible());
            ++requests;
            std::raise(SIGTERM);
        });
    });
    EXPECT_EQ(rc, 0);
    // No exit question: the user has already asked to end.
    EXPECT_EQ(boxes.texts, (QStringList{msg::UnsavedAskSave, msg::UnsavedAskSave}));
    EXPECT_TRUE(LogLines(inst).last().startsWith(QLatin1String("End")));
}

TEST(Program, LocksThatCannotBeMadeAreNamedAndNoLockGoesIntoAFolderWithoutDatabases)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    QTemporaryDir plain;
    const QString file = plain.filePath(QStringLiteral("file"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The runtime folder cannot be made.
    {
        Answers boxes(Yes);
        EXPECT_EQ(RunProgram(*qApp, ProgramOptions{inst.selfPath(), inst.userHive(), file + QStringLiteral("/run")}), 1);
        EXPECT_EQ(boxes.texts, QStringList{msg::LockCannotBeCreated.arg(file + QStringLiteral("/run/Ggeyght4547.lock"),
                                                                         msg::CauseFolderNotWritable)});
    }
    // A lock of the database folder written by another machine a moment ago.
    QTemporaryDir runtime;
    {
        QFile lock(inst.dbFile(QStringLiteral("Sorvane.lock")));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("4242\nSorvaneRVK\nanother-host\n");
    }
    {
        Answers boxes(Yes);
        EXPECT_EQ(RunProgram(*qApp, ProgramOptions{inst.selfPath(), inst.userHive(), runtime.path()}), 0);
        EXPECT_EQ(boxes.texts, QStringList{msg::AlreadyRunning});
    }
    // A setting that names a folder without the program's databases: the start fails and says
    // which folder; no lock file is left there.
    inst.setMachineValue(QStringLiteral("DB"), plain.path() + QLatin1Char('/'));
    Answers boxes(Yes);
    const int rc = RunUntilEnd(inst, runtime.path(), [](TRKVMainFrm& frame) { frame.TerminationRequested(); });
    EXPECT_EQ(rc, 0);
    ASSERT_FALSE(boxes.texts.isEmpty());
    EXPECT_EQ(boxes.texts.first(), msg::NotADatabaseFolder.arg(plain.path() + QLatin1Char('/')));
    EXPECT_TRUE(boxes.texts.contains(msg::StartFailed));
    EXPECT_EQ(QDir(plain.path()).entryList(QDir::Files), QStringList{QStringLiteral("file")});
}
