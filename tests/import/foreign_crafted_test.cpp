// Crafted databases of the other system, imported through the import window as a user does: one
// row per file, with what must happen (imported or refused), what the user must be told, and
// what must (not) have arrived.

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
#include <QFrame>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using Type = TJetWriter::Type;

// The bytes of the literal are decoded as UTF-8, so the compiler has to keep the Japanese literals
// of this file in UTF-8; in another character set no expected text would match.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// The rows of kCases are brace lists in the order of these members, so a new member in the middle
// shifts every row. The last two have defaults and can be left off, but a row that gives rewrite
// has to give logged before it.
struct TCraftedCase {
    const char* name;
    // Changes the sample in memory before it is written to disk. It is called without a test for
    // an empty function, so a row that needs no change still passes a lambda with an empty body.
    std::function<void(TForeignDatabase&)> craft;
    // The kinds left checked: 料理キャビネット, 献立キャビネット, 食事・食数, 取引先.
    bool dishes, menus, meals, dealers;
    // Chooses between the two endings the test accepts: completed with remarks, or stopped by an
    // error.
    bool imported;
    // Parts of the last message box: the counted reason, the row named, the refusal.
    QStringList told;
    // A count over the program's tables and the figure it must give afterwards.
    const char* countSql;
    // The figure is compared exactly; 0 is used where the query looks for rows that must not have
    // arrived.
    int count;
    // A part of the error log.
    const char* logged = "";
    // Changes the written file "vosk.mdb" itself.
    std::function<void(const QString& vosk)> rewrite = {};
};

// GoogleTest finds this overload through the namespace of its argument and shows a failing
// parameter by its name instead of dumping its bytes.
void PrintTo(const TCraftedCase& c, std::ostream* os)
{
    *os << c.name;
}

// These texts have to stand above kCases, since objects of one file are initialised from top to
// bottom and the rows copy them. Most stop just before the kind and the figure, which a row
// appends: kOutOfServings + "料理：1 件" is one dish left out for its servings.
const QString kOutOfServings = S("人数が 1～99 の範囲外のため取り込まなかった");
const QString kOutOfAmounts = S("分量が 0～1,000,000 g の範囲外のため取り込まなかった");
const QString kUnreadable = S("読み取れない文字を「?」に置き換えて取り込みました");
const QString kRepeatedDish = S("同じ献立の同じ食事に同じ番号の料理が先にあり、名前・人数・メモのどれかが違うため取り込まなかった");
const QString kCutName = S("名前が20文字を超えるため先頭の20文字にした");

// The import folders of the three libraries; the dealer of the sample.
const char* const kImportFolders = "SELECT (SELECT count(*) FROM Ry_Lib WHERE Name LIKE 'inport%') "
                                   "+ (SELECT count(*) FROM Ko_Lib WHERE Name LIKE 'inport%') "
                                   "+ (SELECT count(*) FROM ProvideMeal WHERE Name LIKE 'inport%')";
// Expected to be 0 by the refused rows that have dealers checked: not even the sample's own dealer
// may have been written.
const char* const kNoDealer = "SELECT count(*) FROM Dealers WHERE name = '青果の八百辰'";

const TCraftedCase kCases[] = {
    // Texts outside the Basic Multilingual Plane cannot be read whole: their rows are named.
    {"a dish name with a character outside the BMP",
     [](TForeignDatabase& d) { d.Dishes[0][2] = S("𠮷田の肉じゃが"); }, true, false, false, false, true,
     {kUnreadable, S("表「ry」（code=1, ry_no=1）「??田の肉じゃが」")}, "SELECT count(*) FROM Ry_Lib WHERE Name = '??田の肉じゃが'", 1,
     "text with unreadable characters ry code=1, ry_no=1"},
    {"a dealer name with an emoji",
     [](TForeignDatabase& d) { d.Dealers[0][1] = S("寿司🍣の店"); }, false, false, false, true, true,
     {kUnreadable, S("表「tori」（tori_cd=5）「寿司??の店」")}, "SELECT count(*) FROM Dealers WHERE name = '寿司??の店'", 1},
    // Values of the wrong type refuse the import before anything is written.
    {"a text in the net amount of a dish line",
     [](TForeignDatabase& d) {
         // The type belongs to the column and not to one value, so it is changed for the whole
         // table before the file is written.
         d.Types[S("ry_s.syoumi")] = Type::Text;
         // The message counts rows from 1, so DishLines[2] has to be named as row 3.
         d.DishLines[2][6] = S("多い");
     },
     true, false, false, false, false, {S("表「ry_s」の 3 行目の列「syoumi」の値「多い」が数値ではなく文字列として記録されている")}, kImportFolders, 0},
    {"a date in the servings of a dish",
     [](TForeignDatabase& d) {
         // The query looks for an ingredient rather than a dish: a wrong value among the dishes
         // must stop the import before the ingredients are written too.
         d.Types[S("ry.ninzu")] = Type::DateTime;
         // An empty value has no type to object to, so the first dish passes and the message has
         // to name row 2, where the first date stands.
         d.Dishes[0][3] = QVariant();
         d.Dishes[1][3] = QDateTime(QDate(2024, 1, 2), QTime(0, 0));
     },
     true, false, false, false, false, {S("表「ry」の 2 行目の列「ninzu」の値「2024-01-02 00:00:00」が数値ではなく文字列として記録されている")},
     "SELECT count(*) FROM zmst WHERE Name = '特製ソース'", 0},
    {"a text dish code",
     [](TForeignDatabase& d) {
         // Digits alone do not help: the code "1" stored as a text is refused as well, already in
         // row 1.
         d.Types[S("ry.code")] = Type::Text;
         for (QVariantList& dish : d.Dishes)
             dish[0] = dish[0].toString();
     },
     true, false, false, false, false, {S("表「ry」の 1 行目の列「code」の値「1」が数値ではなく文字列として記録されている")}, kImportFolders, 0},
    {"a text energy of an ingredient",
     [](TForeignDatabase& d) {
         // Only menus are checked in this row, so the ingredient table has to be examined for them
         // too, not just for dishes.
         d.Types[S("InportZai_m.ene")] = Type::Text;
         // The unit is appended to the figure of the sample, so the first ingredient's 168 becomes
         // "168kcal", the value the message must quote.
         for (QVariantList& ingredient : d.Ingredients)
             ingredient[5] = ingredient[5].toString() + S("kcal");
     },
     false, true, false, false, false, {S("表「InportZai_m」の 1 行目の列「ene」の値「168kcal」が数値ではなく文字列として記録されている")},
     kImportFolders, 0},
    // Impossible values: the rows are left out and counted.
    {"servings of -1 in a dish", [](TForeignDatabase& d) { d.Dishes[0][3] = -1; }, true, false, false, false, true,
     {kOutOfServings + S("料理：1 件"), S("料理が見つからないため取り込まなかった料理の材料の行：2 件")},
     "SELECT count(*) FROM Ry_Lib AS d JOIN Ry_Lib AS c ON c.Code = d.Parent JOIN Ry_Lib AS f ON f.Code = c.Parent "
     "WHERE f.Name LIKE 'inport%' AND d.Type = 4", 2, "InportRyCab-dishes with servings out of range 1"},
    {"servings of -2147483647 in a menu dish",
     [](TForeignDatabase& d) { d.MenuDishes[3] = {1, 1, 2, 1, S("みそ汁"), -2147483647}; },
     false, true, false, false, true, {kOutOfServings + S("献立の料理：1 件"), S("献立の料理が見つからないため取り込まなかった献立の材料の行：1 件")},
     "SELECT count(*) FROM Ko_Lib_Ry WHERE Ko IN (SELECT Code FROM Ko_Lib WHERE Name = '春の献立')", 1},
    {"servings of 0 in a dated dish", [](TForeignDatabase& d) { d.DatedDishes[4][8] = 0; }, false, false, true, false, true,
     {kOutOfServings + S("食事の料理：1 件")}, "SELECT count(*) FROM D_Ry WHERE Name = 'おかゆ'", 0},
    {"a net amount of 2147483647 g in a dish line", [](TForeignDatabase& d) { d.DishLines[0][6] = 2147483647.0; }, true, false, false,
     false, true, {kOutOfAmounts + S("料理の材料の行：1 件")}, "SELECT count(*) FROM Ry_Lib_s WHERE Syoumi > 1000000", 0},
    {"a prepared amount of 1e300 g in a menu line", [](TForeignDatabase& d) { d.MenuLines[0][6] = 1e300; }, false, true, false,
     false, true, {kOutOfAmounts + S("献立の材料の行：1 件")}, "SELECT count(*) FROM Ko_Lib_Ry_s WHERE Z_code = '01088' AND Syoumi = 80", 0},
    {"a negative net amount in a dated line", [](TForeignDatabase& d) { d.DatedLines[6][11] = -50.0; }, false, false, true,
     false, true, {kOutOfAmounts + S("食事の材料の行：1 件")}, "SELECT count(*) FROM D_Ry_s WHERE Syoumi < 0", 0},
    {"a prepared amount of -2386092941 g in a dated line", [](TForeignDatabase& d) { d.DatedLines[4][9] = -2386092941.0; }, false,
     false, true, false, true, {kOutOfAmounts + S("食事の材料の行：1 件")}, "SELECT count(*) FROM D_Ry_s WHERE Junbi < 0", 0},
    {"an ingredient of an exchange table group the lists do not have",
     [](TForeignDatabase& d) { d.Ingredients[4][7] = 99; }, true, false, false, false, true,
     {S("食品群か交換表の分類が一覧にないまま取り込んだ材料：1 件")},
     "SELECT count(*) FROM zmst WHERE Name = 'ドレッシング' AND tou_cd = 99", 1},
    {"an ingredient with a refuse rate of 100",
     [](TForeignDatabase& d) { d.Ingredients[4][4] = 100.0; }, true, false, false, false, true,
     {S("廃棄率が 0～100 未満の範囲外か、栄養価が負のため取り込まなかった材料：1 件"),
      S("材料マスターにない材料のまま取り込んだ料理の材料の行：2 件")},
     "SELECT count(*) FROM zmst WHERE Name = 'ドレッシング'", 0},
    // Silent partial imports are counted.
    {"a meal count of meal code 44545", [](TForeignDatabase& d) { d.DatedCounts[2][6] = 44545; }, false, false, true, false, true,
     {S("食事区分が登録されていないため取り込まなかった食数：1 件")}, "SELECT count(*) FROM ParsonCount WHERE Meal = 44545", 0},
    {"a menu line of no menu dish", [](TForeignDatabase& d) { d.MenuLines[2][3] = 7; }, false, true, false, false, true,
     {S("献立の料理が見つからないため取り込まなかった献立の材料の行：1 件")},
     "SELECT count(*) FROM Ko_Lib_Ry_s WHERE Z_code = '02017' AND Syoumi = 36", 0,
     "InportKoCab-lines without their menu dish 1"},
    {"two menu dishes of one number with other names", [](TForeignDatabase& d) { d.MenuDishes[1][4] = S("パン"); }, false, true,
     false, false, true, {kRepeatedDish + S("献立の料理：1 件")}, "SELECT count(*) FROM Ko_Lib_Ry WHERE Name = 'パン'", 0,
     "InportKoCab-repeated dishes naming another dish left out 1"},
    {"two dated dishes of one number with other names",
     [](TForeignDatabase& d) { d.DatedDishes << QVariantList{1, 1, 2023, 4, 1, 1, 1, S("パン"), 1, QVariant()}; }, false, false, true,
     false, true, {kRepeatedDish + S("食事の料理：1 件")}, "SELECT count(*) FROM D_Ry WHERE Name = 'パン'", 0},
    // Missing values that arrive as 1 person or 0 g are counted.
    {"a dish line without a net amount, a dish without servings", [](TForeignDatabase& d) { d.DishLines[0][6] = QVariant(); },
     true, false, false, false, true, {S("正味量がないため 0 g にした料理の材料の行：1 件"), S("人数がないため 1 人にした料理：1 件")},
     "SELECT count(*) FROM Ry_Lib_s WHERE Z_code = '02017' AND Syoumi = 0", 1},
    {"a menu line without a net amount, menu dishes without servings", [](TForeignDatabase& d) { d.MenuLines[0][8] = QVariant(); },
     false, true, false, false, true, {S("正味量がないため 0 g にした献立の材料の行：1 件"), S("人数がないため 1 人にした献立の料理：2 件")},
     "SELECT count(*) FROM Ko_Lib_Ry_s WHERE Z_code = '01088' AND Syoumi = 0", 1},
    {"a dated dish without servings", [](TForeignDatabase& d) { d.DatedDishes[0][8] = QVariant(); }, false, false, true, false, true,
     {S("人数がないため 1 人にした食事の料理：1 件")}, "SELECT count(*) FROM D_Ry WHERE Name = 'ごはん' AND Ninzu = 1", 1},
    // Every kind of name keeps its first 20 characters, counted.
    {"a cabinet and a dish named with more than 20 characters", [](TForeignDatabase&) {}, true, false, false, false, true,
     {kCutName + S("料理キャビネット：1 件"), kCutName + S("料理：1 件")}, "SELECT count(*) FROM Ry_Lib WHERE length(Name) > 20", 0,
     "InportRyCab-names cut to 20 characters (inportry) 1"},
    {"a menu cabinet, a menu and a menu dish named with more than 20 characters",
     [](TForeignDatabase& d) {
         // This name and the menu's below have 24 characters each, so both are cut and counted
         // under their own kind.
         d.MenuCabinets[0][1] = S("名前が二十文字を超える長い献立のキャビネットです");
         d.Menus[0][2] = S("二十文字を超えるとても長い名前の献立でございます");
         // 26 characters, of which the query expects exactly the first 20, up to "文字にも". The
         // length counts characters and not UTF-8 bytes, of which each of these takes three.
         d.MenuDishes[3][4] = S("とても長い名前の料理でして二十六文字にもなりますよね");
     },
     false, true, false, false, true, {kCutName + S("献立キャビネット：1 件"), kCutName + S("献立：1 件"), kCutName + S("献立の料理：1 件")},
     "SELECT count(*) FROM Ko_Lib_Ry WHERE Name = 'とても長い名前の料理でして二十六文字にも'", 1},
    {"a dated dish named with more than 20 characters",
     [](TForeignDatabase& d) { d.DatedDishes[1][7] = S("具だくさんのとても長い名前のスープでございますよ"); }, false, false, true, false, true,
     {kCutName + S("食事の料理：1 件")}, "SELECT count(*) FROM D_Ry WHERE Name = '具だくさんのとても長い名前のスープでござ'", 1},
    // Dealer codes stay codes a dealer can have, one dealer each.
    {"a dealer code of 2147483647",
     [](TForeignDatabase& d) { d.Dealers << QVariantList{2147483647, S("最大コードの店"), QVariant()}; }, false, false, false, true, true,
     {S("取引先コードが範囲外のため、空いているコードにした取引先：1 件")}, "SELECT count(*) FROM Dealers WHERE Code IN (6, 7)", 2,
     "InportTori-dealers with a code out of range renumbered 1"},
    {"a dealer code given twice", [](TForeignDatabase& d) { d.Dealers << QVariantList{5, S("八百辰の二号店"), QVariant()}; }, false,
     false, false, true, true, {S("取引先コードが重複しているため、空いているコードにした取引先：1 件")},
     "SELECT count(*) FROM Dealers WHERE Code IN (6, 7)", 2},
    // Refusals in Japanese: the file and the missing table.
    {"a database without FMT", [](TForeignDatabase&) {}, true, true, true, true, false,
     {S("「vosk.mdb」に表「FMT」がありません。")}, kNoDealer, 0, "",
     [](const QString& vosk) {
         // Puts a well-formed Jet 4 database with the single table tori in place of the sample, so
         // that the missing table FMT is the reason for the refusal and not a broken file.
         TJetWriter bare(TJetWriter::Format::Jet4);
         bare.AddTable({QStringLiteral("tori"), {{QStringLiteral("tori_cd"), Type::Long, 0}}, {{5}}});
         bare.Write(vosk);
     }},
    {"a database of the later format", [](TForeignDatabase&) {}, true, true, true, true, false,
     {S("新しい形式（.accdb"), S("この取り込みでは読み込めません")}, kNoDealer, 0, "",
     [](const QString& vosk) {
         // Opened for reading and writing because WriteOnly alone would empty the file; everything
         // but the bytes written here has to stay.
         QFile file(vosk);
         // The format name of an Access file begins at byte 4. "Standard ACE DB" is as long as
         // "Standard Jet DB", 15 characters, so it replaces the name without touching what
         // follows.
         if (file.open(QIODevice::ReadWrite) && file.seek(4))
             file.write("Standard ACE DB");
     }},
};

// ProgramTest already brings the GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base. GoogleTest builds a new fixture for each row,
// which gives every row its own installation and folder.
class ForeignCraftedTest : public ProgramTest, public ::testing::WithParamInterface<TCraftedCase> {
protected:
    void SetUp() override
    {
        // The installation is asked whether it is usable before it is moved into StartProgram, as
        // the pointer is empty afterwards. A failed ASSERT leaves SetUp, and the program is then
        // not started.
        auto installation = std::make_unique<TestInstallation>();
        ASSERT_TRUE(installation->ok());
        StartProgram(std::move(installation));
        ASSERT_TRUE(folder.isValid());
    }

    void TearDown() override
    {
        // The stores are not members of this fixture, so it has to free them itself. This happens
        // while the program is still up, before the base class takes it down.
        RyouriStore.Free();
        KoStore.Free();
        DiStore.Free();
        PMStore.Free();
        ProgramTest::TearDown();
    }

    // Holds the crafted files and is deleted with the fixture, so no row can pick up the vosk.mdb
    // of another.
    QTemporaryDir folder;
};

} // namespace

// Takes one row from the crafted data through the import window to its results. The order matters:
// craft changes the data in memory and must come before Write, while rewrite changes the finished
// file and must come after it.
TEST_P(ForeignCraftedTest, IsImportedWithItsRowsCountedOrRefusedInJapanese)
{
    const TCraftedCase& c = GetParam();
    TForeignDatabase data = TForeignDatabase::Sample();
    c.craft(data);
    ASSERT_TRUE(data.Write(folder.path()));
    const QString vosk = folder.filePath(QStringLiteral("vosk.mdb"));
    // Most rows leave this empty, and calling an empty std::function throws.
    if (c.rewrite)
        c.rewrite(vosk);
    {
        // The window lives only in this block; the checks after it use the recorded message boxes,
        // the database and the log.
        TConvFrm window;
        window.show();
        window.DropFiles({vosk});
        // Expected for every row, also for the file without FMT and the one of the later format:
        // the drop has to be recognised even when the import is then refused.
        ASSERT_TRUE(window.SelectPanelVosk->isVisible());
        // The numbers of the boxes do not follow the order of the fields: CheckBox6 is for the
        // menus and CheckBox5 for the meals.
        const std::pair<QCheckBox*, bool> kinds[] = {
            {window.CheckBox4, c.dishes}, {window.CheckBox6, c.menus}, {window.CheckBox5, c.meals}, {window.CheckBox7, c.dealers}};
        for (const auto& [box, wanted] : kinds) {
            // A click toggles, so it is sent only when the state differs. It goes 4 pixels from
            // the left edge, onto the box itself, because the default is the middle of the widget,
            // where a wide check box with a short label does not react.
            if (box->isChecked() != wanted)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            // A click that missed would import other kinds than the row names, and a count of 0
            // could then pass for the wrong reason.
            ASSERT_EQ(box->isChecked(), wanted);
        }
        // Nothing waits after this click, so the import must have run to its end and shown its
        // boxes by the time it returns.
        QTest::mouseClick(window.Button3, Qt::LeftButton);
    }
    // Boxes.last() below needs at least one entry, and each row expects to be told something.
    ASSERT_FALSE(Boxes.isEmpty());
    // The parts are looked for in all boxes of the run together, not just in the last one.
    const QString told = Boxes.join(QLatin1Char('\n'));
    if (c.imported) {
        // The text goes on after "completed, but", so a plain message of success is not enough for
        // a row whose losses have to be reported.
        EXPECT_TRUE(Boxes.last().startsWith(S("データの取り込みが完了しましたが、"))) << told.toStdString();
    } else {
        // Either wording will do: one for an error during the import, the other for data that
        // could not be read.
        EXPECT_TRUE(told.contains(S("取り込み作業中にエラーが発生しました。")) || told.contains(S("取り込むデータを読み込めませんでした。")))
            << told.toStdString();
        // No box may speak of completion, which also catches an error message followed by one of
        // success.
        EXPECT_FALSE(told.contains(S("完了"))) << told.toStdString();
    }
    // EXPECT rather than ASSERT, so one run lists every missing part together with the whole text
    // shown.
    for (const QString& part : c.told)
        EXPECT_TRUE(told.contains(part)) << "missing: " << part.toStdString() << "\nin: " << told.toStdString();
    // The user reads no text of the tools.
    for (const char* english : {"No table", "found", "Error", "error:", "Warning"})
        EXPECT_FALSE(told.contains(QLatin1String(english))) << told.toStdString();
    // Checked after a refusal as well, where it shows that nothing of what the query looks for was
    // left behind.
    EXPECT_EQ(Count(QString::fromUtf8(c.countSql)), c.count) << c.countSql;
    // The pointer is read here, so a row may not set logged to null.
    if (*c.logged) {
        const QStringList log = LogLines();
        // One line that contains the part is enough, whatever else that line or the log holds.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString& line) { return line.contains(QString::fromUtf8(c.logged)); }))
            << log.join(QLatin1Char('\n')).toStdString();
    }
}

// Makes one test per row, numbered from 0 in the order of kCases, so a row inserted in the middle
// changes the test names of those behind it.
INSTANTIATE_TEST_SUITE_P(Crafted, ForeignCraftedTest, ::testing::ValuesIn(kCases));
