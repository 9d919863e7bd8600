#include "core/export_records.h"
#include "core/nutrient_columns.h"
#include "platform/cp932.h"

#include "documents_fixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

// Little-endian bytes of a value, as the file holds them (the test machine is little-endian).
template <class T>
QByteArray LE(T value)
{
    QByteArray b(sizeof value, '\0');
    std::memcpy(b.data(), &value, sizeof value);
    return b;
}

QByteArray Field(const QByteArray& text, int size)
{
    QByteArray b = text;
    b.append(size - b.size(), '\0');
    return b;
}

} // namespace

TEST(ExportRecords, HeaderIsProgramCodeVersionAndKind)
{
    TExportHeader h{"SVC", 3, 1, 0, uint8_t(TSVFileType::ftCook)};
    EXPECT_EQ(h.Encode(), QByteArray("SVC\x03\x01\x00\x04", 7));
    TExportHeader back;
    ASSERT_TRUE(TExportHeader::Decode(QByteArray("SVC\x03\x02\x09\x03", 7), back));
    EXPECT_EQ(back.Maj, 3);
    EXPECT_EQ(back.Min, 2);
    EXPECT_EQ(back.Rev, 9);
    EXPECT_EQ(back.FileType, 3);
    EXPECT_FALSE(TExportHeader::Decode(QByteArray("SVC\x03", 4), back));
}

TEST(ExportRecords, ZaiRecordLayoutByteForByte)
{
    TZaiRecord z;
    z.ZCode = QStringLiteral("01001");
    z.PecNo = 0x01020304;
    z.Name = QStringLiteral("あわ");
    z.DS = 2;
    z.tou_cd = 1.5;
    z.zin_cd = 3;
    z.syou_cd = 4;
    for (int i = 0; i < kZaiNutritionCount; ++i)
        z.Nutrition[size_t(i)] = 100 + i;
    z.ref = 10;
    z.wca = 200;
    z.Mancd = 7;

    QByteArray expected;
    expected += Field("01001", 12);
    expected += QByteArray("\x04\x03\x02\x01", 4);
    expected += Field("\x82\xa0\x82\xed", 256); // あわ in CP932
    expected += LE(2.0) + QByteArray("\x00\x00\x00\x00\x00\x00\xf8\x3f", 8) + LE(3.0) + LE(4.0);
    for (int i = 0; i < kZaiNutritionCount; ++i)
        expected += LE(double(100 + i));
    expected += LE(10.0) + LE(200.0) + LE(7.0);
    ASSERT_EQ(expected.size(), 824);
    EXPECT_EQ(z.Encode(), expected);

    const TZaiRecord back = TZaiRecord::Decode(expected);
    EXPECT_EQ(back.ZCode, z.ZCode);
    EXPECT_EQ(back.Name, z.Name);
    EXPECT_EQ(back.PecNo, z.PecNo);
    EXPECT_EQ(back.Nutrition[61], 161);
    EXPECT_EQ(back.Mancd, 7);
}

TEST(ExportRecords, TanRecordLayoutByteForByte)
{
    TtanRecord t;
    t.ZCode = QStringLiteral("01001");
    t.PecNo = 12;
    t.TanCd = 3;
    t.jun = 4;
    t.Name = QStringLiteral("大さじ");
    t.jyuuryou = 15;
    QByteArray expected = Field("01001", 12) + LE(int32_t(12)) + LE(int32_t(3)) + LE(int32_t(4))
        + Field(platform::cp932::Encode(QStringLiteral("大さじ")), 24) + LE(15.0);
    ASSERT_EQ(expected.size(), 56);
    EXPECT_EQ(t.Encode(), expected);
    const TtanRecord back = TtanRecord::Decode(expected);
    EXPECT_EQ(back.Name, t.Name);
    EXPECT_EQ(back.jyuuryou, 15);
    EXPECT_EQ(back.jun, 4);
}

TEST(ExportRecords, TextsAreCutAtTheFieldLessOneWithoutSplittingACharacter)
{
    // Name: 256 bytes, 255 usable; 128 double-byte characters need 256.
    TZaiRecord z;
    z.Name = QString(128, QChar(0x3042));
    z.ZCode = QStringLiteral("ABCDEFGHIJKLMN");
    const QByteArray bytes = z.Encode();
    EXPECT_EQ(bytes.mid(16, 256), Field(platform::cp932::Encode(QString(127, QChar(0x3042))), 256));
    EXPECT_EQ(bytes.mid(0, 12), Field("ABCDEFGHIJK", 12));
    // Unit name: 24 bytes, 23 usable: a half-width letter then 12 double-byte characters keeps
    // the letter and 11 of them (23 bytes), never half of the twelfth.
    TtanRecord t;
    t.Name = QStringLiteral("g") + QString(12, QChar(0x5927));
    const QByteArray unit = t.Encode().mid(24, 24);
    EXPECT_EQ(unit, Field(platform::cp932::Encode(QStringLiteral("g") + QString(11, QChar(0x5927))), 24));
    EXPECT_EQ(TtanRecord::Decode(t.Encode()).Name, QStringLiteral("g") + QString(11, QChar(0x5927)));
}

TEST(ExportRecords, ReadsTaggedRecordsAndRefusesCutFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.SVD"));
    auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QByteArray header("SVC\x03\x01\x00\x02", 7);
    const QHash<uint8_t, int> sizes = {{0, 4}, {9, 2}};
    TExportFile file;
    QString error;

    write(header + QByteArray("\x00" "abcd" "\x09" "xy" "\x09" "zw", 11));
    ASSERT_TRUE(ReadExportFile(path, sizes, file, error)) << error.toStdString();
    EXPECT_EQ(file.Header, header);
    EXPECT_EQ(file.Blocks(9), (QVector<QByteArray>{"xy", "zw"}));
    EXPECT_FALSE(file.StoppedAtUnknownTag);

    // A tag the reader does not know ends the reading.
    write(header + QByteArray("\x00" "abcd" "\x07" "??" "\x09" "xy", 11));
    ASSERT_TRUE(ReadExportFile(path, sizes, file, error));
    EXPECT_EQ(file.Records.size(), 1);
    EXPECT_TRUE(file.StoppedAtUnknownTag); // for the readers that refuse such a file

    for (const QByteArray& bad : {QByteArray("SVC\x03", 4), header + QByteArray("\x00" "ab", 3)}) {
        write(bad);
        EXPECT_FALSE(ReadExportFile(path, sizes, file, error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(DocumentsTest, ExportRecordsCarryTheNutrientColumnsInOrder)
{
    QByteArray out;
    {
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(ExportZaiRecords(buffer, 8,
                                     QStringLiteral("SELECT Code, PecNo, ManCD, Name, D_S, tou_cd, zin_cd, syou_cd, Ref, Wca, "
                                                    "Ene, Pro, Lip FROM zmst WHERE PecNo IN (1, 2) ORDER BY PecNo"),
                                     Con()));
        ASSERT_TRUE(ExportTanRecords(buffer, 9, QStringLiteral("SELECT * FROM tan_m WHERE PecNo = 1 ORDER BY jun"), Con()));
    }
    ASSERT_EQ(out.size(), 2 * 825 + 2 * 57);
    EXPECT_EQ(out[0], '\x08');
    const TZaiRecord first = TZaiRecord::Decode(out.mid(1, 824));
    EXPECT_EQ(first.ZCode, QStringLiteral("01001"));
    EXPECT_EQ(first.Name, QStringLiteral("アマランサス"));
    EXPECT_EQ(first.Nutrition[0], 343);
    EXPECT_EQ(first.Nutrition[1], 12.7);
    EXPECT_EQ(first.Nutrition[2], 6);
    // Three nutrient columns: the other 59 elements stay 0; a NULL ManCD is 0.
    for (int i = 3; i < kZaiNutritionCount; ++i)
        EXPECT_EQ(first.Nutrition[size_t(i)], 0) << i;
    EXPECT_EQ(first.Mancd, 0);
    EXPECT_EQ(TZaiRecord::Decode(out.mid(826, 824)).Mancd, 7);
    EXPECT_EQ(out[1650], '\x09');
    EXPECT_EQ(TtanRecord::Decode(out.mid(1651 + 57, 56)).Name, QStringLiteral("kg"));

    // A query without a column the record needs is a failure, not a record of zeros.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(ExportZaiRecords(buffer, 8, QStringLiteral("SELECT Code, PecNo FROM zmst"), Con()));
}

TEST_F(DocumentsTest, ExportPathsCountUpAndStayInTheChosenFolder)
{
    auto store = LoadDiaries();
    TSVFile* doc = store->GetItem(18);
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/お花見弁当");
    EXPECT_EQ(doc->MakeExportPath(dir.path()), base + QStringLiteral(".SVD"));
    QFile(base + QStringLiteral(".SVD")).open(QIODevice::WriteOnly);
    QDir().mkdir(base + QStringLiteral("1.SVD")); // a folder of that name counts as taken
    EXPECT_EQ(doc->MakeExportPath(dir.path() + QLatin1Char('/')), base + QStringLiteral("2.SVD"));
    // A folder that does not exist: simply the folder, a separator and the name.
    EXPECT_EQ(doc->MakeExportPath(QStringLiteral("/nowhere/x")), QStringLiteral("/nowhere/x/お花見弁当.SVD"));

    // Separators and ".." in a name cannot lead out of the folder.
    ASSERT_TRUE(doc->SetFileName(QStringLiteral("../../etc/a\\b")));
    EXPECT_EQ(doc->MakeExportPath(dir.path()), dir.path() + QStringLiteral("/______etc_a_b.SVD"));
}

TEST_F(DocumentsTest, ExportWritesTheWholeFileOrNone)
{
    auto store = LoadDiaries();
    TSVFile* doc = store->GetItem(18);
    QTemporaryDir dir;
    ASSERT_TRUE(doc->FileExport(dir.path()));
    const QByteArray bytes = ReadFileBytes(dir.filePath(QStringLiteral("お花見弁当.SVD")));
    EXPECT_EQ(bytes.left(7), QByteArray("SVC\x03\x01\x00\x02", 7));
    EXPECT_EQ(bytes.size(), 7 + 49 + 2 * 33 + 2 * 825 + 3 * 57);

    // A step that fails leaves no file, not half of one.
    SetNutrientColumnSource([] { return QStringList{QStringLiteral("NoSuchColumn")}; });
    ASSERT_TRUE(doc->SetFileName(QStringLiteral("失敗")));
    EXPECT_FALSE(doc->FileExport(dir.path()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("お花見弁当.SVD")});
    EXPECT_TRUE(LogLines().last().startsWith(QStringLiteral("TSVFile[失敗]-FileExport ERR!")));
}

// The reader counts each tag's records against the layout's most, checks each record as it
// comes, refuses a file larger than the layout's largest before it reads a record, and keeps a
// record without the zero bytes that end its block: its fields read the same.
TEST(ExportRecords, RecordsAreCountedAndCheckedAsTheyComeAndKeptWithoutTheirZeroEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.SVR"));
    const QByteArray header("SVC\x03\x01\x00\x04", 7);
    TtanRecord unit;
    unit.ZCode = QStringLiteral("01001");
    unit.PecNo = 7;
    unit.TanCd = 2;
    unit.jun = 1; // the block ends inside it: its three zero bytes go with the empty name and weight
    unit.jyuuryou = 0;
    const QByteArray unitBlock = unit.Encode();
    const TExportLayout layout({{0, 4}, {9, kTanRecordSize}}, {{0, 20}, {9, 3}}, ShapeCheck({{9, TanRecordShape()}}));
    QByteArray unended = unitBlock;
    unended.replace(24, 24, QByteArray(24, 'g'));

    struct Case {
        const char* what;
        QByteArray records;
        qint64 sparseSize; // > 0: the file is grown to this size with a hole of zero bytes
        TExportReadFault fault;
    };
    const QByteArray first("\x00" "abcd", 5);
    const Case cases[] = {
        {"every tag within its most", first + ('\x09' + unitBlock).repeated(3), 0, TExportReadFault::None},
        {"one unit too many", ('\x09' + unitBlock).repeated(4), 0, TExportReadFault::TooMany},
        {"zero bytes: records of tag 0 over and over", first + QByteArray(200, '\0'), 0, TExportReadFault::TooMany},
        {"a unit whose name has no end", "\x09" + unended, 0, TExportReadFault::Unsound},
        {"larger than the largest file", {}, layout.MaxSize + 1, TExportReadFault::TooLarge},
        {"a sparse file of 4 GB", {}, qint64(4) << 30, TExportReadFault::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(header + c.records);
        }
        if (c.sparseSize > 0) {
            ASSERT_TRUE(QFile::resize(path, c.sparseSize));
        }
        TExportFileReader reader;
        QByteArray head;
        ASSERT_EQ(reader.Open(path, head), TExportReadFault::None);
        TExportFile file;
        EXPECT_EQ(reader.ReadRecords(layout, file), c.fault) << reader.ErrorString().toStdString();
        if (c.fault == TExportReadFault::Unsound) {
            EXPECT_EQ(reader.Reason(), QStringLiteral("文字のデータが壊れています。"));
        }
        if (c.fault != TExportReadFault::None)
            continue;
        ASSERT_EQ(file.Blocks(9).size(), 3);
        const QByteArray kept = file.Blocks(9).first();
        EXPECT_EQ(kept.size(), 21);
        EXPECT_EQ(CheckRecords(file, {{9, TanRecordShape()}}), TRecordFault::None);
        const TtanRecord read = TtanRecord::Decode(kept);
        EXPECT_EQ(read.ZCode, unit.ZCode);
        EXPECT_EQ(read.PecNo, unit.PecNo);
        EXPECT_EQ(read.TanCd, unit.TanCd);
        EXPECT_EQ(read.jun, unit.jun);
        EXPECT_EQ(read.Name, unit.Name);
    }
}
