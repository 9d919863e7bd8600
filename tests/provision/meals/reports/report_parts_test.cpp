/*
 * Checks that six meal reports handle an output file that cannot be created in the same way: one
 * message box, one log line and no file opened in the viewer. The temporary folder is renamed and
 * a plain file takes its place, then the reports print in turn, and the folder is put back at the
 * end.
 */
#include "provision/meals/reports/inspection_log.h"
#include "provision/meals/reports/intake_standard_report.h"
#include "provision/meals/reports/meal_count_table.h"
#include "provision/meals/reports/meal_menu_table.h"
#include "provision/meals/reports/monthly_menu_table.h"
#include "provision/meals/reports/weekly_menu_table.h"

#include "core/nutrition_values.h"
#include "platform/temp_folder.h"
#include "provision/meals/provided_meal.h"

#include "menu_calendar_fixture.h"
#include "pdf/report/report_fixture.h"

#include <QDir>

using MealReportFrameTest = MenuCalendarReportTest;

TEST_F(MealReportFrameTest, AReportFileThatCannotBeCreatedIsLoggedAndShownByEveryReport)
{
    TDiKoFiles& days = Days();
    TProvideMealFile* meal = StoredMeal(QStringLiteral("園"));
    TIBNutrition standard;
    const struct {
        const char* ClassName;
        std::function<void()> Print;
    } reports[] = {
        {"TPrintKondate1", [&] { TPrintKondate1(&days).Print("園", QDate(2024, 4, 1), TQXPageSize::psA3yoko); }},
        {"TPrintKondate2", [&] { TPrintKondate2(&days).Print("園", QDate(2024, 4, 1), TQXPageSize::psA3yoko); }},
        {"TPrintKondate3", [&] { TPrintKondate3(&days).Print("園", QDate(2024, 4, 1), TQXPageSize::psA3yoko); }},
        {"TPrintKensyoku", [&] { TPrintKensyoku(&days).Print("園", QDate(2024, 4, 1), QDate(2024, 4, 1), TQXPageSize::psA4yoko); }},
        {"TPrintIB", [&] { TPrintIB().Print("園", standard, TQXPageSize::psA3tate); }},
        {"TPrintPCount", [&] { TPrintPCount().Print(*meal, meal->DiaryCD(), QDate(2024, 4, 1), TQXPageSize::psA3yoko); }},
    };
    // A plain file stands where the temporary folder was.
    const QString path = platform::TempFolder().chopped(1);
    // Renaming keeps the folder's contents, so the same folder can be brought back after the loop.
    ASSERT_TRUE(QDir().rename(path, path + QStringLiteral(".away")));
    {
        // The block closes the file, but it stays on disk under the folder's name, so no file can
        // be created below that path.
        QFile blocker(path);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    for (const auto& r : reports) {
        Boxes.clear();
        // The log keeps growing over the loop, so each report is measured against the number of
        // lines before it.
        const int logged = int(LogLines().size());
        FakeShell shell;
        r.Print();
        EXPECT_TRUE(shell.Opened.isEmpty()) << r.ClassName;
        ASSERT_EQ(Boxes.size(), 1) << r.ClassName;
        EXPECT_TRUE(Boxes[0].contains(QStringLiteral("作成できません"))) << r.ClassName;
        ASSERT_EQ(LogLines().size(), logged + 1) << r.ClassName;
        // The log line starts with the report's own class name, which shows that the failure was
        // reported by the class that printed.
        EXPECT_TRUE(LogLines().last().startsWith(QString::fromUtf8(r.ClassName) + QStringLiteral(".PrintMain-")))
            << LogLines().last().toStdString();
    }
    // The blocking file has to go first, since QDir::rename fails when the target name exists.
    QFile::remove(path);
    ASSERT_TRUE(QDir().rename(path + QStringLiteral(".away"), path));
}
