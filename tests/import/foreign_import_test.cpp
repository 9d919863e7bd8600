#include "import/foreign_import.h"

#include "import/import_messages.h"
#include "import/import_window.h"

#include "diary/diaries/diary_store.h"
#include "food/dishes/dish_store.h"
#include "food/menus/menu_store.h"
#include "provision/meals/provided_meal_store.h"

#include "foreign_database.h"

#include "support/program_test.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>

namespace {

class RecordedProgress : public IImportProgress {
public:
    void OpenProgress() override { opened = true; }
    void SetProgress(const QString& text, int) override { texts << text; }
    void StepProgress() override {}
    void CloseProgress() override { opened = false; }
    bool opened = false;
    QStringList texts;
};

const QDateTime kWhen(QDate(2024, 3, 1), QTime(10, 20, 30));
const QString kFolder = QStringLiteral("inport20240301102030");

class ForeignImportTest : public ProgramTest {
protected:
    void SetUp() override
    {
        auto installation = std::make_unique<TestInstallation>();
        ASSERT_TRUE(installation->ok());
        // Two user ingredients of one name (codes 20000 and 20002), one with a refuse rate of
        // 12.5 % whose library line has the prepared amount its editor gave; a folder in each
        // library, a provided meal 20 and a diary 23, a day menu 40 and a dealer 10.
        const struct {
            const char* file;
            const char* sql;
        } seeds[] = {
            {"ZMSTF.mdb", "INSERT INTO zmst (PecNo, Code, Name, Ref) VALUES (3001, '20000', '自家製たれ', 0), "
                          "(3002, '20002', '自家製たれ', 0), (3003, '20004', '酢の物用', 12.5)"},
            {"SVR.mdb", "INSERT INTO Ry_Lib (Code, Name, Type, Parent) VALUES (40, '既存', 1, 0)"},
            {"SVR.mdb", "INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) VALUES (40, 1, '20004', 3003, 70, 80, 1)"},
            {"SVK.mdb", "INSERT INTO Ko_Lib (Code, Name, Type, Parent) VALUES (30, '既存', 1, 0)"},
            {"SVPG.mdb", "INSERT INTO ProvideMeal (Code, Name, Type, Parent) VALUES (20, '既存', 1, 0)"},
            {"SVC.mdb", "INSERT INTO Diary (Code, Name, Type, Parent) VALUES (23, '既存の日記', 2, 0)"},
            {"SVC.mdb", "INSERT INTO D_Ko (Diary, Code, Day) VALUES (23, 40, '2023-01-01')"},
            {"SVOM.mdb", "INSERT INTO Dealers (Code, name) VALUES (10, '既存の取引先')"},
        };
        for (const auto& seed : seeds)
            ASSERT_TRUE(ExecuteIn(installation->dbFile(QString::fromUtf8(seed.file)), QString::fromUtf8(seed.sql))) << seed.sql;
        StartProgram(std::move(installation));
        ASSERT_TRUE(folder.isValid());
        maxPecNo = Count(QStringLiteral("SELECT max(PecNo) FROM zmst"));
        masterRows = Count(QStringLiteral("SELECT count(*) FROM zmst"));
    }

    QString Vosk() const { return folder.filePath(QStringLiteral("vosk.mdb")); }

    bool Import(const TForeignChoice& choice, const TForeignDatabase& data = TForeignDatabase::Sample())
    {
        if (!data.Write(folder.path()))
            return false;
        stores.clear();
        TImportStores fakes;
        fakes.Dishes = [this] { stores << QStringLiteral("dishes"); };
        fakes.Menus = [this] { stores << QStringLiteral("menus"); };
        fakes.Diaries = [this] { stores << QStringLiteral("diaries"); };
        fakes.ProvideMeals = [this] { stores << QStringLiteral("provided meals"); };
        return TForeignDBImport(progress, kWhen).Run(Vosk(), choice, fakes);
    }

    QStringList Rows(const QString& sql)
    {
        db::DataSet set;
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

    static QStringList Names(TSVFiles* store)
    {
        QStringList names;
        for (int i = 0; store && i < store->Items().Count(); ++i) {
            if (TSVFile* f = store->Items().File(i))
                names << f->FileName();
        }
        return names;
    }

    void FreeProgramStores()
    {
        RyouriStore.Free();
        KoStore.Free();
        DiStore.Free();
        PMStore.Free();
    }

    QString PecNo(const QString& code) { return Value(QStringLiteral("SELECT PecNo FROM zmst WHERE Code = ?"), {code}).toString(); }

    QTemporaryDir folder;
    RecordedProgress progress;
    QStringList stores;
    int maxPecNo = 0;
    int masterRows = 0;
};

} // namespace

TEST_F(ForeignImportTest, IngredientsArriveByNumberAndNameOrUnderFreeCodes)
{
    ASSERT_TRUE(Import({.DishCabinets = true}));
    EXPECT_FALSE(progress.opened);
    // The rice (standard number and name in the master) and the potato (a standard food) are
    // not created, the sauce of the master's name is not either; the others take the free
    // codes from 20000 on, with new PecNo. Animal protein makes an animal food.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, PecNo > %1, D_S, Ene, Ref FROM zmst WHERE Code >= '20000' ORDER BY Code")
                       .arg(maxPecNo)),
              (QStringList{"20000|自家製たれ|0|2|0|0", "20001|特製ソース|1|1|200|0", "20002|自家製たれ|0|2|0|0",
                           "20003|ドレッシング|1|2|300|12.5", "20004|酢の物用|0|2|0|12.5"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), masterRows + 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT t.Z_Code, t.tan_cd, t.tan, t.jyuuryou FROM tan_m t JOIN zmst z ON z.PecNo = t.PecNo "
                                  "WHERE z.Code >= '20000' ORDER BY t.Z_Code")),
              (QStringList{"20001|1|g|1", "20003|1|g|1"}));
    // Every ingredient was listed with its refuse rate as it is: the line of 12.5 % keeps 80.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_chg_zai")), 0);
    EXPECT_NEAR(Value(QStringLiteral("SELECT Junbi FROM Ry_Lib_s WHERE Ry = 40")).toDouble(), 80.0, 1e-9);
}

TEST_F(ForeignImportTest, DishCabinetsArriveAsFoldersWithTheirDishes)
{
    ASSERT_TRUE(Import({.DishCabinets = true}));
    EXPECT_EQ(stores, (QStringList{"dishes", "menus", "diaries", "provided meals"}));
    // The folder 41, the cabinets from 43, then the dishes; names cut to 20 characters, no memo
    // where there was no comment.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, Type, Parent, Ninzu, Rymemo FROM Ry_Lib WHERE Code > 40 ORDER BY Code")),
              (QStringList{QStringLiteral("41|%1|1|0|0|").arg(kFolder), "43|和食|1|41|1|",
                           "44|とても長いキャビネットの名前で二十文字を|1|41|1|", "45|肉じゃが|4|43|4|",
                           "46|ドレッシングサラダ|4|43|2|冷やす", "47|名前がとても長い料理でして二十文字をこえ|4|44|1|"}));
    // New ingredients under their codes, the sauce on the master's lower code, the potato on
    // its standard number, an unknown food on the last five figures of its code.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Ry, sort_no, Z_code, PecNo, Syoumi, Tanni FROM Ry_Lib_s WHERE Ry > 40 ORDER BY Ry, sort_no")),
              (QStringList{"45|1|02017|225|108|1", QStringLiteral("45|2|20001|%1|10|1").arg(PecNo("20001")),
                           QStringLiteral("46|1|20003|%1|70|1").arg(PecNo("20003")), "46|2|20000|3001|5|1",
                           "47|1|99999|NULL|5|1"}));
    // Prepared amounts from the unit weight, none stored as 0; the recalculation then gave
    // them from the net amounts.
    EXPECT_EQ(Rows(QStringLiteral("SELECT jyunbi FROM inportry_s ORDER BY rowid")), (QStringList{"120", "10", "70", "0", "5"}));
    EXPECT_NEAR(Value(QStringLiteral("SELECT Junbi FROM Ry_Lib_s WHERE Ry = 45 AND sort_no = 1")).toDouble(), 120.0, 1e-9);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TConvFrm.InportRyCab-lines without an ingredient of the master 1")));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib")), 1);
}

TEST_F(ForeignImportTest, RepeatedMenuDishesBecomeOneDishNumberedWithinTheMenuAndMeal)
{
    ASSERT_TRUE(Import({.MenuCabinets = true}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, Type, Parent FROM Ko_Lib WHERE Code > 30 ORDER BY Code")),
              (QStringList{QStringLiteral("31|%1|1|0").arg(kFolder), "32|春|1|31", "33|春の献立|3|32"}));
    // Three rows of (meal 1, dish 1) are one dish 16; the last row of the set is dish 17.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Ko, Code, Meal, sort_no, Name FROM Ko_Lib_Ry ORDER BY Code")),
              (QStringList{"33|16|1|1|ごはん", "33|17|2|1|みそ汁"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Ko, Meal, Ry, sort_no, Z_code FROM Ko_Lib_Ry_s ORDER BY Meal, Ry, sort_no")),
              (QStringList{"33|1|16|1|01088", "33|1|16|2|20001", "33|2|17|1|02017"}));
    EXPECT_TRUE(progress.texts.contains(QStringLiteral("献立キャビネット変換中")));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib")), 1);
}

TEST_F(ForeignImportTest, MealsArriveAsProvidedMealsWithTheirCalendarsAndCounts)
{
    ASSERT_TRUE(Import({.Meals = true}));
    // The folder comes after the diary 23 as well, so the groups 26 and 27 are new diaries too.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, Type, Parent, Diary, Parcent FROM ProvideMeal WHERE Code > 20 ORDER BY Code")),
              (QStringList{QStringLiteral("24|%1|1|0|0|0").arg(kFolder), "26|一般 常食|10|24|26|100",
                           "27|一般 軟食|10|24|27|100"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, Type, Parent, SelectDay FROM Diary ORDER BY Code")),
              (QStringList{"23|既存の日記|2|0|NULL", "26|一般 常食|11|0|2024-03-01", "27|一般 軟食|11|0|2024-03-01"}));
    // 2023-02-30 and the unknown group have no day menu, no dish and no count.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Diary, Code, Day, Type FROM D_Ko WHERE Diary > 23 ORDER BY Code")),
              (QStringList{"26|41|2023-04-01|3", "27|42|2023-04-02|3"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Diary, Ko, Meal, Code, sort_no, Name, Rymemo FROM D_Ry ORDER BY Diary, Ko, Code")),
              (QStringList{"26|41|1|16|1|ごはん|", "26|41|1|17|2|具だくさんのとても長い名前のスープです|熱く", "27|42|1|16|1|おかゆ|"}));
    // Lines without net or prepared amount, or numbered 0, are not written.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Diary, Ko, Meal, Ry, sort_no, Z_code, Syoumi FROM D_Ry_s ORDER BY Diary, Ry, sort_no")),
              (QStringList{"26|41|1|16|1|01088|80", "26|41|1|17|1|20001|10", "27|42|1|16|1|01088|50"}));
    // Repeated counts added up; staff (category 2) apart.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ProvideMeal, Date, Meal, type, Count FROM ParsonCount ORDER BY type")),
              (QStringList{"26|2023-04-01|1|0|35", "26|2023-04-01|1|1|3"}));
    const QStringList log = LogLines();
    for (const char* line : {"TConvFrm.InportSy-day menus left out (no real date or unknown group) 2",
                             "TConvFrm.InportSy-dishes left out (no real date or unknown group) 2",
                             "TConvFrm.InportSy-meal counts left out (no real date or unknown group) 2"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line;
    for (const char* text : {"データリンク中", "材料データコピー中", "食事データ変換中", "食種コード再設定", "料理コード再設定"})
        EXPECT_TRUE(progress.texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(ForeignImportTest, DealersAloneTouchNoIngredientAndRebuildTheStores)
{
    ASSERT_TRUE(Import({.Dealers = true}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, name, tel FROM Dealers ORDER BY Code")),
              (QStringList{"10|既存の取引先|NULL", "16|青果の八百辰|03-1234-5678"}));
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TConvFrm.InportTori-dealers without a code left out 1")));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), masterRows);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM inportZai")), 0);
    EXPECT_EQ(stores, (QStringList{"dishes", "menus", "diaries", "provided meals"}));
}

TEST_F(ForeignImportTest, CodesStayWithinWhatTheirTablesHold)
{
    // A dealer stored by an earlier import under the highest code there is: the dealers of the
    // next import take the lowest free codes, counted, instead of codes past it.
    Exec(QStringLiteral("INSERT INTO Dealers (Code, name) VALUES (2147483647, '最後の取引先')"));
    ASSERT_TRUE(TForeignDatabase::Sample().Write(folder.path()));
    TForeignDBImport dealers(progress, kWhen);
    ASSERT_TRUE(dealers.Run(Vosk(), {.Dealers = true}, {}));
    EXPECT_TRUE(dealers.Notes().contains(QStringLiteral("取引先コードが範囲外のため、空いているコードにした取引先：1 件")))
        << dealers.Notes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, name FROM Dealers ORDER BY Code")),
              (QStringList{"1|青果の八百辰", "10|既存の取引先", "2147483647|最後の取引先"}));

    // Dishes whose codes would pass the highest are refused with the reason, before any is
    // written.
    Exec(QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Type, Parent) VALUES (2147483645, '最後のフォルダ', 1, 0)"));
    TForeignDBImport dishes(progress, kWhen);
    EXPECT_FALSE(dishes.Run(Vosk(), {.DishCabinets = true}, {}));
    EXPECT_EQ(dishes.Refusal(), QStringLiteral("取り込むデータに付ける新しいコードが上限の 2147483647 を超えるため、取り込めません。"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib")), 2);
}

TEST_F(ForeignImportTest, ADatabaseThatCannotBeReadWritesNothing)
{
    const struct {
        const char* name;
        std::function<void(TForeignDatabase&)> change;
        bool access = true;
    } cases[] = {
        {"a file outside the folder", [](TForeignDatabase& d) { d.Fmt[1][2] = QStringLiteral("../x.mdb"); }},
        {"a table missing", [](TForeignDatabase& d) { d.Fmt.removeAt(4); }},
        {"a file of another kind", [](TForeignDatabase&) {}, false},
    };
    for (const auto& c : cases) {
        TForeignDatabase data = TForeignDatabase::Sample();
        c.change(data);
        ASSERT_TRUE(data.Write(folder.path())) << c.name;
        if (!c.access) {
            QFile file(Vosk());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a database");
        }
        stores.clear();
        EXPECT_FALSE(TForeignDBImport(progress, kWhen).Run(Vosk(), {true, true, true, true}, {})) << c.name;
        EXPECT_FALSE(progress.opened) << c.name;
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), masterRows) << c.name;
        for (const char* table : {"Ry_Lib", "Ko_Lib", "ProvideMeal", "Dealers"})
            EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))), 1) << c.name << " " << table;
    }
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TConvFrm.ImportForeignDB-\"ko_cab\"Err!!")));
}

TEST_F(ForeignImportTest, AFailedMenuStepKeepsAndShowsWhatWasCommittedBefore)
{
    ASSERT_TRUE(ExecuteIn(inst->dbFile(QStringLiteral("SVK.mdb")),
                          QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Ko_Lib BEGIN SELECT RAISE(ABORT, 'full'); END")));
    ASSERT_TRUE(TForeignDatabase::Sample().Write(folder.path()));
    {
        TConvFrm window;
        window.show();
        window.DropFiles({Vosk()});
        ASSERT_TRUE(window.SelectPanelVosk->isVisible());
        window.Button3->click();
        EXPECT_EQ(Boxes.value(Boxes.size() - 1), msg::ImportFailed);
        EXPECT_EQ(window.Button4->text(), QStringLiteral("閉じる"));
        EXPECT_FALSE(window.Button3->isEnabled());
    }
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TConvFrm.InportKoCab-\"INSERT INTO Ko_Lib\"ExecuteErr!!")));
    // Ingredients and dish cabinets stay and are listed; nothing of the later kinds was written.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), masterRows + 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib")), 7);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM ProvideMeal")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Dealers")), 1);
    const QStringList dishes = Names(RyouriFiles);
    EXPECT_EQ(dishes.filter(QRegularExpression(QStringLiteral("^inport\\d{14}$"))).size(), 1);
    EXPECT_TRUE(dishes.contains(QStringLiteral("肉じゃが")));
    FreeProgramStores();
}

TEST_F(ForeignImportTest, TheWindowImportsTheFourKindsIntoTheProgramStores)
{
    // With SV_WRITE_SAMPLE_VOSK=<folder> the database stays in that folder, to be dropped onto
    // the running program's import window.
    const QString where = qEnvironmentVariable("SV_WRITE_SAMPLE_VOSK", folder.path());
    ASSERT_TRUE(TForeignDatabase::Sample().Write(where));
    {
        TConvFrm window;
        window.show();
        window.DropFiles({QDir(where).filePath(QStringLiteral("vosk.mdb"))});
        for (QCheckBox* box : {window.CheckBox4, window.CheckBox6, window.CheckBox5, window.CheckBox7})
            EXPECT_TRUE(box->isChecked());
        window.Button3->click();
        // The sample has rows that cannot arrive as they are: the end message counts them.
        EXPECT_EQ(Boxes.value(Boxes.size() - 1).section(QLatin1Char('\r'), 0, 0),
                  QStringLiteral("データの取り込みが完了しましたが、次のデータは取り込まなかったか、変更して取り込みました。"));
    }
    EXPECT_TRUE(Names(RyouriFiles).contains(QStringLiteral("肉じゃが")));
    EXPECT_TRUE(Names(KoFiles).contains(QStringLiteral("春の献立")));
    EXPECT_TRUE(Names(PMFiles).contains(QStringLiteral("一般 常食")));
    EXPECT_TRUE(Names(DiFiles).contains(QStringLiteral("一般 軟食")));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Dealers")), 2);
    FreeProgramStores();
}
