// The menu export file and the export of a dish of a menu.

#include "core/export_records.h"
#include "core/document_messages.h"
#include "food/dishes/dish_export_file.h"
#include "food/dishes/dish_messages.h"
#include "food/menus/menu_export_file.h"
#include "food/menus/menu_messages.h"

#include "export_bytes.h"
#include "menu_fixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Exports into temporary folders and compares the bytes with expected records. Those are built at
// fixed offsets rather than by the export's own encoders, so a shifted field shows up.
class KoFileExportTest : public MenuTest {
protected:
    // The file the document exports into a new folder.
    QByteArray Export(TSVFile* doc)
    {
        // A new folder for each export, so the single file found in it is the one just written.
        const QString dir = QDir(folder.path()).filePath(QString::number(++exports));
        QDir().mkpath(dir);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(doc->FileExport(dir));
        const QStringList files = QDir(dir).entryList(QDir::Files);
        EXPECT_EQ(files.size(), 1);
        return files.isEmpty() ? QByteArray() : ReadFileBytes(QDir(dir).filePath(files.first()));
    }
    // The name as the record can hold it: cut at 55 bytes of CP932, not at 55 characters, and then
    // decoded again for comparison.
    QString ZName(int pecNo)
    {
        const QString name = Value(QStringLiteral("SELECT Name FROM zmst WHERE PecNo = ?"), {pecNo}).toString();
        return platform::cp932::Decode(platform::cp932::Truncate(platform::cp932::Encode(name), 55));
    }

    QTemporaryDir folder;
    int exports = 0;
};

} // namespace

TEST_F(KoFileExportTest, TheFileHoldsTheMenuItsDishesItsLinesInGramsAndTheirIngredients)
{
    // One piece weighs 20 g, so the potato line of 3 pieces must appear in grams in the file.
    AddUnit(kPotato, 3, QStringLiteral("個"), 20);
    TKoFile* menu = StoredMenu(QStringLiteral("春の献立"),
                               {{kBreakfast, 15, 1, QStringLiteral("粉ふきいも"), 2, QStringLiteral("塩少々"), {Line(kPotato, 3, 3.33, 3)}},
                                {3, 21, 4, QStringLiteral("ご飯"), 1, QString(), {Line(kRice, 150, 150), Line(kPork, 10, 10)}}});
    const int ko = menu->FileCode();
    const QByteArray file = Export(menu);
    // The sections follow one another without gaps: 7 bytes of header, then records that are each
    // preceded by one tag byte. That byte is the 1 added to the record sizes.
    const int dishes = 7 + 1 + kKoRecordSize;
    const int lines = dishes + 2 * (1 + kKoRInfoRecordSize);
    const int zai = lines + 3 * (1 + kKoDataRecordSize);
    const int tan = zai + 3 * (1 + kZaiRecordSize);
    ASSERT_EQ(file.size(), tan + 7 * (1 + kTanRecordSize));

    // The length is given because the header contains a zero byte, at which a plain C string would
    // end.
    EXPECT_EQ(file.left(7), QByteArray("SVC\x03\x01\x00\x03", 7));
    EXPECT_EQ(file.mid(7, 1 + kKoRecordSize), Bytes(1 + kKoRecordSize).At<qint32>(1, ko).Text(5, QStringLiteral("春の献立")).b);

    // The offsets count the tag byte, so the first field of the record is at 1 and not at 0.
    Bytes potato(1 + kKoRInfoRecordSize);
    potato.b[0] = char(kKoDishTag);
    potato.At<qint32>(1, ko).At<qint32>(5, 1).At<qint32>(9, 15).At<qint32>(13, kBreakfast).Text(17, QStringLiteral("粉ふきいも"));
    potato.At<qint32>(61, 2).Text(65, QStringLiteral("塩少々"));
    EXPECT_EQ(file.mid(dishes, 1 + kKoRInfoRecordSize), potato.b);
    // The dish keeps its stored place 4, although it is alone in its meal: the export does not
    // number the dishes again.
    Bytes rice(1 + kKoRInfoRecordSize);
    rice.b[0] = char(kKoDishTag);
    rice.At<qint32>(1, ko).At<qint32>(5, 4).At<qint32>(9, 21).At<qint32>(13, 3).Text(17, QStringLiteral("ご飯")).At<qint32>(61, 1);
    EXPECT_EQ(file.mid(dishes + 1 + kKoRInfoRecordSize, 1 + kKoRInfoRecordSize), rice.b);

    struct Expected {
        int meal, ry, sort, pecNo;
        QString code;
        double net, prepared;
    };
    // The net weight is 3 x 20 = 60 g. The prepared one is worked out from the refuse of 10
    // percent, 3 / 0.9 x 20 = 66.67 g, and not from the stored 3.33, which would give 66.6 g.
    const Expected expected[] = {
        {kBreakfast, 15, 0, kPotato, QStringLiteral("02017"), 60.0, 3 / 0.9 * 20}, // 3 pieces of 20 g, refuse 10
        {3, 21, 0, kRice, QStringLiteral("01088"), 150.0, 150.0},
        {3, 21, 1, kPork, QStringLiteral("11130"), 10.0, 10.0},
    };
    for (int i = 0; i < 3; ++i) {
        const Expected& e = expected[i];
        Bytes line(1 + kKoDataRecordSize);
        line.b[0] = char(kKoLineTag);
        // The line number takes two bytes at 13, yet the next field starts at 17; the two bytes
        // between them belong to no field.
        line.At<qint32>(1, ko).At<qint32>(5, e.ry).At<qint32>(9, e.meal).At<qint16>(13, qint16(e.sort)).At<qint32>(17, e.pecNo);
        line.Text(21, e.code).Text(27, ZName(e.pecNo)).Real(89, e.net).Real(97, e.prepared).At<qint16>(105, 1);
        EXPECT_EQ(file.mid(lines + (1 + kKoDataRecordSize) * i, 1 + kKoDataRecordSize), line.b) << i;
    }
    QList<int> ingredients;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(file.at(zai + (1 + kZaiRecordSize) * i), char(kKoZaiTag));
        ingredients << TZaiRecord::Decode(file.mid(zai + (1 + kZaiRecordSize) * i + 1, kZaiRecordSize)).PecNo;
    }
    // The order agrees with the food codes 01088, 02017 and 11130 and not with the lines, where
    // the potato comes first.
    EXPECT_EQ(ingredients, (QList<int>{kRice, kPotato, kPork}));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(file.at(tan + (1 + kTanRecordSize) * i), char(kKoTanTag)) << i;
}

TEST_F(KoFileExportTest, AnOpenChangedMenuExportsItsSavedStateAndUndividableAmountsTheirStoredOne)
{
    TKoFile* menu = StoredMenu(QStringLiteral("献立"), {{kBreakfast, 15, 1, QStringLiteral("サラダ"), 1, QString(), {Line(kOnion, 10, 12)}}});
    // Fills the work rows. Without them the two updates below would change nothing, and the test
    // would pass without testing anything.
    ASSERT_TRUE(menu->ReloadWorks());
    Exec(QStringLiteral("UPDATE w_Ko_Lib_Ry_s SET Syoumi = 99 WHERE Ko = ?"), {menu->FileCode()});
    Exec(QStringLiteral("UPDATE w_Ko_Lib_Ry SET Name = '変更' WHERE Ko = ?"), {menu->FileCode()});
    // A refuse rate of 100 leaves nothing to divide by: the stored prepared amount is written.
    Exec(QStringLiteral("UPDATE zmst SET Ref = 100 WHERE PecNo = ?"), {kOnion});
    const QByteArray file = Export(menu);
    const int dish = 7 + 1 + kKoRecordSize;
    const int line = dish + 1 + kKoRInfoRecordSize;
    // The name field is 42 bytes long and filled up behind the text, so it is cut at the first
    // zero byte.
    EXPECT_EQ(platform::cp932::Decode(file.mid(dish + 1 + 16, 42).split('\0').first()), QStringLiteral("サラダ"));
    // The stored 10 and not the 99 of the work row.
    EXPECT_EQ(ReadDouble(file, line + 1 + 88), 10.0);
    // With 100 percent refuse the divisor 1 - 100 / 100 is 0, so the stored 12 stands in for the
    // quotient.
    EXPECT_EQ(ReadDouble(file, line + 1 + 96), 12.0);
}

TEST_F(KoFileExportTest, ADishOfAMenuExportsItsWorkLinesAsADishFile)
{
    TKoFile* menu = StoredMenu(QStringLiteral("献立"),
                               {{kBreakfast, 15, 1, QStringLiteral("ご飯"), 1, QString(), {Line(kRice, 150, 150)}},
                                {kLunch, 16, 1, QStringLiteral("豚汁"), 2, QStringLiteral("具だくさん"), {Line(kPork, 40, 40), Line(kOnion, 30, 31.91)}}});
    std::unique_ptr<TKo_RyouriFiles> dishes = DishesOf(menu);
    ASSERT_NE(dishes, nullptr);
    // Changes the work row from 40 to 50. Unlike the export of a whole menu, the export of a
    // single dish has to show this value.
    Exec(QStringLiteral("UPDATE w_Ko_Lib_Ry_s SET Syoumi = 50 WHERE Ko = ? AND Ry = 16 AND PecNo = ?"), {menu->FileCode(), kPork});
    const QByteArray file = Export(Dish(*dishes, 16));
    const int lines = 7 + 1 + kRyRecordSize;
    ASSERT_EQ(file.size(), lines + 2 * 105 + 2 * 825 + 4 * 57);
    // The last byte of the header tells the kind of document in the file, here a dish.
    EXPECT_EQ(file.at(6), char(TSVFileType::ftCook));
    // The record starts at 8, behind the 7 bytes of header and its tag.
    const TRyRecord record = TRyRecord::Decode(file.mid(8, kRyRecordSize));
    EXPECT_EQ(record.Code, 16);
    EXPECT_EQ(record.Name, QStringLiteral("豚汁"));
    EXPECT_EQ(record.Ninzu, 2);
    EXPECT_EQ(record.Memo, QStringLiteral("具だくさん"));
    const TRDataRecord pork = TRDataRecord::Decode(file.mid(lines + 1, kRDataRecordSize));
    EXPECT_EQ(pork.Code, 16);
    EXPECT_EQ(pork.PecNo, kPork);
    EXPECT_EQ(pork.Syoumi, 50.0);
    EXPECT_EQ(TRDataRecord::Decode(file.mid(lines + 105 + 1, kRDataRecordSize)).PecNo, kOnion);
}

TEST_F(KoFileExportTest, CharactersOutsideCp932InTheMenuOrItsDishesStopTheExportWithAMessage)
{
    // This character takes two UTF-16 units. The message has to show it whole, so a check that
    // goes unit by unit would report half of it.
    const QString yoshi = QStringLiteral("\U00020BB7"); // 𠮷, not in CP932
    struct Case {
        QString menu, dish, memo, text;
    };
    // The character stands in the menu's name, a dish's name and a dish's memo in turn. For the
    // memo the message names the dish, so that the user can find the place.
    const Case cases[] = {
        {yoshi + QStringLiteral("野家の献立"), QStringLiteral("サラダ"), QString(), msg::MenuNameText.arg(yoshi + QStringLiteral("野家の献立"))},
        {QStringLiteral("献立"), QStringLiteral("サラダ") + yoshi, QString(), msg::DishNameText.arg(QStringLiteral("サラダ") + yoshi)},
        {QStringLiteral("献立"), QStringLiteral("サラダ"), QStringLiteral("塩") + yoshi, msg::DishMemoText.arg(QStringLiteral("サラダ"))},
    };
    for (const Case& c : cases) {
        TKoFile* menu = StoredMenu(c.menu, {{kBreakfast, 15, 1, c.dish, 1, c.memo, {Line(kOnion, 10, 12)}}});
        const QString dir = QDir(folder.path()).filePath(QString::number(++exports));
        QDir().mkpath(dir);
        Boxes.clear();
        // The Export helper is not used, because it expects the export to succeed.
        EXPECT_FALSE(menu->FileExport(dir));
        // A refused export must not leave a partly written file behind.
        EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(Boxes, QStringList{msg::ExportFailed.arg(c.menu) + QStringLiteral("\r") + msg::ExportTextNotCp932.arg(c.text, yoshi)});
    }
}
