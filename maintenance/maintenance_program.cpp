#include "maintenance/maintenance_program.h"

#include "core/common.h"
#include "core/messages.h"
#include "core/start_error.h"
#include "platform/settings.h"
#include "platform/single_instance.h"

#include <QFileInfo>

int RunMaintenanceProgram(const QString& selfPath, const std::function<void()>& start)
{
    const platform::SettingsHive machine(platform::MachineHivePath(QFileInfo(selfPath).absolutePath()));
    const QString dbDir = machine.value(QStringLiteral("DB")).toString();
    platform::FolderLock folderLock(dbDir);
    if (!dbDir.isEmpty() && QFileInfo(dbDir).isDir() && !folderLock.tryLock()) {
        ShowMessageBox(TMsgKind::Error, msg::AlreadyRunning, mbOK, mbOK, QStringLiteral("Sorvane"));
        return 0;
    }
    try {
        start();
    } catch (const TStartError&) {
        // The installation is not usable (no database folder, no ingredients, no error log):
        // there is nothing this program can do or report.
    }
    return 0;
}
