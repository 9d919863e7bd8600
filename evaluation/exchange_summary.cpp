/*
 * Turns the rows of a saved query into one record per day and prints each record as its own table.
 * A subclass hands its value columns to the constructor and then calls ReadDays, which finds the
 * days, reads the rows in one pass and keeps the readable days in FData. PrintMain later walks
 * FData. FValues ties the steps together: a line's Nutrition, the column positions and the printed
 * values follow its order, and the sum vectors have one more place at the end for the net grams.
 */
#include "evaluation/exchange_summary.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "evaluation/summary_report.h"
#include "pdf/report/single_grid_report.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/numbers.h"

#include <QHash>

#include <optional>

#include <algorithm>

namespace {

const QString kNetFormat = QStringLiteral("0.00");

// The totals of the dish, the meal and the day while a table is printed, laid out like SumRec.
struct TRunningSums {
    // The size is the number of value columns plus one, because Add puts the net grams in the last
    // place.
    explicit TRunningSums(size_t size) : Dish(size, 0.0), Meal(size, 0.0), Day(size, 0.0) {}
    void Add(const TExchangeLine& line)
    {
        // One call feeds all three levels, so a line must be added exactly once.
        for (std::vector<double>* sums : {&Dish, &Meal, &Day}) {
            for (size_t i = 0; i < line.Nutrition.size(); ++i)
                (*sums)[i] += line.Nutrition[i];
            sums->back() += line.Syoumi;
        }
    }
    std::vector<double> Dish, Meal, Day;
};

} // namespace

TExchangePrint::TExchangePrint(const QString& className, const TCalcFlags& Flags, std::vector<TExchangeValue> values,
                               const QString& title, int subTitleRows, float firstRatio, float otherRatio)
    : CFlag(Flags), FClassName(className), FValues(std::move(values)), FTitle(title), FSubTitleRows(subTitleRows),
      FFirstRatio(firstRatio), FOtherRatio(otherRatio)
{
}

TExchangePrint::~TExchangePrint() = default;

int TExchangePrint::GroupCount() const
{
    return int(std::count_if(FValues.begin(), FValues.end(), [](const TExchangeValue& v) { return v.Group; }));
}

QString TExchangePrint::LineText(int value, double amount) const
{
    const TExchangeValue& v = FValues[size_t(value)];
    // Only groups are blanked: a nutrient of 0 still prints as a number, and so does a group's
    // total through TotalText.
    return v.Group && amount <= 0 ? QString() : FormatFloat(v.Format, amount);
}

QString TExchangePrint::TotalText(int value, double amount) const
{
    return FormatFloat(FValues[size_t(value)].Format, amount);
}

// ---------------------------------------------------------------------------------------------
// Reading

void TExchangePrint::ReadDays(const QString& query)
{
    // Clearing first means that an early return below leaves no days of an earlier read behind.
    FData.clear();
    DaysCnt = 0;
    db::Connection* con = ReportConnection();
    const bool diary = IsDiaryKind(CFlag.FileType);
    if (diary)
        Days = ReadCalcDays(con, QStringLiteral("w_CalcData"), QStringLiteral("TCalc.CheckDays"));
    else
        Days.assign(1, TCalcDay());
    if (!ConnectionReady(con, FClassName + QStringLiteral(".GetData")) || Days.empty())
        return;

    // The whole period is read at once and split by its days here: one pass over the lines
    // whatever the number of days.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE ").arg(db::QuoteId(query))
        + (diary ? QStringLiteral("DCode = ?") : QStringLiteral("KCode = ?"));
    // The vectors read and failed run parallel to Days: one index stands for the same day in all
    // three.
    std::vector<TExchangeDay> read(Days.size());
    std::vector<bool> failed(Days.size(), false);
    QHash<QString, size_t> dayIndex;
    // The lines of a day share their KDay: it is converted once (a conversion asks the time zone).
    QHash<QString, QDateTime> times;
    for (size_t i = 0; i < Days.size(); ++i) {
        read[i].Day = diary ? Days[i].Date : QDate();
        read[i].SumRec.assign(FValues.size() + 1, 0.0);
        // A row finds its day by the text of its KDay, so the key's text must spell the day
        // exactly as the row does.
        dayIndex.insert(Days[i].Key.toString(), i);
    }
    std::optional<TLineColumns> columns;
    const db::Status status = db::ReadRows(*con, sql, {diary ? CFlag.DCode : CFlag.KCode}, [&](const db::Statement& row) {
        // Column positions can only be looked up once a row is at hand; they hold for the whole
        // result, so the first row settles them.
        if (!columns)
            columns = FindColumns(row);
        const QString key = columns->KDay < 0 ? QString() : row.ColumnText(columns->KDay);
        // Other kinds skip the lookup and put their lines in day 0, whatever KDay says. Their KDay
        // is a time of filling and does not separate days.
        size_t day = 0;
        if (diary) {
            const auto found = dayIndex.constFind(key);
            // A line whose day is not among those listed belongs to no table and is passed over
            // without a log line.
            if (found == dayIndex.constEnd())
                return;
            day = found.value();
        }
        // Once a day has failed, its remaining lines are ignored, so a day is logged once at most.
        if (failed[day])
            return;
        auto time = times.constFind(key);
        if (time == times.constEnd())
            time = times.insert(key, db::Field(key).AsDateTime());
        // A day with a line that cannot be read is left out; the other days are still read.
        if (!ReadLine(row, *columns, time.value(), read[day])) {
            SVLog(FClassName + QStringLiteral(".GetData-DBReadErr!!"));
            failed[day] = true;
        }
    });
    // If the query itself fails, even the days already filled are dropped: they may lack lines,
    // and their totals would look complete.
    if (!status) {
        SVLog(FClassName + QStringLiteral(".GetData-DBOpenErr!!"));
        return;
    }
    // Days keep their order while failed ones are left out. With days 1, 2 and 3 and a bad line in
    // day 2, FData holds days 1 and 3 and DaysCnt is 2. A day without lines is kept, with zero
    // sums.
    for (size_t i = 0; i < read.size(); ++i) {
        if (!failed[i])
            FData.push_back(std::move(read[i]));
    }
    DaysCnt = int(FData.size());
}

TExchangePrint::TLineColumns TExchangePrint::FindColumns(const db::Statement& row) const
{
    TLineColumns columns;
    columns.DCode = row.ColumnIndex(QStringLiteral("DCode"));
    columns.DName = row.ColumnIndex(QStringLiteral("DName"));
    columns.KCode = row.ColumnIndex(QStringLiteral("KCode"));
    columns.KName = row.ColumnIndex(QStringLiteral("KName"));
    columns.KDay = row.ColumnIndex(QStringLiteral("KDay"));
    columns.Sort_no = row.ColumnIndex(QStringLiteral("Sort_no"));
    columns.Meal = row.ColumnIndex(QStringLiteral("Meal"));
    columns.MealName = row.ColumnIndex(QStringLiteral("MealName"));
    columns.RSort_no = row.ColumnIndex(QStringLiteral("RSort_No"));
    columns.RCode = row.ColumnIndex(QStringLiteral("RCode"));
    columns.RName = row.ColumnIndex(QStringLiteral("RName"));
    columns.ZSort_no = row.ColumnIndex(QStringLiteral("ZSort_no"));
    columns.Z_Code = row.ColumnIndex(QStringLiteral("Z_Code"));
    columns.Name = row.ColumnIndex(QStringLiteral("Name"));
    columns.Syoumi = row.ColumnIndex(QStringLiteral("Syoumi"));
    // Pushed in the order of FValues, so that ReadLine can fill Nutrition by walking this list.
    // The decimals are worked out here once instead of for each row.
    for (const TExchangeValue& v : FValues)
        columns.Values.push_back({row.ColumnIndex(v.Field), FormatDecimals(v.Format)});
    return columns;
}

bool TExchangePrint::ReadLine(const db::Statement& row, const TLineColumns& columns, const QDateTime& kday,
                              TExchangeDay& rec) const
{
    // A column the query does not have reads as the empty text or 0.
    const auto text = [&row](int column) { return column < 0 ? QString() : row.ColumnText(column); };
    const auto number = [&row](int column) { return column < 0 ? 0 : row.ColumnInt(column); };
    // The line is built in a local first and rec is touched only when all amounts are there, so a
    // rejected line leaves no part of itself in the sums.
    TExchangeLine line;
    line.DCode = number(columns.DCode);
    line.DName = text(columns.DName);
    line.KCode = number(columns.KCode);
    line.KName = text(columns.KName);
    line.KDay = kday;
    line.Sort_no = number(columns.Sort_no);
    line.Meal = number(columns.Meal);
    line.MealName = text(columns.MealName);
    line.RSort_no = number(columns.RSort_no);
    line.RCode = number(columns.RCode);
    line.RName = text(columns.RName);
    line.ZSort_no = number(columns.ZSort_no);
    line.Z_Code = text(columns.Z_Code);
    line.Name = line.Z_Code + QLatin1Char(' ') + text(columns.Name);
    // Every amount must be there: a line without one is no line of the table.
    const std::optional<double> net = columns.Syoumi < 0 ? std::nullopt : row.ColumnNumber(columns.Syoumi);
    bool complete = net.has_value();
    line.Nutrition.reserve(columns.Values.size());
    for (const TLineColumns::Value& v : columns.Values) {
        // A missing column and a value that gives no number count alike as a missing amount,
        // unlike the text and code columns above, which fall back to empty or 0.
        const std::optional<double> amount = v.Column < 0 ? std::nullopt : row.ColumnNumber(v.Column);
        complete = complete && amount;
        // Rounding comes before summing so that totals agree with the printed lines: with one
        // decimal, 0.14 and 0.14 are kept as 0.1 and 0.1 and add up to 0.2, not 0.3.
        line.Nutrition.push_back(RoundHalfUp(amount.value_or(0.0), v.Decimals));
    }
    if (!complete)
        return false;
    // The net grams are not rounded here; only their printed text is cut to two decimals.
    line.Syoumi = *net;
    for (size_t i = 0; i < line.Nutrition.size(); ++i)
        rec.SumRec[i] += line.Nutrition[i];
    // The last place is the net grams; the value columns fill the places before it.
    rec.SumRec.back() += line.Syoumi;
    rec.Data.push_back(std::move(line));
    ++rec.RecCount;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Printing

void TExchangePrint::PrintMain(TQXPageSize Size)
{
    if (FData.empty())
        return;
    PrintSummary(FClassName, Size, CFlag, FTitle, FSubTitleRows, [this, Size](TMVTPdf& pdf) {
        pdf.SubTitle(0).Value = CFlag.Title1;
        // The third subtitle exists only when the report was set up with more than two subtitle
        // rows.
        if (FSubTitleRows > 2) {
            pdf.SubTitle(2).Value = CFlag.HeaderRight;
            pdf.SubTitle(2).Align = TQXAlign::alRight;
        }
        TQXGrid& grid = *pdf.Grid();
        for (const TExchangeDay& day : FData) {
            if (CFlag.DCode != 0)
                pdf.SubTitle(1).Value = CalcDayText(day.Day);
            // The order matters: SetGridTitle cuts the shared grid back to its title, PrintDay
            // appends the rows, and widths and font are set on the finished table before it is
            // printed. Without the cut, the rows of the previous day would appear again.
            SetGridTitle(grid);
            PrintDay(grid, day);
            grid.Col(0)->SetWidthOfSizeRatio(FFirstRatio);
            for (int c = 1; c < grid.ColCount(); ++c)
                grid.Col(c)->SetWidthOfSizeRatio(FOtherRatio);
            grid.SetDefaultFontSize(FontSize(Size));
            pdf.Print();
        }
    });
}

// Groups neighbouring lines into meals and dishes; nothing is sorted here, so the order of the
// query decides the blocks. A meal that came back after another one would get a second caption and
// a second total.
void TExchangePrint::PrintDay(TQXGrid& grid, const TExchangeDay& day) const
{
    TRunningSums sums(FValues.size() + 1);
    // Takes the sums by reference because it also resets them: after a dish total the dish sums
    // start again at 0, while the meal and day sums run on.
    const auto totalTexts = [this](std::vector<double>& sum) {
        // The net grams stand last in the sums but are printed first, right after the name.
        QStringList texts{FormatFloat(kNetFormat, sum.back())};
        for (size_t v = 0; v < FValues.size(); ++v)
            texts << TotalText(int(v), sum[v]);
        std::fill(sum.begin(), sum.end(), 0.0);
        return texts;
    };
    const std::vector<TExchangeLine>& lines = day.Data;
    // The loop has no step of its own: the innermost loop advances the shared index. Each pass
    // takes at least the line that opened the block, so the loops end.
    for (size_t i = 0; i < lines.size();) {
        const int meal = lines[i].Meal;
        AddCaptionRow(grid, lines[i].MealName, 0);
        while (i < lines.size() && lines[i].Meal == meal) {
            const int dish = lines[i].RCode;
            AddCaptionRow(grid, lines[i].RName, 1);
            // The meal is tested as well as the dish: the same dish closing one meal and opening
            // the next must not run on across the border.
            for (; i < lines.size() && lines[i].Meal == meal && lines[i].RCode == dish; ++i) {
                const TExchangeLine& line = lines[i];
                QStringList texts{FormatFloat(kNetFormat, line.Syoumi)};
                for (size_t v = 0; v < FValues.size(); ++v)
                    texts << LineText(int(v), line.Nutrition[v]);
                AddDetailRow(grid, line.Name, 2, texts);
                sums.Add(line);
            }
            CloseBlock(grid);
            AddTotalRow(grid, QStringLiteral("料理計"), 1, totalTexts(sums.Dish));
        }
        CloseBlock(grid);
        AddTotalRow(grid, QStringLiteral("食事計"), 0, totalTexts(sums.Meal));
    }
    // Reached even for a day without lines, whose table then consists of the titles and a day
    // total of zeros.
    CloseBlock(grid);
    AddTotalRow(grid, QStringLiteral("日計"), 0, totalTexts(sums.Day));
}

void TExchangePrint::SetTitleFrame(TQXGrid& grid, int cols) const
{
    grid.TitleCols = 1;
    grid.TitleRows = 4;
    // Shrinking to 2 columns and 4 rows before growing to the wanted width drops the cells a
    // previous day left outside that corner.
    grid.SetColCount(2);
    grid.SetRowCount(4);
    grid.SetColCount(cols);
    for (int c = 1; c < cols; ++c)
        grid.Col(c)->SetAlign(TQXAlign::alCenter);
    grid.Col(cols - 1)->SetRLineWrite(true);
    SetTitleRowLines(grid, 0, true, false);
    SetTitleRowLines(grid, 1, false, false);
    SetTitleRowLines(grid, 2, false, false);
    SetTitleRowLines(grid, 3, false, true);
    const QString labels[] = {QStringLiteral("食事"), QStringLiteral("料理名"), QStringLiteral("材料名"), QString()};
    for (int r = 0; r < 4; ++r) {
        TQXCell* cell = grid.Cells(0, r);
        cell->Value = labels[r];
        // The indents run 0, 1, 2, 2 and match the levels PrintDay uses for meals, dishes and
        // ingredients, so each label stands over the names it describes. The empty fourth label
        // gets no top line.
        cell->Indent = std::min(r, 2);
        cell->TopLineWrite = r < 3;
    }
    grid.Cells(1, 0)->Value = QStringLiteral("正味量");
    grid.Cells(1, 3)->Value = QStringLiteral("(g)");
}

void TExchangePrint::SetNutrientTitle(TQXGrid& grid, int col, const QString& field)
{
    const PNutritionProperty prop = NutritionPropertys ? NutritionPropertys->NameGet(field) : nullptr;
    // An undefined nutrient leaves its title cells unset; its values are still printed, in the
    // fallback format of NutrientFormat if the subclass took the format from there.
    if (!prop)
        return;
    grid.Cells(col, 0)->Value = prop->PName1;
    grid.Cells(col, 1)->Value = prop->PName2;
    grid.Cells(col, 2)->Value = prop->PName3;
    grid.Cells(col, 3)->Value = prop->PTanni;
}
