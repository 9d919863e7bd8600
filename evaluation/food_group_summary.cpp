#include "evaluation/food_group_summary.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "evaluation/summary_report.h"
#include "pdf/report/single_grid_report.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

namespace {

const QString kNetFormat = QStringLiteral("0.00");
const QString kTitle = QStringLiteral("群別集計表");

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
    SumRec.assign(size_t(DefinitionCount()) + 1, 0.0);
    db::Connection* con = ReportConnection();
    if (IsDiaryKind(Flags.FileType)) {
        Days = ReadCalcDays(con, QStringLiteral("w_CalcData"), QStringLiteral("TCalc.CheckDays"));
        DaysCnt = int(Days.size());
    }
    if (MealProvider) {
        Days = ReadCalcDays(con, QStringLiteral("w_CalcData_Nutrition_MP"), QStringLiteral("TGunPrint.CheckDaysMP"));
        DaysCnt = int(Days.size());
        GetData(con, QStringLiteral("w_CalcData_Nutrition_MP"), QStringLiteral("TGunPrint.GetDataMP"));
    } else {
        GetData(con, QStringLiteral("w_CalcData_Nutrition"), QStringLiteral("TGunPrint.GetData"));
    }
}

QString TGunPrint::DataStatement(const QString& source) const
{
    // Each line's value is rounded to its display format before it is summed per minor group;
    // every minor group of bun_m yields a row, NULL where no line belongs to it.
    QString inner = QStringLiteral("SELECT %1.syou_cd, SUM(RoundHalfUp(%1.Syoumi, 2)) AS Syoumi").arg(source);
    QString outer = QStringLiteral("SELECT bun_m.jun, bun_m.dai_cd, bun_m.dai_name, bun_m.syou_cd, bun_m.syou_name, "
                                   "FormatedData.Syoumi AS Syoumi");
    for (int i = 0; i < DefinitionCount(); ++i) {
        const PNutritionProperty prop = NutritionPropertys->Get(i);
        const QString field = db::QuoteId(prop->FieldName);
        inner += QStringLiteral(", SUM(RoundHalfUp(%1.%2, %3)) AS %2").arg(source, field).arg(FormatDecimals(prop->Format));
        outer += QStringLiteral(", FormatedData.%1 AS %1").arg(field);
    }
    inner += QStringLiteral(" FROM %1 GROUP BY %1.syou_cd").arg(source);
    return outer + QStringLiteral(" FROM bun_m LEFT JOIN (") + inner
        + QStringLiteral(") AS FormatedData ON bun_m.syou_cd = FormatedData.syou_cd ORDER BY bun_m.jun");
}

double TGunPrint::PerDay(const QVariant& sum, const QString& format) const
{
    // Days are only missing when w_CalcData holds none (or could not be counted): nothing to show.
    if (sum.isNull() || DaysCnt <= 0)
        return 0;
    return RoundToFormat(sum.toDouble() / DaysCnt, format);
}

void TGunPrint::GetData(db::Connection* con, const QString& source, const QString& openStep)
{
    const QString readStep = QStringLiteral("TGunPrint.GetData");
    if (!ConnectionReady(con, readStep))
        return;
    db::DataSet set;
    if (!set.Open(*con, DataStatement(source))) {
        SVLog(openStep + QStringLiteral("-DBOpenErr!!"));
        return;
    }
    const int count = DefinitionCount();
    for (set.First(); !set.Eof(); set.Next()) {
        GunDataRec rec;
        rec.Nutrition.assign(size_t(count), 0.0);
        const db::Field jun = set.FieldByName(QStringLiteral("jun"));
        const db::Field syou = set.FieldByName(QStringLiteral("syou_cd"));
        if (jun.IsNull() || syou.IsNull()) {
            SVLog(readStep + QStringLiteral("-DBReadErr!!"));
            return;
        }
        rec.jun = jun.AsInteger();
        rec.Dai_CD = set.FieldByName(QStringLiteral("dai_cd")).AsInteger();
        rec.Dai_Name = set.FieldByName(QStringLiteral("dai_name")).AsString();
        rec.Syou_CD = syou.AsInteger();
        rec.Syou_Name = set.FieldByName(QStringLiteral("syou_name")).AsString();
        rec.Syoumi = PerDay(set.FieldByName(QStringLiteral("Syoumi")).Value(), kNetFormat);
        SumRec[size_t(count)] += rec.Syoumi;
        for (int i = 0; i < count; ++i) {
            const PNutritionProperty prop = NutritionPropertys->Get(i);
            rec.Nutrition[size_t(i)] = PerDay(set.FieldAt(6 + i).Value(), prop->Format);
            SumRec[size_t(i)] += rec.Nutrition[size_t(i)];
        }
        GunData.push_back(std::move(rec));
        ++RecCount;
    }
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
    AddTotalRow(grid, QStringLiteral("合計"), 0, RowValues(SumRec.empty() ? 0 : SumRec.back(), SumRec, nutrients));
}
