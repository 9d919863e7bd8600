/*
 * Prints a month as weekly menu pages, one grid for each Sunday-to-Saturday week that touches the
 * month. Print sets the titles, walks the weeks and starts a new page before each week but the
 * first. PrintWeek fills and prints one grid, and WeekDayText labels its days. Both read the month
 * and page size from fields, so Print must set those before the first week is laid out.
 */
#include "provision/meals/reports/weekly_menu_table.h"

#include "core/app_context.h"
#include "pdf/report/report_document.h"

namespace {

const QString kClassName = QStringLiteral("TPrintKondate2");
const TBySize kFontSize{10, 13, 13, 10, 11, 14};
const TBySize kMealRowHeight{9, 12, 12, 16, 10, 13};
constexpr int kMaxWeeks = 6;

} // namespace

TPrintKondate2::TPrintKondate2(TDiKoFiles* KoFiles) : TPrintKondateWeekBase(KoFiles, kClassName) {}

QString TPrintKondate2::WeekDayText(const QDate& date) const
{
    // With May printed, 30 April gets "4月" before its day text, while 1 May gets the day text
    // alone.
    return date.month() == PrintMonth ? DayText(date) : QStringLiteral("%1月").arg(date.month()) + DayText(date);
}

void TPrintKondate2::Print(const QString& Name, const QDate& PrintDate, TQXPageSize PageSize)
{
    PrintMealReport(kClassName, PageSize, [&](TMVTPdfEx& pdf) {
        db::Connection* con = ReportConnection();
        LoadMeal();
        Size = PageSize;
        PrintName = Name;
        PrintMonth = PrintDate.month();
        pdf.Title = {QStringLiteral("献立表"), 22, TPDFFontID::fiGothic, TQXAlign::alCenter};
        pdf.SetSubTitleRows(3);
        pdf.SubTitle(0).Value.clear();
        pdf.SubTitle(1) = {QStringLiteral(" %1年%2月").arg(PrintDate.year()).arg(PrintMonth), 16, TPDFFontID::fiGothic,
                           TQXAlign::alLeft};
        pdf.SubTitle(2) = {QStringLiteral(" ") + PrintName, 16, TPDFFontID::fiGothic, TQXAlign::alLeft};
        pdf.PrintDate = false;
        pdf.PrintVelmora = true;

        const QDate first(PrintDate.year(), PrintMonth, 1);
        // Qt numbers Monday 1 to Sunday 7, so the remainder is the days since Sunday: a first on
        // Wednesday goes back 3 days, one on Sunday stays.
        QDate sunday = first.addDays(-(first.dayOfWeek() % 7));
        // A week counts when either end lies in the month. Six suffice: 31 days starting on a
        // Saturday span 6 + 31 = 37 days.
        for (int week = 0; week < kMaxWeeks && (sunday.month() == PrintMonth || sunday.addDays(6).month() == PrintMonth);
             ++week, sunday = sunday.addDays(7)) {
            if (week > 0)
                pdf.AddNewPage();
            PrintWeek(pdf, con, sunday);
        }
    });
}

void TPrintKondate2::PrintWeek(TMVTPdfEx& pdf, db::Connection* con, const QDate& sunday)
{
    auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    grid->SetColCount(8);
    grid->SetRowCount(1);
    if (StampBox)
        AddStampBox(pdf, 85);
    AppendWeekBlock(*grid, true);
    for (int d = 0; d < 7; ++d) {
        const QDate date = sunday.addDays(d);
        KondatePut(con, *grid, date, WeekDayText(date), 1 + d, 0);
    }
    grid->SetDefoltFont(TPDFFontID::fiGothic, BySize(kFontSize, Size));
    grid->Col(7)->SetRLineWrite(true);
    grid->Col(0)->SetWidthOfStrLen(1);
    grid->Col(0)->SetFontSize(12);
    for (int c = 1; c <= 7; ++c)
        grid->Col(c)->SetWidthOfStrLen(15);
    // A row gets the meal height as soon as one day cell is not filled; rows filled across all
    // seven days keep theirs.
    for (int r = 0; r < grid->RowCount(); ++r) {
        for (int c = 1; c <= 7; ++c) {
            if (!grid->Cells(c, r)->Fill) {
                grid->Row(r)->SetHeight(BySize(kMealRowHeight, Size));
                break;
            }
        }
    }
    grid->SetPrintItemRect(5, 1, 100, 90);
    pdf.Print();
}
