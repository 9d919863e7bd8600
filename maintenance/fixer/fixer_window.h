#pragma once

#include "maintenance/maintenance_window.h"

#include <QString>

#include <memory>

class TMaintenanceObjects;

namespace fixer {

// The data fixer: its window and its one run, which repairs the ingredient data of the
// installation in place (the decimals of the nutrient columns, then the merge of the maker's
// reference master), both in one commit. It records nothing, so it can be run again.
class TForm1 : public TMaintenanceForm {
    Q_OBJECT
public:
    // The fixer of the installation that holds the program file `selfPath`.
    explicit TForm1(const QString& selfPath);
    ~TForm1() override;

    // The whole run; it returns when the work is done: false when the decimals or the merge
    // failed (the first is shown, both are logged). Throws TStartError when the installation
    // cannot be used (the database folder not set, for one).
    bool StartUpdateProcess();

    // 1 when the machine settings name the database folder, else 0.
    int LoadVer = 0;

private:
    int ReadInstallFolder() const;

    QString FSelfPath;
    std::unique_ptr<TMaintenanceObjects> FObjects;
};

} // namespace fixer
