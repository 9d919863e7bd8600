#include "maintenance/initialiser/initialiser_window.h"

#include "maintenance/maintenance_context.h"
#include "maintenance/maintenance_messages.h"

namespace initialiser {

TForm1::TForm1(const QString& selfPath)
    : TMaintenanceForm(msg::InitialiserCaption, msg::InitialiserWorking, msg::PleaseWait, TFrame::Ordinary),
      FSelfPath(selfPath)
{
    ShowWindow();
}

bool TForm1::StartInitProcess()
{
    TMaintenanceObjects objects(FSelfPath);
    objects.OpenLog();
    // Failures are logged and end the operation; the links made before stay. The template
    // takes them all in one transaction.
    const bool linked = objects.Context().LinkTemplate();
    close();
    return linked;
}

} // namespace initialiser
