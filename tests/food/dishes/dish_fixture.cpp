/*
 * Starts the program on a test installation, puts a dish store on its database and gives the tests
 * short ways to fill and query both. Dishes and folders go through the store, while units and
 * queries go straight to the database by SQL.
 */
#include "dish_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

void DishTest::SetUp()
{
    StartProgram(std::make_unique<TestInstallation>(), TProgramObjects::poPropertys | TProgramObjects::poLists);
    // A fatal failure inside StartProgram only leaves that function, so it has to be asked for
    // here before the database is used.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RyouriStore.Create(Sorvane->DBName()));
}

void DishTest::TearDown()
{
    // The store goes first, in the reverse order of SetUp.
    RyouriStore.Free();
    ProgramTest::TearDown();
}

QStringList DishTest::Rows(const QString& sql, const QVariantList& params)
{
    db::DataSet set;
    const db::Status s = set.Open(Con(), sql, params);
    EXPECT_TRUE(s) << s.message.toStdString();
    QStringList rows;
    for (set.First(); !set.Eof(); set.Next()) {
        QStringList columns;
        for (int c = 0; c < set.FieldCount(); ++c)
            columns << set.FieldAt(c).AsString();
        rows << columns.join(QLatin1Char('|'));
    }
    return rows;
}

// Both amounts are taken as given, so the caller allows for the refuse: 200 of potato at refuse 10
// needs 200 / 0.9 = 222.22.
RyDataRecord DishTest::Line(int pecNo, double syoumi, double junbi, int tanni)
{
    RyDataRecord line;
    line.PecNo = pecNo;
    line.ZaiCode = Value(QStringLiteral("SELECT Code FROM zmst WHERE PecNo = ?"), {pecNo}).toString();
    line.Syoumi = syoumi;
    line.Junbi = junbi;
    line.Tanni = tanni;
    return line;
}

void DishTest::AddUnit(int pecNo, int tanCd, const QString& name, double grams)
{
    // The ingredient code is selected from the master, so a PecNo that is not there inserts no
    // row.
    Exec(QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) "
                        "SELECT Code, PecNo, ?, ?, ?, ? FROM zmst WHERE PecNo = ?"),
         {tanCd, name, tanCd, grams, pecNo});
}

TRyouriFile* DishTest::MakeDish(const QString& name, const QVector<RyDataRecord>& lines, int ninzu, TSVFile* folder,
                                const QString& memo)
{
    auto* dish = static_cast<TRyouriFile*>(Store().CreateNewItem(folder ? folder : Root()));
    EXPECT_TRUE(dish->Save({name, ninzu, memo, lines}));
    return dish;
}

TSVFile* DishTest::MakeFolder(const QString& name, TSVFile* parent)
{
    TSVFile* folder = Store().CreateNewFolder(parent ? parent : Root());
    EXPECT_TRUE(folder && folder->SetFileName(name));
    return folder;
}

// A second store over the same tables; the program-wide one is left as it is.
std::unique_ptr<TRyouriFiles> DishTest::Reloaded()
{
    auto store = std::make_unique<TRyouriFiles>(Sorvane->DBName(), QStringLiteral("Ry_LibTree"), QStringLiteral("Ry_Lib"));
    EXPECT_TRUE(store->Load());
    return store;
}

QString SampleDishFile(const QString& name)
{
    return SourcePath(QStringLiteral("tests/data/dishes/") + name);
}
