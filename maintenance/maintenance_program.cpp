#include "maintenance/maintenance_program.h"

#include "core/common.h"
#include "core/error_log.h"
#include "core/start_error.h"
#include "platform/settings.h"
#include "platform/single_instance.h"

#include <QDateTime>
#include <QFileInfo>

#include <memory>

namespace {

// The start failed before the program's own log was open (or after it was closed): the line
// goes into the folder's error log when there is a folder to hold it.
void LogStartFailure(const QString& dbDir, const QString& cause)
{
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))
        + QStringLiteral(" Exception : ") + cause;
    if (SVErr) {
        SVErr->Write(line);
        return;
    }
    if (dbDir.isEmpty() || !QFileInfo(dbDir).isDir())
        return;
    TSVErr log(dbDir.endsWith(QLatin1Char('/')) ? dbDir : dbDir + QLatin1Char('/'));
    log.Write(line);
}

} // namespace

int RunMaintenanceProgram(const QString& selfPath, const std::function<bool()>& start)
{
    const platform::SettingsHive machine(platform::MachineHivePath(QFileInfo(selfPath).absolutePath()));
    const QString dbDir = machine.value(QStringLiteral("DB")).toString();
    platform::FolderLock folderLock(dbDir);
    if (!dbDir.isEmpty() && QFileInfo(dbDir).isDir() && !folderLock.tryLock()) {
        ReportLockRefusal(folderLock.state(), folderLock.lockPath());
        return folderLock.state() == platform::LockState::Held ? kMaintenanceAlreadyRunning : kMaintenanceFailed;
    }
    try {
        return start() ? kMaintenanceDone : kMaintenanceFailed;
    } catch (const TStartError& e) {
        WriteToConsole(e.message());
        LogStartFailure(dbDir, e.message());
        ShowError(e.message());
    }
    return kMaintenanceFailed;
}
