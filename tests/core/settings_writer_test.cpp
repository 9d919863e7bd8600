/*
 * Checks that saving the settings changes the database rows and the loaded objects together, or
 * neither of them. The tests start the program on an installation of their own, give a
 * TConfigWriter a full list of visibility flags or a set of stamp names, and then read back the
 * tables and the objects in memory. The last test spoils a table before the save and expects a log
 * line, no open transaction and everything as it was.
 */
#include "core/nutrient_properties.h"
#include "core/settings_writer.h"

#include "support/program_test.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class SettingsWriterTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The tests reach the nutrient tables and the stamps through globals, so these have to be
        // loaded before a test body runs.
        StartProgram(std::make_unique<TestInstallation>(),
                     TProgramObjects::poPropertys | TProgramObjects::poIBPropertys | TProgramObjects::poStamps);
    }

    // Every definition visible as loaded, but the one at `index` flipped.
    template <class Table>
    static QList<bool> Flipped(const Table* table, int index)
    {
        QList<bool> visible;
        // An index that no row has, such as -1, flips nothing, which makes the result a plain
        // snapshot of the flags. With the flags 1, 0, 1 an index of 0 gives 0, 0, 1.
        for (int i = 0; i < table->Count(); ++i)
            visible << (i == index ? !table->Get(i)->Visible : table->Get(i)->Visible);
        return visible;
    }
    int Visible(const QString& table, const QString& col)
    {
        // A table name cannot be bound as a parameter, so it goes into the text, while the column
        // name is bound.
        return Value(QStringLiteral("SELECT Visible FROM %1 WHERE Col = ?").arg(table), {col}).toInt();
    }
    // The schema that holds a table on the shared connection.
    QString SchemaOf(const QString& table) { return Con().Resolve(table).schema; }
    bool Exists(const QString& table)
    {
        // Each attached database has its own sqlite_master, and without the schema SQLite would
        // look in the main one.
        return Count(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE name = ?").arg(SchemaOf(table)), {table}) == 1;
    }

    TConfigWriter Writer() { return TConfigWriter(&Con()); }
};

} // namespace

TEST_F(SettingsWriterTest, AnUncheckedNutrientIsStoredAsZeroAndLoadsHidden)
{
    PNutritionProperty ene = NutritionPropertys->Get(0);
    // A nutrient that was hidden at first would be flipped to 1, and the checks for 0 below would
    // mean nothing.
    ASSERT_TRUE(ene->Visible);
    ASSERT_TRUE(Writer().SaveNutrientVisibility(Flipped(NutritionPropertys, 0)));
    EXPECT_EQ(Visible(QStringLiteral("ColName"), ene->FieldName), 0);
    EXPECT_FALSE(ene->Visible);
    // The next start reads it so.
    EXPECT_FALSE(TNutritionPropertys(ReadConnection()).Get(0)->Visible);

    PIBNutritionProperty first = IBNutritionPropertys->Get(0);
    // Taken before the save, as the save may change the object that `first` refers to.
    const bool was = first->Visible;
    ASSERT_TRUE(Writer().SaveIntakeVisibility(Flipped(IBNutritionPropertys, 0)));
    EXPECT_EQ(Visible(QStringLiteral("IBColName"), first->FieldName), was ? 0 : 1);
    EXPECT_EQ(TIBNutritionPropertys(ReadConnection()).Get(0)->Visible, !was);
}

TEST_F(SettingsWriterTest, StampNamesAreCutToFiveCharactersAndAnEmptyTableGetsItsRow)
{
    // The order is calling user, Stamp1, Stamp2, Stamp3. The first name has 7 characters and keeps
    // 5, the second has 6 and loses its last, the third has 3 and stays whole.
    const TStampNames names{QStringLiteral("利用者の皆さま"), QStringLiteral("栄養士長さん"), QStringLiteral("調理師"),
                            QString()};
    ASSERT_TRUE(Writer().SaveStampNames(names));
    EXPECT_EQ(Value(QStringLiteral("SELECT Stamp1 FROM StampName")).toString(), QStringLiteral("栄養士長さ"));
    EXPECT_EQ(Sorvane->CallingUser, QStringLiteral("利用者の皆"));

    // Without a row an UPDATE matches nothing and still succeeds, so the save has to insert the
    // row itself.
    Exec(QStringLiteral("DELETE FROM StampName"));
    ASSERT_TRUE(Writer().SaveStampNames(names));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM StampName")), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT Stamp2 FROM StampName")).toString(), QStringLiteral("調理師"));
    EXPECT_EQ(Sorvane->Stamp3, QString());
}

TEST_F(SettingsWriterTest, AStepThatFailsRollsBackLogsItsLineAndLeavesTheProgramAsItWas)
{
    // The sixth nutrient rather than the first, so that a writer going down the list has changed
    // rows before it is refused.
    const QString lateCol = NutritionPropertys->Get(5)->FieldName;
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::function<bool(TConfigWriter&)> save;
        QString line;
    };
    // The cases share one database and their damage adds up, so their order counts: the refused
    // row needs ColName, which the second case drops for good.
    const Case cases[] = {
        {"a row of ColName refused after others were written",
         [&] {
             // RAISE(ABORT) undoes only the statement that fired it and leaves the transaction
             // open, so the rows written earlier go back only if the writer rolls back.
             Exec(QStringLiteral("CREATE TRIGGER %1.refuse BEFORE UPDATE ON ColName WHEN NEW.Col = '%2' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                      .arg(SchemaOf(QStringLiteral("ColName")), lateCol));
         },
         [&](TConfigWriter& w) {
             // With every flag false, a first nutrient that was visible would read 0 afterwards if
             // its update were not rolled back.
             QList<bool> none;
             for (int i = 0; i < NutritionPropertys->Count(); ++i)
                 none << false;
             return w.SaveNutrientVisibility(none);
         },
         QStringLiteral("TConfigForm.Save-WriteError")},
        {"ColName dropped", [&] { Exec(QStringLiteral("DROP TABLE %1.ColName").arg(SchemaOf(QStringLiteral("ColName")))); },
         [&](TConfigWriter& w) { return w.SaveNutrientVisibility(Flipped(NutritionPropertys, 0)); },
         QStringLiteral("TConfigForm.Save-TableOpen-Error")},
        {"IBColName dropped",
         [&] { Exec(QStringLiteral("DROP TABLE %1.IBColName").arg(SchemaOf(QStringLiteral("IBColName")))); },
         [&](TConfigWriter& w) { return w.SaveIntakeVisibility(Flipped(IBNutritionPropertys, 0)); },
         QStringLiteral("TConfigForm.Save-IBTableOpen-Error")},
        {"StampName dropped",
         [&] { Exec(QStringLiteral("DROP TABLE %1.StampName").arg(SchemaOf(QStringLiteral("StampName")))); },
         [&](TConfigWriter& w) { return w.SaveStampNames({QStringLiteral("A"), QStringLiteral("B"), {}, {}}); },
         QStringLiteral("TRVKConfigForm.Save-TableOpen-Error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<bool> visible = Flipped(NutritionPropertys, -1);
        const QString stamp = Sorvane->Stamp1;
        const bool hasColName = Exists(QStringLiteral("ColName"));
        // From the third case on ColName is gone, and reading it would fail.
        const int firstVisible = hasColName ? Visible(QStringLiteral("ColName"), NutritionPropertys->Get(0)->FieldName) : 0;
        c.damage();
        TConfigWriter writer(&Con());
        EXPECT_FALSE(c.save(writer));
        // Lines of earlier cases stay in the log, so only the last one belongs to this case.
        EXPECT_EQ(LogLines().last(), c.line);
        EXPECT_EQ(Con().TransactionDepth(), 0);
        EXPECT_EQ(Flipped(NutritionPropertys, -1), visible);
        EXPECT_EQ(Sorvane->Stamp1, stamp);
        // Asked again because the damage of this very case may have dropped the table.
        if (hasColName && Exists(QStringLiteral("ColName"))) {
            EXPECT_EQ(Visible(QStringLiteral("ColName"), NutritionPropertys->Get(0)->FieldName), firstVisible);
        }
    }
}
