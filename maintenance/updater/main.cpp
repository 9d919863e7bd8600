/*
 * Prepares the Qt application (formats, translations, dialogs), then hands RunMaintenanceProgram a
 * callback that builds and runs the updater's form for this program file; the result becomes the
 * exit code.
 */
#include "core/translations.h"
#include "core/user_dialogs.h"
#include "maintenance/maintenance_program.h"
#include "maintenance/updater/updater_window.h"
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
        updater::TForm1 form(self);
        return form.StartUpdateProcess();
    });
}
