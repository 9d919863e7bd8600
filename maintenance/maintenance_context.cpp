/*
 * Finds the database folder of an earlier installation, makes its tables reachable on the shared
 * connection, and owns the objects behind the globals Sorvane and SVErr. OldDbLink looks up the
 * folder, reads the earlier catalogue, stages the tables into one file of the current folder and
 * links them one by one. The links read from that staging file, so it has to stay until the
 * connection is closed and RemoveOldDbLink may delete it.
 */
#include "maintenance/maintenance_context.h"

#include "core/common.h"
#include "core/error_log.h"
#include "maintenance/old_tables.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The staging file of the earlier installation's tables; not one of DBFileList.
const QString kOldStagingFile = QStringLiteral("SVOld.mdb");

void KeepWindowsAlive()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TSVForUpdater::TSVForUpdater(const QString& selfPath)
    : TSorvane(selfPath), FMachineHive(platform::MachineHivePath(QFileInfo(selfPath).absolutePath()))
{
}

void TSVForUpdater::FindOldDBDir()
{
    if (!FOldDBDir.isEmpty())
        return;
    // The order decides: with a usable folder in both groups, RVK3.0 wins.
    for (const QString& key : {QStringLiteral("RVK3.0"), QStringLiteral("RVK2.0")}) {
        const QString dir = platform::SettingsHive(FMachineHive, key).value(QStringLiteral("DB")).toString();
        if (dir.isEmpty() || QDir::isRelativePath(dir))
            continue;
        // File names are appended directly to the folder, so "/data/old" is kept as "/data/old/".
        FOldDBDir = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
        FOldDBPath = FOldDBDir + QStringLiteral("Sorv.mdb");
        FOldDBKey = key;
        return;
    }
}

db::Status TSVForUpdater::OldDbLink()
{
    const QString op = QStringLiteral("TSVForUpdater.OldDbLink-");
    FindOldDBDir();
    db::Connection* con = RWCon();
    if (FOldDBDir.isEmpty() || !con || !con->IsOpen()) {
        SVLog(op + QStringLiteral("ADOConnection ERR!"));
        return db::Status::failure(QStringLiteral("以前のバージョンのデータベースに接続できません。"));
    }
    const QString staging = DBDirectry() + kOldStagingFile;
    QList<TOldTable> tables;
    QStringList unreadable;
    db::Status s = ReadOldCatalog(FOldDBDir, staging, tables, unreadable);
    if (!s)
        SVLog(op + QStringLiteral("ADODataSet[Tables]Open ERR!"));
    if (s && !unreadable.isEmpty())
        ShowWarning(QStringLiteral("次のファイルを読み込めないため、そのデータは引き継がれません。\r") + unreadable.join(QLatin1Char('\r')));
    if (s) {
        // This writes the staging file anew, so a catalogue that ReadOldCatalog staged at the same
        // path is gone afterwards; `tables` already holds what was read from it.
        s = StageOldTables(tables, staging, KeepWindowsAlive);
        if (!s)
            SVLog(op + QStringLiteral("ADODataSet[Tables]Reading ERR!"));
    }
    if (!s) {
        // A catalogue staged from an Access file may be left here when reading it fails, so the
        // file is removed whichever step failed.
        QFile::remove(staging);
        ShowWarning(s.message);
        return s;
    }
    for (const TOldTable& t : tables) {
        // Like a link that cannot be created, a table that cannot be linked is shown and passed
        // over: the first copy that needs it fails.
        if (db::Status l = con->AddConnectionLink({t.stagingTable, kOldStagingFile, t.stagingTable}); !l)
            ShowWarning(l.message);
        KeepWindowsAlive();
    }
    return db::Status::success();
}

void TSVForUpdater::RemoveOldDbLink()
{
    QFile::remove(DBDirectry() + kOldStagingFile);
}

TMaintenanceObjects::TMaintenanceObjects(const QString& selfPath)
    : FContext(std::make_unique<TSVForUpdater>(selfPath))
{
    Sorvane = FContext.get();
}

TMaintenanceObjects::~TMaintenanceObjects()
{
    // Each global is cleared before its object is freed, so neither points at a freed object. The
    // log goes first because it was opened after the context.
    SVErr = nullptr;
    FLog.reset();
    Sorvane = nullptr;
    FContext.reset();
}

void TMaintenanceObjects::OpenLog()
{
    FLog = std::make_unique<TSVErr>(FContext->DBDirectry());
    SVErr = FLog.get();
}
