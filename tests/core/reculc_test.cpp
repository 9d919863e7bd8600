/*
 * Checks Reculc, which works out the prepared amount (Junbi) again from the net amount (Syoumi)
 * for the ingredients listed in w_chg_zai, in the diary lines and both library tables. A test
 * fills the lines and the change list, runs Reculc through the context, and reads back amounts,
 * list and log. Success empties the list; a failing step must leave both the amounts and the list
 * as they were.
 */
#include "core/common.h"
#include "support/test_dialogs.h"

#include "lists_fixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Lines of ingredients 1 to 4 in the three line tables (net 90 g, prepared 999 g), diary lines
// spread over day-menu codes up to 250.
void FillLines(const ListsInstallation& f)
{
    // 999 is a result that none of the calculations gives, so a line that was left alone is easy
    // to tell. The last line has no net amount to calculate from.
    f.Exec(QStringLiteral("SVC.mdb"), QStringLiteral(
        "INSERT INTO D_Ry_s (Diary, Ko, sort_no, PecNo, Syoumi, Junbi) VALUES "
        "(15, 15, 1, 1, 90, 999), (15, 150, 1, 1, 90, 999), (16, 250, 1, 1, 90, 999), "
        "(15, 15, 2, 2, 90, 999), (15, 15, 3, 3, 90, 999), (15, 15, 4, 4, 90, 999), (15, 15, 5, 1, NULL, 999);"));
    const std::pair<QString, QString> libraries[] = {{QStringLiteral("SVK.mdb"), QStringLiteral("Ko_Lib_Ry_s")},
                                                     {QStringLiteral("SVR.mdb"), QStringLiteral("Ry_lib_s")}};
    for (const auto& [file, table] : libraries) {
        f.Exec(file, QStringLiteral("INSERT INTO %1 (Code, sort_no, PecNo, Syoumi, Junbi) VALUES "
                                    "(15, 1, 1, 90, 999), (15, 2, 2, 90, 999), (15, 3, 3, 90, 999), "
                                    "(15, 4, 4, 90, 999);").arg(table));
    }
}

// Ingredient 1: refuse 10 %, no weight change; 2: no refuse, weight change 200 %; 4: refuse 100 %.
void FillChanges(const ListsInstallation& f)
{
    // Ingredient 3 has lines but no entry here, so its amounts must stay. A weight change of 0
    // stands for none and is not used as a divisor.
    f.Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("INSERT INTO w_chg_zai (Z_Code, PecNo, Ref, Wca) VALUES "
                                                          "('01001', 1, 10, 0), ('01002', 2, 0, 200), ('01004', 4, 100, 0);"));
}

QString Prepared(const ListsInstallation& f, const QString& table, int pecNo)
{
    // Joins the amounts of one ingredient in the order the lines were inserted, so several lines
    // can be compared as one text. Rounding to four places hides small floating-point differences,
    // and lines without a net amount are left out.
    return f.Value(QStringLiteral("SELECT group_concat(round(Junbi, 4), '/') FROM (SELECT Junbi FROM %1 "
                                  "WHERE PecNo = %2 AND Syoumi IS NOT NULL ORDER BY rowid)").arg(table).arg(pecNo)).toString();
}

} // namespace

TEST(Reculc, RecalculatesEveryLineOfAChangedIngredient)
{
    ListsInstallation f;
    ASSERT_TRUE(f.ok()) << f.error().toStdString();
    FillLines(f);
    FillChanges(f);
    TestDialogs dialogs;
    f.sv->Reculc();
    // One progress window serves all three tables.
    EXPECT_EQ(dialogs.progresses.size(), 1);
    for (const QString& table : {QStringLiteral("D_Ry_s"), QStringLiteral("Ko_Lib_Ry_s"), QStringLiteral("Ry_lib_s")}) {
        // The diary has three lines of ingredient 1 with a net amount, each library has one.
        const QString refuse10 = table == QLatin1String("D_Ry_s") ? QStringLiteral("100.0/100.0/100.0") : QStringLiteral("100.0");
        EXPECT_EQ(Prepared(f, table, 1), refuse10) << table.toStdString();  // 90 ÷ 0.9, on every day-menu code
        EXPECT_EQ(Prepared(f, table, 2), QStringLiteral("45.0")) << table.toStdString(); // 90 × 100 ÷ 200
        EXPECT_EQ(Prepared(f, table, 3), QStringLiteral("999.0")) << table.toStdString(); // not listed
        EXPECT_EQ(Prepared(f, table, 4), QStringLiteral("999.0")) << table.toStdString(); // refuse 100: kept
    }
    // A line without a net amount keeps its prepared amount.
    EXPECT_EQ(f.Value(QStringLiteral("SELECT Junbi FROM D_Ry_s WHERE Syoumi IS NULL")).toDouble(), 999.0);
    // The skipped ingredient 4 is removed from the list as well, so it is not tried again.
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 0);
    // A refuse rate of 100 leaves nothing to divide by (100 - 100 = 0), so the entry is logged and
    // passed over while the others are still calculated.
    EXPECT_EQ(f.LogLines(), QStringList{QStringLiteral("TZaiSct.ReCulc w_chg_zai-PecNo=4 Ref=100 Skip ERR!")});
}

TEST(Reculc, NothingToDoOrNoDiaryLines)
{
    {
        // An empty w_chg_zai: no window, no change.
        ListsInstallation f;
        ASSERT_TRUE(f.ok());
        FillLines(f);
        TestDialogs dialogs;
        f.sv->Reculc();
        // The window is checked as well as the amounts: an empty list must end the run before any
        // progress is shown.
        EXPECT_TRUE(dialogs.progresses.isEmpty());
        EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM Ry_lib_s WHERE Junbi <> 999")).toInt(), 0);
        EXPECT_TRUE(f.LogLines().isEmpty());
    }
    // No diary lines at all: the library lines are still recalculated.
    ListsInstallation f;
    ASSERT_TRUE(f.ok());
    FillLines(f);
    FillChanges(f);
    // Only the diary table is emptied, so the change list still has work for both libraries.
    f.Exec(QStringLiteral("SVC.mdb"), QStringLiteral("DELETE FROM D_Ry_s"));
    f.sv->Reculc();
    EXPECT_EQ(Prepared(f, QStringLiteral("Ry_lib_s"), 1), QStringLiteral("100.0"));
    EXPECT_EQ(Prepared(f, QStringLiteral("Ko_Lib_Ry_s"), 2), QStringLiteral("45.0"));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 0);
}

TEST(Reculc, AFailingStepChangesNothingAndKeepsTheList)
{
    struct Case {
        const char* file;
        const char* sql;
        const char* log;
    };
    // Each case removes one of the three line tables, so the run fails at a different step.
    const Case cases[] = {
        {"SVC.mdb", "DROP TABLE D_Ry_s", "TZaiSct.ReCulc D_Ko_MaxCode-SQLExecute-Error"},
        {"SVK.mdb", "DROP TABLE Ko_Lib_Ry_s", "TZaiSct.ReCulc--Ko_Lib_ry_s-ADOCommandExecute ERR!"},
        {"SVR.mdb", "DROP TABLE Ry_lib_s", "TZaiSct.ReCulc--Ry_Lib_s-ADOCommandExecute ERR!"},
    };
    for (const Case& c : cases) {
        ListsInstallation f;
        ASSERT_TRUE(f.ok());
        FillLines(f);
        FillChanges(f);
        f.Exec(QLatin1String(c.file), QLatin1String(c.sql));
        f.sv->Reculc();
        // The skip of ingredient 4 is logged before the failing step in each case, so the order of
        // the two lines matters.
        QStringList expected{QStringLiteral("TZaiSct.ReCulc w_chg_zai-PecNo=4 Ref=100 Skip ERR!"), QLatin1String(c.log)};
        EXPECT_EQ(f.LogLines(), expected);
        // All three entries stay, including the skipped one, so a later run can start from the
        // full list.
        EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 3) << c.sql;
        // In the SVC.mdb case the diary table itself is gone and cannot be read. In the other two,
        // a failure in a library must also undo the diary amounts, back from 100 to 999.
        if (QLatin1String(c.file) != QLatin1String("SVC.mdb")) { // the diary lines were rolled back
            EXPECT_EQ(Prepared(f, QStringLiteral("D_Ry_s"), 1), QStringLiteral("999.0/999.0/999.0")) << c.sql;
        }
    }

    // Without a shared connection.
    ListsInstallation f;
    ASSERT_TRUE(f.ok());
    // With the shared connection closed there is nothing to read values through, so the log alone
    // shows the outcome.
    f.sv->CloseConnection();
    f.sv->Reculc();
    EXPECT_EQ(f.LogLines(), QStringList{QStringLiteral("TFrmZaiEdit.Save-DBConnection-Error")});
}
