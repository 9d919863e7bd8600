#include "app/program.h"

#include "app/application.h"
#include "app/main_menu.h"
#include "app/main_window.h"
#include "controls/fonts.h"
#include "core/common.h"
#include "core/messages.h"
#include "core/start_recovery.h"
#include "core/translations.h"
#include "platform/settings.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <cstdio>

#include <memory>

ProgramOptions ProgramOptions::ForInstalledProgram()
{
    ProgramOptions o;
    o.selfPath = QCoreApplication::applicationFilePath();
    o.userHivePath = platform::UserHivePath();
    return o;
}

namespace {

// For the start benchmark (SV_EXIT_AFTER_FIRST_PAINT set): on the main menu's first paint it
// writes "painted" to the standard output and ends the program as soon as the event loop is free.
class TExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<TfrmMainMenu*>(watched)) {
            std::puts("painted");
            std::fflush(stdout);
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

} // namespace

int RunProgram(QApplication& app, const ProgramOptions& options)
{
    platform::SingleInstance instance(QStringLiteral("Ggeyght4547"), options.runtimeFolder);
    if (!instance.tryAcquire()) {
        ReportLockRefusal(instance.state(), instance.lockPath());
        if (instance.state() != platform::LockState::Held)
            return 1;
        instance.askRunningToRaise();
        return 0;
    }
    // The database folder belongs to one program at a time (the maintenance programs too). The
    // lock goes only into a folder that holds the program's databases: a setting that names
    // another folder fails the start below, with a message that names it, and leaves nothing
    // there.
    const platform::SettingsHive machine(platform::MachineHivePath(QFileInfo(options.selfPath).absolutePath()));
    const QString dbDir = machine.value(QStringLiteral("DB")).toString();
    platform::FolderLock folderLock(dbDir);
    if (IsDatabaseFolder(dbDir) && !folderLock.tryLock()) {
        ReportLockRefusal(folderLock.state(), folderLock.lockPath());
        return folderLock.state() == platform::LockState::Held ? 0 : 1;
    }

    LoadQtTranslations(app);
    InstallFontSubstitutes();
    QApplication::setApplicationDisplayName(QStringLiteral("SorvaneV3.1 Tavelio"));
    // The main window ends the event loop itself once its end has run (TMainFrm).
    app.setQuitOnLastWindowClosed(false);

    const auto frame = std::make_unique<TRKVMainFrm>(options.selfPath, options.userHivePath);
    auto* sorvaneApp = dynamic_cast<TSorvaneApplication*>(&app);
    QPointer<TRKVMainFrm> guarded(frame.get());
    if (sorvaneApp) {
        sorvaneApp->SetExceptionHandler([guarded](QObject* sender, const QString& message) {
            if (guarded)
                guarded->AppException(sender, message);
        });
    }
    TRKVMainFrm* window = frame.get();
    QObject::connect(&instance, &platform::SingleInstance::raiseRequested, window, [window] {
        if (window->Ending())
            return;
        window->showMaximized();
        window->raise();
        window->activateWindow();
    });
    // Logging out or closing the terminal ends the program through the same road as the exit.
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::requested, window, &TMainFrm::TerminationRequested);
    TExitAfterFirstPaint exitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("SV_EXIT_AFTER_FIRST_PAINT"))
        app.installEventFilter(&exitAfterFirstPaint);
    window->showMaximized();
    const int rc = app.exec();
    if (sorvaneApp)
        sorvaneApp->SetExceptionHandler({});
    return rc;
}
