#include "core/app_context.h"

#include "core/error_log.h"
#include "core/main_frame.h"
#include "core/messages.h"
#include "core/start_error.h"
#include "core/start_recovery.h"
#include "core/user_dialogs.h"
#include "platform/db/rebuilt_files.h"
#include "platform/durable_files.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifndef SV_VERSION_STRING
#error "SV_VERSION_STRING must come from the build"
#endif

QStringList DBFileList;
TSorvane* Sorvane = nullptr;

namespace {

QString WithSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// Replaces `target` by a copy of `source`: the copy goes to a temporary file that takes the
// target's name only when complete.
bool CopyOver(const QString& source, const QString& target)
{
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!platform::CopyFileContents(source, out)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

// The database folder that the machine settings name, with its separator; empty when none.
QString DatabaseFolderSetting(const platform::SettingsHive& machine)
{
    const QString folder = WithSeparator(machine.value(QStringLiteral("DB")).toString());
    return folder.isEmpty() || QDir::isRelativePath(folder) ? QString() : folder;
}

} // namespace

QStringList ProgramDataFiles()
{
    return {QStringLiteral("SVC.mdb"),  QStringLiteral("SVR.mdb"),    QStringLiteral("SVK.mdb"),
            QStringLiteral("ZMSTF.mdb"), QStringLiteral("SVConf.mdb"), QStringLiteral("SVO.mdb"),
            QStringLiteral("SVPC.mdb"), QStringLiteral("SVPG.mdb"),   QStringLiteral("ZMSTFM.mdb"),
            QStringLiteral("SVOM.mdb"), QStringLiteral("SVIntakeBase.mdb"), QStringLiteral("SVKS.mdb")};
}

TBackupSet InstallationBackupSet(const QString& selfPath)
{
    const platform::SettingsHive machine(platform::MachineHivePath(QFileInfo(selfPath).absolutePath()));
    TBackupSet set;
    set.DBDir = DatabaseFolderSetting(machine);
    set.Files = ProgramDataFiles();
    set.ProgramCode = QStringLiteral("SVC");
    const QStringList version = QStringLiteral(SV_VERSION_STRING).split(QLatin1Char('.'));
    set.Maj = uint8_t(version.value(0).toUInt());
    set.Min = uint8_t(version.value(1).toUInt());
    set.Rev = uint8_t(version.value(2).toUInt());
    return set;
}

db::Connection* SharedConnection()
{
    db::Connection* con = Sorvane ? Sorvane->RWCon() : nullptr;
    return con && con->IsOpen() ? con : nullptr;
}

db::Connection* ReadConnection()
{
    db::Connection* con = Sorvane ? Sorvane->ROCon() : nullptr;
    return con && con->IsOpen() ? con : nullptr;
}

db::Connection* ReportConnection()
{
    return Sorvane ? Sorvane->ReportCon() : nullptr;
}

TSorvane::TSorvane(const QString& selfPath, const QString& userHivePath)
    : FUserHive(userHivePath.isEmpty() ? platform::UserHivePath() : userHivePath)
{
    // 1. The machine settings of the installation.
    const QString programFolder = QFileInfo(selfPath).absolutePath();
    platform::SettingsHive machine(platform::MachineHivePath(programFolder));
    // A folder relative to wherever the program happens to run would be the wrong folder.
    DBDir = DatabaseFolderSetting(machine);
    ExePath = WithSeparator(machine.value(QStringLiteral("EXE")).toString());
    if (DBDir.isEmpty())
        throw TStartError(msg::NoDatabaseFolderSetting.arg(QDir::toNativeSeparators(machine.path())));
    const QString views = machine.value(QStringLiteral("Views")).toString();
    FViewsDir = !views.isEmpty() ? views
                                 : QDir::cleanPath((ExePath.isEmpty() ? programFolder : ExePath)
                                                   + QStringLiteral("/../share/sorvane/views"));

    // 2.
    DBPath = DBDir + QStringLiteral("Sorv.mdb");
    DBPath2 = DBDir + QStringLiteral("Sorv2.mdb");
    // 3. The version is compiled in.
    LoadVersion(QStringLiteral(SV_VERSION_STRING));
    // 4. The password is a setting of the installation; SQLite files carry none.
    lPgCode = QStringLiteral("SVC");
    DBPwd = machine.value(QStringLiteral("DBPassword")).toString();
    // 5. Our connections are opened from the path.
    DefConStr = DBPath;
    DefConStr2 = DBPath2;
    // 7 (before 6: the recovery needs the list).
    DBFileList = ProgramDataFiles();
    // Nothing reads a data file before every one was opened read-write once: what a crash
    // left half-done rolls back first, and a damaged file is named before anything uses it.
    RecoverDatabaseFolder(DBDir, DBFileList);
    // Once their journals have been rolled back, the files that every start makes again are
    // written without a journal on disk and without syncs.
    db::SetRebuiltFiles(RebuiltDatabaseFiles());
    // 6.
    GetMaxPecNo();
}

TSorvane::~TSorvane()
{
    CloseDummy();
    CloseConnection();
    DBFileList.clear();
}

void TSorvane::LoadVersion(const QString& version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() != 4)
        throw TStartError(QStringLiteral("情報の取得に失敗しました"));
    lMaj = uint8_t(parts[0].toUInt());
    lMin = uint8_t(parts[1].toUInt());
    lRev = uint8_t(parts[2].toUInt());
    lBui = uint8_t(parts[3].toUInt());
    lVerString = version;
}

QString TSorvane::DBFile(const QString& fileName) const
{
    return db::ResolveDbFile(DBDir, fileName);
}

void TSorvane::GetMaxPecNo()
{
    // Without the highest number, new ingredients could receive numbers that exist.
    const QString path = DBFile(QStringLiteral("zmstf.mdb"));
    db::Connection con;
    if (db::Status s = con.Open(path, db::OpenMode::ReadOnly); !s) {
        SVLog(QStringLiteral("TSorvane-GetMaxPecNo-DBConnectionErr!!"));
        throw TStartError(msg::DatabaseFileFailed.arg(QDir::toNativeSeparators(path), DatabaseFailureCause(s)));
    }
    QVariant max;
    if (db::Status s = con.Scalar(QStringLiteral("SELECT Max(zmst.PecNo) as MaxPecNo FROM zmst;"), max); !s)
        throw TStartError(msg::TableUnreadable.arg(QStringLiteral("%1 (zmst)").arg(QDir::toNativeSeparators(path)),
                                                   DatabaseFailureCause(s)));
    FMaxPecNo = max.isNull() ? 0 : max.toInt();
}

int TSorvane::NewPecNo()
{
    return ++FMaxPecNo;
}

db::Status TSorvane::CreateConnection()
{
    FRWCon = std::make_unique<db::Connection>();
    const db::Status s = FRWCon->OpenFront(DBPath, db::OpenMode::ReadWrite, FViewsDir);
    if (!s)
        SVLog(QStringLiteral("TSorvane.Linkedchk-ReadWriteADOConnection ERR!"));
    return s;
}

void TSorvane::CloseConnection()
{
    // Another thread's report connection may be in use: it is left to its own thread, which
    // closes it at its next use.
    ++FConGeneration;
    if (FReportCons.hasLocalData())
        FReportCons.setLocalData(nullptr); // deletes the calling thread's
    FRWCon.reset();
}

db::Connection* TSorvane::ReportCon()
{
    TThreadReportCon* own = FReportCons.hasLocalData() ? FReportCons.localData() : nullptr;
    const quint64 generation = FConGeneration;
    if (own && own->Generation == generation && own->Con.IsOpen())
        return &own->Con;
    if (!own) {
        own = new TThreadReportCon;
        FReportCons.setLocalData(own); // deleted, and so closed, when the thread ends
    }
    own->Generation = generation;
    if (!OpenReadOnly(own->Con)) {
        own->Con.Close();
        return nullptr;
    }
    return &own->Con;
}

db::Status TSorvane::OpenReadOnly(db::Connection& con) const
{
    return con.OpenFront(DefConStr, db::OpenMode::ReadOnly, FViewsDir);
}

void TSorvane::ClearWorks()
{
    // The construction rolled back what a crash left in the files (the targets' journals too),
    // so a commit across files has ended whole or not at all before the copies replace them.
    const QPair<QString, QString> copies[] = {{QStringLiteral("Sorv2.mdb"), QStringLiteral("Sorv.mdb")},
                                              {QStringLiteral("SVWorks2.mdb"), QStringLiteral("SVWorks.mdb")}};
    for (const auto& [from, to] : copies) {
        const QString target = DBFile(to);
        // Only the target's own journal files go; a super-journal (…-mj…) is never touched.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(target + QLatin1String(suffix));
        if (!CopyOver(DBFile(from), target))
            SVLog(QStringLiteral("TSorvane.ClearWorks-FileCopy[%1] ERR!").arg(to));
    }
}

void TSorvane::OpenDummy()
{
    DummyCon.clear();
    DummySet.clear();
    LinkDBCnt = 0;
    db::Connection catalog;
    if (!catalog.Open(DBFile(QStringLiteral("SVTables.mdb")), db::OpenMode::ReadWrite)) {
        SVLog(QStringLiteral("TSorvane.LinkDummy-ADOConnection ERR!"));
        return;
    }
    db::DataSet tables;
    if (!tables.Open(catalog, QStringLiteral("SELECT Tables.DBName FROM Tables GROUP BY Tables.DBName;"))) {
        SVLog(QStringLiteral("TSorvane.LinkDummy-ADODataSet[Tables]Open ERR!"));
        return;
    }
    for (tables.First(); !tables.Eof(); tables.Next()) {
        const QString name = tables.FieldByName(QStringLiteral("DBName")).AsString();
        auto con = std::make_unique<db::Connection>();
        auto set = std::make_unique<db::DataSet>();
        if (!con->Open(DBFile(name), db::OpenMode::ReadWrite)) {
            SVLog(QStringLiteral("TSorvane.LinkDummy-ADOConnection ERR!"));
            return;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!set->OpenTable(*con, QStringLiteral("Dummy"))) {
            SVLog(QStringLiteral("TSorvane.LinkDummy-ADODataSet[Dummy]Open ERR!"));
            return;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        DummyCon.push_back(std::move(con));
        DummySet.push_back(std::move(set));
        ++LinkDBCnt;
    }
}

void TSorvane::CloseDummy()
{
    for (int i = 0; i < LinkDBCnt && i < int(DummyCon.size()); ++i) {
        DummySet[size_t(i)]->Close();
        DummyCon[size_t(i)]->Close();
    }
}

// Rebuilds (VACUUM) each data file whose free pages make up a tenth of its pages or more.
void TSorvane::CompactDB()
{
    const std::unique_ptr<IProgress> progress =
        UserDialogs().Progress(QStringLiteral("終了処理中"), QString(), int(DBFileList.size()));
    for (const QString& name : DBFileList) {
        // VACUUM rebuilds the file in place and commits through its journal: a failure leaves
        // the file as it was. A file that another program holds is skipped. Rebuilding costs
        // a read and a write of the whole file, so only a file whose free pages make up a
        // tenth of it or more is rebuilt.
        db::Connection con;
        db::Status s = con.Open(DBFile(name), db::OpenMode::ReadWrite);
        if (s)
            s = con.Execute(QStringLiteral("PRAGMA busy_timeout = 500"));
        QVariant pages, free;
        if (s)
            s = con.Scalar(QStringLiteral("PRAGMA page_count"), pages);
        if (s)
            s = con.Scalar(QStringLiteral("PRAGMA freelist_count"), free);
        if (s && free.toLongLong() > 0 && free.toLongLong() * 10 >= pages.toLongLong())
            s = con.Execute(QStringLiteral("VACUUM"));
        if (!s)
            SVLog(QStringLiteral("TSorvane.CompactDB-%1 ERR!").arg(name));
        progress->IncValue();
    }
}

void TSorvane::LoadCalcBaseSeting()
{
    lSyoumiBase = true;
    db::Connection* con = FRWCon && FRWCon->IsOpen() ? FRWCon.get() : nullptr;
    if (!con) {
        SVLog(QStringLiteral("TSorvane.LoadCalcBaseSeting-ADOConnection ERR!"));
        return;
    }
    db::DataSet set;
    if (!set.OpenTable(*con, QStringLiteral("CalcBaseSeting"))) {
        SVLog(QStringLiteral("TSorvane.LoadCalcBaseSeting-ADODataSet[CalcBaseSeting]Open ERR!"));
        return;
    }
    if (!set.IsEmpty()) {
        const db::Field f = set.FieldByName(QStringLiteral("SyoumiBase"));
        if (!f.Exists()) {
            SVLog(QStringLiteral("TSorvane.LoadCalcBaseSeting-ADODataSet[CalcBaseSeting]Reading ERR!"));
            return;
        }
        lSyoumiBase = f.AsBoolean();
    }
}

db::Status TSorvane::SetCalcSyoumi(bool value)
{
    if (value == lSyoumiBase)
        return db::Status::success();
    db::Connection* con = FRWCon && FRWCon->IsOpen() ? FRWCon.get() : nullptr;
    if (!con) {
        SVLog(QStringLiteral("TSorvane.SetCalcBaseSeting-ADOConnection ERR!"));
        return db::Status::failure(QStringLiteral("the shared connection is not open"));
    }
    db::TransGuard tx(*con, {QStringLiteral("CalcBaseSeting")});
    if (!tx.ok()) {
        SVLog(QStringLiteral("TSorvane.SetCalcBaseSeting-ADOConnection ERR!"));
        return tx.status();
    }
    db::DataSet set;
    if (db::Status s = set.OpenTable(*con, QStringLiteral("CalcBaseSeting")); !s) {
        SVLog(QStringLiteral("TSorvane.SetCalcBaseSeting-ADODataSet[CalcBaseSeting]Open ERR!"));
        return s;
    }
    if (set.IsEmpty())
        return db::Status::success();
    set.First();
    db::Status s = set.Edit();
    if (s) {
        set.SetValue(QStringLiteral("SyoumiBase"), value);
        s = set.Post();
    }
    if (s)
        s = tx.Commit();
    if (!s) {
        SVLog(QStringLiteral("TSorvane.SetCalcBaseSeting-ADODataSet[CalcBaseSeting]Writ ERR!"));
        return s;
    }
    lSyoumiBase = value;
    return s;
}

bool TSorvane::PrintDate() const
{
    platform::SettingsHive user(FUserHive);
    if (!user.contains(QStringLiteral("PrintDate"))) {
        user.setValue(QStringLiteral("PrintDate"), 0);
        return false;
    }
    return user.value(QStringLiteral("PrintDate")).toInt() != 0;
}

bool TSorvane::SetPrintDate(bool value)
{
    return platform::SettingsHive(FUserHive).setValue(QStringLiteral("PrintDate"), value ? 1 : 0);
}

void TSorvane::LoadStamp()
{
    db::Connection* con = ROCon();
    if (!con || !con->IsOpen()) {
        SVLog(QStringLiteral("TRVKConfigForm.LoadStamp-TableOpen-Error"));
        throw TStartError(msg::TableUnreadable.arg(QStringLiteral("StampName"), msg::CauseCannotOpen));
    }
    db::DataSet set;
    if (db::Status s = set.OpenTable(*con, QStringLiteral("StampName")); !s)
        throw TStartError(msg::TableUnreadable.arg(QStringLiteral("StampName"), DatabaseFailureCause(s)));
    set.First();
    if (set.Eof())
        return;
    const char* names[] = {"CallingUser", "Stamp1", "Stamp2", "Stamp3"};
    for (const char* name : names) {
        if (!set.FieldByName(QLatin1String(name)).Exists()) {
            SVLog(QStringLiteral("TRVKConfigForm.LoadStamp-Error"));
            return;
        }
    }
    CallingUser = set.FieldByName(QStringLiteral("CallingUser")).AsString();
    Stamp1 = set.FieldByName(QStringLiteral("Stamp1")).AsString();
    Stamp2 = set.FieldByName(QStringLiteral("Stamp2")).AsString();
    Stamp3 = set.FieldByName(QStringLiteral("Stamp3")).AsString();
}

void TSorvane::WindowCreate(QWidget* form, const QString& caption)
{
    if (FMainFrame)
        FMainFrame->WndMenuAdd(form, caption);
}

void TSorvane::WindowClose(QWidget* form)
{
    if (FMainFrame)
        FMainFrame->WndMenuDel(form);
}
