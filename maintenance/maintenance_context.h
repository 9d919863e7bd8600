#pragma once

#include "core/app_context.h"

#include <QString>

#include <memory>

class TSVErr;

// The application context of the maintenance programs: the context of the installation (its
// database folder, connections, links, recalculation) and the database folder of an earlier
// installation whose data the updater carries over.
class TSVForUpdater : public TSorvane {
public:
    // The context of the installation that holds the program file `selfPath`. Throws
    // TStartError when the database folder is not set or the ingredients cannot be read.
    explicit TSVForUpdater(const QString& selfPath);

    // The machine settings of the installation (<prefix>/etc/sorvane/machine.ini).
    QString MachineHive() const { return FMachineHive; }

    // The database folder of the earlier installation, with its separator, and its front
    // database; empty until FindOldDBDir finds one.
    QString OldDBDir() const { return FOldDBDir; }
    QString OldDBPath() const { return FOldDBPath; }
    // The group of the machine settings that named it: "RVK3.0", "RVK2.0" or empty.
    QString OldDBKey() const { return FOldDBKey; }
    // While OldDBDir is empty: takes the DB of the group [RVK3.0] of the machine settings, or,
    // when that is empty, of [RVK2.0]. A folder that is not absolute counts as none.
    void FindOldDBDir();

    // Makes the tables of the earlier installation that are not work tables reachable on
    // RWCon() as their link name followed by "_Old" (connection-only links): they are staged
    // into "SVOld.mdb" of the database folder first. Data files of the earlier folder that are
    // missing or unreadable are named in a warning box and their tables stay without links. A
    // failure (no earlier folder, no shared connection, an unreadable catalogue or table) is
    // logged, shown in a warning box with its reason and returned; no link is made then.
    db::Status OldDbLink();
    // Deletes the staging file; call it once the shared connection is closed.
    void RemoveOldDbLink();

private:
    QString FMachineHive;
    QString FOldDBDir;
    QString FOldDBPath;
    QString FOldDBKey;
};

// The objects of a maintenance program behind their global references: the context (Sorvane)
// and, once opened, the error log (SVErr); freed in reverse order with the owner.
class TMaintenanceObjects {
public:
    // Throws TStartError as TSVForUpdater does.
    explicit TMaintenanceObjects(const QString& selfPath);
    ~TMaintenanceObjects();
    TMaintenanceObjects(const TMaintenanceObjects&) = delete;
    TMaintenanceObjects& operator=(const TMaintenanceObjects&) = delete;

    TSVForUpdater& Context() { return *FContext; }
    // Opens the error log of the database folder; throws TStartError when it cannot.
    void OpenLog();

private:
    std::unique_ptr<TSVForUpdater> FContext;
    std::unique_ptr<TSVErr> FLog;
};
