/*
 * Prints the whole month as a single grid, with meal names in column 0 and Sunday to Saturday in
 * columns 1 to 7. Print loads the meals, prepares the one-row grid that WalkMonth expects, and
 * lets the walk append the weeks while its callback writes the days. The callback also records the
 * date rows, which the height pass needs afterwards.
 */
#include "provision/meals/reports/monthly_menu_table.h"

#include "core/app_context.h"
#include "pdf/report/report_document.h"

namespace {

const QString kClassName = QStringLiteral("TPrintKondate1");
const TBySize kFontSize{10, 13, 13, 10, 11, 14};

} // namespace

TPrintKondate1::TPrintKondate1(TDiKoFiles* KoFiles) : TPrintKondateWeekBase(KoFiles, kClassName) {}

void TPrintKondate1::Print(const QString& Name, const QDate& PrintDate, TQXPageSize PageSize)
{
    PrintMealReport(kClassName, PageSize, [&](TMVTPdfEx& pdf) {
        db::Connection* con = ReportConnection();
        LoadMeal();
        if (StampBox)
            AddStampBox(pdf, 85);
        auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        grid->SetColCount(8);
        grid->SetRowCount(1);
        pdf.Title = {QStringLiteral("%1月献立表").arg(PrintDate.month()), 22, TPDFFontID::fiGothic, TQXAlign::alCenter};
        pdf.SetSubTitleRows(2);
        pdf.SubTitle(0) = {QStringLiteral(" %1年").arg(PrintDate.year()), 16, TPDFFontID::fiGothic, TQXAlign::alLeft};
        pdf.SubTitle(1) = {QStringLiteral(" ") + Name, 16, TPDFFontID::fiGothic, TQXAlign::alLeft};
        grid->SetDefoltFont(TPDFFontID::fiGothic, BySize(kFontSize, PageSize));
        grid->Col(7)->SetRLineWrite(true);

        // Date rows are recorded because the block length depends on the meal list. With four
        // meals and the snack third, both row sets add up to 17, giving date rows 0, 18, 36; a
        // meal with code 0 shortens the block.
        std::vector<int> dateRows;
        WalkMonth(*grid, PrintDate, 1, true, [&](const QDate& date, int col, int dateRow) {
            // Dates arrive in order, so comparing with the last entry is enough to store each
            // week's row once.
            if (dateRows.empty() || dateRows.back() != dateRow)
                dateRows.push_back(dateRow);
            // The result is not needed here: a day whose dishes could not be read keeps its date
            // above empty rows.
            KondatePut(con, *grid, date, DayText(date), col, dateRow);
            grid->Cells(col, dateRow)->FontSize = 12;
        });

        grid->Col(0)->SetWidthOfStrLen(1);
        grid->Col(0)->SetFontSize(12);
        for (int c = 1; c <= 7; ++c)
            grid->Col(c)->SetWidthOfStrLen(15);
        // The date rows of the later weeks keep the height a new row gets.
        for (int r = 0; r < grid->RowCount(); ++r) {
            // Row 0 is a date row too, but it is given the height of the dish rows.
            if (r == 0 || std::find(dateRows.begin(), dateRows.end(), r) == dateRows.end())
                grid->Row(r)->SetHeight(12);
        }
        grid->SetPrintItemRect(2, 1, 100, 97);
        pdf.PrintDate = false;
        pdf.PrintVelmora = true;
        pdf.Print();
    });
}
