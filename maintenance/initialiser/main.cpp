/*
 * Starts the initialiser: formats and Qt translations are set before a window exists, and the form
 * is built inside the callback, where RunMaintenanceProgram already holds the folder lock and
 * catches the TStartError it may throw.
 */
#include "core/translations.h"
#include "core/user_dialogs.h"
#include "maintenance/initialiser/initialiser_window.h"
#include "maintenance/maintenance_messages.h"
#include "maintenance/maintenance_program.h"
#include "windows/window_dialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    UseJapaneseFormats();
    QApplication app(argc, argv);
    LoadQtTranslations(app);
    SetUserDialogs(&WindowDialogs());
    QApplication::setApplicationDisplayName(msg::InitialiserTitle);
    const QString self = QCoreApplication::applicationFilePath();
    return RunMaintenanceProgram(self, [&self] {
        initialiser::TForm1 form(self);
        return form.StartInitProcess();
    });
}
