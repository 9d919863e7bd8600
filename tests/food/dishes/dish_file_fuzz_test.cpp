// Mutated dish files through the export reader, the dish decoder and the dish library's import:
// whatever is taken must be possible (each of its values, and the master after the import), and
// nothing may crash or read memory it should not (run it in the sanitizer build, see the README).
// The cases and the seed: support/file_mutator.h.

#include "core/common.h"
#include "core/document.h"
#include "food/dishes/dish_export_file.h"
#include "food/dishes/dish_library.h"

#include "support/file_mutator.h"

#include "dish_fixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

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

} // namespace

TEST_F(DishTest, MutatedDishFilesAreRefusedOrPossible)
{
    const int cases = FuzzCases();
    const quint64 seed = FuzzSeed();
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
    TFileMutator mutator(seed, kExportHeaderSize, TaggedRecords(DishBlockSizes(), kExportHeaderSize));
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
