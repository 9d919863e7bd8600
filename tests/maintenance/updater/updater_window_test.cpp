/*
 * Runs the updater over a fresh installation and an earlier one written beside it, then compares
 * the database files, message boxes, settings flag and log with what the carry-over should leave.
 * A test writes the earlier folder, registers it in the machine settings under the key of its
 * version, sets an answer if it needs one other than Yes, and calls Run. Expected numbers are
 * derived from the rows of TOldInstallation and from the changes made in Prepare, so these have to
 * be changed together. The last test starts the built program as a process of its own.
 */
#include "maintenance/maintenance_messages.h"
#include "maintenance/updater/updater_window.h"
#include "platform/settings.h"

#include "maintenance_fixture.h"
#include "old_installation.h"
#include "unwritable_file.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>

namespace {

class UpdaterTest : public MaintenanceTest {
protected:
    void SetUp() override
    {
        // The base class creates the installation that Prepare changes, so it has to come first.
        MaintenanceTest::SetUp();
        Prepare();
    }

    // The installation as every updater test starts: 01002 withdrawn in favour of 02001, the
    // ingredient 01003 without units (the default units give it g and kg) and 01004 with kg
    // alone (it takes no second kg).
    void Prepare()
    {
        Exec(QStringLiteral("SVConf.mdb"), QStringLiteral("INSERT INTO DeleteZmst (Code, NewCode) VALUES ('01002', '02001')"));
        // This leaves 01003 with no unit and takes the gram from 01004, so the tests can tell an
        // ingredient without units from one with an incomplete set.
        Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("DELETE FROM tan_m WHERE Z_Code = '01003' OR (Z_Code = '01004' AND tan_cd = 1)"));
    }

    QString OldDir() const { return inst->root() + QStringLiteral("/old/"); }

    void WriteOld(const TOldInstallation& old = {})
    {
        QString error;
        ASSERT_TRUE(old.Write(OldDir(), &error)) << error.toStdString();
    }

    // The key selects the version's own section of the machine settings, and DB in it names that
    // version's folder. The updater finds the earlier installation through this entry.
    void Register(const QString& key, const QString& dir)
    {
        ASSERT_TRUE(platform::SettingsHive(inst->machineHive(), key).setValue(QStringLiteral("DB"), dir));
    }

    // Reads the setting that records that the question of the carry-over is settled. The key has
    // to be spelled as here, since StartStates sets the same one.
    bool Flag() const { return platform::SettingsHive(inst->machineHive()).value(QStringLiteral("inported")).toBool(); }

    // Runs the updater; its window's last lines are kept.
    void Run()
    {
        updater::TForm1 form(SelfPath());
        form.StartUpdateProcess();
        // The window is local to this method, so its version number and label texts are copied
        // before it is destroyed.
        LoadVer = form.LoadVer;
        Lines = {form.Label1->text(), form.Label2->text()};
    }

    QStringList Units(const QString& code)
    {
        // Each unit becomes "number|name|grams", such as "3|カップ|200". The code is placed in the
        // SQL text because Rows takes no parameters.
        return Rows(QStringLiteral("ZMSTF.mdb"),
                    QStringLiteral("SELECT tan_cd, tan, jyuuryou FROM tan_m WHERE Z_Code = '%1' ORDER BY tan_cd").arg(code));
    }

    int PecNo(const QString& code)
    {
        return Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT PecNo FROM zmst WHERE Code = ?"), {code});
    }

    const QStringList DefaultUnits = {QStringLiteral("1|g|1"), QStringLiteral("2|kg|1000")};
    int LoadVer = -1;
    QStringList Lines;
};

TEST_F(UpdaterTest, CarriesTheDataOfVersion30Over)
{
    WriteOld();
    Register(QStringLiteral("RVK3.0"), OldDir());
    // Read before the run, because the carried ingredients are numbered from here and would raise
    // the maximum.
    const int highest = Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT max(PecNo) FROM zmst"));
    Run();

    // 2 stands for the 3.0 installation; the test for 2.0 expects 1.
    EXPECT_EQ(LoadVer, 2);
    EXPECT_EQ(Boxes, QStringList({msg::AskCarryOver30, msg::CarryOverDone}));
    EXPECT_TRUE(Flag());
    EXPECT_EQ(Lines, QStringList({msg::WorkFinished, QString()}));
    EXPECT_EQ(Units(QStringLiteral("01003")), DefaultUnits);

    // An ingredient of both masters keeps its values and takes the earlier name; those only in
    // the earlier master follow the highest number in food-number order, with their units.
    EXPECT_EQ(Rows(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT PecNo, Name, Ene FROM zmst WHERE Code = '01001'")),
              QStringList{QStringLiteral("1|アマランサス（前の名前）|343")});
    // Code order decides: 99001 comes first although the earlier file lists 99002 before it. Their
    // earlier numbers 7 and 8 are given up.
    EXPECT_EQ(PecNo(QStringLiteral("99001")), highest + 1);
    EXPECT_EQ(PecNo(QStringLiteral("99002")), highest + 2);
    // Ami was NULL in the earlier master and Fac is not among its columns; both are stored as 0.
    EXPECT_EQ(Rows(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT Ene, Ami, Fac FROM zmst WHERE Code = '99001'")),
              QStringList{QStringLiteral("12.5|0|0")});
    // Having units of its own, it gets no kilogram from the default units.
    EXPECT_EQ(Units(QStringLiteral("99001")), QStringList({QStringLiteral("1|g|1"), QStringLiteral("3|カップ|200")}));
    // One without units in the earlier master has its default units after this one run.
    EXPECT_EQ(Units(QStringLiteral("99002")), DefaultUnits);
    // The units are looked up by the new number here, which shows that they were renumbered along
    // with the ingredient.
    EXPECT_EQ(Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT count(*) FROM tan_m WHERE PecNo = ?"), {highest + 1}), 2);
    // The withdrawn ingredient is marked once, though its earlier name had the mark already.
    EXPECT_EQ(Value(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT Name FROM zmst WHERE Code = '01002'")).toString(),
              QStringLiteral("[欠番]あわ　精白粒"));

    // 2 × 50 g of the withdrawn ingredient became 100 g of its replacement (refuse 20 %), whose
    // prepared amount the recalculation gave.
    const int replacement = PecNo(QStringLiteral("02001"));
    // The line was 2 of a 50 g unit, so the edible amount is 2 × 50 = 100 g. With 20 % refuse the
    // prepared amount is 100 / 0.8 = 125. The unit becomes 1, the gram, because the amount is now
    // in grams.
    const QString line = QStringLiteral("02001|%1|100|125|1").arg(replacement);
    // The second line keeps its 10 g and takes the new number of 99001 in place of 7; with no
    // refuse, both amounts stay equal.
    EXPECT_EQ(Rows(QStringLiteral("SVR.mdb"), QStringLiteral("SELECT Z_code, PecNo, Syoumi, Junbi, Tanni FROM Ry_Lib_s ORDER BY sort_no")),
              QStringList({line, QStringLiteral("99001|%1|10|10|1").arg(highest + 1)}));
    EXPECT_EQ(Rows(QStringLiteral("SVC.mdb"), QStringLiteral("SELECT Z_code, PecNo, Syoumi, Junbi, Tanni FROM D_Ry_s")),
              QStringList{line});
    // 01001 is in both masters under the number 1, so this line comes through unchanged.
    EXPECT_EQ(Rows(QStringLiteral("SVK.mdb"), QStringLiteral("SELECT Z_code, PecNo, Syoumi FROM Ko_Lib_Ry_s")),
              QStringList{QStringLiteral("01001|1|80")});

    // Dates and date-times in the stored forms, Access's -1 as 1, the column "Add".
    EXPECT_EQ(Rows(QStringLiteral("SVR.mdb"), QStringLiteral("SELECT Code, Name, Ninzu, Mk_date, Rymemo FROM Ry_Lib")),
              QStringList{QStringLiteral("15|肉じゃが|4|2003-03-01 10:20:30|甘め")});
    EXPECT_EQ(Rows(QStringLiteral("SVC.mdb"), QStringLiteral("SELECT d.SelectDay, k.Day, k.Mk_date FROM Diary AS d JOIN D_Ko AS k ON k.Diary = d.Code")),
              QStringList{QStringLiteral("2003-04-01|2003-04-01|2003-03-01 10:20:30")});
    EXPECT_EQ(Rows(QStringLiteral("SVPC.mdb"), QStringLiteral("SELECT ProvideMeal, Date, Meal, Count FROM ParsonCount")),
              QStringList{QStringLiteral("16|2003-04-01|1|40")});
    EXPECT_EQ(Rows(QStringLiteral("SVOM.mdb"), QStringLiteral("SELECT Code, name, stop FROM Dealers")), QStringList{QStringLiteral("15|青果店|1")});
    EXPECT_EQ(Rows(QStringLiteral("SVO.mdb"), QStringLiteral("SELECT Code, \"Add\", Mk_Date FROM OrderFile")),
              QStringList{QStringLiteral("15|東京都千代田区|2003-03-01 10:20:30")});
    // The earlier folder has one order line, and it is not carried over, while the order document
    // itself is.
    EXPECT_EQ(Count(QStringLiteral("SVO.mdb"), QStringLiteral("SELECT count(*) FROM OrderData")), 0);
    EXPECT_EQ(Rows(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT PecNo, OrderName FROM OrderNameList")),
              QStringList{QStringLiteral("%1|だし（業務用）").arg(highest + 1)});
    EXPECT_EQ(Rows(QStringLiteral("SVPG.mdb"), QStringLiteral("SELECT ProvideMeal, mens, ParsonCount FROM Groups")),
              QStringList{QStringLiteral("16|1|20")});
    EXPECT_EQ(Count(QStringLiteral("SVPG.mdb"), QStringLiteral("SELECT count(*) FROM GroupIB")), 1);

    // The data files as they were before are kept in a folder that the log names; the staging
    // file and the recalculation list are gone.
    const QStringList backups = QDir(inst->dbDir()).entryList({QStringLiteral("before-update-*")}, QDir::Dirs);
    // Fatal on purpose: the next lines take the first entry, which an empty list does not have.
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(QFile::exists(inst->dbDir() + backups.first() + QStringLiteral("/SVR.mdb")));
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TForm1.BackupDataFiles[%1%2]").arg(inst->dbDir(), backups.first())));
    EXPECT_FALSE(QFile::exists(inst->dbFile(QStringLiteral("SVOld.mdb"))));
    // The list of changed ingredients is used up by the recalculation; rows left in it would mean
    // that work was still open.
    EXPECT_EQ(Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT count(*) FROM w_chg_zai")), 0);
}

TEST_F(UpdaterTest, StartStates)
{
    struct Case {
        const char* name;
        bool flagSet;
        QStringList keys; // registered earlier installations, the first pointing at the old folder
        int answer;
        QStringList boxes;
        bool flagAfter;
        int dishesAfter;
    };
    // The flag decides whether the question comes again. Yes and No both settle it, but a closed
    // box leaves it unset, so the next start would ask once more. A set flag suppresses the
    // question even though an earlier folder is registered, and without a registered folder
    // nothing is asked and the flag stays unset.
    const QList<Case> cases = {
        {"flag set", true, {QStringLiteral("RVK3.0")}, mrYes, {}, true, 0},
        {"no earlier installation", false, {}, mrYes, {}, false, 0},
        {"declined", false, {QStringLiteral("RVK3.0")}, mrNo, {msg::AskCarryOver30}, true, 0},
        {"box closed", false, {QStringLiteral("RVK3.0")}, mrCancel, {msg::AskCarryOver30}, false, 0},
        // The 2.0 key names a folder that does not exist: the carry-over works from 3.0's.
        {"3.0 before 2.0", false, {QStringLiteral("RVK3.0"), QStringLiteral("RVK2.0")}, mrYes,
         {msg::AskCarryOver30, msg::CarryOverDone}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an untouched installation, since the one before has changed the database
        // and the settings. Prepare has to be repeated, as it ran for the installation that is
        // replaced here. The message box handler belongs to the fixture and stays in place.
        inst = std::make_unique<TestInstallation>();
        Prepare();
        Boxes.clear();
        WriteOld();
        // Only the first key gets the folder that WriteOld filled. In the last case the key for
        // 2.0 points to a missing folder, so the one dish can arrive only if 3.0 is preferred.
        for (int i = 0; i < c.keys.size(); ++i)
            Register(c.keys[i], i == 0 ? OldDir() : inst->root() + QStringLiteral("/missing/"));
        if (c.flagSet)
            platform::SettingsHive(inst->machineHive()).setValue(QStringLiteral("inported"), 1);
        Answer(c.answer);
        Run();
        EXPECT_EQ(Boxes, c.boxes);
        EXPECT_EQ(Flag(), c.flagAfter);
        EXPECT_EQ(Count(QStringLiteral("SVR.mdb"), QStringLiteral("SELECT count(*) FROM Ry_Lib")), c.dishesAfter);
        // The default units come on every start.
        EXPECT_EQ(Units(QStringLiteral("01003")), DefaultUnits);
        // Its remaining kilogram counts as having units, so neither a gram nor a second kilogram
        // is added.
        EXPECT_EQ(Units(QStringLiteral("01004")), QStringList{QStringLiteral("2|kg|1000")});
    }
}

TEST_F(UpdaterTest, AFailingStepKeepsTheStepsBeforeAndAsksAgainNextTime)
{
    struct Case {
        const char* name;
        std::function<void(TOldInstallation&)> change;
        // The first hook alters the tables in memory before they are written; the second works on
        // the finished files. A case uses one of them and leaves the other empty.
        std::function<void()> afterWrite;
        QString logLine;
        int menus;
        QStringList warnings;
    };
    const QList<Case> cases = {
        {"a menu table without a column",
         [](TOldInstallation& old) {
             // The column and its value go together, so the table stays well formed for the writer
             // and the failure comes when the updater meets the missing column.
             TJetWriter::Table& t = old.Table(QStringLiteral("Ko_Lib_Ry"));
             t.columns.removeLast();
             t.rows.first().removeLast();
         },
         {}, QStringLiteral("Insert Ko_Lib_Ry_old Error"), 0, {}},
        {"a data file missing", {}, [this] { QFile::remove(OldDir() + QStringLiteral("SVPC.mdb")); },
         QStringLiteral("Insert ParsonCount_old Error"), 1,
         {QStringLiteral("次のファイルを読み込めないため、そのデータは引き継がれません。\rSVPC.mdb")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inst = std::make_unique<TestInstallation>();
        Prepare();
        Boxes.clear();
        TOldInstallation old;
        // An empty std::function tests as false; calling it would throw.
        if (c.change)
            c.change(old);
        WriteOld(old);
        if (c.afterWrite)
            c.afterWrite();
        Register(QStringLiteral("RVK3.0"), OldDir());
        Run();
        // The order is part of the check: the question, then a warning for a file that cannot be
        // read, then the failure. The table with a missing column gives no warning, just a line in
        // the log.
        EXPECT_EQ(Boxes, QStringList{msg::AskCarryOver30} + c.warnings + QStringList{msg::CarryOverFailed});
        EXPECT_FALSE(Flag());
        EXPECT_TRUE(LogLines().contains(c.logLine)) << LogLines().join(QLatin1Char('\n')).toStdString();
        // The ingredients and dishes stay carried over; the failed step left nothing.
        EXPECT_EQ(Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT count(*) FROM zmst WHERE Code = '99001'")), 1);
        EXPECT_EQ(Count(QStringLiteral("SVR.mdb"), QStringLiteral("SELECT count(*) FROM Ry_Lib")), 1);
        // In the first case Ko_Lib itself is sound, yet its menu must be gone, because the menu
        // tables are carried over as one step that is undone as a whole. In the second case the
        // menus were finished before the meal counts failed, so the one menu stays.
        EXPECT_EQ(Count(QStringLiteral("SVK.mdb"), QStringLiteral("SELECT count(*) FROM Ko_Lib")), c.menus);
        EXPECT_EQ(Count(QStringLiteral("SVPC.mdb"), QStringLiteral("SELECT count(*) FROM ParsonCount")), 0);
        EXPECT_FALSE(QFile::exists(inst->dbFile(QStringLiteral("SVOld.mdb"))));
    }
    // The next start asks again.
    Boxes.clear();
    // The installation of the last case is still in place with its flag unset, so one more run
    // over it must ask. No keeps this run from carrying anything over.
    Answer(mrNo);
    Run();
    EXPECT_EQ(Boxes, QStringList{msg::AskCarryOver30});
}

// The earlier folder is the same as for 3.0 and does hold rows in Groups and GroupIB. The
// difference comes from the key it is registered under, which selects another question and adds a
// notice at the end.
TEST_F(UpdaterTest, FromVersion20TheGroupsStayBehindWithANotice)
{
    WriteOld();
    Register(QStringLiteral("RVK2.0"), OldDir());
    Run();
    EXPECT_EQ(LoadVer, 1);
    EXPECT_EQ(Boxes, QStringList({msg::AskCarryOver20, msg::CarryOverDone, msg::CarryOverNotice20}));
    EXPECT_EQ(Count(QStringLiteral("SVPG.mdb"), QStringLiteral("SELECT count(*) FROM ProvideMeal")), 1);
    EXPECT_EQ(Count(QStringLiteral("SVPG.mdb"), QStringLiteral("SELECT count(*) FROM Groups")), 0);
    EXPECT_EQ(Count(QStringLiteral("SVPG.mdb"), QStringLiteral("SELECT count(*) FROM GroupIB")), 0);
}

TEST_F(UpdaterTest, AnEarlierFolderOfSQLiteFilesIsReadAsWell)
{
    // An earlier installation of this program: its catalogue has no WorkTable column.
    ASSERT_TRUE(CopyFolder(BinaryPath(QStringLiteral("testdb/db")), OldDir()));
    // The dish and the line below share the number 20. The line is 100 g of 01001, an ingredient
    // of both masters, so number and amounts are expected unchanged.
    ASSERT_TRUE(ExecuteIn(OldDir() + QStringLiteral("SVR.mdb"),
                          QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Ninzu, Mk_date, Type, Parent) "
                                         "VALUES (20, 'おにぎり', 1, '2020-05-06 07:08:09', 4, 0)")));
    ASSERT_TRUE(ExecuteIn(OldDir() + QStringLiteral("SVR.mdb"),
                          QStringLiteral("INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                         "VALUES (20, 1, '01001', 1, 100, 100, 1)")));
    Register(QStringLiteral("RVK3.0"), OldDir());
    Run();
    EXPECT_EQ(Boxes, QStringList({msg::AskCarryOver30, msg::CarryOverDone}));
    EXPECT_EQ(Rows(QStringLiteral("SVR.mdb"), QStringLiteral("SELECT Code, Name, Mk_date FROM Ry_Lib")),
              QStringList{QStringLiteral("20|おにぎり|2020-05-06 07:08:09")});
    EXPECT_EQ(Rows(QStringLiteral("SVR.mdb"), QStringLiteral("SELECT Z_code, PecNo, Junbi FROM Ry_Lib_s")),
              QStringList{QStringLiteral("01001|1|100")});
}

TEST_F(UpdaterTest, AStagingFileThatAKillLeftWithItsJournalDoesNotLeakIntoTheNextCarryOver)
{
    // A carry-over killed while it staged the tables of an earlier folder of SQLite files left the
    // staging file and a hot journal of it: a transaction whose pages had reached the file.
    const QString staging = inst->dbFile(QStringLiteral("SVOld.mdb"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(staging).constData(), &db), SQLITE_OK);
    // Ry_Lib_Old is created before BEGIN and so is committed for good. With a cache of two pages,
    // the 400 rows of 2000 random bytes, about 800,000 bytes, do not fit in memory, so SQLite
    // writes pages into the file before the commit and needs a journal on disk to take them back.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE Ry_Lib_Old (Code, Name); "
                           "PRAGMA cache_size = 2; BEGIN; CREATE TABLE spill (x); "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                           "INSERT INTO spill SELECT randomblob(2000) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The bytes have to be taken while the transaction is open, because the rollback removes the
    // journal.
    const QByteArray journal = ReadFileBytes(staging + QStringLiteral("-journal"));
    ASSERT_FALSE(journal.isEmpty());
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Put back after the connection is closed, the journal belongs to no running transaction, so
    // SQLite treats it as hot and plays it back at the next access. Removing the staging file
    // alone would not do: the journal could then bring old pages, and with them Ry_Lib_Old, into
    // the new file of that name.
    QFile left(staging + QStringLiteral("-journal"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    ASSERT_EQ(left.write(journal), journal.size());
    left.close();

    ASSERT_TRUE(CopyFolder(BinaryPath(QStringLiteral("testdb/db")), OldDir()));
    ASSERT_TRUE(ExecuteIn(OldDir() + QStringLiteral("SVR.mdb"),
                          QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Ninzu, Mk_date, Type, Parent) "
                                         "VALUES (20, 'おにぎり', 1, '2020-05-06 07:08:09', 4, 0)")));
    Register(QStringLiteral("RVK3.0"), OldDir());
    Run();
    EXPECT_EQ(Boxes, QStringList({msg::AskCarryOver30, msg::CarryOverDone}));
    // The dish of the earlier folder is the one row expected; the leftover table had none and
    // lacks most columns, so staging must not have used it.
    EXPECT_EQ(Rows(QStringLiteral("SVR.mdb"), QStringLiteral("SELECT Code, Name FROM Ry_Lib")), QStringList{QStringLiteral("20|おにぎり")});
    EXPECT_FALSE(QFile::exists(staging));
    EXPECT_FALSE(QFile::exists(staging + QStringLiteral("-journal")));
}

TEST_F(UpdaterTest, AnEarlierSQLiteFolderWithATextForANumberIsNotCarriedOver)
{
    ASSERT_TRUE(CopyFolder(BinaryPath(QStringLiteral("testdb/db")), OldDir()));
    ASSERT_TRUE(ExecuteIn(OldDir() + QStringLiteral("SVR.mdb"),
                          QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Ninzu, Mk_date, Type, Parent) "
                                         "VALUES (20, 'おにぎり', 1, '2020-05-06 07:08:09', 4, 0)")));
    // SQLite keeps a text that does not look like a number as text even in a numeric column, so
    // the second row is accepted here and the fault shows up when the updater reads it. The first
    // row is sound, so the message has to name row 2.
    ASSERT_TRUE(ExecuteIn(OldDir() + QStringLiteral("SVR.mdb"),
                          QStringLiteral("INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                         "VALUES (20, 1, '01001', 1, 100, 100, 1), (20, 2, '01001', 1, '多い', 100, 1)")));
    Register(QStringLiteral("RVK3.0"), OldDir());
    Run();
    // Fatal, because the lines below pick boxes by position.
    ASSERT_EQ(Boxes.size(), 3);
    EXPECT_EQ(Boxes.first(), msg::AskCarryOver30);
    EXPECT_TRUE(Boxes[1].contains(QStringLiteral("「SVR.mdb」の表「Ry_Lib_s」を読み込めませんでした。2 行目の列「Syoumi」の値「多い」が数値ではなく文字列として記録されています。")))
        << Boxes[1].toStdString();
    EXPECT_EQ(Boxes.last(), msg::CarryOverFailed);
    EXPECT_FALSE(Flag());
    // The sound first row is not carried over either: a table with one unreadable value is left
    // out entirely.
    EXPECT_EQ(Count(QStringLiteral("SVR.mdb"), QStringLiteral("SELECT count(*) FROM Ry_Lib_s")), 0);
}

TEST_F(UpdaterTest, AMachineHiveThatCannotBeWrittenChangesNothing)
{
    WriteOld();
    Register(QStringLiteral("RVK3.0"), OldDir());
    // Made after Register, which has to write the same file. As a local object it restores the
    // file when the test body ends, before the fixture takes the installation down.
    TUnwritableFile readOnly(inst->machineHive());
    if (!readOnly.Ok())
        GTEST_SKIP() << "no way to make a file unwritable here";
    Run();
    // The message comes in place of the question, so the updater finds out that it could not store
    // the flag before it offers a carry-over.
    EXPECT_EQ(Boxes, QStringList{msg::MachineHiveReadOnly.arg(inst->machineHive())});
    // Even the default units, which the other starts add whatever the answer, are missing, so the
    // run ended before any change to the data.
    EXPECT_TRUE(Units(QStringLiteral("01003")).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT count(*) FROM zmst WHERE Code = '99001'")), 0);
    EXPECT_TRUE(QDir(inst->dbDir()).entryList({QStringLiteral("before-update-*")}, QDir::Dirs).isEmpty());
}

TEST_F(UpdaterTest, TheBuiltProgramEndsOnItsOwn)
{
    const QString program = SelfPath();
    // The program is placed under the path that the other tests hand to the window, inside the
    // installation's bin folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(SV_UPDATER_PROGRAM), program));
    WriteOld();
    Register(QStringLiteral("RVK3.0"), OldDir());
    // With the flag set no question comes up. In a separate process the fixture's handler could
    // not answer one, and the program would wait until the time limit.
    platform::SettingsHive(inst->machineHive()).setValue(QStringLiteral("inported"), 1);
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This Qt platform draws into memory, so the program runs without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.start(program, {});
    ASSERT_TRUE(run.waitForFinished(60000)) << "the updater did not end";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(Flag());
    // A normal exit alone would not show that any work was done; the default units do, since they
    // are added even when the flag is set.
    EXPECT_EQ(Units(QStringLiteral("01003")), DefaultUnits);
}

} // namespace
