/*
 * Prints a month's menus one meal at a time by running the base class's month walk once per meal,
 * each time into a new grid on its own page. The member FPageMeal ties the parts together: Print
 * advances it, MealRows gives rows to that meal alone, and PutEnergy looks up that meal's code.
 * Within a page, WalkMonth hands over each date with its column and date row, KondatePut writes
 * the date and dishes, and PutEnergy then overwrites the last dish row. Row styling comes last,
 * once the number of weeks is known.
 */
#include "provision/meals/reports/meal_menu_table.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "pdf/report/report_document.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

namespace {

const QString kClassName = QStringLiteral("TPrintKondate3");
const TBySize kFontSize{10, 13, 13, 8, 10.5, 14};
// With its date row a week takes kDishRows + 1 = 9 rows, which the styling loop in Print relies on
// to find the date rows.
constexpr int kDishRows = 8;
constexpr TColor kEnergyLineColor = 0x999999;

} // namespace

TPrintKondate3::TPrintKondate3(TDiKoFiles* KoFiles) : TPrintKondateBase(KoFiles, kClassName) {}

// The base class asks this for each meal position while it appends a week block or places dishes.
// Only the current page's meal gets rows, so its dishes start directly under the date row whatever
// its position.
int TPrintKondate3::MealRows(int pos) const
{
    return pos == FPageMeal ? kDishRows : 0;
}

// The salt is padded together with its unit to five characters: "2.5g" gains one leading space,
// "12.5g" none, and a longer text is not cut.
QString TPrintKondate3::EnergyText(double energy, double salt)
{
    return QStringLiteral("   エネルギー:") + FormatFloat(QStringLiteral("0"), energy) + QStringLiteral("Kcal     ") +
           QStringLiteral("食塩:") + (FormatFloat(QStringLiteral("0.0"), salt) + QStringLiteral("g")).rightJustified(5);
}

void TPrintKondate3::PutEnergy(db::Connection* con, TQXGridEx& grid, const QDate& date, int col, int dateRow) const
{
    // A date without a day menu counts as read even when there is no connection, so a null `con`
    // does arrive here.
    if (!con)
        return;
    db::DataSet set;
    if (!set.Open(*con, QStringLiteral("SELECT Ene, Esa FROM w_CalcData_Meal_Nutrition WHERE KDay = ? AND Meal = ?"),
                  {date.toString(Qt::ISODate), Meal[size_t(FPageMeal)].Code})) {
        SVLog(kClassName + QStringLiteral(".KondatePut--ADODataSet[w_CalcData_Meal_Nutrition]Open ERR!"));
        return;
    }
    set.First();
    if (set.Eof())
        return;
    // For a date row of 9 the dishes take rows 10 to 17. The energy line replaces row 17, so an
    // eighth dish written there by KondatePut is lost, and the grey line goes under row 16.
    grid.Cells(col, dateRow + kDishRows)->Value =
        EnergyText(set.FieldByName(QStringLiteral("Ene")).AsFloat(), set.FieldByName(QStringLiteral("Esa")).AsFloat());
    TQXCell* above = grid.Cells(col, dateRow + kDishRows - 1);
    above->BottomLineWrite = true;
    above->BottomLineColor = kEnergyLineColor;
}

void TPrintKondate3::Print(const QString& Name, const QDate& PrintDate, TQXPageSize PageSize)
{
    PrintMealReport(kClassName, PageSize, [&](TMVTPdfEx& pdf) {
        db::Connection* con = ReportConnection();
        LoadMeal();
        pdf.PrintDate = false;
        pdf.PrintVelmora = true;
        pdf.SetSubTitleRows(1);
        pdf.SubTitle(0) = {QStringLiteral(" %1年 ").arg(PrintDate.year()) + Name, 16, TPDFFontID::fiGothic, TQXAlign::alLeft};
        // The loop variable is a member because MealRows and PutEnergy read it. It must hold the
        // page's meal before WalkMonth runs.
        for (FPageMeal = 0; FPageMeal < int(Meal.size()); ++FPageMeal) {
            if (StampBox)
                AddStampBox(pdf, 85);
            auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
            grid->SetColCount(7);
            grid->SetRowCount(1);
            pdf.Title = {QStringLiteral("%1月 %2献立表").arg(PrintDate.month()).arg(Meal[size_t(FPageMeal)].Name), 24,
                         TPDFFontID::fiGothic, TQXAlign::alCenter};
            grid->SetDefoltFont(TPDFFontID::fiGothic, BySize(kFontSize, PageSize));
            grid->Col(6)->SetRLineWrite(true);
            WalkMonth(*grid, PrintDate, 0, false, [&](const QDate& date, int col, int dateRow) {
                const bool read = KondatePut(con, *grid, date, DayText(date), col, dateRow);
                grid->Cells(col, dateRow)->FontSize = 12;
                // A failed dish query skips the energy line as well, leaving just the date. A date
                // with no day menu still gets its energy looked up.
                if (read)
                    PutEnergy(con, *grid, date, col, dateRow);
            });
            for (int c = 0; c < 7; ++c)
                grid->Col(c)->SetWidthOfStrLen(19);
            for (int r = 0; r < grid->RowCount(); ++r) {
                TQXRow* row = grid->Row(r);
                // Week blocks are equally long here, so the date rows are 0, 9, 18 and so on. They
                // carry the line that separates the weeks.
                if (r % (kDishRows + 1) == 0) {
                    row->SetFontSize(12);
                    row->SetHeight(13);
                    row->SetTLineWrite(true);
                } else {
                    row->SetHeight(12);
                    row->SetTLineWrite(false);
                }
            }
            grid->Row(0)->SetTLineWrite(true);
            grid->Row(grid->RowCount() - 1)->SetBLineWrite(true);
            grid->SetPrintItemRect(2, 1, 100, 96);
            pdf.Print();
            if (FPageMeal < int(Meal.size()) - 1)
                pdf.AddNewPage();
        }
    });
}
