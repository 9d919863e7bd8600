#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QString>
#include <QStringList>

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
    // file `selfPath` (<prefix>/bin/...: <prefix>/etc/sorvane/machine.ini). Throws TStartError
    // when the database folder is not set or the highest food number cannot be read.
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
    // The path from which report objects open their own read-only connection.
    QString DefaultConnectionStr() const { return DefConStr; }
    // A file of the database folder by its program name (any spelling).
    QString DBFile(const QString& fileName) const;

    // Connections.
    void CreateConnection();
    void CloseConnection();
    db::Connection* RWCon() const { return FRWCon.get(); }
    db::Connection* ROCon() const { return FRWCon.get(); }
    // A read-only connection on the front database with its links and saved queries.
    db::Status OpenReadOnly(db::Connection& con) const;

    void ClearWorks();
    void OpenDummy();
    void CloseDummy();
    void CompactDB();

    void LoadCalcBaseSeting();
    bool CalcSyoumi() const { return lSyoumiBase; }
    void SetCalcSyoumi(bool value);

    bool PrintDate() const;
    void SetPrintDate(bool value);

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
    static bool ChkWindowClosed(const QWidget* form);

    QString CallingUser;
    QString Stamp1, Stamp2, Stamp3;

private:
    void LoadVersion(const QString& version);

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
    IMainFrame* FMainFrame = nullptr;
};

// The global application context, or nullptr before it exists. The main window owns it.
extern TSorvane* Sorvane;
