// Mutated dish files through the export reader, the dish decoder and the dish library's import:
// whatever is taken must be possible (each of its values, and the master after the import), and
// nothing may crash or read memory it should not (run it in the sanitizer build, see the README).
// CI runs a bounded number of cases; SV_FUZZ_CASES=<n> runs more, SV_FUZZ_SEED=<n> repeats a run.

#include "core/common.h"
#include "core/document.h"
#include "food/dishes/dish_export_file.h"
#include "food/dishes/dish_library.h"

#include "dish_fixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

bool Known(double code, const QSet<int>& codes)
{
    return code >= 0 && code < 1e9 && double(int(code)) == code && codes.contains(int(code));
}

// Why a dish that the reader and decoder took is impossible; empty when it is possible.
std::string Impossible(const TDishExport& dish, const TIngredientGroups& groups)
{
    if (!IsDocumentName(dish.Dish.Name) || dish.Dish.Ninzu < 1 || dish.Dish.Ninzu > 99)
        return "dish name or servings";
    QSet<QString> codes;
    QHash<int32_t, QString> byNumber;
    for (const TZaiRecord& z : dish.Zai) {
        if (!(z.ref >= 0 && z.ref < 100) || !Known(z.syou_cd, groups.Syou) || !Known(z.tou_cd, groups.Tou)
            || !Known(z.zin_cd, groups.Zin) || !Known(z.DS, {1, 2}))
            return "ingredient rates or codes";
        for (const double v : z.Nutrition) {
            if (!(v >= 0))
                return "negative nutrient";
        }
        if (z.ZCode.trimmed().isEmpty() || codes.contains(z.ZCode.toUpper()) || byNumber.contains(z.PecNo))
            return "ingredient twice";
        codes.insert(z.ZCode.toUpper());
        byNumber.insert(z.PecNo, z.ZCode);
    }
    QSet<QPair<int32_t, int32_t>> units;
    for (const TtanRecord& t : dish.Tan) {
        if (!byNumber.contains(t.PecNo) || byNumber.value(t.PecNo) != t.ZCode || t.TanCd < 1 || !(t.jyuuryou > 0)
            || (t.TanCd == 1 && t.jyuuryou != 1) || units.contains({t.PecNo, t.TanCd}))
            return "unit";
        units.insert({t.PecNo, t.TanCd});
    }
    for (const TRDataRecord& l : dish.Lines) {
        if (!byNumber.contains(l.PecNo) || byNumber.value(l.PecNo).compare(l.ZCode, Qt::CaseInsensitive) != 0)
            return "line's ingredient";
        if (!(l.Syoumi >= 0 && l.Syoumi <= kMaxLineGrams && l.Junbi >= 0 && l.Junbi <= kMaxLineGrams))
            return "line's amount";
        if (!units.contains({l.PecNo, 1}) || !units.contains({l.PecNo, l.Tanni}))
            return "line's unit";
    }
    return {};
}

// Changes a file the ways a damaged disk, a cut copy or a crafted file would: bits, bytes,
// numbers of the records, cuts anywhere and at record boundaries, records again or left out.
class Mutator {
public:
    explicit Mutator(quint64 seed) : FRandom(seed) {}

    QByteArray Mutate(QByteArray bytes)
    {
        for (int n = Below(3) + 1; n > 0 && bytes.size() > 8; --n)
            Once(bytes);
        return bytes;
    }

private:
    int Below(int n) { return n > 0 ? int(FRandom() % quint64(n)) : 0; }
    // A place after the header.
    int Place(const QByteArray& b) { return 7 + Below(int(b.size()) - 7); }
    template <class T>
    void Put(QByteArray& b, int at, T value)
    {
        if (at >= 0 && at + int(sizeof value) <= b.size())
            std::memcpy(b.data() + at, &value, sizeof value);
    }
    // Where the records of the file start (their tags), as far as the tags can be followed.
    static QVector<int> Records(const QByteArray& b)
    {
        const QHash<uint8_t, int> sizes = DishBlockSizes();
        QVector<int> starts;
        for (int at = 7; at < b.size() && sizes.contains(uint8_t(b[at])); at += 1 + sizes.value(uint8_t(b[at])))
            starts << at;
        return starts;
    }

    void Once(QByteArray& b)
    {
        static const double kDoubles[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                          -1, -0.0, 0, 1, 2, 1.5, 99.99, 100, 1e6, 2e6, 1e300};
        static const qint32 kInts[] = {0, 1, -1, 2, 3, 99, 100, 32767, 99999, std::numeric_limits<qint32>::max()};
        static const char kBytes[] = {'\0', '\x01', '\x7F', '\x80', '\x81', '\xA0', '\xFF', ' '};
        const QVector<int> records = Records(b);
        const int record = records.isEmpty() ? Place(b) : records[Below(int(records.size()))];
        const int size = 1 + DishBlockSizes().value(uint8_t(b[record]));
        switch (Below(9)) {
        case 0:
            b[Place(b)] = char(b[Place(b)] ^ char(1 << Below(8)));
            break;
        case 1:
            b[Place(b)] = kBytes[Below(int(sizeof kBytes))];
            break;
        case 2: // a number of a record: its doubles and integers stand at multiples of 4
            Put(b, record + 1 + 8 * Below(size / 8), kDoubles[Below(int(std::size(kDoubles)))]);
            break;
        case 3:
            Put(b, record + 1 + 4 * Below(size / 4), kInts[Below(int(std::size(kInts)))]);
            break;
        case 4: // cut anywhere
            b.truncate(Place(b));
            break;
        case 5: // cut where a record starts
            b.truncate(record);
            break;
        case 6: // a record again, at the end or beside itself
            b.insert(Below(2) ? int(b.size()) : record, b.mid(record, size));
            break;
        case 7: // a record left out
            b.remove(record, size);
            break;
        case 8: // a byte of a text: the name, or the code or name of an ingredient, line or unit
            b[record + 1 + Below(qMin(size - 1, 60))] = kBytes[Below(int(sizeof kBytes))];
            break;
        }
    }

    std::mt19937_64 FRandom;
};

} // namespace

TEST_F(DishTest, MutatedDishFilesAreRefusedOrPossible)
{
    const int cases = qEnvironmentVariableIsSet("SV_FUZZ_CASES") ? qEnvironmentVariableIntValue("SV_FUZZ_CASES") : 1500;
    const quint64 seed = qEnvironmentVariableIsSet("SV_FUZZ_SEED") ? quint64(qEnvironmentVariable("SV_FUZZ_SEED").toULongLong())
                                                                  : std::random_device()();
    SCOPED_TRACE("SV_FUZZ_SEED=" + std::to_string(seed));
    TIngredientGroups groups;
    ASSERT_TRUE(ReadIngredientGroups(Con(), groups));
    QVector<QByteArray> seeds;
    for (const char* name : {"nikujaga.SVR", "misoshiru.SVR", "gohan.SVR"}) {
        QFile f(SampleDishFile(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        seeds << f.readAll();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.SVR"));
    TListRy library;
    Mutator mutator(seed);
    int taken = 0;
    for (int i = 0; i < cases; ++i) {
        const QByteArray bytes = mutator.Mutate(seeds[i % seeds.size()]);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        TExportFile file;
        QString error;
        TDishExport dish;
        QString reason;
        if (!ReadExportFile(path, DishFileLayout(), file, error) || !DecodeDishFile(file, groups, dish, reason))
            continue;
        ++taken;
        const std::string impossible = Impossible(dish, groups);
        ASSERT_TRUE(impossible.empty()) << "case " << i << ": " << impossible;
        // Some of the files taken go all the way into the database.
        if (taken % 40 == 1) {
            Boxes.clear();
            library.LoadFile(path);
        }
    }
    // The master after the imports: one ingredient per code, units that weigh, lines that have
    // their unit.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM (SELECT Code FROM zmst GROUP BY Code HAVING count(*) > 1)")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tan_m WHERE jyuuryou <= 0 OR tan_cd < 1 OR (tan_cd = 1 AND jyuuryou <> 1) "
                                   "OR PecNo NOT IN (SELECT PecNo FROM zmst)")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst WHERE Ref < 0 OR Ref >= 100 OR Ene < 0")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib_s l WHERE NOT EXISTS "
                                   "(SELECT 1 FROM tan_m t WHERE t.PecNo = l.PecNo AND t.tan_cd = l.Tanni)")),
              0);
    // The mutations leave enough files whole that the checks of the taken ones mean something.
    EXPECT_GT(taken, cases / 20);
}
