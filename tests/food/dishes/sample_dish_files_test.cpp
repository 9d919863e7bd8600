// The sample dish files of tests/data/dishes, for the tests and for trying the import by hand,
// are what the export writes for the dishes below on the shipped master. Run with
// SV_WRITE_SAMPLE_DISHES=1 to write them anew (after a change of the master or the version).

#include "dish_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct Sample {
    QString file;
    QString name;
    int ninzu;
    QString memo;
    QVector<RyDataRecord> lines;
};

} // namespace

TEST_F(DishTest, TheSampleDishFilesAreWhatTheExportWrites)
{
    constexpr int kCarrot = 682, kMiso = 2380, kWakame = 1166, kTofu = 341, kSoy = 2342, kSugar = 281, kDashi = 2356,
                  kNegi = 695, kIngen = 478;
    AddUnit(kPotato, 3, QStringLiteral("個"), 150);
    AddUnit(kOnion, 3, QStringLiteral("個"), 200);
    const Sample samples[] = {
        {QStringLiteral("nikujaga.SVR"), QStringLiteral("肉じゃが"), 4, QStringLiteral("甘めの味付け"),
         {Line(kPotato, 4, 4.44, 3), Line(kPork, 200, 200), Line(kOnion, 1, 1.06, 3), Line(kCarrot, 100, 111.11),
          Line(kIngen, 30, 30.93), Line(kSugar, 20, 20), Line(kSoy, 36, 36), Line(kDashi, 400, 400)}},
        {QStringLiteral("misoshiru.SVR"), QStringLiteral("わかめと豆腐の味噌汁"), 4, QString(),
         {Line(kTofu, 100, 100), Line(kWakame, 20, 20), Line(kNegi, 10, 10.75), Line(kMiso, 48, 48), Line(kDashi, 600, 600)}},
        {QStringLiteral("gohan.SVR"), QStringLiteral("ご飯"), 1, QString(), {Line(kRice, 150, 150)}},
    };
    const bool write = qEnvironmentVariableIntValue("SV_WRITE_SAMPLE_DISHES") == 1;
    for (const Sample& s : samples) {
        TRyouriFile* dish = MakeDish(s.name, s.lines, s.ninzu, nullptr, s.memo);
        QTemporaryDir dir;
        ASSERT_TRUE(dish->FileExport(dir.path()));
        const QByteArray exported = ReadFileBytes(dir.filePath(s.name + QStringLiteral(".SVR")));
        ASSERT_FALSE(exported.isEmpty());
        if (write) {
            QFile out(SampleDishFile(s.file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(exported);
        }
        EXPECT_EQ(ReadFileBytes(SampleDishFile(s.file)), exported)
            << s.file.toStdString() << " differs from the export; SV_WRITE_SAMPLE_DISHES=1 writes it anew";
    }
}
