#include "app/program.h"

#include "app/application.h"
#include "app/main_window.h"
#include "controls/fonts.h"
#include "core/common.h"
#include "core/messages.h"
#include "core/translations.h"
#include "platform/settings.h"
#include "platform/single_instance.h"

#include <QFileInfo>
#include <QPointer>

ProgramOptions ProgramOptions::ForInstalledProgram()
{
    ProgramOptions o;
    o.selfPath = QCoreApplication::applicationFilePath();
    o.userHivePath = platform::UserHivePath();
    return o;
}

namespace {

void ShowAlreadyRunning()
{
    ShowMessageBox(TMsgKind::Error, msg::AlreadyRunning, mbOK, mbOK, QStringLiteral("Sorvane"));
}

} // namespace

int RunProgram(QApplication& app, const ProgramOptions& options)
{
    platform::SingleInstance instance(QStringLiteral("Ggeyght4547"), options.runtimeFolder);
    if (!instance.tryAcquire()) {
        ShowAlreadyRunning();
        instance.askRunningToRaise();
        return 0;
    }
    // The database folder belongs to one program at a time (the maintenance programs too).
    const platform::SettingsHive machine(platform::MachineHivePath(QFileInfo(options.selfPath).absolutePath()));
    const QString dbDir = machine.value(QStringLiteral("DB")).toString();
    platform::FolderLock folderLock(dbDir);
    if (!dbDir.isEmpty() && QFileInfo(dbDir).isDir() && !folderLock.tryLock()) {
        ShowAlreadyRunning();
        return 0;
    }

    LoadQtTranslations(app);
    InstallFontSubstitutes();
    QApplication::setApplicationDisplayName(QStringLiteral("SorvaneV3.1 Tavelio"));
    app.setQuitOnLastWindowClosed(true);

    auto* frame = new TRKVMainFrm(options.selfPath, options.userHivePath);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    auto* sorvaneApp = dynamic_cast<TSorvaneApplication*>(&app);
    QPointer<TRKVMainFrm> guarded(frame);
    if (sorvaneApp) {
        sorvaneApp->SetExceptionHandler([guarded](QObject* sender, const QString& message) {
            if (guarded)
                guarded->AppException(sender, message);
        });
    }
    QObject::connect(&instance, &platform::SingleInstance::raiseRequested, frame, [frame] {
        frame->showMaximized();
        frame->raise();
        frame->activateWindow();
    });
    frame->showMaximized();
    const int rc = app.exec();
    if (sorvaneApp)
        sorvaneApp->SetExceptionHandler({});
    return rc;
}
