#pragma once

#include <QString>

#include <functional>

// The program block of a maintenance program. The installation is found from the program file
// `selfPath` (<prefix>/bin: <prefix>/etc/sorvane/machine.ini). The database folder that it names
// is locked for the run: when the main program or another maintenance program holds it, the
// "already running" message ends the run. `start` then does the whole work and returns when it
// is done; a start that fails (TStartError) ends the run without a message. The event loop is
// never entered, so nothing waits for a quit that came before it. Returns the exit code.
int RunMaintenanceProgram(const QString& selfPath, const std::function<void()>& start);
