/*
 * Gathers a month of grams per food group and day, then lays them out as one table row per group.
 * The constructor does all the reading: first the groups, then the month's rows, which are matched
 * to the groups by Syou_cd. PrintMain runs no query of its own; it works from Nikkei and DayCnt as
 * the constructor left them. A failed read is logged and leaves an emptier sheet instead of
 * stopping the print.
 */
#include "provision/meals/reports/balance_sheet.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "evaluation/summary_report.h"
#include "pdf/report/report_document.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"
#include "provision/meals/reports/food_group_table.h"

#include <QDate>

#include <set>

namespace {

const QString kClassName = QStringLiteral("TPrintGunNikkei");
constexpr int kFirstDayCol = 2;

} // namespace

TPrintGunNikkei::TPrintGunNikkei(int Year, int Month, const TCalcFlags& Flags)
    : CFlag(Flags), FYear(Year), FMonth(Month), FDays(QDate(Year, Month, 1).daysInMonth())
{
    // The groups must come first: LoadData sizes their day lists and drops rows whose code matches
    // no group.
    LoadGun();
    LoadData();
}

double TPrintGunNikkei::Average(const TNikkeiData& group) const
{
    // Divides by the days with data, not by the length of the month: 310 g over 20 such days gives
    // 15.5, while dividing by 31 would give 10.
    return DayCnt > 0 ? group.Sokei / DayCnt : 0.0;
}

void TPrintGunNikkei::LoadGun()
{
    db::Connection* con = ReadConnection();
    if (!con) {
        SVLog(kClassName + QStringLiteral(".LoadGun-DBConnection ERR!"));
        return;
    }
    db::DataSet set;
    if (!set.OpenTable(*con, QStringLiteral("Pre_Gunbetu"))) {
        SVLog(kClassName + QStringLiteral(".LoadGun[Pre_Gunbetu] Open ERR!"));
        return;
    }
    for (set.First(); !set.Eof(); set.Next())
        Nikkei.push_back({set.FieldByName(QStringLiteral("dai_name")).AsString(),
                          set.FieldByName(QStringLiteral("syou_name")).AsString(),
                          set.FieldByName(QStringLiteral("syou_cd")).AsInteger(), 0.0, {}});
}

void TPrintGunNikkei::LoadData()
{
    // Done before the connection is tried, so that after a failed read each group still has one
    // value per day and its row fills every day column.
    for (TNikkeiData& group : Nikkei)
        group.Nikkei.assign(size_t(FDays), 0.0);
    db::Connection* con = ReadConnection();
    if (!con) {
        SVLog(kClassName + QStringLiteral(".LoadData-DBConnection ERR!"));
        return;
    }
    // The whole month in one read: the grams of every day and group that has lines.
    const QDate first(FYear, FMonth, 1);
    db::DataSet set;
    // BETWEEN includes both ends, hence FDays - 1: February 2024 runs from 2024-02-01 to
    // 2024-02-29.
    if (!set.Open(*con, QStringLiteral("SELECT KDay, syou_cd, Syoumi FROM Q_Day_Of_Gunbetsu WHERE KDay BETWEEN ? AND ?"),
                  {first.toString(Qt::ISODate), first.addDays(FDays - 1).toString(Qt::ISODate)})) {
        SVLog(kClassName + QStringLiteral(".LoadData[Q_Day_Of_Gunbetsu] Open ERR!"));
        return;
    }
    std::set<int> days;
    for (set.First(); !set.Eof(); set.Next()) {
        const int day = set.FieldByName(QStringLiteral("KDay")).AsDate().day();
        // Counted before the group is looked up, so a day whose rows all have unknown codes still
        // enters the average. The set keeps a day with many groups from counting more than once.
        days.insert(day);
        const int code = set.FieldByName(QStringLiteral("syou_cd")).AsInteger();
        const auto group = std::find_if(Nikkei.begin(), Nikkei.end(), [code](const TNikkeiData& g) { return g.Syou_cd == code; });
        if (group == Nikkei.end() || day < 1 || day > FDays)
            continue;
        const double grams = set.FieldByName(QStringLiteral("Syoumi")).AsFloat();
        // Relies on the query giving one row per day and group: a second row would replace the
        // day's value but still add to the total.
        group->Nikkei[size_t(day - 1)] = grams;
        group->Sokei += grams;
    }
    DayCnt = int(days.size());
}

void TPrintGunNikkei::PrintMain(TQXPageSize)
{
    PrintReportEx(kClassName, TQXPageSize::psA3yoko, CFlag, QStringLiteral("栄養出納表"), 2, [this](TMVTPdfEx& pdf) {
        pdf.SubTitle(0).Value = CFlag.Title1;
        pdf.SubTitle(1).Value = CFlag.Title2;
        AddStampBox(pdf);
        // With 31 days, the days take columns 2 to 32, the total 33 and the average 34, which
        // makes 35 columns.
        const int totalCol = kFirstDayCol + FDays;
        TQXGridEx* grid = AddFoodGroupTable(pdf, 2, totalCol + 2);
        for (int d = 1; d <= FDays; ++d) {
            grid->Cells(kFirstDayCol + d - 1, 0)->Value = QString::number(d);
            grid->Cells(kFirstDayCol + d - 1, 1)->Value = QStringLiteral("日");
        }
        grid->Cells(totalCol, 0)->Value = QStringLiteral("総計");
        grid->Cells(totalCol + 1, 0)->Value = QStringLiteral("平均");
        for (int c = kFirstDayCol; c < grid->ColCount(); ++c)
            grid->Col(c)->SetAlign(TQXAlign::alCenter);
        for (size_t g = 0; g < Nikkei.size(); ++g) {
            const TNikkeiData& group = Nikkei[g];
            QStringList values;
            // A day without grams stays blank, while the total and average are written even when
            // they are 0.
            for (double grams : group.Nikkei)
                values << (grams > 0 ? FormatFloat(QStringLiteral("0"), grams) : QString());
            values << FormatFloat(QStringLiteral("0"), group.Sokei) << FormatFloat(QStringLiteral("0.00"), Average(group));
            // The major name counts as new only when it differs from the row above, so groups of
            // one major name must be adjacent in Nikkei. Testing g == 0 first keeps the first row
            // from reading before the start.
            AddFoodGroupRow(*grid, group.Dai_Name, g == 0 || group.Dai_Name != Nikkei[g - 1].Dai_Name, group.Syou_Name, values);
        }
        CloseFoodGroupRows(*grid);
        // One width per column after the two name columns, in the same order as the values: the
        // days, the total, the average.
        std::vector<int> widths(size_t(FDays), 2);
        widths.push_back(3);
        widths.push_back(4);
        FinishFoodGroupTable(*grid, 4, widths);
        pdf.Print();
    });
}
