#pragma once

#include "core/backup_file.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QString>
#include <QStringList>
#include <QThreadStorage>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class IMainFrame;
class QWidget;

// The files of the database folder, for the program code "SVC", in the order that compaction,
// backup and restore walk them. Filled when the application context is created.
extern QStringList DBFileList;

// The application context: where the program and its databases live, the shared connection,
// the keep-open connections of the data files, version numbers, two user settings, the counter
// of new food numbers, the stamp names and the hooks of the "ウィンドウ" menu.
class TSorvane {
public:
    // Builds the context from the machine settings of the installation that holds the program
    // file `selfPath` (<prefix>/bin/...: <prefix>/etc/sorvane/machine.ini). Before anything
    // reads a data file, every file of the database folder is opened read-write once (what a
    // crash left half-done rolls back) and checked (core/start_recovery.h). Throws TStartError,
    // with a message that names the folder or file, when the database folder is not set or
    // cannot be used, a file is missing, damaged or cannot be written, or the highest food
    // number cannot be read.
    explicit TSorvane(const QString& selfPath, const QString& userHivePath = {});
    ~TSorvane();
    TSorvane(const TSorvane&) = delete;
    TSorvane& operator=(const TSorvane&) = delete;

    // Paths. DBDirectry ends with a separator.
    QString AppPath() const { return ExePath; }
    QString DBName() const { return DBPath; }
    QString DBName2() const { return DBPath2; }
    QString DBDirectry() const { return DBDir; }
    QString DBPass() const { return DBPwd; }
    // The saved queries that every connection on the front database creates.
    QString ViewsDir() const { return FViewsDir; }
    // The path from which read-only connections are opened (ReportCon).
    QString DefaultConnectionStr() const { return DefConStr; }
    // A file of the database folder by its program name (any spelling).
    QString DBFile(const QString& fileName) const;

    // Connections. The shared connection (RWCon, which ROCon names for reads) serves every window
    // and document; the reports read on ReportCon, a read-only connection on the same front
    // database, one for each thread that asks: opened at the thread's first use and kept (when it
    // cannot be opened, the next use tries again). The main thread's stays open while the program
    // runs; another thread's belongs to that thread and is closed when the thread ends.
    // CloseConnection closes the shared one and the calling thread's; another thread's is closed
    // and opened again at that thread's next use. Saved queries changed on disk take effect with
    // the connections opened after it.
    // A failure is logged and returned; a link that cannot be applied leaves the connection open.
    db::Status CreateConnection();
    void CloseConnection();
    db::Connection* RWCon() const { return FRWCon.get(); }
    db::Connection* ROCon() const { return FRWCon.get(); }
    db::Connection* ReportCon();
    // Opens `con` read-only on the front database with its links and saved queries.
    db::Status OpenReadOnly(db::Connection& con) const;

    void ClearWorks();
    void OpenDummy();
    void CloseDummy();
    void CompactDB();

    // Links of the front database (rows of its link table, see db::Connection::CreateLink).
    // CreateLinkedTable links `RemoteTable` of the data file `SourcePath` (a file of the
    // database folder) under `LinkName` on RWCon(), unless that name exists there already; a
    // link that cannot be made shows a warning box with the reason, and the caller goes on; true
    // when the link is there.
    bool CreateLinkedTable(const QString& SourcePath, const QString& LinkName, const QString& RemoteTable);
    // Link "Dummy" + file name without extension to the Dummy table of every file that the
    // catalogue Tables of "SVTables.mdb" names, in the front database.
    bool LinkDummy();
    // Create every link of the catalogue in the front database.
    bool Linkedchk();
    // Both for the template of the front database ("Sorv2.mdb"), as one change of it: they run
    // on a copy of the template, whose links the template then takes in one transaction, so a
    // kill leaves the template as it was or with every link (a copy left behind goes at the
    // next start). A copy that cannot be made or links that cannot be stored are logged
    // ("TSorvane.LinkTemplate-...") and change nothing.
    bool LinkTemplate();
    // These three put a connection of their own into RWCon() while they run and close it at the
    // end: the caller closes the shared connection before (CloseConnection) and creates it
    // again after (CreateConnection). Failures are logged ("TSorvane.LinkDummy-...",
    // "TSorvane.Linkedchk-...") and end the operation; links made before stay. Each is true when
    // every link is there.

    // Links of the imports (the import's own read-write connection `con` on the front
    // database, opened per import). The tables an import reads are staged into the SQLite
    // file "SVInport.mdb" of the database folder (not one of DBFileList) and made reachable
    // under their link names on `con` only (db::Connection::AddConnectionLink): nothing is
    // stored in the front database, and the shared connection never attaches the file. Call
    // each once per connection. A failure shows a warning box with the reason and is returned;
    // the links are then missing.
    // OpenImportConnection opens `con` read-write on the front database with its links and
    // saved queries, as an import's own connection.
    // InpDBLinkedchk: "材料ﾏｽﾀ" of "SVZmst.mdb" and the eight tables of "SVdata.mdb" (the
    // previous version's files) with the columns the import reads, then the saved queries of
    // ViewsDir()/import.
    db::Status OpenImportConnection(db::Connection& con) const;
    db::Status InpDBLinkedchk(db::Connection& con);
    // InpVoskLinkedchk: the tables that the table FMT of the other system's database
    // `VoskPath` lists (TbName, LkName, Name: the file, looked up in VoskPath's folder without
    // regard to case), except "bun_m" and "w_ry_s", "tan_m" as "tan_mOld", and FMT itself
    // last. Only rows whose link name or table name is one of `neededLinks` are staged (all
    // when it is empty). Link names must be new on `con`, file names plain names. Failures
    // are logged "TSorvane.InpVoskLinkedchk-ADOConnection ERR!" (not an Access file),
    // "-ADODataSet[FMT]Open ERR!" (FMT unreadable) or "-ADODataSet[Tables]Reading ERR!".
    db::Status InpVoskLinkedchk(db::Connection& con, const QString& VoskPath, const QStringList& neededLinks);

    // Recalculates the prepared amount Junbi of every ingredient line of D_Ry_s, Ko_Lib_Ry_s and
    // Ry_lib_s whose ingredient is listed in w_chg_zai, from its net amount Syoumi and the
    // listed refuse rate Ref and weight-change rate Wca, then empties w_chg_zai; one
    // transaction on RWCon(), behind a progress window. Nothing happens when w_chg_zai is
    // empty. A listed refuse rate of 100 or more (or none) cannot be divided by: the lines of
    // that ingredient keep their prepared amount and the case is logged. A failure is logged,
    // changes nothing, leaves w_chg_zai filled and is returned; the caller tells the user.
    // w_chg_zai lives in the ingredient database beside zmst, so a change that was saved but not
    // yet recalculated survives a crash; the start finishes it.
    db::Status Reculc();

    // The calculation base setting (CalcBaseSeting), read and written on the shared connection.
    void LoadCalcBaseSeting();
    bool CalcSyoumi() const { return lSyoumiBase; }
    // Stores the setting when it changed, in one transaction; a failure is logged and returned,
    // and the setting stays.
    db::Status SetCalcSyoumi(bool value);

    bool PrintDate() const;
    // False when the user settings file cannot be written.
    bool SetPrintDate(bool value);

    // Reads the names of the stamp boxes (CallingUser, Stamp1 to Stamp3) from the first row of
    // StampName. A table that cannot be opened throws TStartError; a row without the columns is
    // logged and changes nothing.
    void LoadStamp();

    // The data files with the program code and version, for backups and restores.
    TBackupSet BackupSet() const;
    // Writes the backup file `FilePath` of every data file (core/backup_file.h). The program's
    // connections to the data files (the keep-open ones, the shared one and the reports' one)
    // are closed while the files are read and opened again afterwards.
    TBackupStatus CreateBackUp(const QString& FilePath);

    // Each call hands out the next food number.
    int NewPecNo();
    void GetMaxPecNo();

    // Version.
    uint8_t Maj() const { return lMaj; }
    uint8_t Min() const { return lMin; }
    uint8_t Rev() const { return lRev; }
    uint8_t Build() const { return lBui; }
    QString VersinString() const { return lVerString; }
    QString ProgramCode() const { return lPgCode; }

    // The "ウィンドウ" menu.
    void SetMainFrame(IMainFrame* frame) { FMainFrame = frame; }
    IMainFrame* MainFrame() const { return FMainFrame; }
    void WindowCreate(QWidget* form, const QString& caption);
    void WindowClose(QWidget* form);
    // Whether `form` is no longer among the application's windows. It asks Qt Widgets, so it is
    // defined beside the windows, not with the context.
    static bool ChkWindowClosed(const QWidget* form);

    QString CallingUser;
    QString Stamp1, Stamp2, Stamp3;

private:
    void LoadVersion(const QString& version);
    // The body of LinkDummy (`dummies`) and Linkedchk, on the front database `frontPath`.
    bool LinkFromCatalog(const QString& frontPath, bool dummies);

    QString ExePath;
    QString DBPath;
    QString DBPath2;
    QString DBDir;
    QString DBPwd;
    QString DefConStr;
    QString DefConStr2;
    QString FViewsDir;
    QString FUserHive;
    int FMaxPecNo = 0;
    std::vector<std::unique_ptr<db::Connection>> DummyCon;
    std::vector<std::unique_ptr<db::DataSet>> DummySet;
    int LinkDBCnt = 0;
    bool lSyoumiBase = true;
    uint8_t lMaj = 0, lMin = 0, lRev = 0, lBui = 0;
    QString lVerString;
    QString lPgCode;
    std::unique_ptr<db::Connection> FRWCon;
    // The calling thread's report connection, with the closing it was opened after.
    struct TThreadReportCon {
        db::Connection Con;
        quint64 Generation = 0;
    };
    QThreadStorage<TThreadReportCon*> FReportCons;
    std::atomic<quint64> FConGeneration{0};
    IMainFrame* FMainFrame = nullptr;
};

// The data files of the program code "SVC", in their order.
QStringList ProgramDataFiles();
// The backup set of the installation that holds the program file `selfPath`, from its settings
// alone: for a restore after a start that failed before the context existed. Its folder is empty
// when the settings name none.
TBackupSet InstallationBackupSet(const QString& selfPath);

// The global application context, or nullptr before it exists. The program objects own it
// (core/program_objects.h).
extern TSorvane* Sorvane;

// The shared connection of the running program (RWCon), the same connection named for reads
// (ROCon), and the read-only connection of the reports (ReportCon); none before the start,
// after the end, or when it could not be opened.
db::Connection* SharedConnection();
db::Connection* ReadConnection();
db::Connection* ReportConnection();
