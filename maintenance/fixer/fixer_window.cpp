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
    // Without a database folder the context refuses the start and says so, as in the other
    // programs.
    FObjects = std::make_unique<TMaintenanceObjects>(FSelfPath);
    ShowWindow();
    FObjects->OpenLog();
    TSVForUpdater& context = FObjects->Context();

    context.ClearWorks();
    context.CreateConnection();
    // The outcome of the merge is in the error log and the exit code only.
    db::Connection* con = SharedConnection();
    const TFixResult fixed = con ? FixIngredientData(*con) : TFixResult();
    context.CloseConnection();

    if (!fixed.Digits) {
        SetLines(msg::FixerErrorIn, msg::FixerDigitWork);
        ShowConfirm(msg::FixerDigitWork + msg::FixerNotCompleted, mbOK, mbOK);
    } else {
        SetLines(msg::WorkFinished, QString());
    }
    close();
    return fixed.Digits && fixed.Merged;
}

} // namespace fixer
