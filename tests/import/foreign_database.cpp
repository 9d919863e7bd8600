/*
 * Builds the sample Access databases that the import tests read. Sample() fills row lists whose
 * codes refer to each other, and Write() passes each list through Table(), which spreads the short
 * rows over the full column layout and picks the column types. The finished tables go to two
 * TJetWriter objects, one per file. A test can alter the lists, Fmt or Types between the two
 * calls. Write() decides by itself which table goes into which file and does not consult Fmt, so a
 * changed Fmt can disagree with the files on purpose.
 */
#include "foreign_database.h"

#include "support/jet_writer.h"

#include <QDir>
#include <QSet>
#include <QStringList>

using Type = TJetWriter::Type;

namespace {

// Used both in the FMT rows and as the name of the written file, so the two cannot drift apart.
const QString kDatedFile = QStringLiteral("vosk2023.mdb");

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// Matched by column name alone, in every table, and case counts: "Name" of FMT and "name" of the
// other tables are separate entries. A new text column has to be added here, or it becomes a Long,
// or a Double after `fib`.
const QSet<QString>& TextColumns()
{
    static const QSet<QString> texts = {"syoku_cd", "ManCode", "NewZaiCode", "name", "cab_name", "com",  "goods_cd",
                                        "zai_name", "t_name",  "yuubin",     "add1", "add2",     "tel",  "fax",
                                        "TbName",   "LkName",  "Name"};
    return texts;
}

// Needed for reals that stand before the nutrients or in tables without them; `ap` and `fib` come
// too early for the rule that covers the columns after `fib`.
const QSet<QString>& RealColumns()
{
    static const QSet<QString> reals = {"ap", "fib", "jyunbi", "tan_jyuuryou", "syoumi"};
    return reals;
}

// A table with every column of `all` (separated by blanks): the values of `given` come from the
// rows, the others are NULL. Nutrient columns (after `fib`) are reals; `types` overrides.
TJetWriter::Table Table(const QString& name, const QString& all, const QString& given, const QList<QVariantList>& rows,
                        const QHash<QString, Type>& types)
{
    const QStringList columns = all.split(QLatin1Char(' '));
    const QStringList from = given.split(QLatin1Char(' '));
    TJetWriter::Table t{name, {}, {}};
    bool nutrient = false;
    for (const QString& c : columns) {
        const Type usual = TextColumns().contains(c) ? Type::Text
            : (RealColumns().contains(c) || nutrient) ? Type::Double
                                                      : Type::Long;
        // The key joins table and column, such as "ry.ninzu", so an override reaches one table
        // even where others have a column of the same name.
        const Type type = types.value(name + QLatin1Char('.') + c, usual);
        t.columns.append({c, type, 100});
        // Set after the column is appended, so it takes effect from the next one on. It goes by
        // the name and holds even if `types` overrides `fib` itself.
        nutrient = nutrient || c == QLatin1String("fib");
    }
    for (const QVariantList& row : rows) {
        QVariantList values;
        for (const QString& c : columns) {
            // The position in `given` is the position in the row, so the two orders may differ. A
            // row shorter than `given` yields NULL for the rest, as value() returns an empty
            // QVariant past the end. A name in `given` that is missing from `all` is dropped
            // without a message.
            const qsizetype at = from.indexOf(c);
            values << (at < 0 ? QVariant() : row.value(at));
        }
        t.rows << values;
    }
    return t;
}

} // namespace

// Returns a fresh copy, so a test may change its own. The import tests compare exact codes, counts
// and amounts, so an added or reordered row here shifts their expected results.
TForeignDatabase TForeignDatabase::Sample()
{
    TForeignDatabase d;
    d.Ingredients = {
        // In the master under this standard number and name: not created.
        {S("0001001088"), S("01088"), S("こめ　［水稲めし］　精白米　うるち米"), 0.0, 0.0, 168.0, 101, 1, 1},
        // A food of the standard tables under another name: not created.
        {S("0001002017"), S("02017"), S("じゃがいも"), 0.0, 10.0, 76.0, 301, 1, 5},
        // The master has the name twice: its lines go to the lower code.
        {S("0000090001"), QVariant(), S("自家製たれ"), 0.0, 0.0, 120.0, 1701, 8, 9},
        {S("0000090002"), QVariant(), S("特製ソース"), 3.2, 0.0, 200.0, 1701, 8, 9},
        {S("0000090003"), QVariant(), S("ドレッシング"), 0.0, 12.5, 300.0, 1401, 5, 7},
    };
    d.DishCabinets = {{1, S("和食")}, {2, S("とても長いキャビネットの名前で二十文字を超えます")}};
    // Dishes are numbered within their cabinet, so cabinet and number together identify one. The
    // last has no `ninzu`, which the import turns into 1, and a name that is cut to 20 characters.
    d.Dishes = {
        {1, 1, S("肉じゃが"), 4, QVariant()},
        {1, 2, S("ドレッシングサラダ"), 2, S("冷やす")},
        {2, 1, S("名前がとても長い料理でして二十文字をこえます"), QVariant(), QVariant()},
    };
    // The potato has 2 units of 60, so 120 prepared, and its refuse rate of 10 % leaves the 108
    // net. The NULL unit count gives a prepared amount of 0 at first, and the last line names a
    // code that no ingredient has.
    d.DishLines = {
        {1, 1, 1, S("0001002017"), 2.0, 60.0, 108.0}, {1, 1, 2, S("0000090002"), 1.0, 10.0, 10.0},
        {1, 2, 1, S("0000090003"), 1.0, 70.0, 70.0},  {1, 2, 2, S("0000090001"), QVariant(), 5.0, 5.0},
        {2, 1, 1, S("0099999999"), 1.0, 5.0, 5.0},
    };
    d.MenuCabinets = {{1, S("春")}};
    d.Menus = {{1, 1, S("春の献立")}};
    // The rows end before `ninzu`, which therefore becomes NULL. The third value is the meal and
    // the fourth the dish, so the soup is dish 1 of meal 2. It follows the repeated rows as the
    // last of the set, so the import must also finish a dish there.
    d.MenuDishes = {
        {1, 1, 1, 1, S("ごはん")}, {1, 1, 1, 1, S("ごはん")}, {1, 1, 1, 1, S("ごはん")}, {1, 1, 2, 1, S("みそ汁")},
    };
    d.MenuLines = {
        {1, 1, 1, 1, 1, S("0001001088"), 1.0, 80.0, 80.0},
        {1, 1, 1, 1, 2, S("0000090002"), 1.0, 5.0, 5.0},
        {1, 1, 2, 1, 1, S("0001002017"), 1.0, 40.0, 36.0},
    };
    d.Groups = {{1, 1, S("常食")}, {1, 2, S("軟食")}};
    d.MealTypes = {{1, S("一般")}};
    // The impossible date and the group 9/9, absent from Groups, are left out by the import and
    // counted in its log.
    d.DatedDishes = {
        {1, 1, 2023, 4, 1, 1, 1, S("ごはん"), 1, QVariant()},
        {1, 1, 2023, 4, 1, 1, 2, S("具だくさんのとても長い名前のスープです"), 1, S("熱く")},
        {1, 1, 2023, 2, 30, 1, 1, S("幻の日"), 1, QVariant()},
        {9, 9, 2023, 4, 1, 1, 1, S("知らない食種"), 1, QVariant()},
        {1, 2, 2023, 4, 2, 1, 1, S("おかゆ"), 1, QVariant()},
    };
    d.DatedLines = {
        {1, 1, 2023, 4, 1, 1, 1, 1, S("0001001088"), 1.0, 80.0, 80.0},
        {1, 1, 2023, 4, 1, 1, 1, 2, S("0001001088"), 1.0, 10.0, 0.0}, // no net amount
        {1, 1, 2023, 4, 1, 1, 1, 0, S("0001001088"), 1.0, 10.0, 10.0}, // line number 0
        {1, 1, 2023, 4, 1, 1, 1, 3, S("0001001088"), 0.0, 10.0, 10.0}, // no prepared amount
        {1, 1, 2023, 4, 1, 1, 2, 1, S("0000090002"), 1.0, 10.0, 10.0},
        {1, 1, 2023, 2, 30, 1, 1, 1, S("0001001088"), 1.0, 10.0, 10.0},
        {1, 2, 2023, 4, 2, 1, 1, 1, S("0001001088"), 1.0, 50.0, 50.0},
    };
    // The first two rows share every key and are added up: 30 + 5 = 35. The third differs in
    // `ky_taisyou` and is counted apart.
    d.DatedCounts = {
        {1, 1, 1, 2023, 4, 1, 1, 30}, {1, 1, 1, 2023, 4, 1, 1, 5}, {1, 1, 2, 2023, 4, 1, 1, 3},
        {1, 1, 1, 2023, 2, 30, 1, 10}, {9, 9, 1, 2023, 4, 1, 1, 7},
    };
    // The dealer without a code is left out and logged.
    d.Dealers = {{5, S("青果の八百辰"), S("03-1234-5678")}, {QVariant(), S("コードの無い取引先"), QVariant()}};
    const QString vosk = QStringLiteral("vosk.mdb");
    // Tests address these rows by position: index 1 gets another file name, index 4 (ko_cab) is
    // removed, and the fuzz test takes the first four. Add new rows at the end.
    d.Fmt = {
        {S("InportZai_m"), S("InportZai_m"), vosk, 0, 0, 0}, {S("ry_cab"), S("ry_cab"), vosk, 0, 0, 0},
        {S("ry"), S("ry"), vosk, 0, 0, 0},                   {S("ry_s"), S("ry_s"), vosk, 0, 0, 0},
        {S("ko_cab"), S("ko_cab"), vosk, 0, 0, 0},           {S("ko"), S("ko"), vosk, 0, 0, 0},
        {S("ko_ryouri"), S("ko_ryouri"), vosk, 0, 0, 0},     {S("ko_ryouri_s"), S("ko_ryouri_s"), vosk, 0, 0, 0},
        {S("sy_syusyoku"), S("sy_syusyoku"), vosk, 0, 0, 0}, {S("syokusyu"), S("syokusyu"), vosk, 0, 0, 0},
        {S("tori"), S("tori"), vosk, 0, 0, 0},
        // The tables of a year, and a template of no year whose file is not there: never read.
        {S("sy_ryouri"), S("sy_ryouri2023"), kDatedFile, 2023, 1, 0},
        {S("sy_ryouri_s"), S("sy_ryouri_s2023"), kDatedFile, 2023, 2, 0},
        {S("syoku_su"), S("syoku_su2023"), kDatedFile, 2023, 3, 0},
        {S("sy_ryouri"), S("sy_ryouri0"), S("template.mdb"), 0, 0, 0},
    };
    return d;
}

bool TForeignDatabase::Write(const QString& folder) const
{
    const QString nutrients = QStringLiteral("ene wa pro lip car ash na k ca mg p fe zn cu mn ret caro nacl haiki va vd ve vk "
                                             "vb1 vb2 nai vb6 vb12 ya pan vc sfat ufat pfat col sdf idf tdf");
    TJetWriter vosk(TJetWriter::Format::Jet4);
    vosk.AddTable(Table(QStringLiteral("FMT"), QStringLiteral("TbName LkName Name cd1 cd2 cd3"),
                        QStringLiteral("TbName LkName Name cd1 cd2 cd3"), Fmt, Types));
    // The blank after `fib` joins the two lists. Without it the column would be "fibene", the
    // nutrient rule would not start, and the columns after it would become Long.
    vosk.AddTable(Table(QStringLiteral("InportZai_m"),
                        QStringLiteral("syoku_cd ManCode NewZaiCode name bun_cd gun_cd4 gun_cd6 tou_cd zin_cd tori_cd ap fib ")
                            + nutrients,
                        QStringLiteral("syoku_cd NewZaiCode name ap haiki ene bun_cd tou_cd zin_cd"), Ingredients, Types));
    vosk.AddTable(Table(QStringLiteral("ry_cab"), QStringLiteral("code cab_name"), QStringLiteral("code cab_name"), DishCabinets, Types));
    vosk.AddTable(Table(QStringLiteral("ry"), QStringLiteral("code ry_no ry_link_cd name ninzu com"),
                        QStringLiteral("code ry_no name ninzu com"), Dishes, Types));
    vosk.AddTable(Table(QStringLiteral("ry_s"),
                        QStringLiteral("code ry_link_cd ry_no ry_mei_no syoku_cd goods_cd zai_name jyunbi tan_jyuuryou syoumi"),
                        QStringLiteral("code ry_no ry_mei_no syoku_cd jyunbi tan_jyuuryou syoumi"), DishLines, Types));
    vosk.AddTable(Table(QStringLiteral("ko_cab"), QStringLiteral("code cab_name"), QStringLiteral("code cab_name"), MenuCabinets, Types));
    vosk.AddTable(Table(QStringLiteral("ko"), QStringLiteral("code ko_no name"), QStringLiteral("code ko_no name"), Menus, Types));
    // Layout and rows order meal and dish differently: the row 1, 1, 2, 1 is stored with `ry_no` 1
    // and `meal_no` 2.
    vosk.AddTable(Table(QStringLiteral("ko_ryouri"), QStringLiteral("code ko_no ry_link_cd ry_no meal_no name ninzu com"),
                        QStringLiteral("code ko_no meal_no ry_no name ninzu"), MenuDishes, Types));
    vosk.AddTable(Table(QStringLiteral("ko_ryouri_s"),
                        QStringLiteral("code ko_no ry_link_cd meal_no ry_no ry_mei_no syoku_cd goods_cd zai_name jyunbi "
                                       "tan_jyuuryou syoumi"),
                        QStringLiteral("code ko_no meal_no ry_no ry_mei_no syoku_cd jyunbi tan_jyuuryou syoumi"), MenuLines, Types));
    vosk.AddTable(Table(QStringLiteral("sy_syusyoku"), QStringLiteral("sy_code syusyoku_cd name"),
                        QStringLiteral("sy_code syusyoku_cd name"), Groups, Types));
    vosk.AddTable(Table(QStringLiteral("syokusyu"), QStringLiteral("sy_code name"), QStringLiteral("sy_code name"), MealTypes, Types));
    vosk.AddTable(Table(QStringLiteral("tori"), QStringLiteral("tori_cd name t_name yuubin add1 add2 tel fax stop"),
                        QStringLiteral("tori_cd name tel"), Dealers, Types));

    TJetWriter dated(TJetWriter::Format::Jet4);
    // Passed as both layout and given columns, so the rows must follow this exact order; the
    // counts below do the same.
    const QString dishes = QStringLiteral("sy_code syusyoku_cd nen tuki hi meal_no ry_no name ninzu com");
    // The table carries its plain name; the year appears only in the FMT row and the file name.
    dated.AddTable(Table(QStringLiteral("sy_ryouri"), dishes, dishes, DatedDishes, Types));
    dated.AddTable(Table(QStringLiteral("sy_ryouri_s"),
                         QStringLiteral("sy_code syusyoku_cd ry_link_cd nen tuki hi meal_no ry_no ry_mei_no syoku_cd zai_name "
                                        "jyunbi tan_jyuuryou syoumi"),
                         QStringLiteral("sy_code syusyoku_cd nen tuki hi meal_no ry_no ry_mei_no syoku_cd jyunbi tan_jyuuryou syoumi"),
                         DatedLines, Types));
    const QString counts = QStringLiteral("sy_code syusyoku_cd ky_taisyou nen tuki hi meal_no count");
    dated.AddTable(Table(QStringLiteral("syoku_su"), counts, counts, DatedCounts, Types));
    const QDir dir(folder);
    // The dated file is not attempted when the first fails, and a failure of the second leaves
    // vosk.mdb in the folder.
    return vosk.Write(dir.filePath(QStringLiteral("vosk.mdb"))) && dated.Write(dir.filePath(kDatedFile));
}
