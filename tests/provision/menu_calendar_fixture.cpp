/*
 * Builds a menu calendar in the database and turns a print into a readable report. SetUp saves an
 * empty calendar, AddDay writes day menus under its code, and Days() loads them into a store for
 * the reports. FillCalcData calculates the nutrition rows from such a store, for reports that show
 * them. Printed catches the file a report opens, has qpdf check it and returns a reader on its
 * contents.
 */
#include "menu_calendar_fixture.h"

#include "core/app_context.h"
#include "evaluation/calc_data.h"
#include "pdf/report/report_fixture.h"

#include <QProcess>

void MenuCalendarReportTest::SetUp()
{
    MealTest::SetUp();
    if (HasFatalFailure())
        return;
    diary = DiFiles->CreateNewPMDiary();
    // Saving takes a day store as well, and a new calendar has no days, so an empty one is passed.
    TDiKoFiles none(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), diary);
    ASSERT_TRUE(diary->Save(none));
}

void MenuCalendarReportTest::AddDay(const QDate& date, const std::map<int, QStringList>& dishes, bool ingredient)
{
    const int ko = nextKo_++;
    Exec(QStringLiteral("INSERT INTO D_Ko (Diary, Code, Day, Name, Mk_date, Type, Parent) "
                        "VALUES (?, ?, ?, ' ', '2024-04-01 12:00:00', 3, 0)"),
         {diary->FileCode(), ko, date});
    // The code runs on across the meals, so 100 - code stays unique within the day.
    int code = 15;
    for (const auto& [meal, names] : dishes) {
        // With two dishes, the second name is stored first with sort_no 100 and the first name
        // next with 99, so ascending sort_no restores the given order.
        for (int i = 0; i < names.size(); ++i, ++code) {
            // Inserted backwards, so that only sort_no gives the order.
            Exec(QStringLiteral("INSERT INTO D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu, Mk_Date, Rymemo) "
                                "VALUES (?, ?, ?, ?, ?, ?, 1, '2024-04-01 12:00:00', '')"),
                 {diary->FileCode(), ko, 100 - code, 100 - i, meal, names[names.size() - 1 - i]});
            // Ry repeats the Code of the dish just stored, which ties the ingredient line to it.
            if (ingredient)
                Exec(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                    "SELECT ?, ?, ?, ?, 0, Code, PecNo, 150, 150, 1 FROM zmst WHERE PecNo = 82"),
                     {diary->FileCode(), ko, meal, 100 - code});
        }
    }
}

TDiKoFiles& MenuCalendarReportTest::Days()
{
    // The previous store is destroyed here, so references from earlier calls must no longer be
    // used.
    days_ = std::make_unique<TDiKoFiles>(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), diary);
    EXPECT_TRUE(days_->Load());
    return *days_;
}

void MenuCalendarReportTest::FillCalcData(TDiKoFiles& days, const QDate& start, const QDate& end)
{
    TCalcDataWriter writer(Con());
    ASSERT_TRUE(writer.Begin());
    for (QDate date = start; date <= end; date = date.addDays(1)) {
        // Dates without a day menu are passed over; both ends of the period are included.
        if (TDiKoFile* day = days.SerchDateItem(date)) {
            ASSERT_TRUE(day->InsertCalcTableofDiary());
        }
    }
    ASSERT_TRUE(writer.Commit());
}

TReportReader MenuCalendarReportTest::Printed(const std::function<void()>& print)
{
    // The fake shell must exist before the print, as it records what the report opens.
    FakeShell shell;
    print();
    // A function that returns a value cannot use ASSERT, so the check goes on and the list is
    // tested again before first().
    EXPECT_EQ(shell.Opened.size(), 1);
    if (!shell.Opened.isEmpty()) {
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), shell.Opened.first()});
        qpdf.waitForFinished();
        EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
    }
    const TReportReader report(shell.Contents);
    EXPECT_EQ(report.Problem(), QString());
    return report;
}
