/*
 * Runs the data fixer's form against a test installation and checks what it leaves in the
 * databases, on its two labels, in the message boxes and in the log. A test first spoils or fills
 * tables with SQL, then calls the fixture's run step, then reads the tables back. Two jobs are
 * told apart: the decimals, whose outcome shows on the labels and in a box, and the merge of
 * reference ingredients, whose failure shows in the log alone. The failure tests block one job
 * with an SQLite trigger and check how the other and the data come through.
 */
#include "maintenance/fixer/fixer_window.h"
#include "maintenance/maintenance_messages.h"

#include "maintenance_fixture.h"

#include <QLabel>

namespace {

class FixerTest : public MaintenanceTest {
protected:
    // May be called more than once in a test: each call builds a new form on the same
    // installation, so a second run sees what the first one wrote. The label texts are copied out
    // because the form is gone when this returns.
    void Run()
    {
        fixer::TForm1 form(SelfPath(QStringLiteral("Kurvex")));
        form.StartUpdateProcess();
        Lines = {form.Label1->text(), form.Label2->text()};
    }

    // Every food number the fixer renumbers, by table, in a fixed order.
    QStringList Numbers()
    {
        // The rows are sorted by food number or line number and not by PecNo, so a changed number
        // shows as a changed row and not as a new order of rows.
        QStringList all;
        const QList<QPair<QString, QString>> tables = {
            {QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT Code, PecNo FROM zmst ORDER BY Code")},
            {QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT Z_Code, tan_cd, PecNo FROM tan_m ORDER BY Z_Code, tan_cd")},
            {QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT Z_Code, PecNo FROM OrderNameList ORDER BY Z_Code")},
            {QStringLiteral("SVR.mdb"), QStringLiteral("SELECT Z_code, PecNo FROM Ry_Lib_s ORDER BY sort_no")},
            {QStringLiteral("SVK.mdb"), QStringLiteral("SELECT Z_code, PecNo FROM Ko_Lib_Ry_s ORDER BY sort_no")},
            {QStringLiteral("SVC.mdb"), QStringLiteral("SELECT Z_code, PecNo FROM D_Ry_s ORDER BY sort_no")},
            {QStringLiteral("SVO.mdb"), QStringLiteral("SELECT Z_Code, PecNo FROM OrderData ORDER BY Z_Code")},
            {QStringLiteral("SVO.mdb"), QStringLiteral("SELECT Z_Code, PecNo FROM OrderDataM ORDER BY Z_Code")},
        };
        // The "--" closes each table's rows, so that a row missing from one table cannot be made
        // up for by one more in the next.
        for (const auto& [file, sql] : tables)
            all << Rows(file, sql) << QStringLiteral("--");
        return all;
    }

    // The texts of the two labels after the latest Run; empty until the first.
    QStringList Lines;
};

TEST_F(FixerTest, TheDecimalsFollowTheFormat)
{
    // Format → Digit: the three formats set it, another format and none keep it.
    const QList<QPair<QVariant, int>> cases = {{QStringLiteral("0.00"), 2}, {QStringLiteral("0.0"), 1}, {QStringLiteral("0"), 0},
                                                {QStringLiteral("0.000"), 9}, {QVariant(), 9}};
    // Case i goes to the row with No i + 1. Digit starts at 9, which none of the three formats
    // gives, so a 9 afterwards means that the row was left alone.
    for (int i = 0; i < cases.size(); ++i)
        Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("UPDATE ColName SET Format = ?, Digit = 9 WHERE No = ?"), {cases[i].first, i + 1});
    Run();
    // On success the second label is empty; after a failure it names the work that failed.
    EXPECT_EQ(Lines, QStringList({msg::WorkFinished, QString()}));
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first.toString().toStdString());
        EXPECT_EQ(Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT Digit FROM ColName WHERE No = ?"), {i + 1}), cases[i].second);
    }
}

TEST_F(FixerTest, NewReferenceIngredientsComeFirstAndEveryNumberFollows)
{
    // The three ingredients with the highest numbers are gone from the installation's master
    // (numbers 1 to n - 3 stay without gaps); 01001 has lost its kg unit.
    const int n = Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT count(*) FROM zmst"));
    // Read before the deletion below, while the three are still in the master. They come highest
    // number first.
    const QStringList gone = Value(QStringLiteral("ZMSTF.mdb"),
                                   QStringLiteral("SELECT group_concat(Code, ' ') FROM (SELECT Code FROM zmst ORDER BY PecNo DESC LIMIT 3)"))
                                 .toString().split(QLatin1Char(' '));
    // The units go with their ingredients, so that the six units counted under numbers 1 to 3
    // after the run can only be ones it added.
    Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("DELETE FROM tan_m WHERE PecNo > ? OR (Z_Code = '01001' AND tan_cd = 2)"), {n - 3});
    Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("DELETE FROM zmst WHERE PecNo > ?"), {n - 3});
    // This line and the three below carry the number their ingredient has in the master, so each
    // must rise by 3: 01002 from 2 to 5, 01001 from 1 to 4, 01003 from 3 to 6, 01004 from 4 to 7.
    Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("INSERT INTO OrderNameList (jun, Z_Code, PecNo, OrderName) VALUES (1, '01002', 2, 'あわ')"));
    Exec(QStringLiteral("SVR.mdb"), QStringLiteral("INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi) VALUES (15, 1, '01001', 1, 10)"));
    Exec(QStringLiteral("SVK.mdb"), QStringLiteral("INSERT INTO Ko_Lib_Ry_s (Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi) VALUES (15, 1, 1, 1, '01003', 3, 10)"));
    Exec(QStringLiteral("SVC.mdb"), QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi) VALUES (15, 1, 1, 1, 1, '01004', 4, 10)"));
    // Day lines of 01001 (1) and 01004 (4) of one day: renumbered in place, the first would take
    // the number the second still holds.
    for (const char* table : {"OrderData", "OrderDataM"}) {
        // OrderDataM takes a Meal as well: %2 adds the column and %3 its value 1. For OrderData
        // both are empty and the same statement fits.
        const QString meal = QLatin1String(table) == QLatin1String("OrderDataM") ? QStringLiteral(", Meal") : QString();
        const QString one = meal.isEmpty() ? QString() : QStringLiteral(", 1");
        Exec(QStringLiteral("SVO.mdb"), QStringLiteral("INSERT INTO %1 (OrderFile, KDay%2, Z_Code, PecNo) VALUES "
                                                       "(15, '2024-04-01'%3, '01001', 1), (15, '2024-04-01'%3, '01004', 4)")
                                            .arg(QLatin1String(table), meal, one));
    }

    Run();
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(Lines, QStringList({msg::WorkFinished, QString()}));
    // A failed merge leaves the labels and boxes as a success does, so the empty log is what shows
    // that it went through.
    EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join(QLatin1Char('\n')).toStdString();

    // The three come back as 1 to 3 in food-number order; every other number rose by 3.
    QStringList sorted = gone;
    // The new numbers follow the food numbers, while the list was read by falling old number.
    sorted.sort();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT PecNo FROM zmst WHERE Code = ?"), {sorted[i]}), i + 1);
    // With three added to n - 3, the count and the highest number are both n again.
    EXPECT_EQ(Rows(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT count(*), min(PecNo), max(PecNo) FROM zmst")),
              QStringList{QStringLiteral("%1|1|%1").arg(n)});
    EXPECT_EQ(Rows(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT Code, PecNo FROM zmst WHERE Code IN ('01001', '01004') ORDER BY Code")),
              QStringList({QStringLiteral("01001|4"), QStringLiteral("01004|7")}));
    // Units hold a copy of their ingredient's number; a single one that was not carried along
    // makes this count more than 0.
    EXPECT_EQ(Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT count(*) FROM tan_m AS t JOIN zmst AS z ON z.Code = t.Z_Code "
                                                                "WHERE t.PecNo <> z.PecNo")),
              0);
    // The three take the reference units; 01001, which has a unit, takes none.
    EXPECT_EQ(Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT count(*) FROM tan_m WHERE PecNo <= 3")), 6);
    EXPECT_EQ(Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT count(*) FROM tan_m WHERE Z_Code = '01001'")), 1);
    EXPECT_EQ(Value(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT PecNo FROM OrderNameList")).toInt(), 5);
    EXPECT_EQ(Value(QStringLiteral("SVR.mdb"), QStringLiteral("SELECT PecNo FROM Ry_Lib_s")).toInt(), 4);
    EXPECT_EQ(Value(QStringLiteral("SVK.mdb"), QStringLiteral("SELECT PecNo FROM Ko_Lib_Ry_s")).toInt(), 6);
    EXPECT_EQ(Value(QStringLiteral("SVC.mdb"), QStringLiteral("SELECT PecNo FROM D_Ry_s")).toInt(), 7);
    for (const char* table : {"OrderData", "OrderDataM"})
        EXPECT_EQ(Rows(QStringLiteral("SVO.mdb"), QStringLiteral("SELECT Z_Code, PecNo FROM %1 ORDER BY Z_Code").arg(QLatin1String(table))),
                  QStringList({QStringLiteral("01001|4"), QStringLiteral("01004|7")}))
            << table;

    // A second run finds nothing to add and gives every ingredient the number it has.
    const QStringList once = Numbers();
    Run();
    EXPECT_EQ(Numbers(), once);
}

TEST_F(FixerTest, AFailureInTheMergeChangesNothing)
{
    // Gives the merge an ingredient to add, and so numbers to change.
    Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("DELETE FROM zmst WHERE Code = '01001'"));
    // The trigger below fires per row, so without a line in D_Ry_s the update would pass
    // unhindered.
    Exec(QStringLiteral("SVC.mdb"), QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi) VALUES (15, 1, 1, 1, 1, '01004', 4, 10)"));
    // The day lines refuse to change: the merge fails at its seventh statement.
    Exec(QStringLiteral("SVC.mdb"), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON D_Ry_s BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Read after the deletion: the state to come back to is the one without 01001.
    const QStringList zmst = Rows(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT Code, PecNo FROM zmst ORDER BY rowid"));
    const QStringList units = Rows(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT * FROM tan_m ORDER BY rowid"));
    Run();
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("Update D_Ry_s_Old Error")});
    // ABORT takes back only the refused statement. That the master is unchanged, though the
    // refusal came in another database file, shows that the merge's earlier statements were undone
    // too.
    EXPECT_EQ(Rows(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT Code, PecNo FROM zmst ORDER BY rowid")), zmst);
    EXPECT_EQ(Rows(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT * FROM tan_m ORDER BY rowid")), units);
    // Only the decimals are the fixer's own success; the merge is in the log alone.
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(FixerTest, DecimalsThatCannotBeWrittenAreReportedAndTheMergeStillRuns)
{
    // Fires only for updates that set Digit, so the merge's own statements do not meet it.
    Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Digit ON ColName BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("DELETE FROM zmst WHERE Code = '01001'"));
    Run();
    EXPECT_EQ(Lines, QStringList({msg::FixerErrorIn, msg::FixerDigitWork}));
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("Tavelio修正を完了できませんでした。")});
    // 01001 was deleted above, so finding it again proves that the merge ran in spite of the
    // failed decimals.
    EXPECT_EQ(Count(QStringLiteral("ZMSTF.mdb"), QStringLiteral("SELECT count(*) FROM zmst WHERE Code = '01001'")), 1);
}

} // namespace
