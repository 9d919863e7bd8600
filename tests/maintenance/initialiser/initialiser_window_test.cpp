/*
 * Takes links out of the installed link table, runs the initialiser over it and expects the table
 * to be as it was. The rows are read before the deletion and compared after each of two runs, so a
 * second run may neither add nor drop a link.
 */
#include "maintenance/initialiser/initialiser_window.h"
#include "maintenance/maintenance_messages.h"

#include "maintenance_fixture.h"

namespace {

class InitialiserTest : public MaintenanceTest {
protected:
    void Run()
    {
        initialiser::TForm1 form(SelfPath(QStringLiteral("SVInit")));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.windowTitle(), msg::InitialiserCaption);
        form.StartInitProcess();
    }

    // The order by name makes the lists comparable even if links come back in other positions of
    // the table.
    QStringList Links() { return Rows(QStringLiteral("Sorv2.mdb"), QStringLiteral("SELECT * FROM SVLinks ORDER BY LinkName")); }
};

TEST_F(InitialiserTest, LinksThatTheTemplateLostComeBackOnce)
{
    const QStringList built = Links();
    ASSERT_FALSE(built.isEmpty());
    Exec(QStringLiteral("Sorv2.mdb"), QStringLiteral("DELETE FROM SVLinks WHERE LinkName IN ('DummySVR', 'Ry_Lib', 'zmst', 'CallenderTree')"));
    Run();
    EXPECT_EQ(Links(), built);
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join(QLatin1Char('\n')).toStdString();
    // One Dummy link per data file of the catalogue.
    EXPECT_EQ(Count(QStringLiteral("Sorv2.mdb"), QStringLiteral("SELECT count(*) FROM SVLinks WHERE RemoteName = 'Dummy'")),
              Count(QStringLiteral("SVTables.mdb"), QStringLiteral("SELECT count(DISTINCT DBName) FROM Tables")));

    Run();
    EXPECT_EQ(Links(), built);
}

} // namespace
