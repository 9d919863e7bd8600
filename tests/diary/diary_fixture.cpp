/*
 * Builds the data the diary tests start from and reads back what the program stored. SetUp starts
 * the program and then creates the dish and diary stores on its database; TearDown undoes this in
 * reverse. Diaries and library dishes are made through the program's own objects, while days,
 * units and rates are written with plain SQL, so a test can set up a day without relying on the
 * code that saves days. The row helpers turn query results into strings that a test can compare as
 * a list.
 */
#include "diary_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

void DiaryTest::SetUp()
{
    StartProgram(std::make_unique<TestInstallation>(), TProgramObjects::poPropertys | TProgramObjects::poLists);
    // A failed ASSERT inside StartProgram only leaves that function, so the failure has to be
    // checked here before Sorvane is used.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RyouriStore.Create(Sorvane->DBName()));
    ASSERT_TRUE(DiStore.Create(Sorvane->DBName()));
}

void DiaryTest::TearDown()
{
    DiStore.Free();
    RyouriStore.Free();
    ProgramTest::TearDown();
}

// Personal and PM diaries have creation calls of their own; any other kind, not just ftCallender,
// becomes an ordinary diary under the first item of the list.
TDiFile* DiaryTest::NewDiary(const QString& name, TSVFileType kind)
{
    TDiFile* diary = nullptr;
    switch (kind) {
    case TSVFileType::ftPsnlCallender:
        diary = Diaries().CreateNewPDiary();
        break;
    case TSVFileType::ftPMCallender:
        diary = Diaries().CreateNewPMDiary();
        break;
    default:
        diary = static_cast<TDiFile*>(Diaries().CreateNewItem(Diaries().Items().File(0)));
    }
    EXPECT_TRUE(diary->SetFileName(name));
    // Saving takes a day list. This one is never loaded or filled, so only the diary's own row is
    // written.
    TDiKoFiles none(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), diary);
    EXPECT_TRUE(diary->Save(none));
    return diary;
}

// Each call builds a separate list and loads it from D_Ko, so it shows what is stored now and not
// what an open window holds. The caller owns it.
std::unique_ptr<TDiKoFiles> DiaryTest::DaysOf(TDiFile* diary)
{
    auto days = std::make_unique<TDiKoFiles>(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), diary);
    EXPECT_TRUE(days->Load());
    return days;
}

// The parts are tied together by key values alone: a dish by diary and day code, a line also by
// meal and dish code. Two dishes of one day with the same meal and code would therefore share
// their lines, so give them different codes.
void DiaryTest::StoreDay(int diary, int ko, const QDate& day, const QVector<TDayDish>& dishes)
{
    Exec(QStringLiteral("INSERT INTO D_Ko (Diary, Code, Day, Name, Mk_date, Type, Parent) "
                        "VALUES (?, ?, ?, ' ', '2024-04-01 12:00:00', 3, 0)"),
         {diary, ko, day});
    for (const TDayDish& d : dishes) {
        Exec(QStringLiteral("INSERT INTO D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu, Mk_Date, Rymemo) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, '2024-04-01 12:00:00', ?)"),
             {diary, ko, d.Code, d.Sort, d.Meal, d.Name, d.Ninzu, d.Name + QStringLiteral("のメモ")});
        for (int i = 0; i < d.Lines.size(); ++i) {
            const TDayLine& l = d.Lines[i];
            // The ingredient code is copied from the master row with this PecNo. A number the
            // master lacks selects no row, so nothing is inserted and no SQL error arises.
            Exec(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                "SELECT ?, ?, ?, ?, ?, Code, PecNo, ?, ?, ? FROM zmst WHERE PecNo = ?"),
                 {diary, ko, d.Meal, d.Code, i, l.Syoumi, l.Junbi, l.Tanni, l.PecNo});
        }
    }
}

void DiaryTest::AddUnit(int pecNo, int tanCd, const QString& name, double grams)
{
    // `tanCd` is bound twice, as the unit's code and as its `jun`. As with the stored lines, an
    // unknown PecNo inserts nothing.
    Exec(QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) "
                        "SELECT Code, PecNo, ?, ?, ?, ? FROM zmst WHERE PecNo = ?"),
         {tanCd, name, tanCd, grams, pecNo});
}

void DiaryTest::SetRates(int pecNo, double ref, double wca)
{
    Exec(QStringLiteral("UPDATE zmst SET Ref = ?, Wca = ? WHERE PecNo = ?"), {ref, wca, pecNo});
}

TRyouriFile* DiaryTest::LibraryDish(const QString& name, const QVector<TDayLine>& lines, int ninzu, const QString& memo)
{
    TRyouriContent content{name, ninzu, memo, {}};
    for (const TDayLine& l : lines) {
        RyDataRecord line;
        line.PecNo = l.PecNo;
        // Lines carry both PecNo and ingredient code; tests give only the former, and the code is
        // looked up so that the pair matches the master.
        line.ZaiCode = Value(QStringLiteral("SELECT Code FROM zmst WHERE PecNo = ?"), {l.PecNo}).toString();
        line.Syoumi = l.Syoumi;
        line.Junbi = l.Junbi;
        line.Tanni = l.Tanni;
        content.Lines << line;
    }
    auto* dish = static_cast<TRyouriFile*>(RyouriFiles->CreateNewItem(RyouriFiles->Items().File(0)));
    EXPECT_TRUE(dish->Save(content));
    return dish;
}

// A query that cannot be opened is recorded as a failure with the database's message, but does not
// stop the test. Separators inside a value are not escaped.
QStringList DiaryTest::Rows(const QString& sql, const QVariantList& params)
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

// A table name cannot be a bound parameter, hence the text substitution; the values stay bound.
// The stored lunch of うどん reads as "15|2|1|うどん|1|うどんのメモ".
QStringList DiaryTest::DishRows(const QString& table, int diary, int ko)
{
    return Rows(QStringLiteral("SELECT Code, Meal, sort_no, Name, Ninzu, Rymemo FROM %1 WHERE Diary = ? AND Ko = ? "
                               "ORDER BY Meal, sort_no, Code")
                    .arg(table),
                {diary, ko});
}

QStringList DiaryTest::LineRows(const QString& table, int diary, int ko)
{
    return Rows(QStringLiteral("SELECT Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni FROM %1 WHERE Diary = ? AND Ko = ? "
                               "ORDER BY Meal, Ry, sort_no")
                    .arg(table),
                {diary, ko});
}
