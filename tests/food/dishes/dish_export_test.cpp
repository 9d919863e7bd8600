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

namespace {

class DishFileTest : public DishTest {
protected:
    // The file the dish exports into a new folder.
    QByteArray Export(TRyouriFile* dish)
    {
        const QString dir = QDir(folder.path()).filePath(QString::number(++exports));
        QDir().mkpath(dir);
        EXPECT_TRUE(dish->FileExport(dir));
        const QStringList files = QDir(dir).entryList(QDir::Files);
        EXPECT_EQ(files.size(), 1);
        return files.isEmpty() ? QByteArray() : ReadFileBytes(QDir(dir).filePath(files.first()));
    }
    QString Write(const QByteArray& bytes)
    {
        const QString path = folder.filePath(QStringLiteral("drop%1.SVR").arg(++drops));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // What an import may change.
    QStringList Snapshot()
    {
        return Rows(QStringLiteral("SELECT (SELECT count(*) FROM Ry_Lib), (SELECT count(*) FROM Ry_Lib_s), "
                                   "(SELECT count(*) FROM zmst), (SELECT count(*) FROM tan_m)"))
            << QString::number(Store().FileCnt());
    }
    // The dish the library made of the last import.
    TRyouriFile* LastDish() { return Store().Ryouri(Store().FileCnt() - 1); }

    QTemporaryDir folder;
    int exports = 0;
    int drops = 0;
};

const QString kLongName = QStringLiteral("肉じゃがおふくろの味あいうえおかきくけこ"); // 20 double-byte characters

} // namespace

TEST_F(DishFileTest, TheExportWritesTheDishItsLinesInGramsItsIngredientsAndAllTheirUnits)
{
    AddUnit(kPotato, 3, QStringLiteral("個"), 50);
    Exec(QStringLiteral("UPDATE zmst SET Wca = 200 WHERE PecNo = ?"), {kOnion});
    TRyouriFile* dish = MakeDish(kLongName, {Line(kPotato, 2, 2.22, 3), Line(kPork, 80, 80), Line(kOnion, 100, 53.19)}, 4,
                                 nullptr, QStringLiteral("甘め"));
    const QByteArray file = Export(dish);
    const int lines = 7 + 1 + kRyRecordSize;
    const int zai = lines + 3 * 105;
    const int tan = zai + 3 * 825;
    ASSERT_EQ(file.size(), tan + 7 * 57);

    EXPECT_EQ(file.left(7), QByteArray("SVC\x03\x01\x00\x04", 7));
    Bytes record(1 + kRyRecordSize);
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
        line.At<qint32>(1, dish->FileCode()).At<qint16>(5, e.sort).At<qint32>(9, e.pecNo).Text(13, e.code);
        // The master's name, cut to its field without splitting a character.
        const QByteArray zname = platform::cp932::Truncate(platform::cp932::Encode(name), 55);
        line.b.replace(19, zname.size(), zname);
        line.Real(81, e.net).Real(89, e.prepared).At<qint16>(97, 1);
        EXPECT_EQ(file.mid(lines + 105 * i, 105), line.b) << i;
    }

    QList<int> ingredients;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(file.at(zai + 825 * i), char(kRyZaiTag));
        const TZaiRecord z = TZaiRecord::Decode(file.mid(zai + 825 * i + 1, kZaiRecordSize));
        ingredients << z.PecNo;
        EXPECT_EQ(z.ZCode, Value(QStringLiteral("SELECT Code FROM zmst WHERE PecNo = ?"), {z.PecNo}).toString());
        EXPECT_EQ(z.Nutrition[0], Value(QStringLiteral("SELECT Ene FROM zmst WHERE PecNo = ?"), {z.PecNo}).toDouble());
    }
    EXPECT_EQ(ingredients, (QList<int>{kPotato, kOnion, kPork}));
    QStringList units;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(file.at(tan + 57 * i), char(kRyTanTag));
        const TtanRecord t = TtanRecord::Decode(file.mid(tan + 57 * i + 1, kTanRecordSize));
        units << QStringLiteral("%1 %2 %3 %4").arg(t.PecNo).arg(t.TanCd).arg(t.Name).arg(t.jyuuryou);
    }
    EXPECT_EQ(units, (QStringList{QStringLiteral("225 1 g 1"), QStringLiteral("225 2 kg 1000"), QStringLiteral("225 3 個 50"),
                                  QStringLiteral("621 1 g 1"), QStringLiteral("621 2 kg 1000"), QStringLiteral("1781 1 g 1"),
                                  QStringLiteral("1781 2 kg 1000")}));
}

TEST_F(DishFileTest, LinesWithoutTheirUnitAreLeftOutAndUndividableAmountsStayFinite)
{
    AddUnit(kPotato, 3, QStringLiteral("個"), 50);
    TRyouriFile* dish = MakeDish(QStringLiteral("いも"), {Line(kPotato, 2, 2.5, 3), Line(kOnion, 10, 12)}, 1);
    Exec(QStringLiteral("DELETE FROM tan_m WHERE PecNo = ? AND tan_cd = 3"), {kPotato});
    // A refuse rate of 100 leaves nothing to divide by: the stored prepared amount is written.
    Exec(QStringLiteral("UPDATE zmst SET Ref = 100 WHERE PecNo = ?"), {kOnion});
    const QByteArray file = Export(dish);
    const int lines = 7 + 1 + kRyRecordSize;
    ASSERT_EQ(file.at(lines), char(kRyLineTag));
    EXPECT_EQ(qFromLittleEndian<qint32>(file.constData() + lines + 1 + 8), kOnion);
    EXPECT_EQ(ReadDouble(file, lines + 1 + 88), 12.0);
    // The potato's ingredient record is written all the same.
    EXPECT_EQ(file.at(lines + 105), char(kRyZaiTag));
    EXPECT_EQ(file.at(lines + 105 + 825), char(kRyZaiTag));
    EXPECT_EQ(file.at(lines + 105 + 2 * 825), char(kRyTanTag));
}

TEST_F(DishFileTest, SortNumbersBeyondTheRecordAreRefusedNotWrapped)
{
    TRyouriFile* dish = MakeDish(QStringLiteral("長い料理"), {Line(kRice, 150, 150)}, 1);
    Exec(QStringLiteral("UPDATE Ry_Lib_s SET sort_no = 40000 WHERE Ry = ?"), {dish->FileCode()});
    EXPECT_FALSE(dish->FileExport(folder.path()));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Boxes, QStringList{msg::ExportFailed.arg(QStringLiteral("長い料理")) + QStringLiteral("\r") + msg::DishExportSortRange});
}

TEST_F(DishFileTest, ExportThenImportGivesTheSameDish)
{
    AddUnit(kPotato, 3, QStringLiteral("個"), 50);
    TRyouriFile* dish = MakeDish(QStringLiteral("肉じゃが"), {Line(kPotato, 3, 3.33, 3), Line(kPork, 80, 80)}, 2, nullptr,
                                 QStringLiteral("甘め"));
    const QString path = Write(Export(dish));
    TSVFile* folder = MakeFolder(QStringLiteral("取り込み"));
    TListRy library;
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
    for (const QString& n : {QStringLiteral("Ene"), QStringLiteral("Pro"), QStringLiteral("Esa")})
        EXPECT_NEAR(copy->Get(n), dish->Get(n), 1e-9) << n.toStdString();
    // The lines come back in grams (3 pieces of 50 g: 150 g) on the same ingredients.
    EXPECT_EQ(Rows(QStringLiteral("SELECT sort_no, Z_code, PecNo, Syoumi, round(Junbi, 4), Tanni FROM Ry_Lib_s WHERE Ry = ? ORDER BY sort_no"),
                   {copy->FileCode()}),
              (QStringList{QStringLiteral("0|02017|225|150|166.6667|1"), QStringLiteral("1|11130|1781|80|80|1")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM zmst")), ingredients);
}

TEST_F(DishFileTest, DamagedFilesAreRefusedAndChangeNothing)
{
    TRyouriFile* dish = MakeDish(QStringLiteral("ご飯"), {Line(kRice, 150, 150)}, 1);
    const QByteArray good = Export(dish);
    const int record = 7 + 1;
    const int line = record + kRyRecordSize + 1;
    auto with = [&](int offset, const QByteArray& bytes) {
        QByteArray b = good;
        b.replace(offset, bytes.size(), bytes);
        return b;
    };
    auto int32 = [](qint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    double nan = std::numeric_limits<double>::quiet_NaN();
    const QString unreadable = msg::ImportUnreadable.arg(QStringLiteral("%1")) + QStringLiteral("\r");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message; // %1: the file name
    };
    const Case cases[] = {
        {"unknown tag", good + QByteArray("\x07" "abcd", 5), unreadable + msg::DishFileUnknownRecord},
        {"cut record", good.left(good.size() - 10), unreadable + msg::DishFileCut},
        {"name without terminator", with(record + 4, QByteArray(42, 'A')), unreadable + msg::DishFileText},
        {"two dishes", good.left(line - 1) + good.mid(record - 1, kRyRecordSize + 1) + good.mid(line - 1), unreadable + msg::DishFileDishCount},
        {"amount not a number", with(line + 80, QByteArray(reinterpret_cast<const char*>(&nan), 8)), unreadable + msg::DishFileNotFinite},
        {"no servings", with(record + 48, int32(0)), unreadable + msg::DishFileNinzu},
        {"100 servings", with(record + 48, int32(100)), unreadable + msg::DishFileNinzu},
        {"unknown ingredient", with(line + 8, int32(99999)), unreadable + msg::DishFileUnknownIngredient},
        {"another program", with(0, QByteArray("XYZ")), msg::OtherProgramFile},
        {"another minor version", with(4, QByteArray("\x02")), msg::NewerVersionFile},
        {"a menu", with(6, QByteArray("\x03")), QString()},
    };
    TListRy library;
    const QStringList before = Snapshot();
    for (const Case& c : cases) {
        Boxes.clear();
        const QString path = Write(c.bytes);
        library.LoadFile(path);
        const QString name = QFileInfo(path).fileName();
        EXPECT_EQ(Boxes, c.message.isEmpty() ? QStringList() : QStringList{c.message.contains(QStringLiteral("%1")) ? c.message.arg(name) : c.message})
            << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
}

TEST_F(DishFileTest, AnImportedIngredientWhoseCodeTheMasterHoldsUnderAnotherNameIsThatIngredient)
{
    TRyouriFile* dish = MakeDish(QStringLiteral("ふかしいも"), {Line(kPotato, 100, 111.11)}, 1);
    QByteArray file = Export(dish);
    const int zai = 7 + 1 + kRyRecordSize + 105 + 1;
    const QByteArray other = platform::cp932::Encode(QStringLiteral("じゃがいも（別名）"));
    file.replace(zai + 16, 256, other + QByteArray(256 - other.size(), '\0'));
    const int ingredients = Count(QStringLiteral("SELECT count(*) FROM zmst"));

    TListRy library;
    library.LoadFile(Write(file));
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), ingredients);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst WHERE Code = '02017'")), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT PecNo FROM Ry_Lib_s WHERE Ry = ?"), {LastDish()->FileCode()}), QStringList{QStringLiteral("225")});
}
