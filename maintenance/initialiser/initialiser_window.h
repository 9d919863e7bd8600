#pragma once

#include "maintenance/maintenance_window.h"

#include <QString>

namespace initialiser {

// The initialiser: its window and its one run, which writes into the template of the front
// database ("Sorv2.mdb") every link of the catalogue of linked tables that it lacks, and a
// "Dummy" link per data file, all in one transaction (TSorvane::LinkTemplate): a kill leaves the
// template as it was or with every link. Links that exist stay as they are, so it can be run
// again; the database builder writes them all already, so this repairs a template that lost some.
class TForm1 : public TMaintenanceForm {
    Q_OBJECT
public:
    // The initialiser of the installation that holds the program file `selfPath`; the window
    // shows at once.
    explicit TForm1(const QString& selfPath);

    // The whole run; it returns when the work is done: false when a link could not be made (the
    // user saw a warning or the log has the line). Throws TStartError when the installation
    // cannot be used.
    bool StartInitProcess();

private:
    QString FSelfPath;
};

} // namespace initialiser
