#include "core/translations.h"
#include "maintenance/maintenance_program.h"
#include "maintenance/updater/updater_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    UseJapaneseFormats();
    QApplication app(argc, argv);
    LoadQtTranslations(app);
    const QString self = QCoreApplication::applicationFilePath();
    return RunMaintenanceProgram(self, [&self] {
        updater::TForm1 form(self);
        form.StartUpdateProcess();
    });
}
