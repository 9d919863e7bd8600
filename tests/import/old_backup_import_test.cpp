/*
 * Runs the import of an old backup on a test installation and reads the outcome from its database.
 * SetUp puts known rows into the master and the libraries, starts the program and writes the
 * sample images into the database folder; Import then runs one import at a given time and keeps
 * its notes and the stores it rebuilt. New codes continue from the rows of SetUp, so changing
 * those rows shifts the expected ones. The crafted cases replace the images with altered ones, and
 * two tests make a step fail through SQLite triggers to see that the program's tables stay as they
 * were.
 */
#include "import/old_backup_import.h"

#include "food/dishes/dish_store.h"
#include "food/menus/menu_store.h"

#include "support/old_backup.h"

#include "support/program_test.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>

namespace {

// The progress of an import, by the texts of its steps.
class RecordedProgress : public IImportProgress {
public:
    void OpenProgress() override { opened = true; }
    void SetProgress(const QString& text, int) override { texts << text; }
    void StepProgress() override {}
    // The tests read the flag after a success and after a failure: the progress has to be closed
    // on both ways out.
    void CloseProgress() override { opened = false; }
    bool opened = false;
    QStringList texts;
};

// The import is handed its time, so names and dates can be compared as fixed texts: this one gives
// the folder inport20240131143005 and the Mk_date 2024-01-31 14:30:05.
const QDateTime kFirst(QDate(2024, 1, 31), QTime(14, 30, 5));
const QDateTime kSecond(QDate(2024, 2, 1), QTime(9, 0, 0));

class OldBackupImportTest : public ProgramTest {
protected:
    void SetUp() override
    {
        auto installation = std::make_unique<TestInstallation>();
        ASSERT_TRUE(installation->ok());
        // The master already holds two user ingredients of its own, the libraries a folder each
        // and the dish library a line of the potato (refuse 10 %) whose prepared amount is stale.
        ASSERT_TRUE(ExecuteIn(installation->dbFile(QStringLiteral("ZMSTF.mdb")),
                              QStringLiteral("INSERT INTO zmst (PecNo, Code, Name) VALUES (3001, '50001', '自家製たれ'), "
                                             "(3002, '50002', '別の材料')")));
        // Code 40 is the highest in the dish library, so the first imported document gets 41; the
        // 30 in the menu library below works the same way and leads to 31.
        ASSERT_TRUE(ExecuteIn(installation->dbFile(QStringLiteral("SVR.mdb")),
                              QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Type, Parent) VALUES (40, '既存', 1, 0)")));
        ASSERT_TRUE(ExecuteIn(installation->dbFile(QStringLiteral("SVR.mdb")),
                              QStringLiteral("INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                             "VALUES (40, 1, '02017', 225, 90, 0, 1)")));
        ASSERT_TRUE(ExecuteIn(installation->dbFile(QStringLiteral("SVK.mdb")),
                              QStringLiteral("INSERT INTO Ko_Lib (Code, Name, Type, Parent) VALUES (30, '既存', 1, 0)")));
        // The local pointer is empty after the move; from here on the installation is reached
        // through inst.
        StartProgram(std::move(installation));
        ASSERT_TRUE(TOldBackup::Sample().WriteImages(inst->dbDir()));
        // Counted after the two user ingredients went in, so the figures include them and the
        // tests only add what the import brings.
        masterRows = Count(QStringLiteral("SELECT count(*) FROM zmst"));
        maxPecNo = Count(QStringLiteral("SELECT max(PecNo) FROM zmst"));
    }

    // Runs one import with stores that only note their names, in the order they are called. The
    // notes are copied out because the import object ends with this method. A second call in one
    // test works on the database the first one left.
    bool Import(const TOldBackupChoice& choice, const QDateTime& when = kFirst)
    {
        // Without this a failed second import would still show the rebuilds of the first.
        stores.clear();
        TImportStores fakes;
        fakes.Dishes = [this] { stores << QStringLiteral("dishes"); };
        fakes.Menus = [this] { stores << QStringLiteral("menus"); };
        fakes.Parsons = [this] { stores << QStringLiteral("persons"); };
        TOldBackupImport import(progress, when);
        const bool ok = import.Run(choice, fakes);
        notes = import.Notes();
        return ok;
    }

    // Gives each row as one text with its fields joined by |. NULL is spelled out so that it
    // differs from an empty text, which matters for lines that have no ingredient.
    QStringList Rows(const QString& sql)
    {
        db::DataSet set;
        // Checked with EXPECT because an ASSERT returns without a value and does not compile in a
        // method that gives one back.
        const db::Status s = set.Open(Con(), sql);
        EXPECT_TRUE(s) << sql.toStdString() << ": " << s.message.toStdString();
        QStringList rows;
        for (set.First(); !set.Eof(); set.Next()) {
            QStringList fields;
            for (int i = 0; i < set.FieldCount(); ++i)
                fields << (set.FieldAt(i).IsNull() ? QStringLiteral("NULL") : set.FieldAt(i).AsString());
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }

    // A new ingredient's number depends on the highest one in the installed master, so expected
    // rows are put together with this lookup and not written out.
    int PecNo(const QString& code) { return Count(QStringLiteral("SELECT PecNo FROM zmst WHERE Code = ?"), {code}); }

    RecordedProgress progress;
    QStringList stores;
    QStringList notes;
    int masterRows = 0;
    int maxPecNo = 0;
};

} // namespace

// In the first query the column PecNo > maxPecNo tells old from new: 0 for 50001 and 50002, which
// SetUp inserted, and 1 for 50003 and 50004, which the import added above the highest number.
TEST_F(OldBackupImportTest, UserIngredientsArriveUnderFreeCodesAndKnownOnesAreMappedOnly)
{
    ASSERT_TRUE(Import({true, true, false}));
    EXPECT_FALSE(progress.opened);
    // 01088 is a food of the tables, 50001 is there already, "追加材料" is no ingredient:
    // 50002 takes the next free number, and 50003 the one after it.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, PecNo > %1, D_S, tou_cd, zin_cd, syou_cd, Ene, Ref, Pro, Ami, FindNo "
                                  "FROM zmst WHERE Code >= '50000' ORDER BY Code")
                       .arg(maxPecNo)),
              (QStringList{"50001|自家製たれ|0|2|0|0|0|0|0|0|0|", "50002|別の材料|0|2|0|0|0|0|0|0|0|",
                           "50003|特製ソース|1|2|9|10|190|200|5|0.5|0|", "50004|ドレッシング|1|2|9|10|190|300|0|0.5|0|"}));
    // Nothing of 皮ごと野菜 (refuse rate 100) is eaten: the master cannot hold it, and the user
    // is told.
    EXPECT_TRUE(notes.contains(QStringLiteral("廃棄率が 0～100 未満の範囲外か、栄養価が負のため取り込まなかった材料：1 件"))) << notes.join(QLatin1Char('\n')).toStdString();
    // Both new ones have a food group (190) the list does not have: they arrive, and the user is
    // told.
    EXPECT_TRUE(notes.contains(QStringLiteral("食品群か交換表の分類が一覧にないまま取り込んだ材料：2 件"))) << notes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), masterRows + 2);
    // Joined through PecNo, so the unit rows must carry the number of the new ingredient as well
    // as its code. Each has the gram as its one unit.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Z_Code, tan_cd, tan, jun, jyuuryou FROM tan_m t JOIN zmst z ON z.PecNo = t.PecNo "
                                  "WHERE z.Code > '50002' ORDER BY Z_Code")),
              (QStringList{"50003|1|g|1|1", "50004|1|g|1|1"}));
    // Every ingredient was listed for the recalculation, which emptied the list: the stale
    // line of the library has its prepared amount again.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_chg_zai")), 0);
    // The line has a net amount of 90 and 10 % refuse: 90 / (1 - 0.10) = 100. SetUp had left 0
    // there.
    EXPECT_NEAR(Value(QStringLiteral("SELECT Junbi FROM Ry_Lib_s WHERE Ry = 40")).toDouble(), 100.0, 1e-9);
    EXPECT_EQ(stores, (QStringList{"dishes", "menus"}));

    // The same backup again adds no ingredient and moves no line to another one.
    const QStringList lines = Rows(QStringLiteral("SELECT sort_no, Z_code, PecNo FROM Ry_Lib_s WHERE Ry = 45 ORDER BY sort_no"));
    ASSERT_TRUE(Import({true, true, false}, kSecond));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), masterRows + 2);
    // The first import took the codes 41 to 47. In the second every document lies 7 higher, so
    // dish 45 comes again as 52.
    EXPECT_EQ(Rows(QStringLiteral("SELECT sort_no, Z_code, PecNo FROM Ry_Lib_s WHERE Ry = 52 ORDER BY sort_no")), lines);
    // Dishes are not matched with earlier ones: each import adds its own folder, and the dish
    // without a category lands at the root a second time.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Ry_Lib WHERE Parent = 0 AND Code > 40 ORDER BY Code")),
              (QStringList{"inport20240131143005", "分類の無い料理", "inport20240201090000", "分類の無い料理"}));
}

TEST_F(OldBackupImportTest, DishesArriveInTheirCategoriesUnderTheImportFolder)
{
    ASSERT_TRUE(Import({true, false, false}));
    // The menu store is rebuilt although no menu came in; importing persons alone does the same.
    EXPECT_EQ(stores, (QStringList{"dishes", "menus"}));
    // Codes continue after the highest; a category without a name and names longer than 20
    // characters; a dish of an unknown category lies at the root.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, Type, Parent, Ninzu, Rymemo, Mk_date FROM Ry_Lib WHERE Code > 40 ORDER BY Code")),
              (QStringList{"41|inport20240131143005|1|0|0||2024-01-31 14:30:05", "42|主菜|1|41|0||2024-01-31 14:30:05",
                           "43|名称無し|1|41|0||2024-01-31 14:30:05",
                           "44|とても長い分類の名前でございます二十文字|1|41|0||2024-01-31 14:30:05",
                           "45|肉じゃが|4|42|4|甘め|2024-01-31 14:30:05", "46|分類の無い料理|4|0|2||2024-01-31 14:30:05",
                           "47|名前がとても長い料理でして二十文字をこえ|4|44|1||2024-01-31 14:30:05"}));
    // Lines numbered 1, 2, 3 in the order of their old numbers, user ingredients under their
    // new codes, a number without its leading zero found; a line of an unknown dish is left
    // out, one of an unknown ingredient keeps its old number without an ingredient: both are
    // counted for the user.
    const int sauce = PecNo(QStringLiteral("50003"));
    // The rows of dish 40 come from SetUp and are left out. 50001 points to 3001, the number it
    // already had in this master, while 88888 is known nowhere and keeps a NULL.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Ry, sort_no, Z_code, PecNo, Syoumi FROM Ry_Lib_s WHERE Ry <> 40 ORDER BY Ry, sort_no")),
              (QStringList{QStringLiteral("45|1|50003|%1|10").arg(sauce), "45|2|02017|225|120", "45|3|01088|82|50",
                           "46|1|50001|3001|15", "47|1|88888|NULL|5"}));
    for (const char* note : {"料理が見つからないため取り込まなかった料理の材料の行：1 件",
                             "材料マスターにない材料のまま取り込んだ料理の材料の行：1 件"})
        EXPECT_TRUE(notes.contains(QString::fromUtf8(note))) << note << "\n" << notes.join(QLatin1Char('\n')).toStdString();
    // 120 / 0.9 is 133.333..., and the tolerance of 1e-9 would not let 133.33 pass: the
    // recalculated amount is stored without rounding.
    EXPECT_NEAR(Value(QStringLiteral("SELECT Junbi FROM Ry_Lib_s WHERE Ry = 45 AND sort_no = 2")).toDouble(), 120 / 0.9, 1e-9);
    // The one row is the folder of SetUp: dishes alone bring no menu.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib")), 1);
}

TEST_F(OldBackupImportTest, MenuGroupsArriveWithTheirDayMenusDishesAndLines)
{
    ASSERT_TRUE(Import({false, true, false}));
    EXPECT_EQ(stores, QStringList{"menus"});
    // The two levels below the import folder are the groups (32, 33) and the days (34, 35). The
    // second group has no day and arrives all the same.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, Type, Parent FROM Ko_Lib WHERE Code > 30 ORDER BY Code")),
              (QStringList{"31|inport20240131143005|1|0", "32|春の献立　グループ名は二十文字を超えた分|1|31",
                           "33|夏|1|31", "34|第03日|3|32", "35|第12日|3|32"}));
    // In these rows Code is Meal * 15 + sort_no: 16 and 17 for the two dishes of meal 1, 31 for
    // the first of meal 2. Dishes of the same meal share its number of persons, here 40.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Ko, Meal, Code, sort_no, Name, Ninzu, Rymemo FROM Ko_Lib_Ry ORDER BY Ko, Meal, Code")),
              (QStringList{"34|1|16|1|ごはん|40|", "34|1|17|2|粉ふきいも|40|塩少々", "34|2|31|1|ソースかけ|35|",
                           "35|1|16|1|ごはん|20|"}));
    // The lines of an unknown ingredient (and of 皮ごと野菜, which the master cannot hold) are
    // dropped and counted; prepared amounts through the refuse rate.
    const int sauce = PecNo(QStringLiteral("50003"));
    // The refuse rates are 0 for 01088, 10 % for 02017 and 5 % for the sauce, which gives 65, 90 /
    // 0.9 = 100 and 12 / 0.95 = 12.63 after rounding. The sauce is found although no dishes were
    // chosen, so user ingredients come with the menus too.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, RoundHalfUp(Junbi, 2) FROM Ko_Lib_Ry_s "
                                  "ORDER BY Ko, Meal, Ry, sort_no")),
              (QStringList{"34|1|16|1|01088|82|65|65", "34|1|17|1|02017|225|90|100",
                           QStringLiteral("34|2|31|1|50003|%1|12|12.63").arg(sauce), "35|1|16|1|01088|82|70|70"}));
    EXPECT_TRUE(notes.contains(QStringLiteral("材料マスターにない材料のため取り込まなかった献立の材料の行：2 件")))
        << notes.join(QLatin1Char('\n')).toStdString();
    // Before the recalculation the import itself rounded to two places.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Junbi FROM inportKo_Lib_Ry_s WHERE Z_code = '02017'")), QStringList{"100"});
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib")), 1);
}

TEST_F(OldBackupImportTest, PersonsArriveWithTheirBasicData)
{
    ASSERT_TRUE(Import({false, false, true}));
    EXPECT_EQ(stores, (QStringList{"menus", "persons"}));
    // The table had no rows before, yet the codes begin at 16.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, Type, Parent FROM Parson ORDER BY Code")),
              (QStringList{"16|inport20240131143005|1|0", "17|山田花子|5|16"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Parson, age, sex, ActivityLevel, tall, weight, preg, mens, memo FROM ParsonalData")),
              QStringList{"17|35|1|1|158|52|0|0|備考"});
    // Nothing else was imported.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), masterRows);
}

TEST_F(OldBackupImportTest, AFailingStepLeavesNothingOfTheImport)
{
    // The trigger lies in the database file and makes the insert of a person's basic data fail, at
    // a point where the import has its ingredients, dishes and menus to take back as well.
    ASSERT_TRUE(ExecuteIn(inst->dbFile(QStringLiteral("SVC.mdb")),
                          QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ParsonalData BEGIN SELECT RAISE(ABORT, 'full'); END")));
    EXPECT_FALSE(Import({true, true, true}));
    EXPECT_FALSE(progress.opened);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TConvFrm.InportParson-\"INSERT INTO ParsonalData\"ExecuteErr!!")));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), masterRows);
    // Counted apart from the master because the unit rows sit in a table of their own and could be
    // left behind without their ingredients.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tan_m WHERE Z_Code >= '50000'")), 0);
    const struct {
        const char* table;
        int rows; // the rows the test put there
    } kept[] = {{"Ry_Lib", 1}, {"Ry_Lib_s", 1}, {"Ko_Lib", 1}, {"Ko_Lib_Ry", 0}, {"Ko_Lib_Ry_s", 0}, {"Parson", 0}, {"ParsonalData", 0}};
    for (const auto& k : kept)
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(k.table))), k.rows) << k.table;
    // The work tables are emptied as well. After a successful import they keep their rows, as the
    // menu test shows when it reads inportKo_Lib_Ry_s.
    for (const char* table : {"inportZmst", "inportRy_Lib", "inportRy_Lib_s", "inportKo_Lib", "inportKo_Lib_Ry_s", "inportParson",
                              "w_chg_zai"})
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))), 0) << table;
    // Nothing changed, so no store may be rebuilt.
    EXPECT_TRUE(stores.isEmpty());
}

TEST_F(OldBackupImportTest, WorkTablesThatCannotBeEmptiedStopTheImport)
{
    // Rows of an earlier run, and a work table that cannot be emptied.
    Exec(QStringLiteral("INSERT INTO inportRy_Lib (Code, OldCode, Name, Type, Parent) VALUES (99, 'x', '古い行', 4, 0)"));
    // SQLite fires a delete trigger once per deleted row, so the table needs at least one row;
    // emptying an empty table would succeed and the import would go on.
    Exec(QStringLiteral("INSERT INTO inportsyoku_su (sy_code) VALUES (1)"));
    ASSERT_TRUE(ExecuteIn(inst->dbFile(QStringLiteral("SVWorks.mdb")),
                          QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON inportsyoku_su BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    EXPECT_FALSE(Import({true, true, false}));
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TConvFrm.DeleteWorks-SQLExecuteErr!!")));
    // Still the single folder of SetUp: had the import gone on, the old row 99 in the work table
    // could have entered the library as a dish.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), masterRows);
    EXPECT_TRUE(stores.isEmpty());
}

TEST_F(OldBackupImportTest, TheProgramStoresAreMadeAgainWithTheImportedDocuments)
{
    // This run gets the program's own stores in place of the fakes, so it shows that the rebuild
    // reads what the import wrote.
    ASSERT_TRUE(TOldBackupImport(progress, kFirst).Run({true, true, false}, ProgramImportStores()));
    // The store is passed in at each call, after the import, so the one made by the rebuild is
    // read. Without a store the list is empty and the checks below fail instead of crashing.
    const auto names = [](TSVFiles* store) {
        QStringList list;
        for (int i = 0; store && i < store->Items().Count(); ++i) {
            if (TSVFile* f = store->Items().File(i))
                list << f->FileName();
        }
        return list;
    };
    EXPECT_TRUE(names(RyouriFiles).contains(QStringLiteral("inport20240131143005")));
    EXPECT_TRUE(names(RyouriFiles).contains(QStringLiteral("肉じゃが")));
    EXPECT_TRUE(names(KoFiles).contains(QStringLiteral("第03日")));
    // Freed while the fixture still has the program up, since the test body ends before TearDown.
    RyouriStore.Free();
    KoStore.Free();
}

namespace {

// Crafted backups of the previous version: what the import leaves out or changes is told.
struct TCraftedBackup {
    const char* name;
    // Gets the complete sample and changes only what the case is about, so the sample's own
    // oddities stay and show up in the figures.
    std::function<void(TOldBackup&)> craft;
    TOldBackupChoice choice;
    // Notes the end message must carry.
    QStringList notes;
    // A count over the program's tables and the figure it must give afterwards.
    const char* countSql;
    int count;
};

// GoogleTest finds this by the type's namespace and prints the name with a failing case, where it
// would otherwise print the bytes of the struct.
void PrintTo(const TCraftedBackup& c, std::ostream* os)
{
    *os << c.name;
}

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// The start of a note that goes on with the kind of name and its count. It has to stand before
// kCraftedBackups, because objects in one source file are initialised from top to bottom.
const QString kCutName = S("名前が20文字を超えるため先頭の20文字にした");

// The first case changes nothing: the sample itself has a dish line without an ingredient number.
const TCraftedBackup kCraftedBackups[] = {
    {"a dish line without an ingredient number", [](TOldBackup&) {}, {.Dishes = true},
     {S("材料番号がないため取り込まなかった料理の材料の行：1 件")}, "SELECT count(*) FROM Ry_Lib_s WHERE Z_code IS NULL", 0},
    {"menu data of no group, of a group without a key, of no day or no meal",
     [](TOldBackup& b) {
         // An empty key is no key: the meal and the dish added below with an empty key do not join
         // this group.
         b.Groups << QVariantList{S(""), S("キーの無いグループ")};
         // Two meals are added and the note counts 3, so one comes from the sample. In the same
         // way 3 added dishes make 4 and 2 added lines make 3, while the 4 good dishes of the
         // sample still arrive.
         b.Meals << QVariantList{S("K1"), QVariant(), 1, 10} << QVariantList{S(""), 5, 1, 10};
         b.MenuDishes << QVariantList{S("K1"), QVariant(), 1, 1, S("日付の無い料理"), QVariant()}
                      << QVariantList{S("K1"), 3, 4, 1, S("食事の無い料理"), QVariant()}
                      << QVariantList{S(""), 5, 1, 1, S("キーの無い料理"), QVariant()};
         b.MenuLines << QVariantList{S("K1"), QVariant(), 1, 1, 1, S("01088"), 10.0} << QVariantList{S("K1"), 3, 4, 1, 1, S("01088"), 5.0};
     },
     {.Menus = true},
     {S("キーがないため取り込まなかった献立グループ：1 件"), S("献立グループが見つからないか日付がないため取り込まなかった献立の食事：3 件"),
      S("献立グループか日付か食事が見つからないため取り込まなかった献立の料理：4 件"),
      S("献立の料理が見つからないため取り込まなかった献立の材料の行：3 件")},
     "SELECT count(*) FROM Ko_Lib_Ry", 4},
    {"names of every kind longer than 20 characters",
     [](TOldBackup& b) {
         // This name has 26 characters and is cut after the 20th, which gives the name in the
         // count query. The long names of a category, a dish and a group are in the sample
         // already.
         b.MenuDishes[0][4] = S("とても長い名前の料理でして二十六文字にもなりますよね");
         b.Persons[0][1] = S("山田花子さんの名前がとても長くて二十文字を超えます");
     },
     {.Dishes = true, .Menus = true, .Parsons = true},
     {kCutName + S("料理の分類：1 件"), kCutName + S("料理：1 件"), kCutName + S("献立グループ：1 件"), kCutName + S("献立の料理：1 件"),
      kCutName + S("分析対象：1 件")},
     "SELECT count(*) FROM Ko_Lib_Ry WHERE Name = 'とても長い名前の料理でして二十六文字にも'", 1},
    {"dishes without servings, lines without a net amount",
     [](TOldBackup& b) {
         b.Dishes[0][2] = QVariant();
         b.DishLines[0][3] = QVariant();
         // The number of persons belongs to the meal, and its two dishes take it over: one missing
         // value gives 2 in the note and two rows with Ninzu = 1.
         b.Meals[0][3] = QVariant();
         b.MenuLines[0][6] = QVariant();
     },
     {.Dishes = true, .Menus = true},
     {S("人数がないため 1 人にした料理：1 件"), S("正味量がないため 0 g にした料理の材料の行：1 件"), S("人数がないため 1 人にした献立の料理：2 件"),
      S("正味量がないため 0 g にした献立の材料の行：1 件")},
     "SELECT count(*) FROM Ko_Lib_Ry WHERE Ninzu = 1", 2},
    {"menu dishes of no persons or of an unknown meal",
     [](TOldBackup& b) {
         // The second meal has one dish. With 0 persons it is left out and its line finds no dish
         // any more; with the stray line of the sample that makes the 2 in the last note.
         b.Meals[1][3] = 0;
         // Meal 7 exists in the backup on day 12, so the dish below finds its meal and is left out
         // for the unregistered kind alone.
         b.Meals << QVariantList{S("K1"), 12, 7, 10};
         b.MenuDishes << QVariantList{S("K1"), 12, 7, 1, S("夜食"), QVariant()};
     },
     {.Menus = true},
     {S("人数が 1～99 の範囲外のため取り込まなかった献立の料理：1 件"), S("食事区分が登録されていないため取り込まなかった献立の料理：1 件"),
      S("献立の料理が見つからないため取り込まなかった献立の材料の行：2 件")},
     "SELECT count(*) FROM Ko_Lib_Ry WHERE Name IN ('ソースかけ', '夜食')", 0},
};

// The parameter is mixed in here and not in the base, so the plain tests of OldBackupImportTest
// keep running without one.
class OldBackupCraftedTest : public OldBackupImportTest, public ::testing::WithParamInterface<TCraftedBackup> {};

} // namespace

TEST_P(OldBackupCraftedTest, WhatIsLeftOutOrChangedIsCounted)
{
    const TCraftedBackup& c = GetParam();
    TOldBackup backup = TOldBackup::Sample();
    c.craft(backup);
    // Written over the unchanged sample images that SetUp has put in the same folder; the import
    // reads them only when it runs.
    ASSERT_TRUE(backup.WriteImages(inst->dbDir()));
    ASSERT_TRUE(Import(c.choice));
    // Each note is looked for by itself, because the sample causes further notes that a case does
    // not list.
    for (const QString& note : c.notes)
        EXPECT_TRUE(notes.contains(note)) << "missing: " << note.toStdString() << "\nin: " << notes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Count(QString::fromUtf8(c.countSql)), c.count) << c.countSql;
}

// No name generator is given, so the tests are numbered by their place in the array, and inserting
// a case in the middle renumbers the ones behind it.
INSTANTIATE_TEST_SUITE_P(Crafted, OldBackupCraftedTest, ::testing::ValuesIn(kCraftedBackups));
