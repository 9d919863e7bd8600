#pragma once

#include <QString>

#include <functional>

// The exit codes of a maintenance program.
enum TMaintenanceExit {
    kMaintenanceDone = 0,           // the work was done, or there was none to do
    kMaintenanceFailed = 1,         // the work, or the start before it, failed (said and logged)
    kMaintenanceAlreadyRunning = 2, // another program holds the database folder
};

// The program block of a maintenance program. The installation is found from the program file
// `selfPath` (<prefix>/bin: <prefix>/etc/sorvane/machine.ini). The database folder that it names
// is locked for the run as the main program locks it: when the main program or another
// maintenance program holds it, the "already running" message ends the run; a lock that no
// running program holds is taken over. `start` then does the whole work and returns whether it
// succeeded; a start that fails (TStartError: a missing folder, a damaged data file) is shown
// with its cause, written to the standard error output and to the folder's error log. The event
// loop is never entered, so nothing waits for a quit that came before it. Returns the exit code.
int RunMaintenanceProgram(const QString& selfPath, const std::function<bool()>& start);
