#pragma once

#include "maintenance/maintenance_window.h"

#include <QString>

#include <memory>

class TMaintenanceObjects;

namespace updater {

// The updater: its window and its one run, which carries the data of an earlier installation
// (version 3.0, else 2.0, as the machine settings name them) into this one once. The mark
// "inported" of the machine settings records that the carry-over was done or declined.
class TForm1 : public TMaintenanceForm {
    Q_OBJECT
public:
    // The updater of the installation that holds the program file `selfPath`.
    explicit TForm1(const QString& selfPath);
    ~TForm1() override;

    // The whole run; it returns when the work is done: false when it failed (the user was told),
    // true when it was done, declined or not needed. Throws TStartError when the installation
    // cannot be used.
    bool StartUpdateProcess();

    // 2 when an installation of version 3.0 was found, 1 for version 2.0, 0 for none.
    int LoadVer = 0;

private:
    void AddDefaultUnits();
    bool ReadImportedFlag() const;
    bool SetImportedFlag();
    int FindPreviousVersion();
    // Backs the data files up, links the earlier tables and runs the copy steps and the
    // recalculation; true when all of it succeeded.
    bool CarryOver();
    // Copies the data files into "before-update-<yyyymmddhhnnss>/" of the database folder.
    bool BackupDataFiles();
    void Finish();

    QString FSelfPath;
    std::unique_ptr<TMaintenanceObjects> FObjects;
};

} // namespace updater
