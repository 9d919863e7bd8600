#include "core/translations.h"
#include "maintenance/fixer/fixer_window.h"
#include "maintenance/maintenance_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    UseJapaneseFormats();
    QApplication app(argc, argv);
    LoadQtTranslations(app);
    const QString self = QCoreApplication::applicationFilePath();
    return RunMaintenanceProgram(self, [&self] {
        fixer::TForm1 form(self);
        form.StartUpdateProcess();
    });
}
