#include "maintenance/fixer/fixer_window.h"

#include "core/common.h"
#include "maintenance/fixer/master_merge.h"
#include "maintenance/maintenance_context.h"
#include "maintenance/maintenance_messages.h"
#include "platform/settings.h"

#include <QFileInfo>

namespace fixer {

TForm1::TForm1(const QString& selfPath)
    : TMaintenanceForm(msg::FixerCaption, msg::FixerChecking, msg::PleaseWait, TFrame::Dialog), FSelfPath(selfPath)
{
}

TForm1::~TForm1() = default;

int TForm1::ReadInstallFolder() const
{
    const platform::SettingsHive machine(platform::MachineHivePath(QFileInfo(FSelfPath).absolutePath()));
    return machine.value(QStringLiteral("DB")).toString().isEmpty() ? 0 : 1;
}

bool TForm1::StartUpdateProcess()
{
    LoadVer = ReadInstallFolder();
    // Nothing to repair without an installation: the program ends silently, as not done.
    if (LoadVer == 0)
        return false;
    ShowWindow();
    FObjects = std::make_unique<TMaintenanceObjects>(FSelfPath);
    FObjects->OpenLog();
    TSVForUpdater& context = FObjects->Context();

    const bool digitsFixed = FixDigitColumn(context.DBFile(QStringLiteral("Zmstf.mdb")));
    context.ClearWorks();
    context.CreateConnection();
    // The outcome of the merge is in the error log and the exit code only.
    db::Connection* con = SharedConnection();
    const bool merged = con && MergeMasterUpdates(*con);
    context.CloseConnection();

    if (!digitsFixed) {
        SetLines(msg::FixerErrorIn, msg::FixerDigitWork);
        ShowConfirm(msg::FixerDigitWork + msg::FixerNotCompleted, mbOK, mbOK);
    } else {
        SetLines(msg::WorkFinished, QString());
    }
    close();
    return digitsFixed && merged;
}

} // namespace fixer
