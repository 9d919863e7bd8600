/*
 * Reads the ingredient lines of the menus into RecData and turns them into either a printed table
 * per day or tab-separated text. GetData collects the whole result before it publishes any of it,
 * and both outputs start with it through ReadForOutput. PrintMain then moves one index through
 * RecData in nested day, meal and dish loops. Each ingredient row adds to all three running
 * totals, and each total row prints its own total and clears it for the next group.
 */
#include "evaluation/menu_detail_report.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "evaluation/calc_source.h"
#include "evaluation/evaluation_messages.h"
#include "evaluation/summary_report.h"
#include "pdf/report/single_grid_report.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

#include <QClipboard>
#include <QGuiApplication>

#include <optional>

namespace {

const QString kNetFormat = QStringLiteral("0.00");
const QString kReadStep = QStringLiteral("TMeisaiPrint.GetData-");
const QString kReadingError = kReadStep + QStringLiteral("ADODataSet[P_ko_meisai]Reading ERR!");
const QString kCrLf = QStringLiteral("\r\n");

// Without a property table the count is 0, so the loops over the definitions do nothing and the
// table is not dereferenced.
int DefinitionCount()
{
    return NutritionPropertys ? NutritionPropertys->Count() : 0;
}

// The places of the query's columns, found once for all its rows (-1 for a column it lacks): a
// lookup by name costs a walk over every column, and a line has some eighty of them.
struct MeisaiColumns {
    explicit MeisaiColumns(const db::Statement& row)
        : Date(row.ColumnIndex(QStringLiteral("Date"))), Date_Txt(row.ColumnIndex(QStringLiteral("Date_Txt"))),
          meal_no(row.ColumnIndex(QStringLiteral("meal_no"))), meal_Name(row.ColumnIndex(QStringLiteral("meal_Name"))),
          ry_sortNo(row.ColumnIndex(QStringLiteral("ry_sortNo"))), Ry_Code(row.ColumnIndex(QStringLiteral("Ry_Code"))),
          Ry_Name(row.ColumnIndex(QStringLiteral("Ry_Name"))), Z_sortNo(row.ColumnIndex(QStringLiteral("Z_sortNo"))),
          Z_Code(row.ColumnIndex(QStringLiteral("Z_Code"))), Z_Name(row.ColumnIndex(QStringLiteral("Z_Name"))),
          syoumi(row.ColumnIndex(QStringLiteral("syoumi")))
    {
        // One place per definition, hidden ones and missing columns included, so that index i
        // means the same nutrient here, in KoMeisaiRec::Nutrition and in the property table.
        for (int i = 0; i < DefinitionCount(); ++i)
            Nutrition.push_back(row.ColumnIndex(NutritionPropertys->Get(i)->FieldName));
    }
    int Date, Date_Txt, meal_no, meal_Name, ry_sortNo, Ry_Code, Ry_Name, Z_sortNo, Z_Code, Z_Name, syoumi;
    std::vector<int> Nutrition;
};

QString Text(const db::Statement& row, int column)
{
    return column < 0 ? QString() : row.ColumnText(column);
}

// Reads through a double and drops the fraction, so 3.7 gives 3. On failure `value` keeps what it
// held.
bool ReadInteger(const db::Statement& row, int column, int& value)
{
    double number = 0;
    if (!ReadReportNumber(row, column, number))
        return false;
    value = int(number);
    return true;
}

// Reads the lines one by one. The texts of a line mostly repeat those of the line before, whose
// storage they then share, and a day's date is parsed once.
class LineReader {
public:
    // The column places are taken from this row and used for every later one, so a reader serves
    // one query only.
    explicit LineReader(const db::Statement& row) : FColumns(row) {}

    // One line; false when a number is no number or the query has no day.
    bool Read(const db::Statement& row, const KoMeisaiRec* previous, KoMeisaiRec& rec)
    {
        if (FColumns.Date < 0)
            return false;
        const QString date = row.ColumnText(FColumns.Date);
        // Parses only when the text differs from the line before; consecutive lines of one day
        // reuse FDate.
        if (date != FDateText) {
            FDateText = date;
            FDate = QDate::fromString(date, Qt::ISODate);
        }
        rec.Date = FDate;
        // Returns the previous line's string when the texts are equal. QString copies share their
        // storage, so the newly read duplicate is released and a long list keeps one buffer for a
        // run of equal names.
        const auto shared = [previous](QString text, QString KoMeisaiRec::*field) {
            return previous && previous->*field == text ? previous->*field : text;
        };
        rec.Date_Txt = shared(Text(row, FColumns.Date_Txt), &KoMeisaiRec::Date_Txt);
        rec.meal_Name = shared(Text(row, FColumns.meal_Name), &KoMeisaiRec::meal_Name);
        rec.Ry_Name = shared(Text(row, FColumns.Ry_Name), &KoMeisaiRec::Ry_Name);
        rec.Z_Name = Text(row, FColumns.Z_Code) + QLatin1Char(' ') + Text(row, FColumns.Z_Name);
        if (!ReadInteger(row, FColumns.meal_no, rec.meal_no) || !ReadInteger(row, FColumns.ry_sortNo, rec.ry_sortNo)
            || !ReadInteger(row, FColumns.Ry_Code, rec.Ry_Code) || !ReadInteger(row, FColumns.Z_sortNo, rec.Z_sortNo)
            || !ReadReportNumber(row, FColumns.syoumi, rec.syoumi))
            return false;
        // Sized before the loop because ReadReportNumber writes straight into the elements.
        rec.Nutrition.assign(FColumns.Nutrition.size(), 0.0);
        for (size_t i = 0; i < FColumns.Nutrition.size(); ++i) {
            if (!ReadReportNumber(row, FColumns.Nutrition[i], rec.Nutrition[i]))
                return false;
        }
        return true;
    }

private:
    MeisaiColumns FColumns;
    QString FDateText;
    QDate FDate;
};

// Dates that could not be parsed are all invalid and compare equal, so neighbouring lines with
// such dates form one day.
bool SameDay(const KoMeisaiRec& a, const KoMeisaiRec& b)
{
    return a.Date == b.Date;
}

// Each of these tests includes the coarser one. Meal 1 of the next day therefore starts a new meal
// even when it directly follows meal 1 of the day before.
bool SameMeal(const KoMeisaiRec& a, const KoMeisaiRec& b)
{
    return SameDay(a, b) && a.meal_no == b.meal_no;
}

bool SameDish(const KoMeisaiRec& a, const KoMeisaiRec& b)
{
    return SameMeal(a, b) && a.ry_sortNo == b.ry_sortNo && a.Ry_Code == b.Ry_Code;
}

// The net grams and the visible nutrients of `sums`, as a total row prints them.
QStringList SumTexts(const std::vector<double>& sums)
{
    // The net grams are the last element but are printed first. back() needs a non-empty vector;
    // PrintMain sizes the totals to the definitions plus one, so this holds even with no
    // definitions.
    return QStringList{FormatFloat(kNetFormat, sums.back())} + VisibleNutrientTexts(sums);
}

} // namespace

// The members are emptied first and filled only at the end, from a local list, so every failure on
// the way leaves RecCount 0 and RecData empty.
bool TMeisaiPrint::GetData()
{
    RecCount = 0;
    RecData.clear();
    db::Connection* con = ReportConnection();
    if (!con || !con->IsOpen()) {
        SVLog(kReadStep + QStringLiteral("ADOConnection ERR!"));
        return false;
    }
    std::vector<KoMeisaiRec> records;
    // Created inside the callback because the column places can only be looked up once there is a
    // row.
    std::optional<LineReader> reader;
    bool readable = true;
    const db::Status s = db::ReadRows(*con, QStringLiteral("SELECT * FROM P_ko_meisai"), {}, [&](const db::Statement& row) {
        // The callback returns nothing to ReadRows, so after a bad line the remaining rows are
        // passed over here and the failure is reported after the read.
        if (!readable)
            return;
        if (!reader)
            reader.emplace(row);
        KoMeisaiRec rec;
        // The pointer to the last record is used before push_back, which may move the records and
        // would leave it dangling. A line that fails is still appended, but the local list is then
        // discarded.
        readable = reader->Read(row, records.empty() ? nullptr : &records.back(), rec);
        records.push_back(std::move(rec));
    });
    if (!s) {
        SVLog(kReadingError);
        SVLog(QStringLiteral("Massage:") + s.message);
        return false;
    }
    if (!readable) {
        SVLog(kReadingError);
        return false;
    }
    RecData = std::move(records);
    RecCount = int(RecData.size());
    return true;
}

// The failed read is tested first: it also leaves RecCount 0 and would otherwise be reported as
// having no data.
bool TMeisaiPrint::ReadForOutput()
{
    if (!GetData()) {
        ShowError(msg::DetailListUnreadable);
        return false;
    }
    if (RecCount == 0) {
        ShowInfo(msg::NoCalcData);
        return false;
    }
    return true;
}

bool TMeisaiPrint::PrintMain(const TCalcFlags& Flags)
{
    if (!ReadForOutput())
        return false;
    // One slot per definition and a last one for the net grams: with 40 definitions the size is 41
    // and the net grams are at index 40.
    const size_t sums = size_t(DefinitionCount()) + 1;
    DaySum.assign(sums, 0.0);
    MealSum.assign(sums, 0.0);
    RySum.assign(sums, 0.0);
    const auto size = TQXPageSize(Flags.PageSize);
    PrintSummary(QStringLiteral("TMeisaiPrint"), size, Flags, QStringLiteral("献立明細表"), 4, [&](TMVTPdf& pdf) {
        pdf.SubTitle(0).Value = Flags.Title1;
        pdf.SubTitle(1).Value = Flags.Title2;
        pdf.SubTitle(2).Value = Flags.Title3;
        TQXGrid& grid = *pdf.Grid();
        // Only the innermost loop advances `i`. Each outer loop still ends, because the record
        // that opens a group matches itself and so at least one ingredient row is added per dish.
        int i = 0;
        while (i < RecCount) {
            // The references to the first record of a day, meal and dish stay valid because
            // RecData is not changed while printing.
            const KoMeisaiRec& day = RecData[size_t(i)];
            if (Flags.DCode != 0)
                pdf.SubTitle(3).Value = day.Date_Txt;
            // The grid is used again for every day; this empties it of the previous day's rows,
            // which Print has already put out.
            SetGridTitle(grid);
            while (i < RecCount && SameDay(RecData[size_t(i)], day)) {
                const KoMeisaiRec& meal = RecData[size_t(i)];
                AddMealRow(grid, i);
                while (i < RecCount && SameMeal(RecData[size_t(i)], meal)) {
                    const KoMeisaiRec& dish = RecData[size_t(i)];
                    AddDishRow(grid, i);
                    while (i < RecCount && SameDish(RecData[size_t(i)], dish))
                        AddIngredientRow(grid, i++);
                    CloseBlock(grid);
                    AddDishTotalRow(grid);
                }
                CloseBlock(grid);
                AddMealTotalRow(grid);
            }
            CloseBlock(grid);
            AddDayTotalRow(grid);
            grid.Col(0)->SetWidthOfStrLen(NameColumnChars(size));
            for (int c = 1; c < grid.ColCount(); ++c)
                grid.Col(c)->SetWidthOfStrLen(4);
            pdf.Print();
        }
    });
    return true;
}

void TMeisaiPrint::SetGridTitle(TQXGrid& Grid)
{
    Grid.SetRowCount(0);
    SetNutrientGridTitle(Grid, QStringLiteral("食事"));
    const QString captions[] = {QStringLiteral("料理名"), QStringLiteral("材料名"), QString()};
    for (int row = 1; row <= 3; ++row) {
        TQXCell* cell = Grid.Cells(0, row);
        cell->Value = captions[row - 1];
        // The captions use the same levels as the rows below them: 0 for the meal, 1 for the dish,
        // 2 for the ingredient.
        cell->Indent = row == 1 ? 1 : 2;
        cell->TopLineWrite = row <= 2;
    }
}

void TMeisaiPrint::AddMealRow(TQXGrid& Grid, int i)
{
    AddCaptionRow(Grid, RecData[size_t(i)].meal_Name, 0);
}

void TMeisaiPrint::AddDishRow(TQXGrid& Grid, int i)
{
    AddCaptionRow(Grid, RecData[size_t(i)].Ry_Name, 1);
}

// Adds the line to the dish, meal and day totals at once, so no total is built from another and
// each can be cleared on its own. The totals must have been sized by PrintMain before.
void TMeisaiPrint::AddIngredientRow(TQXGrid& Grid, int i)
{
    const KoMeisaiRec& rec = RecData[size_t(i)];
    // The totals add up the values as printed, so the hidden nutrients' stay 0.
    const auto add = [this](size_t n, double shown) {
        RySum[n] += shown;
        MealSum[n] += shown;
        DaySum[n] += shown;
    };
    const size_t net = RySum.size() - 1;
    // The second bound keeps a nutrient value from being added into the last slot, which belongs
    // to the net grams.
    for (size_t n = 0; n < rec.Nutrition.size() && n < net; ++n) {
        const PNutritionProperty prop = NutritionPropertys->Get(int(n));
        if (prop->Visible)
            add(n, RoundToFormat(rec.Nutrition[n], prop->Format));
    }
    // Rounding comes before adding: two lines of 1.004 g print as 1.00 each and total 2.00, where
    // the unrounded sum 2.008 would print as 2.01.
    add(net, RoundToFormat(rec.syoumi, kNetFormat));
    AddDetailRow(Grid, rec.Z_Name, 2, QStringList{FormatFloat(kNetFormat, rec.syoumi)} + VisibleNutrientTexts(rec.Nutrition));
}

void TMeisaiPrint::AddDishTotalRow(TQXGrid& Grid)
{
    AddTotalRow(Grid, QStringLiteral("料理計"), 1, SumTexts(RySum));
    // Cleared in place with the size kept, since the next dish adds by index. The meal and day
    // totals run on.
    RySum.assign(RySum.size(), 0.0);
}

void TMeisaiPrint::AddMealTotalRow(TQXGrid& Grid)
{
    AddTotalRow(Grid, QStringLiteral("食事計"), 0, SumTexts(MealSum));
    MealSum.assign(MealSum.size(), 0.0);
}

void TMeisaiPrint::AddDayTotalRow(TQXGrid& Grid)
{
    AddTotalRow(Grid, QStringLiteral("日計"), 0, SumTexts(DaySum));
    DaySum.assign(DaySum.size(), 0.0);
}

// Works on whatever RecData holds; with no lines it gives the header alone. Header and lines both
// leave out the hidden nutrients, so that the columns stay aligned.
QString TMeisaiPrint::ClipText() const
{
    QStringList header = {QStringLiteral("日付"), QStringLiteral("食事名"), QStringLiteral("料理名"), QStringLiteral("材料名"),
                          QStringLiteral("正味量")};
    for (int i = 0; i < DefinitionCount(); ++i) {
        const PNutritionProperty prop = NutritionPropertys->Get(i);
        if (prop->Visible)
            header << prop->Name + prop->PTanni;
    }
    QString text = header.join(QLatin1Char('\t')) + kCrLf;
    for (const KoMeisaiRec& rec : RecData) {
        const QStringList fields = QStringList{rec.Date_Txt, rec.meal_Name, rec.Ry_Name, rec.Z_Name, FormatFloat(kNetFormat, rec.syoumi)}
                                   + VisibleNutrientTexts(rec.Nutrition);
        text += fields.join(QLatin1Char('\t')) + kCrLf;
    }
    return text;
}

bool TMeisaiPrint::ClipBordOut(const TCalcFlags&)
{
    // Reads again on every call, so the copied lines are the current ones and not those of an
    // earlier print.
    if (!ReadForOutput())
        return false;
    QGuiApplication::clipboard()->setText(ClipText());
    ShowInfo(msg::CopiedToClipboard);
    return true;
}
