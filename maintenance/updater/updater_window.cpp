/*
 * Takes an update from start to end: default units, the search for an earlier installation, the
 * question to the user, the backup, the copy steps and the recalculation. StartUpdateProcess leads
 * and creates FObjects, whose context the other methods share, so none of them may run before
 * that. CarryOver can return early with its connection and links still open; Finish then closes
 * them, as it does after success. Only an answer of No or a complete carry-over sets the mark.
 */
#include "maintenance/updater/updater_window.h"

#include "core/common.h"
#include "core/error_log.h"
#include "maintenance/maintenance_context.h"
#include "maintenance/maintenance_messages.h"
#include "maintenance/updater/carry_over.h"
#include "platform/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace updater {

namespace {

const QString kImportedFlag = QStringLiteral("inported");

} // namespace

TForm1::TForm1(const QString& selfPath)
    : TMaintenanceForm(msg::UpdaterCaption, msg::UpdaterCopying, msg::PleaseWait, TFrame::Dialog), FSelfPath(selfPath)
{
}

TForm1::~TForm1() = default;

bool TForm1::StartUpdateProcess()
{
    FObjects = std::make_unique<TMaintenanceObjects>(FSelfPath);
    TSVForUpdater& context = FObjects->Context();
    const bool imported = ReadImportedFlag();
    // Without the mark, every later "Yes" would empty and copy the libraries again.
    if (!imported && !platform::SettingsHive(context.MachineHive()).writable()) {
        ShowError(msg::MachineHiveReadOnly.arg(context.MachineHive()));
        return false;
    }
    // Also done when the mark is already set, since the units do not depend on a carry-over.
    AddDefaultUnits();
    if (imported)
        return true;
    LoadVer = FindPreviousVersion();
    if (LoadVer == 0)
        return true;
    const int answer = ShowConfirm(LoadVer == 2 ? msg::AskCarryOver30 : msg::AskCarryOver20, mbYes | mbNo, mbYes);
    // No is final: with the mark set, the next start returns before it looks for an earlier
    // version.
    if (answer == mrNo)
        SetImportedFlag();
    // A box closed without an answer asks again at the next start.
    if (answer != mrYes)
        return true;

    ShowWindow();
    FObjects->OpenLog();
    const bool done = CarryOver();
    SetLines(msg::WorkFinished, QString());
    if (done) {
        // Set only after success, so that a failed run is offered again at the next start.
        if (!SetImportedFlag())
            SVLog(QStringLiteral("TForm1.SetImportedFlag ERR!"));
        ShowConfirm(msg::CarryOverDone, mbOK, mbOK);
        if (LoadVer == 1)
            ShowConfirm(msg::CarryOverNotice20, mbOK, mbOK);
    } else {
        ShowConfirm(msg::CarryOverFailed, mbOK, mbOK);
    }
    Finish();
    return done;
}

void TForm1::AddDefaultUnits()
{
    ::AddDefaultUnits(FObjects->Context().DBFile(QStringLiteral("Zmstf.mdb")));
}

bool TForm1::ReadImportedFlag() const
{
    return platform::SettingsHive(FObjects->Context().MachineHive()).value(kImportedFlag).toBool();
}

bool TForm1::SetImportedFlag()
{
    return platform::SettingsHive(FObjects->Context().MachineHive()).setValue(kImportedFlag, 1);
}

int TForm1::FindPreviousVersion()
{
    TSVForUpdater& context = FObjects->Context();
    context.FindOldDBDir();
    if (context.OldDBKey() == QLatin1String("RVK3.0"))
        return 2;
    if (context.OldDBKey() == QLatin1String("RVK2.0"))
        return 1;
    return 0;
}

bool TForm1::CarryOver()
{
    TSVForUpdater& context = FObjects->Context();
    context.ClearWorks();
    // The backup precedes the connection and the copy steps; when it fails, nothing is carried
    // over.
    if (!BackupDataFiles())
        return false;
    context.OpenDummy();
    context.CreateConnection();
    db::Connection* con = SharedConnection();
    if (!con || !context.OldDbLink())
        return false;
    TCarryOver copy(*con);
    // Ingredients go first because the document lines take their numbers. The chain stops at the
    // first step that fails; each step is its own transaction, so the ones before it stay
    // committed. With LoadVer 1 the last term is true without calling CopyIntakeGroups.
    const bool copied = copy.CopyIngredientMaster() && copy.CopyRecipeLibrary() && copy.CopyMenuLibrary()
        && copy.CopyDiaries() && copy.CopyOrders() && copy.CopyPersonCounts() && copy.CopyProvideMeals()
        && (LoadVer != 2 || copy.CopyIntakeGroups());
    if (!copied)
        return false;
    context.Reculc();
    // A recalculation that failed leaves its list filled: the prepared amounts are not right yet.
    if (!copy.RecalcFinished()) {
        SVLog(QStringLiteral("TForm1.StartUpdateProcess-Reculc ERR!"));
        return false;
    }
    return true;
}

bool TForm1::BackupDataFiles()
{
    TSVForUpdater& context = FObjects->Context();
    const QString base = context.DBDirectry() + QStringLiteral("before-update-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    QString folder = base;
    // When the folder name is taken, _1, _2 and so on are tried until one is free.
    for (int n = 1; QFileInfo::exists(folder); ++n)
        folder = base + QStringLiteral("_%1").arg(n);
    bool ok = QDir().mkpath(folder);
    for (const QString& name : DBFileList) {
        // A data file that does not exist is skipped without failing the backup; after a failed
        // copy no further file is copied.
        const QString file = context.DBFile(name);
        if (ok && QFileInfo::exists(file))
            ok = QFile::copy(file, QDir(folder).filePath(QFileInfo(file).fileName()));
    }
    if (!ok) {
        // Removes a partial backup, which could be mistaken for a full one.
        QDir(folder).removeRecursively();
        SVLog(QStringLiteral("TForm1.BackupDataFiles ERR!"));
        return false;
    }
    SVLog(QStringLiteral("TForm1.BackupDataFiles[%1]").arg(QDir::toNativeSeparators(folder)));
    return true;
}

void TForm1::Finish()
{
    TSVForUpdater& context = FObjects->Context();
    context.CloseConnection();
    context.CloseDummy();
    context.RemoveOldDbLink();
    close();
}

} // namespace updater
