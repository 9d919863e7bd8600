/*
 * Prints a month of meal counts with the days as columns and the meals as rows, split into
 * recipients and staff. Print sizes the grid from the length of the month, fills in the headings,
 * reads the counts and places each by its date and by the row CountRow gives. The same counts are
 * collected in an array per day, from which the daily totals and then the monthly totals are
 * formed. Failures to read are logged and the table is printed anyway.
 */
#include "provision/meals/reports/meal_count_table.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "pdf/report/report_document.h"
#include "provision/meals/meal_counts.h"
#include "provision/meals/provided_meal.h"

namespace {

const QString kClassName = QStringLiteral("TPrintPCount");
const TBySize kFontSize{10, 15, 13, 14, 11, 14};
const TBySize kRowHeight{9, 40, 40, 30, 10, 13};
constexpr int kRows = 13;
// The rows are tied together: two heading rows, four meals and a total for recipients, the same
// for staff, then the grand total. The staff block lies five rows below the recipients, a distance
// also used in CountRow, SetHeadings and the totals.
constexpr int kFirstCount = 2;   // recipients, rows 2 to 5; staff rows 7 to 10
constexpr int kRecipientsTotal = 6;
constexpr int kStaffTotal = 11;
constexpr int kGrandTotal = 12;

// The row of a count: meal codes 1 to 4, categories 0 (recipients) and 1 (staff); -1 for any other.
int CountRow(const TMealCount& count)
{
    if (count.Meal < 1 || count.Meal > 4 || count.Type < 0 || count.Type > 1)
        return -1;
    return 1 + count.Meal + 5 * count.Type;
}

void SetHeadings(TQXGridEx& grid, const TMeals& meals, const QDate& first, int days)
{
    // Columns 0 and 1 hold the captions, so day d stands in column d+1 and the monthly total
    // follows the last day. A month of 30 days has day 30 in column 31 and the total in column 32.
    const int total = days + 2;
    grid.Cells(0, 0)->Value = QStringLiteral("区分");
    grid.Cells(1, 0)->Value = QStringLiteral("食事");
    grid.Cells(total, 0)->Value = QStringLiteral("合計");
    for (int d = 1; d <= days; ++d) {
        grid.Cells(d + 1, 0)->Value = QString::number(d);
        grid.Cells(d + 1, 1)->Value = ShortWeekday(first.addDays(d - 1));
    }
    const QString user = Sorvane->CallingUser;
    const struct {
        int Row;
        QString Caption;
    } groups[] = {{kFirstCount, user}, {kFirstCount + 5, QStringLiteral("職員")}};
    for (const auto& g : groups) {
        grid.Cells(0, g.Row)->Value = g.Caption;
        // The group caption spans its four meal rows.
        grid.Cells(0, g.Row)->SetMarge(0, g.Row + 3);
        for (int i = 0; i < 4; ++i)
            grid.Cells(1, g.Row + i)->Value = meals[size_t(i)].Name;
    }
    const struct {
        int Row;
        QString Caption;
    } totals[] = {{kRecipientsTotal, user + QStringLiteral("合計")},
                  {kStaffTotal, QStringLiteral("職員合計")},
                  {kGrandTotal, QStringLiteral("合計")}};
    for (const auto& t : totals) {
        TQXCell* cell = grid.Cells(0, t.Row);
        cell->Value = t.Caption;
        // Total rows have no meal name, so the caption takes both caption columns.
        cell->SetMarge(1, t.Row);
        grid.Row(t.Row)->SetFill(true);
    }
}

} // namespace

void TPrintPCount::Print(const TProvideMealFile& PMFile, int DiaryCD, const QDate& PrintDate, TQXPageSize PageSize)
{
    PrintMealReport(kClassName, PageSize, [&](TMVTPdfEx& pdf) {
        pdf.Title = {QStringLiteral("食数表"), 22, TPDFFontID::fiGothic, TQXAlign::alCenter};
        pdf.SetSubTitleRows(3);
        pdf.SubTitle(0) = {QString(), 11, TPDFFontID::fiGothic, TQXAlign::alLeft};
        pdf.SubTitle(1) = {QStringLiteral(" ") + PMFile.FileName(), 16, TPDFFontID::fiGothic, TQXAlign::alLeft};
        pdf.SubTitle(2) = {QStringLiteral(" %1年%2月").arg(PrintDate.year()).arg(PrintDate.month()), 16,
                           TPDFFontID::fiGothic, TQXAlign::alLeft};
        db::Connection* con = ReportConnection();
        // Must precede SetHeadings, which writes the names of these meals.
        LoadMeals(Meal);

        // Any date of the month will do as PrintDate; the table starts from the first day.
        const QDate first(PrintDate.year(), PrintDate.month(), 1);
        const int days = first.daysInMonth();
        const int totalCol = days + 2;
        auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        grid->SetColCount(days + 3);
        grid->SetRowCount(kRows);
        grid->SetDefoltFont(TPDFFontID::fiGothic, BySize(kFontSize, PageSize));
        SetHeadings(*grid, Meal, first, days);

        // SetData: the counts by day and row, then the totals; a cell without a count is 0.
        std::vector<std::array<int, kRows>> sums(size_t(days + 1), std::array<int, kRows>{});
        std::vector<TMealCount> counts;
        // Either failure leaves `counts` empty, and the total rows then show 0.
        if (!con) {
            SVLog(kClassName + QStringLiteral(".SetData-DBConnection-Error"));
        } else if (!TMealCountWork(*con, DiaryCD).ReadMonth(first.year(), first.month(), counts)) {
            SVLog(kClassName + QStringLiteral(".[w_ParsonCount]-Open-Error"));
        }
        int skipped = 0;
        for (const TMealCount& count : counts) {
            const int row = CountRow(count);
            // An invalid date has day 0 and would write into the column of meal names; a date from
            // another month would be added to the same day number here.
            if (row < 0 || !count.Date.isValid() || count.Date.month() != first.month()) {
                ++skipped;
                continue;
            }
            grid->Cells(count.Date.day() + 1, row)->Value = QString::number(count.Count);
            sums[size_t(count.Date.day())][size_t(row)] += count.Count;
        }
        // One log entry gives the number of skipped rows instead of an entry for each.
        if (skipped > 0)
            SVLog(kClassName + QStringLiteral(".SetData-%1 rows without a meal 1-4 or category 0-1 skipped").arg(skipped));
        std::array<int, kRows> month{};
        for (int d = 1; d <= days; ++d) {
            auto& day = sums[size_t(d)];
            for (int i = 0; i < 4; ++i) {
                // Recipients of 30, 45, 42 and 0 with staff of 2, 5, 3 and 0 give 117 and 10,
                // hence 127 for the day.
                day[kRecipientsTotal] += day[size_t(kFirstCount + i)];
                day[kStaffTotal] += day[size_t(kFirstCount + 5 + i)];
            }
            day[kGrandTotal] = day[kRecipientsTotal] + day[kStaffTotal];
            for (const int row : {kRecipientsTotal, kStaffTotal, kGrandTotal})
                grid->Cells(d + 1, row)->Value = QString::number(day[size_t(row)]);
            // Runs after the totals of the day are set, because it adds up the total rows along
            // with the meals. The last column can then be written for all rows in the same way.
            for (int r = kFirstCount; r < kRows; ++r)
                month[size_t(r)] += day[size_t(r)];
        }
        for (int r = kFirstCount; r < kRows; ++r)
            grid->Cells(totalCol, r)->Value = QString::number(month[size_t(r)]);

        grid->Row(1)->SetTLineWrite(false);
        // Alignment goes from general to particular: columns first, then the two heading rows,
        // then the captions of the totals. In another order the day numbers would lose their
        // centring or the captions their right alignment.
        for (int c = 2; c <= totalCol; ++c)
            grid->Col(c)->SetAlign(TQXAlign::alRight);
        for (int c : {0, 1})
            grid->Col(c)->SetAlign(TQXAlign::alCenter);
        for (int r : {0, 1})
            grid->Row(r)->SetAlign(TQXAlign::alCenter);
        for (const int row : {kRecipientsTotal, kStaffTotal, kGrandTotal})
            grid->Cells(0, row)->Align = TQXAlign::alRight;
        grid->Col(0)->SetWidthOfStrLen(5);
        grid->Col(1)->SetWidthOfStrLen(3);
        for (int c = 2; c < totalCol; ++c)
            grid->Col(c)->SetWidthOfStrLen(2);
        grid->Col(totalCol)->SetWidthOfStrLen(3);
        grid->Row(kRows - 1)->SetBLineWrite(true);
        grid->Col(totalCol)->SetRLineWrite(true);
        // Starts below the headings, which keep their own height.
        for (int r = kFirstCount; r < kRows; ++r)
            grid->Row(r)->SetHeight(BySize(kRowHeight, PageSize));
        grid->SetPrintItemRect(15, 0, 100, 100);
        pdf.Print();
    });
}
