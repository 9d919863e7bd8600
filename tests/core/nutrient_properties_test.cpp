/*
 * Loads the nutrient definitions into TNutritionPropertys and TIBNutritionPropertys and checks
 * order, fields, lookup by name and what remains after a bad row. Loading takes place in the
 * constructor, so a test that changes ColName must do so first and then build a new list. The
 * value lists tested near the end work differently: the test fills them by hand and they hold
 * pointers to records that the test owns.
 */
#include "core/nutrient_properties.h"
#include "core/nutrition_values.h"

#include "lists_fixture.h"

#include <gtest/gtest.h>

TEST(NutritionPropertys, LoadsEveryDefinitionInTheViewsOrder)
{
    ListsInstallation f;
    ASSERT_TRUE(f.ok()) << f.error().toStdString();
    TNutritionPropertys np(f.sv->ROCon());
    ASSERT_EQ(np.Count(), 3);
    // Lip is loaded but hidden, so three definitions give two visible ones.
    EXPECT_EQ(np.VisibleItem(), 2);
    const char* order[] = {"Ene", "Pro", "Lip"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(np.Get(i)->FieldName, QLatin1String(order[i]));
        EXPECT_EQ(np.Get(i)->Index, i);
    }
    EXPECT_EQ(np.Get(3), nullptr);
    EXPECT_EQ(np.Get(-1), nullptr);

    const PNutritionProperty pro = np.Get(1);
    EXPECT_EQ(pro->Name, QStringLiteral("たんぱく質"));
    EXPECT_EQ(pro->Format, QStringLiteral("0.0"));
    EXPECT_EQ(pro->Digit, 1);
    EXPECT_TRUE(pro->Visible);
    EXPECT_EQ(pro->PName1, QStringLiteral("たん"));
    // A null is accepted here and reads as an empty text, whereas a null Name or Digit ends the
    // load.
    EXPECT_EQ(pro->PName2, QString()); // NULL
    EXPECT_EQ(pro->PName3, QStringLiteral("質"));
    EXPECT_EQ(pro->PTanni, QStringLiteral("g"));
    EXPECT_FALSE(np.Get(2)->Visible);

    // Whole, case-sensitive names only.
    EXPECT_EQ(np.NameGet(QStringLiteral("Pro")), pro);
    EXPECT_EQ(np.NameGet(QStringLiteral("pro")), nullptr);
    EXPECT_EQ(np.NameGet(QStringLiteral("Pr")), nullptr);

    // The qualifier goes before each quoted column with a dot; an empty qualifier drops the dot as
    // well.
    EXPECT_EQ(np.SELECTQCode(QStringLiteral("zmst")), QStringLiteral("zmst.\"Ene\", zmst.\"Pro\", zmst.\"Lip\""));
    EXPECT_EQ(np.SELECTQCode(QString()), QStringLiteral("\"Ene\", \"Pro\", \"Lip\""));

    // The settings window changes visibility in memory.
    np.Get(2)->Visible = true;
    // The count reflects the flags at the time of the call, so switching Lip on raises it from 2
    // to 3 without a reload.
    EXPECT_EQ(np.VisibleItem(), 3);
}

TEST(NutritionPropertys, SelectListCopiesEveryColumnAndTheFirstOfTwoEqualNamesWins)
{
    ListsInstallation f;
    ASSERT_TRUE(f.ok());
    TNutritionPropertys np(f.sv->ROCon());
    // Both column lists come from the same definitions in the same order, which is what pairs
    // source and target columns in the INSERT. Code is no nutrient, so it is written out
    // separately. The three amounts differ, so a swapped pair would show.
    f.Exec(QStringLiteral("ZMSTF.mdb"),
           QStringLiteral("CREATE TABLE src (Code TEXT, Ene REAL, Pro REAL, Lip REAL); INSERT INTO src VALUES ('a', 100, 2.5, 0.25);"
                          "CREATE TABLE dst (Code TEXT, Ene REAL, Pro REAL, Lip REAL);"
                          "INSERT INTO dst (Code, %1) SELECT src.Code, %2 FROM src;")
               .arg(np.SELECTQCode(QString()), np.SELECTQCode(QStringLiteral("src"))));
    db::Connection con;
    ASSERT_TRUE(con.Open(f.inst.dbFile(QStringLiteral("ZMSTF.mdb"))));
    QVariant copied;
    ASSERT_TRUE(con.Scalar(QStringLiteral("SELECT Code || Ene || '/' || Pro || '/' || Lip FROM dst"), copied));
    // Ene is a REAL column, so SQLite turns the stored 100 into the text 100.0 when joining.
    EXPECT_EQ(copied.toString(), QStringLiteral("a100.0/2.5/0.25"));

    f.Exec(QStringLiteral("ZMSTF.mdb"),
           QStringLiteral("INSERT INTO ColName (No, Col, Name, Format, Digit, Visible) VALUES (9, 'Pro', '二番目', '0', 0, 0)"));
    // The list built earlier does not see the new row, so a second one is loaded. It holds Pro at
    // places 1 and 3, and the lookup must return the one at 1.
    TNutritionPropertys twice(f.sv->ROCon());
    ASSERT_EQ(twice.Count(), 4);
    EXPECT_EQ(twice.NameGet(QStringLiteral("Pro"))->Index, 1);
}

TEST(NutritionPropertys, AnUnreadableTableLeavesWhatWasReadAndLogsIt)
{
    struct Case {
        const char* sql; // applied to ZMSTF.mdb before loading
        int count;
        const char* log;
    };
    // With the order Ene, Pro, Lip, a bad Pro row leaves 1 definition and a bad Lip row leaves 2.
    // Missing columns already fail the opening, which leaves 0. In the third case the name
    // contains a double quote, which would end the quoting that SELECTQCode puts round a column,
    // and the load stops at that row.
    const Case cases[] = {
        {"DROP TABLE ColName; CREATE TABLE ColName (No INTEGER, Col TEXT)", 0,
         "TNutritionPropertys.Create-ADODataSet[NutritionPropertys]Open ERR!"},
        {"UPDATE ColName SET Name = NULL WHERE Col = 'Pro'", 1,
         "TNutritionPropertys.Create-ADODataSet[NutritionPropertys]Reading ERR!"},
        {"UPDATE ColName SET Col = 'Pro\" FROM x; --' WHERE Col = 'Pro'", 1,
         "TNutritionPropertys.Create-ADODataSet[NutritionPropertys]Reading ERR!"},
        {"UPDATE ColName SET Digit = NULL WHERE Col = 'Lip'", 2,
         "TNutritionPropertys.Create-ADODataSet[NutritionPropertys]Reading ERR!"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the damage and the log line of one case out of the
        // next.
        ListsInstallation f;
        ASSERT_TRUE(f.ok());
        f.Exec(QStringLiteral("ZMSTF.mdb"), QString::fromUtf8(c.sql));
        TNutritionPropertys np(f.sv->ROCon());
        EXPECT_EQ(np.Count(), c.count) << c.sql;
        EXPECT_EQ(f.LogLines(), QStringList{QString::fromUtf8(c.log)}) << c.sql;
    }
    // Without a connection there is nothing to open, and the lists stay empty.
    ListsInstallation f;
    ASSERT_TRUE(f.ok());
    // The fixture is still needed although its connection is not used: it supplies the error log
    // that receives the message.
    TIBNutritionPropertys ib(nullptr);
    EXPECT_EQ(ib.Count(), 0);
    EXPECT_EQ(ib.NameGet(QStringLiteral("Ene")), nullptr);
    EXPECT_EQ(f.LogLines(), QStringList{QStringLiteral("TIBNutritionPropertys.Create-ADODataSet[IBNutritionPropertys]Open ERR!")});
}

TEST(IBNutritionPropertys, ReadsEveryColumnIntoItsField)
{
    ListsInstallation f;
    ASSERT_TRUE(f.ok());
    TIBNutritionPropertys ib(f.sv->ROCon());
    ASSERT_EQ(ib.Count(), 2);
    EXPECT_EQ(ib.VisibleItem(), 2);
    EXPECT_EQ(ib.NameGet(QStringLiteral("Ene")), ib.Get(0));
    const PIBNutritionProperty pro = ib.Get(1);
    EXPECT_EQ(pro->FieldName, QStringLiteral("Pro"));
    // eqNpCol holds the matching FieldName in TNutritionPropertys, the link that the last test
    // follows.
    EXPECT_EQ(pro->eqNpCol, QStringLiteral("Pro"));
    EXPECT_EQ(pro->ForEnergy, 4.0);
    EXPECT_EQ(pro->Name, QStringLiteral("たんぱく質"));
    EXPECT_EQ(pro->Format, QStringLiteral("0.0"));
    EXPECT_EQ(pro->Digit, 1);
    EXPECT_EQ(pro->PName2, QString());
    EXPECT_EQ(pro->Index, 1);
    // EAR 2, RDA 3, AI 4, UL 5, DG 6, GoalUL 7, PregCalc 8: each in its own field.
    EXPECT_EQ(pro->EARType, 2);
    EXPECT_EQ(pro->RDAType, 3);
    EXPECT_EQ(pro->AIType, 4);
    EXPECT_EQ(pro->ULType, 5);
    EXPECT_EQ(pro->DGType, 6);
    EXPECT_EQ(pro->GULType, 7);
    EXPECT_EQ(pro->PregCalc, 8);
}

TEST(NutritionValues, ListsFindByNameAndLeaveTheirRecordsToTheHolder)
{
    // These records live on the stack, so a list that freed its items would fail when the inner
    // block ends. The last number of an IBNutritions is its ULValue.
    IBNutritions ene{QStringLiteral("Ene"), 1, 2, 3, 4, 5, 6};
    IBNutritions pro{QStringLiteral("Pro"), 0, 0, 0, 0, 0, 0};
    IBNutritions other{QStringLiteral("Pro"), 9, 0, 0, 0, 0, 0};
    {
        TIBNutrition list;
        EXPECT_EQ(list.Add(&ene), 0);
        list.Put(1, &pro); // beyond the end: appends
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.NameGet(QStringLiteral("Pro")), &pro);
        EXPECT_EQ(list.NameGet(QStringLiteral("PRO")), nullptr);
        // Within the list's range Put replaces the pointer. Both records are named Pro, so the
        // test compares addresses to tell them apart.
        list.Put(1, &other);
        list.Put(-1, &pro); // ignored
        EXPECT_EQ(list.Get(0), &ene);
        EXPECT_EQ(list.Get(1), &other);
        EXPECT_EQ(list.Get(2), nullptr);
        EXPECT_EQ(list.Get(-1), nullptr);
    }
    EXPECT_EQ(ene.ULValue, 6); // the list did not free its records

    ISNutritions goal{QStringLiteral("Ene"), 1800, 2000};
    TISNutrition goals;
    goals.Add(&goal);
    EXPECT_EQ(goals.NameGet(QStringLiteral("Ene"))->ULValue, 2000);
}

TEST(NutritionPropertys, ShippedTablesHold61NutrientsWithEnergyFirst)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    db::Connection con;
    // Opens the front file directly, without an application context, and passes the views folder
    // by hand.
    ASSERT_TRUE(con.OpenFront(inst.dbFile(QStringLiteral("Sorv.mdb")), db::OpenMode::ReadOnly, inst.viewsDir()));
    TNutritionPropertys np(&con);
    ASSERT_EQ(np.Count(), 61);
    EXPECT_EQ(np.Get(0)->FieldName, QStringLiteral("Ene"));
    TIBNutritionPropertys ib(&con);
    // Without this check an empty list would let the loop below pass without comparing anything.
    ASSERT_GT(ib.Count(), 0);
    for (int i = 0; i < ib.Count(); ++i)
        EXPECT_NE(np.NameGet(ib.Get(i)->eqNpCol), nullptr) << ib.Get(i)->FieldName.toStdString();
}
