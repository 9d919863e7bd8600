/*
 * Reads the calculated food lines and the bun_m group list from the database, turns them into
 * daily averages per minor group with running totals, and lays the result out as a printed table.
 * The constructor works in a fixed order: it sizes SumRec, settles the day count, then lets
 * GetData sum the lines through SumLines and divide them through PerDay. These steps share one
 * slot order, the nutrients by definition index and the net grams last. PrintMain and AddGroupRows
 * work from the finished records and run no query.
 */
#include "evaluation/food_group_summary.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "evaluation/summary_report.h"
#include "pdf/report/single_grid_report.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/numbers.h"

namespace {

const QString kNetFormat = QStringLiteral("0.00");
const QString kTitle = QStringLiteral("群別集計表");

// Gives 0 while no definition table is loaded; vectors sized with this count plus one then still
// have their net-grams slot.
int DefinitionCount()
{
    return NutritionPropertys ? NutritionPropertys->Count() : 0;
}

// The columns the printed table shows per page size: font size, the first column's width in
// characters, every other column's.
struct TGunLayout {
    float FontSize;
    int FirstWidth;
    int OtherWidth;
};

TGunLayout GunLayout(TQXPageSize size)
{
    switch (size) {
    case TQXPageSize::psA4tate:
    case TQXPageSize::psA4yoko:
        return {9, 12, 4};
    case TQXPageSize::psA3tate:
        return {12, 16, 4};
    case TQXPageSize::psA3yoko:
        return {10, 12, 4};
    case TQXPageSize::psB4tate:
    case TQXPageSize::psB4yoko:
        return {13, 12, 4};
    }
    // Catches a value outside the listed sizes, with the same layout as A4.
    return {9, 12, 4};
}

// The net grams of a printed row, then its visible nutrients when asked.
QStringList RowValues(double net, const std::vector<double>& nutrition, bool nutrients)
{
    QStringList values{FormatFloat(kNetFormat, net)};
    if (nutrients)
        values += VisibleNutrientTexts(nutrition);
    return values;
}

} // namespace

TGunPrint::TGunPrint(const TCalcFlags& Flags, bool MealProvider) : CFlag(Flags)
{
    // GetData adds to SumRec by index, so the vector must have its full size before the read. It
    // also leaves zeros as totals when the read fails.
    SumRec.assign(size_t(DefinitionCount()) + 1, 0.0);
    db::Connection* con = ReportConnection();
    // For a diary without any day DaysCnt drops from its default 1 to 0, which PerDay turns into
    // zero amounts.
    if (IsDiaryKind(Flags.FileType)) {
        Days = ReadCalcDays(con, QStringLiteral("w_CalcData"), QStringLiteral("TCalc.CheckDays"));
        DaysCnt = int(Days.size());
    }
    // For a diary kind this replaces the day count just taken from w_CalcData, so the divisor
    // comes from the same table as the lines.
    if (MealProvider) {
        Days = ReadCalcDays(con, QStringLiteral("w_CalcData_Nutrition_MP"), QStringLiteral("TGunPrint.CheckDaysMP"));
        DaysCnt = int(Days.size());
        GetData(con, QStringLiteral("w_CalcData_Nutrition_MP"), QStringLiteral("TGunPrint.GetDataMP"));
    } else {
        GetData(con, QStringLiteral("w_CalcData_Nutrition"), QStringLiteral("TGunPrint.GetData"));
    }
}

db::Status TGunPrint::SumLines(db::Connection& con, const QString& source,
                               QHash<qint64, std::vector<std::optional<double>>>& sums) const
{
    // Columns and slots are numbered differently. With two nutrients the query returns group, net
    // grams, first and second nutrient as columns 0 to 3, while the nutrients go to slots 0 and 1
    // and the net grams to slot 2.
    const int count = DefinitionCount();
    QString columns = QStringLiteral("syou_cd, Syoumi");
    std::vector<int> decimals;
    for (int i = 0; i < count; ++i) {
        const PNutritionProperty prop = NutritionPropertys->Get(i);
        columns += QStringLiteral(", ") + db::QuoteId(prop->FieldName);
        decimals.push_back(FormatDecimals(prop->Format));
    }
    // Must follow the loop, so that the net-grams precision lands at index count, the slot it
    // belongs to.
    decimals.push_back(FormatDecimals(kNetFormat));
    const auto add = [](std::optional<double>& sum, double value) { sum = sum.value_or(0.0) + value; };
    return db::ReadRows(con, QStringLiteral("SELECT %1 FROM %2").arg(columns, db::QuoteId(source)), {},
                        [&](const db::Statement& row) {
                            if (row.ColumnIsNull(0))
                                return;
                            // The first line of a group creates an empty vector here and the
                            // resize fills it with empty optionals; for later lines the size
                            // already fits and the sums stay untouched.
                            std::vector<std::optional<double>>& group = sums[row.ColumnInt64(0)];
                            group.resize(size_t(count) + 1);
                            for (int i = 0; i <= count; ++i) {
                                // The net grams stand in column 1, the nutrients from column 2 on.
                                const int column = i < count ? 2 + i : 1;
                                // Rounding before adding changes the result: two lines of 1.234 g
                                // add up as 1.23 + 1.23 = 2.46, while their exact sum 2.468 would
                                // show as 2.47.
                                if (const std::optional<double> value = row.ColumnNumber(column))
                                    add(group[size_t(i)], RoundHalfUp(*value, decimals[size_t(i)]));
                            }
                        });
}

double TGunPrint::PerDay(const std::optional<double>& sum, const QString& format) const
{
    // Days are only missing when w_CalcData holds none (or could not be counted): nothing to show.
    if (!sum || DaysCnt <= 0)
        return 0;
    // A sum of 100 over 3 days in the format 0.00 gives 33.33.
    return RoundToFormat(*sum / DaysCnt, format);
}

void TGunPrint::GetData(db::Connection* con, const QString& source, const QString& openStep)
{
    const QString readStep = QStringLiteral("TGunPrint.GetData");
    if (!ConnectionReady(con, readStep))
        return;
    // The lines are summed here in one pass, then every minor group of bun_m yields a row,
    // without sums where no line belongs to it.
    QHash<qint64, std::vector<std::optional<double>>> sums;
    db::DataSet set;
    // The group list is opened only after the lines were summed. A failure of either ends here
    // under the same log text, with GunData still empty.
    if (!SumLines(*con, source, sums)
        || !set.Open(*con, QStringLiteral("SELECT jun, dai_cd, dai_name, syou_cd, syou_name FROM bun_m ORDER BY jun"))) {
        SVLog(openStep + QStringLiteral("-DBOpenErr!!"));
        return;
    }
    const int count = DefinitionCount();
    // Lets a group without lines take the same path as the others: its empty optionals become
    // zeros in PerDay.
    const std::vector<std::optional<double>> none(size_t(count) + 1);
    for (set.First(); !set.Eof(); set.Next()) {
        GunDataRec rec;
        rec.Nutrition.assign(size_t(count), 0.0);
        const db::Field jun = set.FieldAt(0);
        const db::Field syou = set.FieldAt(3);
        // A row without an order or group number ends the read; earlier rows remain in GunData and
        // SumRec, but no closing record is added.
        if (jun.IsNull() || syou.IsNull()) {
            SVLog(readStep + QStringLiteral("-DBReadErr!!"));
            return;
        }
        rec.jun = jun.AsInteger();
        rec.Dai_CD = set.FieldAt(1).AsInteger();
        rec.Dai_Name = set.FieldAt(2).AsString();
        rec.Syou_CD = syou.AsInteger();
        rec.Syou_Name = set.FieldAt(4).AsString();
        // Looked up as a 64-bit number because SumLines keys the sums that way; constFind adds no
        // entry for an unknown group.
        const auto found = sums.constFind(syou.AsLargeInt());
        const std::vector<std::optional<double>>& sum = found == sums.constEnd() ? none : found.value();
        rec.Syoumi = PerDay(sum[size_t(count)], kNetFormat);
        // Adds the rounded value, so the total agrees with the printed rows: three groups of 33.33
        // total 99.99, not 100.
        SumRec[size_t(count)] += rec.Syoumi;
        for (int i = 0; i < count; ++i) {
            const PNutritionProperty prop = NutritionPropertys->Get(i);
            rec.Nutrition[size_t(i)] = PerDay(sum[size_t(i)], prop->Format);
            SumRec[size_t(i)] += rec.Nutrition[size_t(i)];
        }
        GunData.push_back(std::move(rec));
        ++RecCount;
    }
    // This record has no counterpart in RecCount, so loops over the groups must stop at RecCount
    // and not at GunData.size().
    GunData.push_back(GunDataRec());
}

// ---------------------------------------------------------------------------------------------
// The printed table

void TGunPrint::PrintMain(TQXPageSize Size)
{
    PrintSummary(QStringLiteral("TGunPrint"), Size, CFlag, kTitle, 3, [this, Size](TMVTPdf& pdf) {
        pdf.SubTitle(0).Value = CFlag.Title1;
        pdf.SubTitle(1).Value = CFlag.Title2;
        pdf.SubTitle(2).Value = CFlag.Title3;
        TQXGrid& grid = *pdf.Grid();
        SetGridTitle(grid);
        AddGroupRows(grid, true);
        const TGunLayout layout = GunLayout(Size);
        grid.SetDefaultFontSize(layout.FontSize);
        grid.Col(0)->SetWidthOfStrLen(layout.FirstWidth);
        // Runs to the grid's current column count, so the title has to be set first.
        for (int c = 1; c < grid.ColCount(); ++c)
            grid.Col(c)->SetWidthOfStrLen(layout.OtherWidth);
        pdf.Print();
    });
}

void TGunPrint::SetGridTitle(TQXGrid& grid) const
{
    SetNutrientGridTitle(grid, QStringLiteral("食品群"));
}

void TGunPrint::AddGroupRows(TQXGridBase& grid, bool nutrients) const
{
    // The outer loop has no step of its own; the inner one takes at least one record per pass and
    // so ends it. Only neighbouring records are grouped: major codes 1, 1, 2 give two headings,
    // and a code that came back later in jun order would get another heading.
    for (int i = 0; i < RecCount;) {
        const int major = GunData[size_t(i)].Dai_CD;
        AddCaptionRow(grid, GunData[size_t(i)].Dai_Name, 0);
        do {
            const GunDataRec& rec = GunData[size_t(i)];
            AddDetailRow(grid, rec.Syou_Name, 1, RowValues(rec.Syoumi, rec.Nutrition, nutrients));
            ++i;
        } while (i < RecCount && GunData[size_t(i)].Dai_CD == major);
    }
    CloseBlock(grid);
    // SumRec.back() is the net-grams total. Passing the whole SumRec as nutrients works by
    // position, as its nutrient totals come first.
    AddTotalRow(grid, QStringLiteral("合計"), 0, RowValues(SumRec.empty() ? 0 : SumRec.back(), SumRec, nutrients));
}
