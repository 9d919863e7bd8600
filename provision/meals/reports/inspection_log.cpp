/*
 * Lays out one inspection page per day as a single grid with a label column and three columns for
 * each of four meals. The upper rows hold meal names and dishes, the lower ones a form to be
 * filled in by hand. Print loads the meals once and then, for each day, builds the empty form,
 * puts in the dishes and sets the page around it. The later steps rely on the rows and merged
 * cells that BuildForm creates.
 */
#include "provision/meals/reports/inspection_log.h"

#include "core/app_context.h"
#include "diary/diaries/day_menu.h"
#include "diary/diaries/day_menu_store.h"
#include "pdf/report/report_document.h"

namespace {

const QString kClassName = QStringLiteral("TPrintKensyoku");
const TBySize kFontSize{10, 11, 13, 10, 11, 14};
const TBySize kRowHeight{9, 15, 12, 16, 10, 13};
constexpr TColor kFormLineColor = 0xBEBEBE;
// Row 0 holds the meal names and rows 1 to 10 the dishes (MealRowCnt), so the form begins at 11.
// Its ten entries end at row 20, which gives kRows = 21. Adding a form entry or a dish row means
// changing these numbers too.
constexpr int kFormRow = 11;
constexpr int kRows = 21;
// One label column plus four meals of three columns each.
constexpr int kCols = 13;

// The evaluation form: its label and the texts of a meal's three columns.
struct TFormRow {
    const char* Label;
    const char* Choices[3];
};
const TFormRow kForm[] = {
    {"喫食時間", {"", "時", "分"}},       {"検食時間", {"", "時", "分"}},         {"検食者", {"", "", ""}},
    {"かたさ", {"かたい", "普通", "柔らかい"}}, {"味付け", {"辛い", "普通", "甘い"}},     {"温度", {"温かい", "普通", "冷たい"}},
    {"分量", {"多い", "普通", "少ない"}},     {"盛付け", {"良い", "普通", "悪い"}},       {"異物", {"有", "", "無"}},
    {"残食", {"多", "少", "無"}},
};

} // namespace

void TPrintKensyoku::LoadMeal()
{
    LoadMeals(Meal);
}

void TPrintKensyoku::BuildForm(TQXGridEx& grid) const
{
    grid.SetColCount(kCols);
    grid.SetRowCount(kRows);
    for (int c = 0; c < kCols; ++c) {
        grid.Col(c)->SetWidthOfStrLen(5);
        // Only the meal boundaries draw vertical lines.
        if (c > 0 && (c - 1) % 3 != 0)
            grid.Col(c)->SetLLineWrite(false);
    }
    for (int r = 1; r < kFormRow; ++r)
        grid.Row(r)->SetTLineWrite(false);
    // Above the form each meal needs one wide cell, so its three columns are merged: meal 1 covers
    // columns 4 to 6. The form rows stay unmerged because each choice has its own column.
    for (int r = 0; r < kFormRow; ++r) {
        for (int i = 0; i < 4; ++i) {
            TQXCell* cell = grid.Cells(3 * i + 1, r);
            cell->SetMarge(3 * i + 3, r);
            if (i == 3)
                cell->RightLineWrite = true;
        }
    }
    grid.Row(0)->SetAlign(TQXAlign::alCenter);
    grid.Row(0)->SetBLineWrite(true);
    for (int i = 0; i < 4; ++i)
        grid.Cells(3 * i + 1, 0)->Value = Meal[size_t(i)].Name;
    // The label column has no text beside the dishes, so its cells there become one.
    grid.Cells(0, 0)->SetMarge(0, kFormRow - 1);

    for (int k = 0; k < int(std::size(kForm)); ++k) {
        const int r = kFormRow + k;
        grid.Row(r)->SetAlign(TQXAlign::alCenter);
        if (r > kFormRow)
            grid.Row(r)->SetTLineColor(kFormLineColor);
        grid.Cells(0, r)->Value = QString::fromUtf8(kForm[k].Label);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j)
                grid.Cells(3 * i + 1 + j, r)->Value = QString::fromUtf8(kForm[k].Choices[j]);
    }
    grid.Col(kCols - 1)->SetRLineWrite(true);
    grid.Row(kRows - 1)->SetBLineWrite(true);
}

// Needs the form built first, because the names go into the left cell of each merged block.
// Without a menu for the day, or when its dishes cannot be read, the rows stay blank and the form
// is printed all the same.
void TPrintKensyoku::KondatePut(db::Connection* con, TQXGridEx& grid, const QDate& date) const
{
    TDiKoFile* day = PrintKo ? PrintKo->SerchDateItem(date) : nullptr;
    TDayDishes dishes;
    if (!day || !dishes.Read(con, kClassName, *day))
        return;
    for (int i = 0; i < 4; ++i) {
        const QStringList names = dishes.Names(Meal[size_t(i)].Code, MealRowCnt);
        // The shift by one skips the meal names; the tenth dish lands in row 10, directly above
        // the form.
        for (int k = 0; k < names.size(); ++k)
            grid.Cells(3 * i + 1, 1 + k)->Value = names[k];
    }
}

// Runs after BuildForm, since the heights are set for the rows present, and before pdf.Print,
// since the subtitle carries the date of this page.
void TPrintKensyoku::SetPage(TMVTPdfEx& pdf, TQXGridEx& grid, const QDate& date) const
{
    pdf.Title = {QStringLiteral("検食簿"), 22, TPDFFontID::fiGothic, TQXAlign::alCenter};
    pdf.SetSubTitleRows(3);
    pdf.SubTitle(0) = {QString(), 11, TPDFFontID::fiGothic, TQXAlign::alLeft};
    pdf.SubTitle(1) = {QStringLiteral(" %1年%2月%3日(%4)").arg(date.year()).arg(date.month()).arg(date.day()).arg(ShortWeekday(date)),
                       14, TPDFFontID::fiGothic, TQXAlign::alLeft};
    pdf.SubTitle(2) = {QStringLiteral(" ") + PrintName, 14, TPDFFontID::fiGothic, TQXAlign::alLeft};
    grid.SetDefoltFont(TPDFFontID::fiGothic, BySize(kFontSize, Size));
    for (int r = 0; r < grid.RowCount(); ++r)
        grid.Row(r)->SetHeight(BySize(kRowHeight, Size));
    grid.SetPrintItemRect(5, 1, 100, 80);
    AddStampBox(pdf, 79);
    auto* remarks = pdf.PrintItem(pdf.AddTextBox());
    remarks->Value = QStringLiteral("所感");
    remarks->SetPrintItemRect(81, 1, 98, 19);
}

void TPrintKensyoku::Print(const QString& Name, const QDate& StartDate, const QDate& EndDate, TQXPageSize PageSize)
{
    PrintMealReport(kClassName, PageSize, [&](TMVTPdfEx& pdf) {
        db::Connection* con = ReportConnection();
        // The meal names and codes, the paper size and the name are read by the steps inside the
        // loop, so they are set before the first day.
        LoadMeal();
        Size = PageSize;
        PrintName = Name;
        for (QDate date = StartDate; date <= EndDate; date = date.addDays(1)) {
            // The new page comes before each day except the first, so none is left over at the
            // end.
            if (date != StartDate)
                pdf.AddNewPage();
            auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
            BuildForm(*grid);
            KondatePut(con, *grid, date);
            SetPage(pdf, *grid, date);
            pdf.Print();
        }
    });
}
