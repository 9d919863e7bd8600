/*
 * Builds a small old-format data set in memory and turns it into files. Sample fills the row
 * lists, ZmstImage and DataImage pair them with column definitions and return the bytes of a Jet 3
 * file, WriteImages stores both images, and WriteVolumes cuts the joined images into numbered
 * volumes. Values meet their columns by position, so a row's order and its column list must change
 * together. Failure comes back as an empty array, an empty list or false.
 */
#include "support/old_backup.h"

#include "support/jet_writer.h"

#include <QFile>
#include <QTemporaryDir>

using Type = TJetWriter::Type;

namespace {

// This order is the column order of the table: ZmstImage walks the list once for the columns and
// again for each row's values. It finds ｴﾈﾙｷﾞｰ and 廃棄率 by comparing text, so a spelling changed
// only here would store 0.5 in that column.
const char* const kNutrients[] = {"ｴﾈﾙｷﾞｰ", "水分", "ﾀﾝﾊﾟｸ質", "脂質", "糖質", "灰分", "ﾅﾄﾘｳﾑ", "ｶﾘｳﾑ", "ｶﾙｼｳﾑ", "ﾏｸﾞﾈｼｳﾑ",
                                  "ﾘﾝ", "鉄", "亜鉛", "銅", "ﾏﾝｶﾞﾝ", "飽和", "一価不飽和", "多価不飽和", "n3", "n6", "ｺﾚｽﾃﾛｰﾙ",
                                  "水溶性", "不溶性", "ﾚﾁﾉｰﾙ", "ｶﾛﾁﾝ", "ｶﾛﾃﾝB", "ｸﾘ", "Bｶﾛﾃﾝ", "ﾋﾞﾀﾐﾝA", "ﾋﾞﾀﾐﾝD", "ﾋﾞﾀﾐﾝE",
                                  "EB", "ER", "EO", "ﾋﾞﾀﾐﾝK", "ﾋﾞﾀﾐﾝB1", "ﾋﾞﾀﾐﾝB2", "ﾅｲｱｼﾝ", "ﾋﾞﾀﾐﾝB6", "ﾋﾞﾀﾐﾝB12", "葉酸",
                                  "ﾊﾟﾝﾄﾃﾝ酸", "ﾋﾞﾀﾐﾝC", "食物繊維DF", "塩分相当", "廃棄率"};

TJetWriter::Column C(const char* name, Type type, int length = 50)
{
    return {QString::fromUtf8(name), type, length};
}

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// Writes a Jet file and returns its bytes.
QByteArray Image(const TJetWriter& writer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.mdb"));
    QString error;
    if (!writer.Write(path, &error))
        return {};
    // The bytes must be in memory before dir goes out of scope and removes the folder; f is
    // declared later, so it closes first.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TOldBackup TOldBackup::Sample()
{
    TOldBackup b;
    b.Zmst = {
        {S("01088"), S("こめ"), 0.0, 168.0},            // a food of the tables: not a user ingredient
        {S("50001"), S("自家製たれ"), 0.0, 120.0},      // the master has it under this number and name
        {S("50002"), S("特製ソース"), 5.0, 200.0},      // its number is taken by another ingredient
        {S("50003"), S("ドレッシング"), 0.0, 300.0},    // its number goes to the one before
        {S("50005"), S("追加材料"), 0.0, 0.0},          // the placeholder of the previous version
        {S("50006"), S("皮ごと野菜"), 100.0, 20.0},     // nothing of it is eaten
    };
    // The NULL name and the 25-character one are stored as they are, since the column in DataImage
    // takes 60 characters.
    b.Categories = {
        {S("1"), S("主菜")},
        {S("2"), QVariant()},
        {S("3"), S("とても長い分類の名前でございます二十文字を超えます")},
    };
    // The fourth value refers to Categories, where 9 has no row.
    b.Dishes = {
        {S("101"), S("肉じゃが"), 4, S("1"), S("甘め")},
        {S("102"), S("分類の無い料理"), 2, S("9"), QVariant()},
        {S("103"), S("名前がとても長い料理でして二十文字をこえてしまいます"), 1, S("3"), QVariant()},
    };
    // The lines of dish 101 are numbered 5, 2 and 7, unsorted and with gaps, so a line's place in
    // the table does not give its number.
    b.DishLines = {
        {S("101"), 5, S("02017"), 120.0},
        {S("101"), 2, S("50002"), 10.0},
        {S("101"), 7, S("1088"), 50.0},   // a number the old file kept without its leading zero
        {S("999"), 1, S("01088"), 30.0},  // a line of no dish
        {S("102"), 1, S("50001"), 15.0},
        {S("102"), 2, QVariant(), 1.0},   // a line without ingredient
        {S("103"), 1, S("88888"), 5.0},   // an ingredient the master does not know
    };
    b.Groups = {
        {S("K1"), S("春の献立　グループ名は二十文字を超えた分は切られます")},
        {S("K2"), S("夏")},
    };
    // K1 has two meals on day 3 and one on day 12; K2 has none, which makes it a group without
    // content.
    b.Meals = {
        {S("K1"), 3, 1, 40},
        {S("K1"), 3, 2, 35},
        {S("K1"), 12, 1, 20},
        {S("K9"), 1, 1, 10}, // a group that does not exist
    };
    b.MenuDishes = {
        {S("K1"), 3, 1, 1, S("ごはん"), QVariant()},
        {S("K1"), 3, 1, 2, S("粉ふきいも"), S("塩少々")},
        {S("K1"), 3, 2, 1, S("ソースかけ"), QVariant()},
        {S("K1"), 12, 1, 1, S("ごはん"), QVariant()},
        {S("K9"), 1, 1, 1, S("幽霊"), QVariant()},
    };
    b.MenuLines = {
        {S("K1"), 3, 1, 1, 1, S("01088"), 65.0},
        {S("K1"), 3, 1, 2, 1, S("02017"), 90.0},
        {S("K1"), 3, 1, 2, 2, S("99999"), 5.0},
        {S("K1"), 3, 1, 2, 3, S("50006"), 90.0},
        {S("K1"), 3, 2, 1, 1, S("50002"), 12.0},
        {S("K1"), 12, 1, 1, 1, S("01088"), 70.0},
        {S("K9"), 1, 1, 1, 1, S("01088"), 10.0},
    };
    b.Persons = {
        {S("P1"), S("山田花子"), 35.0, 2.0, 2.0, 158.0, 52.0, QVariant(), 2.0, S("備考")},
    };
    return b;
}

QByteArray TOldBackup::ZmstImage() const
{
    QList<TJetWriter::Column> columns = {C("食品番号", Type::Text, 5), C("材料名称", Type::Text, 40)};
    for (const char* nutrient : kNutrients)
        columns.append(C(nutrient, Type::Double));
    QList<QVariantList> rows;
    for (const QVariantList& z : Zmst) {
        QVariantList row = {z[0], z[1]};
        for (const char* nutrient : kNutrients) {
            const QString name = S(nutrient);
            // For 50002 the row holds 5.0 and then 200.0: ｴﾈﾙｷﾞｰ takes z[3], 200.0, 廃棄率 takes
            // z[2], 5.0, and every other nutrient gets 0.5.
            row << (name == S("ｴﾈﾙｷﾞｰ") ? z[3] : name == S("廃棄率") ? z[2] : QVariant(0.5));
        }
        rows << row;
    }
    TJetWriter writer(TJetWriter::Format::Jet3);
    writer.AddTable({S("材料ﾏｽﾀ"), columns, rows, -1});
    return Image(writer);
}

QByteArray TOldBackup::DataImage() const
{
    // These four columns form the key that ties groups, meals, dishes and lines together, so they
    // are defined once to keep name and type equal in each table.
    const TJetWriter::Column key = C("献立ｷｰ", Type::Text, 10);
    const TJetWriter::Column day = C("献立日付", Type::Long);
    const TJetWriter::Column meal = C("食事区分", Type::Int);
    const TJetWriter::Column dish = C("料理№", Type::Int);
    TJetWriter writer(TJetWriter::Format::Jet3);
    writer.AddTable({S("献立ｸﾞﾙｰﾌﾟﾌｧｲﾙ"), {key, C("献立登録先名", Type::Text, 60)}, Groups, -1});
    writer.AddTable({S("献立食事ﾃﾞｰﾀ"), {key, day, meal, C("人数", Type::Int)}, Meals, -1});
    writer.AddTable({S("献立明細ﾃﾞｰﾀ"),
                     {key, day, meal, dish, C("ﾚｺｰﾄﾞ番号", Type::Int), C("栄大ｺｰﾄﾞ", Type::Text, 5), C("正味量", Type::Double)},
                     MenuLines, -1});
    writer.AddTable({S("献立料理ﾃﾞｰﾀ"), {key, day, meal, dish, C("料理名", Type::Text, 40), C("メモ", Type::Memo)}, MenuDishes, -1});
    writer.AddTable({S("個人ﾃﾞｰﾀﾌｧｲﾙ"),
                     {C("個人ｷｰ", Type::Text, 10), C("個人名称", Type::Text, 40), C("年齢", Type::Double), C("性別", Type::Double),
                      C("労作強度", Type::Double), C("身長", Type::Double), C("体重", Type::Double), C("妊娠", Type::Double),
                      C("閉経", Type::Double), C("備考", Type::Memo)},
                     Persons, -1});
    writer.AddTable({S("料理ﾃﾞｰﾀ"),
                     {C("料理ｺｰﾄﾞ", Type::Text, 10), C("料理名称", Type::Text, 60), C("人数", Type::Int), C("料理区分", Type::Text, 10),
                      C("メモ", Type::Memo)},
                     Dishes, -1});
    writer.AddTable({S("料理区分ﾏｽﾀ"), {C("料理区分", Type::Text, 10), C("料理区分名", Type::Text, 60)}, Categories, -1});
    writer.AddTable({S("料理材料ﾃﾞｰﾀ"),
                     {C("料理ｺｰﾄﾞ", Type::Text, 10), C("ﾚｺｰﾄﾞ番号", Type::Int), C("栄大ｺｰﾄﾞ", Type::Text, 5), C("正味量", Type::Double)},
                     DishLines, -1});
    return Image(writer);
}

bool TOldBackup::WriteImages(const QString& dbDir) const
{
    // Both images are built before anything is written, so a failed image leaves dbDir untouched.
    const QByteArray zmst = ZmstImage();
    const QByteArray data = DataImage();
    return !zmst.isEmpty() && !data.isEmpty() && WriteBytes(dbDir + QStringLiteral("SVZmst.mdb"), zmst)
        && WriteBytes(dbDir + QStringLiteral("SVdata.mdb"), data);
}

QByteArray VolumeHeader(const QByteArray& setCode, int number, char division, qint64 firstImageSize)
{
    // The fixed part takes 14 + 14 + 3 + 1 = 32 bytes, and the size adds 9 more. A longer set code
    // is cut to 14 bytes, but the numbers are only padded: 2 becomes 002, while 1000 would shift
    // what follows.
    QByteArray header = setCode.leftJustified(14, ' ', true);
    header += QByteArray("S-Orvix").leftJustified(14, ' ');
    header += QByteArray::number(number).rightJustified(3, '0');
    header += division;
    if (firstImageSize >= 0)
        header += QByteArray::number(firstImageSize).rightJustified(9, '0');
    return header;
}

QStringList WriteVolumes(const QString& folder, const QString& baseName, const QByteArray& zmst, const QByteArray& data,
                         qint64 perVolume, const QByteArray& setCode)
{
    // The joined stream: the first image, a separator byte, the second image.
    const QByteArray stream = zmst + '\x1a' + data;
    // Rounds up: 1000 bytes at 400 per volume give (1000 + 399) / 400 = 3 volumes, holding 400,
    // 400 and 200 bytes. perVolume must be above zero and leaves the header out of account. The
    // separator keeps the stream from being empty, so there is at least one volume.
    const int count = int((stream.size() + perVolume - 1) / perVolume);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const char division = i == count - 1 ? 'D' : 'C';
        // Only the first volume carries the size of zmst, which is also the offset of the
        // separator in the joined stream. A single volume is first and last at once, so it has
        // both the size and the D.
        const QByteArray header = VolumeHeader(setCode, i + 1, division, i == 0 ? zmst.size() : -1);
        const QString path = QStringLiteral("%1/%2.V%3").arg(folder, baseName).arg(i + 1, 2, 10, QLatin1Char('0'));
        // Volumes written before a failure stay on disk, though the caller gets no paths.
        if (!WriteBytes(path, header + stream.mid(i * perVolume, perVolume)))
            return {};
        paths << path;
    }
    return paths;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    // Truncate keeps the tail of a longer earlier file from surviving, and a short write counts as
    // failure.
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
