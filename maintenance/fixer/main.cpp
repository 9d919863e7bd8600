/*
 * Starts the data fixer: formats, translations and dialogs are set up first, then the window is
 * built and run inside the callback, whose result goes to RunMaintenanceProgram.
 */
#include "core/translations.h"
#include "core/user_dialogs.h"
#include "maintenance/fixer/fixer_window.h"
#include "maintenance/maintenance_program.h"
#include "windows/window_dialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    UseJapaneseFormats();
    QApplication app(argc, argv);
    LoadQtTranslations(app);
    SetUserDialogs(&WindowDialogs());
    const QString self = QCoreApplication::applicationFilePath();
    return RunMaintenanceProgram(self, [&self] {
        fixer::TForm1 form(self);
        return form.StartUpdateProcess();
    });
}
