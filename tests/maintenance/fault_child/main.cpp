// Runs one maintenance program once, as its own program does, with every question answered Yes:
// the kill test of the maintenance programs runs it as a child process and kills it while it
// works. It prints "ready" just before the program starts.
//
//   sv_maintenance_fault_child <installation root> <RVKUpdate, Kurvex or SVInit>
#include "maintenance/fixer/fixer_window.h"
#include "maintenance/initialiser/initialiser_window.h"
#include "maintenance/maintenance_program.h"
#include "maintenance/updater/updater_window.h"
#include "support/test_dialogs.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString program = QString::fromLatin1(argv[2]);
    const QString self = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bin/") + program;
    TestDialogs dialogs([](TMsgKind, const QString&, TMsgButtons buttons, TMsgButton) {
        return buttons & mbYes ? int(mrYes) : int(mrOk);
    });
    std::puts("ready");
    std::fflush(stdout);
    return RunMaintenanceProgram(self, [&] {
        if (program == QLatin1String("RVKUpdate"))
            return updater::TForm1(self).StartUpdateProcess();
        if (program == QLatin1String("Kurvex"))
            return fixer::TForm1(self).StartUpdateProcess();
        return initialiser::TForm1(self).StartInitProcess();
    });
}
