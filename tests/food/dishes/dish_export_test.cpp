/*
 * Exports dishes to the binary dish file and loads such files back through TListRy, checking the
 * bytes, the messages and the database on both sides. A file is a 7-byte header followed by tagged
 * records: the dish, its lines, their ingredients and the ingredients' units. The tests rely on
 * fixed sizes including the tag byte, 105 for a line, 825 for an ingredient and 57 for a unit, and
 * build damaged files by overwriting or appending bytes in a good export. Refused input is judged
 * by the exact content of Boxes and by a digest of the tables an import writes to, so a partial
 * import shows up as well as a wrong message.
 */
#include "core/common.h"
#include "core/document_messages.h"
#include "food/dishes/dish_export_file.h"
#include "food/dishes/dish_library.h"
#include "food/dishes/dish_messages.h"
#include "platform/cp932.h"

#include "dish_fixture.h"
#include "export_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include <sys/stat.h>

namespace {

// The helpers work as a chain: Export gives the bytes of a dish, a test may alter them, Write
// stores them under a new name for TListRy::LoadFile, and Digest or LastDish shows what the import
// did.
class DishFileTest : public DishTest {
protected:
    // The file the dish exports into a new folder.
    QByteArray Export(TRyouriFile* dish)
    {
        // A folder of its own for each export lets the file be found without knowing the name the
        // exporter chose, and makes the count of one meaningful.
        const QString dir = QDir(folder.path()).filePath(QString::number(++exports));
        QDir().mkpath(dir);
        EXPECT_TRUE(dish->FileExport(dir));
        const QStringList files = QDir(dir).entryList(QDir::Files);
        EXPECT_EQ(files.size(), 1);
        // The checks above do not end the function, since a fatal assertion needs a void one.
        // After a failed export the caller gets empty bytes instead of an index out of range.
        return files.isEmpty() ? QByteArray() : ReadFileBytes(QDir(dir).filePath(files.first()));
    }
    QString Write(const QByteArray& bytes)
    {
        // The number keeps an earlier file from being overwritten within a test. It also means the
        // file name, which the messages quote, is known only after the call.
        const QString path = folder.filePath(QStringLiteral("drop%1.SVR").arg(++drops));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Leaving the function destroys f, which flushes and closes it, so the caller can load the
        // path at once.
        return path;
    }
    // What an import may change: the ingredients, their units, the dishes and their lines, and
    // the dishes of the store.
    QString Digest()
    {
        QStringList rows;
        // Ordering by rowid makes the digest depend on the content alone, not on the order in
        // which a query happens to deliver rows.
        for (const char* table : {"zmst", "tan_m", "Ry_Lib", "Ry_Lib_s"})
            rows += Rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
        // The store keeps its own count of dishes, so a dish left there without its rows in the
        // tables changes the digest too.
        rows << QString::number(Store().FileCnt());
        return MD5OfBuffer(rows.join(QLatin1Char('\n')).toUtf8());
    }
    // The dish the library made of the last import.
    TRyouriFile* LastDish() { return Store().Ryouri(Store().FileCnt() - 1); }

    // Googletest builds a new fixture for each test, so the directory and both counters start
    // afresh and the files go when the test ends.
    QTemporaryDir folder;
    int exports = 0;
    int drops = 0;
};

const QString kLongName = QStringLiteral("肉じゃがおふくろの味あいうえおかきくけこ"); // 20 double-byte characters

} // namespace

TEST_F(DishFileTest, TheExportWritesTheDishItsLinesInGramsItsIngredientsAndAllTheirUnits)
{
    AddUnit(kPotato, 3, QStringLiteral("個"), 50);
    // A weight change of 200 doubles the food in preparation, so half the raw amount is enough. It
    // makes the onion's prepared grams differ from a calculation that looks at the refuse rate
    // alone.
    Exec(QStringLiteral("UPDATE zmst SET Wca = 200 WHERE PecNo = ?"), {kOnion});
    TRyouriFile* dish = MakeDish(kLongName, {Line(kPotato, 2, 2.22, 3), Line(kPork, 80, 80), Line(kOnion, 100, 53.19)}, 4,
                                 nullptr, QStringLiteral("甘め"));
    const QByteArray file = Export(dish);
    // Offsets of the first line, ingredient and unit record, each pointing at the tag byte. Three
    // lines and three ingredients follow the dish, then seven units: three for the potato with its
    // added piece, two each for pork and onion.
    const int lines = 7 + 1 + kRyRecordSize;
    const int zai = lines + 3 * 105;
    const int tan = zai + 3 * 825;
    ASSERT_EQ(file.size(), tan + 7 * 57);

    EXPECT_EQ(file.left(7), QByteArray("SVC\x03\x01\x00\x04", 7));
    Bytes record(1 + kRyRecordSize);
    // Offsets here count the tag as byte 0, so they are one higher than the field's place inside
    // the record. Comparing the whole record also checks the bytes between the fields.
    record.At<qint32>(1, dish->FileCode()).Text(5, kLongName).At<qint32>(49, 4).Real(57, 100.0).Text(65, QStringLiteral("甘め"));
    EXPECT_EQ(file.mid(7, 1 + kRyRecordSize), record.b);
    EXPECT_EQ(file.at(7 + 1 + 4 + 40), '\0'); // the name fills 40 of its 42 bytes

    struct Expected {
        qint16 sort;
        int pecNo;
        QString code;
        double net;
        double prepared;
    };
    // Net grams are the line's amount times its unit's weight. Prepared grams are worked out again
    // from the master, net / (1 - refuse / 100) / (weight change / 100), not taken from the stored
    // amount: the potato gives 100 / 0.9 = 111.11, where the stored 2.22 pieces would give 111.
    const Expected expected[] = {
        {0, kPotato, QStringLiteral("02017"), 100.0, 100.0 / 0.9},       // 2 pieces of 50 g, refuse 10
        {1, kPork, QStringLiteral("11130"), 80.0, 80.0},
        {2, kOnion, QStringLiteral("06153"), 100.0, 100.0 / 0.94 * 0.5}, // refuse 6, weight change 200
    };
    for (int i = 0; i < 3; ++i) {
        const Expected& e = expected[i];
        const QString name = Value(QStringLiteral("SELECT Name FROM zmst WHERE PecNo = ?"), {e.pecNo}).toString();
        Bytes line(1 + kRDataRecordSize);
        line.b[0] = char(kRyLineTag);
        // The sort number takes two bytes at 5 and the ingredient number starts at 9. The two
        // bytes between them are part of the comparison, so the layout must keep that gap.
        line.At<qint32>(1, dish->FileCode()).At<qint16>(5, e.sort).At<qint32>(9, e.pecNo).Text(13, e.code);
        // The master's name, cut to its field without splitting a character.
        const QByteArray zname = platform::cp932::Truncate(platform::cp932::Encode(name), 55);
        line.b.replace(19, zname.size(), zname);
        // The last field is the unit code. It is 1, the gram, for the potato too, although its
        // line was entered in pieces of unit 3, because the amounts have already been converted.
        line.Real(81, e.net).Real(89, e.prepared).At<qint16>(97, 1);
        EXPECT_EQ(file.mid(lines + 105 * i, 105), line.b) << i;
    }

    QList<int> ingredients;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(file.at(zai + 825 * i), char(kRyZaiTag));
        // Decode takes the record without its tag, hence the offset of one and the size without
        // it.
        const TZaiRecord z = TZaiRecord::Decode(file.mid(zai + 825 * i + 1, kZaiRecordSize));
        ingredients << z.PecNo;
        EXPECT_EQ(z.ZCode, Value(QStringLiteral("SELECT Code FROM zmst WHERE PecNo = ?"), {z.PecNo}).toString());
        EXPECT_EQ(z.Nutrition[0], Value(QStringLiteral("SELECT Ene FROM zmst WHERE PecNo = ?"), {z.PecNo}).toDouble());
    }
    // Ingredients are written by ascending PecNo (225, 621, 1781), not in the order of the dish's
    // lines, which has the pork before the onion.
    EXPECT_EQ(ingredients, (QList<int>{kPotato, kOnion, kPork}));
    QStringList units;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(file.at(tan + 57 * i), char(kRyTanTag));
        const TtanRecord t = TtanRecord::Decode(file.mid(tan + 57 * i + 1, kTanRecordSize));
        units << QStringLiteral("%1 %2 %3 %4").arg(t.PecNo).arg(t.TanCd).arg(t.Name).arg(t.jyuuryou);
    }
    // Units follow the same ingredient order and then their unit code. The kg is there although no
    // line uses it: an ingredient takes its whole set of units along.
    EXPECT_EQ(units, (QStringList{QStringLiteral("225 1 g 1"), QStringLiteral("225 2 kg 1000"), QStringLiteral("225 3 個 50"),
                                  QStringLiteral("621 1 g 1"), QStringLiteral("621 2 kg 1000"), QStringLiteral("1781 1 g 1"),
                                  QStringLiteral("1781 2 kg 1000")}));
}

TEST_F(DishFileTest, LinesWithoutTheirUnitAreLeftOutAndUndividableAmountsStayFinite)
{
    AddUnit(kPotato, 3, QStringLiteral("個"), 50);
    TRyouriFile* dish = MakeDish(QStringLiteral("いも"), {Line(kPotato, 2, 2.5, 3), Line(kOnion, 10, 12)}, 1);
    // The unit goes after the dish is made, so the stored line still names unit 3 but its 2 pieces
    // can no longer be turned into grams.
    Exec(QStringLiteral("DELETE FROM tan_m WHERE PecNo = ? AND tan_cd = 3"), {kPotato});
    // A refuse rate of 100 leaves nothing to divide by: the stored prepared amount is written.
    Exec(QStringLiteral("UPDATE zmst SET Ref = 100 WHERE PecNo = ?"), {kOnion});
    const QByteArray file = Export(dish);
    const int lines = 7 + 1 + kRyRecordSize;
    // The offsets below hold only if exactly one line precedes the ingredients. The onion must
    // therefore stand where the potato's line would have been.
    ASSERT_EQ(file.at(lines), char(kRyLineTag));
    EXPECT_EQ(qFromLittleEndian<qint32>(file.constData() + lines + 1 + 8), kOnion);
    EXPECT_EQ(ReadDouble(file, lines + 1 + 88), 12.0);
    // The potato's ingredient record is written all the same.
    EXPECT_EQ(file.at(lines + 105), char(kRyZaiTag));
    // Two ingredient records for one line: the second ends where the first unit record begins,
    // which the next check confirms.
    EXPECT_EQ(file.at(lines + 105 + 825), char(kRyZaiTag));
    EXPECT_EQ(file.at(lines + 105 + 2 * 825), char(kRyTanTag));
}

TEST_F(DishFileTest, SortNumbersBeyondTheRecordAreRefusedNotWrapped)
{
    TRyouriFile* dish = MakeDish(QStringLiteral("長い料理"), {Line(kRice, 150, 150)}, 1);
    // The record holds the sort number in 16 signed bits, up to 32767. Stored without a check,
    // 40000 would become -25536 and put the line in front of the others.
    Exec(QStringLiteral("UPDATE Ry_Lib_s SET sort_no = 40000 WHERE Ry = ?"), {dish->FileCode()});
    EXPECT_FALSE(dish->FileExport(folder.path()));
    // The refusal must leave no file behind, not even a partly written one.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Boxes, QStringList{msg::ExportFailed.arg(QStringLiteral("長い料理")) + QStringLiteral("\r") + msg::DishExportSortRange});
}

TEST_F(DishFileTest, ExportThenImportGivesTheSameDish)
{
    AddUnit(kPotato, 3, QStringLiteral("個"), 50);
    TRyouriFile* dish = MakeDish(QStringLiteral("肉じゃが"), {Line(kPotato, 3, 3.33, 3), Line(kPork, 80, 80)}, 2, nullptr,
                                 QStringLiteral("甘め"));
    const QString path = Write(Export(dish));
    // This local folder of the library hides the fixture's temporary directory of the same name
    // for the rest of the test, so the file has to be written before it.
    TSVFile* folder = MakeFolder(QStringLiteral("取り込み"));
    TListRy library;
    // The import puts the dish into the folder selected in the tree, which the check of Folder()
    // below depends on.
    library.TreeView1->SelectCode(folder->FileCode());
    const QStringList ingredients = Rows(QStringLiteral("SELECT count(*) FROM zmst"));
    library.LoadFile(path);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('/')).toStdString();

    TRyouriFile* copy = LastDish();
    ASSERT_NE(copy, dish);
    EXPECT_EQ(copy->FileName(), QStringLiteral("肉じゃが"));
    EXPECT_EQ(copy->Folder(), folder);
    EXPECT_EQ(copy->RyNinzu(), 2);
    EXPECT_EQ(copy->Rymemo(), QStringLiteral("甘め"));
    EXPECT_EQ(copy->FileType(), TSVFileType::ftCook);
    // Three pieces of 50 g and the imported 150 g are the same amount, so the nutrients agree up
    // to rounding. The prepared amount does shift slightly: 150 / 0.9 = 166.6667 g comes back,
    // where 3.33 pieces were 166.5 g.
    for (const QString& n : {QStringLiteral("Ene"), QStringLiteral("Pro"), QStringLiteral("Esa")})
        EXPECT_NEAR(copy->Get(n), dish->Get(n), 1e-9) << n.toStdString();
    // The lines come back in grams (3 pieces of 50 g: 150 g) on the same ingredients.
    EXPECT_EQ(Rows(QStringLiteral("SELECT sort_no, Z_code, PecNo, Syoumi, round(Junbi, 4), Tanni FROM Ry_Lib_s WHERE Ry = ? ORDER BY sort_no"),
                   {copy->FileCode()}),
              (QStringList{QStringLiteral("0|02017|225|150|166.6667|1"), QStringLiteral("1|11130|1781|80|80|1")}));
    // Both codes are already in the master, so the import links to the existing ingredients and
    // adds none.
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM zmst")), ingredients);
}

TEST_F(DishFileTest, DamagedOrImpossibleFilesAreRefusedAndChangeNothing)
{
    // Two lines (potatoes in pieces of 50 g, pork), the potato's three units and the pork's two.
    AddUnit(kPotato, 3, QStringLiteral("個"), 50);
    const QByteArray good = Export(MakeDish(QStringLiteral("ポトフ"), {Line(kPotato, 2, 2.22, 3), Line(kPork, 80, 80)}, 1));
    const int record = 7 + 1;
    // These three give the first byte after a record's tag, so that field offsets can be added
    // directly. Subtract one to cut or copy a record together with its tag. The ingredients start
    // where a third line would, and the units where a third ingredient would.
    const auto lineAt = [](int i) { return 7 + 1 + kRyRecordSize + 1 + 105 * i; };
    const auto zaiAt = [&](int i) { return lineAt(2) + 825 * i; }; // the potato, then the pork
    const auto tanAt = [&](int i) { return zaiAt(2) + 57 * i; };   // the potato's g, kg, 個, the pork's g, kg
    // The position of a sixth unit's tag is the end of the file. If a record size changes, this
    // stops the test before the cases damage the wrong bytes.
    ASSERT_EQ(good.size(), tanAt(5) - 1);
    // Overwrites as many bytes as it is given, so the file keeps its length and each later record
    // its place. Only the field under test is wrong.
    const auto with = [&](int offset, const QByteArray& bytes) { return QByteArray(good).replace(offset, bytes.size(), bytes); };
    // The bytes are copied as the machine holds them. The file's numbers are little-endian, so
    // these cases presume a little-endian host.
    const auto int32 = [](qint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    const auto real = [](double v) { return QByteArray(reinterpret_cast<const char*>(&v), 8); };
    // Pads to the full 42-byte field, so nothing of the old name remains behind a shorter one.
    const auto name = [](const QByteArray& text) { return text + QByteArray(42 - text.size(), '\0'); };
    // A record of the file again, changed at `offset` within it.
    const auto again = [&](int at, int size, int offset, const QByteArray& bytes) {
        // The original record stays and the altered copy goes to the end of the file, which sets
        // up a contradiction between two records that are each well formed.
        return good + good.mid(at - 1, 1 + size).replace(1 + offset, bytes.size(), bytes);
    };
    // Puts the placeholder back in as its own argument, because the file name is not known until
    // the case is written. The loop fills it in.
    const QString unreadable = msg::ImportUnreadable.arg(QStringLiteral("%1")) + QStringLiteral("\r");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message; // %1: the file name
    };
    // Each case breaks one rule and expects that rule's own message, so a file refused for another
    // reason fails the test. Some stand just past a limit: 0 and 100 servings, a refuse rate of
    // 100. The 21 letters need only 21 of the name's 42 bytes, so it is the number of characters
    // that is limited. A menu file has an empty message here, which means it is passed over
    // without a box.
    const Case cases[] = {
        // The frame and the records.
        {"unknown tag", good + QByteArray("\x07" "abcd", 5), unreadable + msg::DishFileUnknownRecord},
        {"cut inside a record", good.left(good.size() - 10), unreadable + msg::ExportFileCut},
        {"two dishes", good.left(lineAt(0) - 1) + good.mid(record - 1, kRyRecordSize + 1) + good.mid(lineAt(0) - 1),
         unreadable + msg::DishFileDishCount},
        {"another program", with(0, QByteArray("XYZ")), msg::OtherProgramFile},
        {"another minor version", with(4, QByteArray("\x02")), msg::NewerVersionFile},
        {"a menu", with(6, QByteArray("\x03")), QString()},
        // The dish.
        {"name without terminator", with(record + 4, QByteArray(42, 'A')), unreadable + msg::ExportFileText},
        {"name not CP932", with(record + 4, name("\x82\xA0\xFF")), unreadable + msg::ExportFileText},
        {"empty name", with(record + 4, name("")), unreadable + msg::ExportFileName},
        {"name of blanks", with(record + 4, name(platform::cp932::Encode(QStringLiteral("\u3000 \u3000")))), unreadable + msg::ExportFileName},
        {"name of 21 letters", with(record + 4, name(QByteArray(21, 'a'))), unreadable + msg::ExportFileName},
        {"no servings", with(record + 48, int32(0)), unreadable + msg::DishFileNinzu},
        {"100 servings", with(record + 48, int32(100)), unreadable + msg::DishFileNinzu},
        // The ingredients.
        {"ingredient without a code", with(zaiAt(1), QByteArray(12, '\0')), unreadable + msg::ExportFileNoIngredientCode},
        {"refuse rate below 0", with(zaiAt(0) + 800, real(-1)), unreadable + msg::ExportFileRefuseRate},
        {"refuse rate of 100", with(zaiAt(0) + 800, real(100)), unreadable + msg::ExportFileRefuseRate},
        {"negative nutrient", with(zaiAt(1) + 304 + 8 * 5, real(-0.5)), unreadable + msg::ExportFileNegativeNutrient},
        {"food group not whole", with(zaiAt(0) + 296, real(101.5)), unreadable + msg::ExportFileGroupCode},
        {"unknown exchange group", with(zaiAt(0) + 280, real(42)), unreadable + msg::ExportFileGroupCode},
        {"unknown category", with(zaiAt(1) + 272, real(3)), unreadable + msg::ExportFileGroupCode},
        {"one code, other values", again(zaiAt(1), kZaiRecordSize, 304, real(1234)), unreadable + msg::ExportFileDoubledIngredient},
        {"one number, two codes", again(zaiAt(1), kZaiRecordSize, 0, QByteArray("99001", 5)), unreadable + msg::ExportFileDoubledIngredient},
        // The units.
        {"unit 1 of 2 g", with(tanAt(0) + 48, real(2)), unreadable + msg::ExportFileUnitValue},
        {"unit of 0 g", with(tanAt(2) + 48, real(0)), unreadable + msg::ExportFileUnitValue},
        {"unit code 0", with(tanAt(2) + 16, int32(0)), unreadable + msg::ExportFileUnitValue},
        {"one unit, other weight", again(tanAt(2), kTanRecordSize, 48, real(60)), unreadable + msg::ExportFileDoubledUnit},
        // The lines.
        {"amount not a number", with(lineAt(0) + 80, real(std::numeric_limits<double>::quiet_NaN())), unreadable + msg::ExportFileNotFinite},
        {"negative net amount", with(lineAt(0) + 80, real(-1)), unreadable + msg::ExportFileLineAmount},
        {"absurd prepared amount", with(lineAt(1) + 88, real(2e6)), unreadable + msg::ExportFileLineAmount},
        {"unknown ingredient", with(lineAt(0) + 8, int32(99999)), unreadable + msg::ExportFileUnknownIngredient},
        {"code of another ingredient", with(lineAt(0) + 12, QByteArray("02018")), unreadable + msg::ExportFileIngredientCode},
        {"cut after the potato's units", good.left(tanAt(3) - 1), unreadable + msg::ExportFileLineUnit},
        {"no units at all", good.left(tanAt(0) - 1), unreadable + msg::ExportFileLineUnit},
        {"unit the line names missing", with(lineAt(1) + 96, QByteArray("\x05\x00", 2)), unreadable + msg::ExportFileLineUnit},
    };
    TListRy library;
    // Taken once and compared after each case, so a change made by one refused file cannot become
    // the starting point of the next.
    const QString before = Digest();
    for (const Case& c : cases) {
        Boxes.clear();
        const QString path = Write(c.bytes);
        library.LoadFile(path);
        const QString file = QFileInfo(path).fileName();
        // Compares the whole list: one message and no second one, or none at all for the menu.
        // Messages without a placeholder are used as they are, since arg() would have nothing to
        // replace.
        EXPECT_EQ(Boxes, c.message.isEmpty() ? QStringList() : QStringList{c.message.contains(QStringLiteral("%1")) ? c.message.arg(file) : c.message})
            << c.what;
        EXPECT_EQ(Digest(), before) << c.what;
    }
    // The file as exported is taken.
    Boxes.clear();
    library.LoadFile(Write(good));
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('/')).toStdString();
    // Shows that the digest does react to an import. Without this, the equal digests above would
    // prove little.
    EXPECT_NE(Digest(), before);
}

TEST_F(DishFileTest, OnlyRegularFilesAreReadAndNoneLargerThanADishCanBe)
{
    TListRy library;
    // A genuine header, so that the large file is refused for its size and not as another
    // program's file. Its bytes all lie below 0x80 and survive the way through QString and back.
    const QString header = QString::fromLatin1(Export(MakeDish(QStringLiteral("ご飯"), {Line(kRice, 150, 150)}, 1)).left(7));
    const QString before = Digest();

    // A pipe is never opened for reading (that would wait for a writer, and it may never end).
    const QString pipe = folder.filePath(QStringLiteral("pipe.SVR"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A file larger than any dish, refused before it is read: sparse, so it costs no disk.
    const QString large = Write(header.toLatin1());
    // One byte above the limit the layout gives, the smallest size that must be refused.
    ASSERT_TRUE(QFile::resize(large, DishFileLayout().MaxSize + 1));

    // An empty reason stands for the plain message without a second part. The pipe, the directory
    // and the endless device get that one; the regular file that is too large is told why.
    for (const auto& [path, reason] : {std::pair{pipe, QString()}, std::pair{folder.path(), QString()},
                                       std::pair{QStringLiteral("/dev/zero"), QString()},
                                       std::pair{large, msg::ExportFileTooLarge}}) {
        Boxes.clear();
        library.LoadFile(path);
        const QString unreadable = msg::ImportUnreadable.arg(QFileInfo(path).fileName());
        EXPECT_EQ(Boxes, QStringList{reason.isEmpty() ? unreadable : unreadable + QStringLiteral("\r") + reason}) << path.toStdString();
    }
    EXPECT_EQ(Digest(), before);
}

TEST_F(DishFileTest, AnIngredientTwiceInOneFileIsOneIngredient)
{
    // An ingredient the master does not have: the potato under a code of its own.
    AddUnit(kPotato, 3, QStringLiteral("個"), 50);
    QByteArray file = Export(MakeDish(QStringLiteral("いも煮"), {Line(kPotato, 2, 2.22, 3), Line(kPork, 80, 80)}, 1));
    const int line = 7 + 1 + kRyRecordSize + 1;
    const int zai = line + 2 * 105;
    // The line and its ingredient record must change together, because a line whose code differs
    // from its ingredient's is refused. The new code has five characters like the old one, so no
    // other byte moves.
    file.replace(line + 12, 5, QByteArray("99001"));
    file.replace(zai, 5, QByteArray("99001"));
    // The record again, as it is and under another number, which a third line uses.
    const QByteArray potato = file.mid(zai - 1, 1 + kZaiRecordSize);
    QByteArray renumbered = potato;
    // Bytes 12 to 15 of an ingredient record hold its number, little-endian: 0x3039 is 12345. Code
    // and values stay equal, which makes this a repeat and not a contradiction.
    renumbered.replace(1 + 12, 4, QByteArray("\x39\x30\x00\x00", 4)); // 12345
    QByteArray third = file.mid(line - 1, 1 + kRDataRecordSize);
    third.replace(1 + 8, 4, QByteArray("\x39\x30\x00\x00", 4));
    // Sort number 2 places the copied line after the two existing ones, 0 and 1.
    third.replace(1 + 4, 2, QByteArray("\x02\x00", 2));
    // The additions come after the units, so the reader has to accept a line whose ingredient
    // record appears late in the file. Number 12345 has no unit records of its own; the line's
    // gram is found because both numbers mean the same ingredient.
    file += potato + renumbered + third;
    const int ingredients = Count(QStringLiteral("SELECT count(*) FROM zmst"));
    const int units = Count(QStringLiteral("SELECT count(*) FROM tan_m"));

    TListRy library;
    library.LoadFile(Write(file));
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('/')).toStdString();
    // Three potato records under two numbers add a single row to the master.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), ingredients + 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst WHERE Code = '99001'")), 1);
    // Its three units, under its new number and code.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tan_m")), units + 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tan_m JOIN zmst USING (PecNo) WHERE zmst.Code = '99001' AND tan_m.Z_Code = '99001'")), 3);
    // The first and third lines named 225 and 12345 in the file and now both lead to the new
    // ingredient, while the pork keeps the one the master had.
    EXPECT_EQ(Rows(QStringLiteral("SELECT sort_no, Ry_Lib_s.Z_code, zmst.Code FROM Ry_Lib_s JOIN zmst USING (PecNo) WHERE Ry = ? ORDER BY sort_no"),
                   {LastDish()->FileCode()}),
              (QStringList{QStringLiteral("0|99001|99001"), QStringLiteral("1|11130|11130"), QStringLiteral("2|99001|99001")}));
}

TEST_F(DishFileTest, AnImportedIngredientWhoseCodeTheMasterHoldsUnderAnotherNameIsThatIngredient)
{
    TRyouriFile* dish = MakeDish(QStringLiteral("ふかしいも"), {Line(kPotato, 100, 111.11)}, 1);
    QByteArray file = Export(dish);
    // The dish has a single line, so its ingredient record follows after 105 bytes; the last 1
    // skips the tag.
    const int zai = 7 + 1 + kRyRecordSize + 105 + 1;
    const QByteArray other = platform::cp932::Encode(QStringLiteral("じゃがいも（別名）"));
    // Fills the whole 256-byte name field, so the old name leaves no remainder. The code 02017 in
    // front of it is untouched, and it is the code that decides which ingredient is meant.
    file.replace(zai + 16, 256, other + QByteArray(256 - other.size(), '\0'));
    const int ingredients = Count(QStringLiteral("SELECT count(*) FROM zmst"));

    TListRy library;
    library.LoadFile(Write(file));
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), ingredients);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst WHERE Code = '02017'")), 1);
    // The line points at the master's own potato, 225, not at a copy made for the other name.
    EXPECT_EQ(Rows(QStringLiteral("SELECT PecNo FROM Ry_Lib_s WHERE Ry = ?"), {LastDish()->FileCode()}), QStringList{QStringLiteral("225")});
}

TEST_F(DishFileTest, CharactersOutsideCp932AreNeverDroppedSilently)
{
    const QString emoji = QStringLiteral("絵文字\U0001F600と\U00020BB7"); // 😀 and 𠮷 have no CP932 form
    struct Case {
        QString name, memo, message;
    };
    // The message names the text concerned, dish name or memo, and lists the characters that
    // cannot be written. The second memo holds the same character at both ends, yet it is listed
    // once.
    const Case cases[] = {
        {emoji, QStringLiteral("甘め"), msg::ExportTextNotCp932.arg(msg::DishNameText.arg(emoji), QStringLiteral("\U0001F600\U00020BB7"))},
        {QStringLiteral("肉じゃが"), QStringLiteral("\U00020BB7野家風\U00020BB7"),
         msg::ExportTextNotCp932.arg(msg::DishMemoText.arg(QStringLiteral("肉じゃが")), QStringLiteral("\U00020BB7"))},
    };
    for (const Case& c : cases) {
        TRyouriFile* dish = MakeDish(c.name, {Line(kPork, 80, 80)}, 1, nullptr, c.memo);
        // The export is called directly because the Export helper expects it to succeed. The new
        // folder shows that a refused dish leaves no file.
        const QString dir = QDir(folder.path()).filePath(QString::number(++exports));
        QDir().mkpath(dir);
        Boxes.clear();
        EXPECT_FALSE(dish->FileExport(dir));
        EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty()) << c.name.toStdString();
        EXPECT_EQ(Boxes, QStringList{msg::ExportFailed.arg(c.name) + QStringLiteral("\r") + c.message});
    }
    // Characters that CP932 holds, beyond JIS X 0208 too, go out and come back whole.
    TRyouriFile* dish = MakeDish(QStringLiteral("①髙橋さんの﨑"), {Line(kPork, 80, 80)}, 1, nullptr, QStringLiteral("Ⅱ型"));
    const QString path = Write(Export(dish));
    TListRy library;
    library.LoadFile(path);
    EXPECT_EQ(LastDish()->FileName(), QStringLiteral("①髙橋さんの﨑"));
    EXPECT_EQ(LastDish()->Rymemo(), QStringLiteral("Ⅱ型"));
}
