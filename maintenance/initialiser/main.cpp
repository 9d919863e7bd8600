#include "core/translations.h"
#include "maintenance/initialiser/initialiser_window.h"
#include "maintenance/maintenance_messages.h"
#include "maintenance/maintenance_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    UseJapaneseFormats();
    QApplication app(argc, argv);
    LoadQtTranslations(app);
    QApplication::setApplicationDisplayName(msg::InitialiserTitle);
    const QString self = QCoreApplication::applicationFilePath();
    return RunMaintenanceProgram(self, [&self] {
        initialiser::TForm1 form(self);
        form.StartInitProcess();
    });
}
