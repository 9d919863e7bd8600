// bench_scale: how the program's work grows with a facility's years of data, beside the same
// work done plainly on the same rows.
//
// The data is written through the program's own writers into a database folder of this run: a
// provided meal with two eating groups and its menu calendar, whose first day (4 meals × 5 dishes
// × 8 lines) is pasted onto every other day of ten years by the calendar's store and saved by the
// diary, and its meal counts written month by month through the editor's work table. Then 99
// diaries of one such day each, for the day selection.
//
// Jobs, each the median of at least five runs at each size, with a GROWTH line over the sizes
// and a RATIO line at the size its name gives:
// - "summary window, a year": the provided meal's summary window opened over a period (a month,
//   a quarter, a year) of the calculation table, beside plain reads of the rows its three saved
//   queries give;
// - "food-group summary, ten years": the food-group summary of the served meals over a month, a
//   quarter, a year and ten years, beside one plain aggregate over the calculation table, the
//   master and the counts;
// - "day selected, 100 diaries": a day selected in a calendar (the grid worker's lines and the
//   grid's rows) after the days of 1, 10 and 100 diaries were looked at, beside the plain select
//   of the day's dishes with their nutrients;
// - "day menu opened, ten years of data": the dish tree of a day of the calendar as its day-menu
//   editor reads it (the day's own store), while the work tables keep the days of a month, a
//   quarter, a year and ten years that the calendar's paste left there, beside the plain select of that day's
//   dishes and lines with their nutrients from the work tables; with a GROWTH line of the tree of
//   a menu of the library (the same day pasted there) opened in its editor over the same sizes;
// - "start, ten years of data" and "exit, ten years of data": the program launched until its
//   main menu is painted and from there to its end, with nothing changed, over the folder with
//   ten years of data, beside the same over the shipped data.
//
// `bench_scale --only=<job>` runs one group of jobs while a change is worked on: "periods" (the
// two summaries), "day" (the day selection), "tree" (the day menu opened) or "launch" (start and
// exit). Without it, all run.
#include "bench/bench_growth.h"
#include "bench/bench_installation.h"
#include "bench/bench_median.h"
#include "bench/bench_plain.h"
#include "bench/bench_program.h"
#include "bench/bench_ratio.h"
#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/nutrient_properties.h"
#include "diary/diaries/day_grid_worker.h"
#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_store.h"
#include "evaluation/calc_data.h"
#include "evaluation/food_group_summary.h"
#include "food/menus/menu_dish_store.h"
#include "food/menus/menu_store.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "provision/meals/group_lists.h"
#include "provision/meals/group_summary_window.h"
#include "provision/meals/meal_counts.h"
#include "provision/meals/provided_meal.h"
#include "provision/meals/provided_meal_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kMeals = 4;
constexpr int kDishes = 5;
constexpr int kLines = 8;
constexpr int kDiaries = 100;
const QDate kFirstDay(2015, 1, 1);
const int kPeriods[] = {31, 91, 365, 3650};
// The summary window holds every line of its period twice (both exchange tables): it is measured
// up to a year.
constexpr int kWindowDays = 365;
const int kLooked[] = {1, 10, 100};

// The first day of a calendar: its dishes and lines as the day-menu editor leaves them, the
// ingredients spread over the master.
bool WriteFirstDay(db::Connection& con, int diary, int ko, const QDate& day)
{
    db::TransGuard tx(con);
    bool ok = tx.ok() && con.Execute(QStringLiteral("INSERT INTO D_Ko (Diary, Code, Day, Name, Mk_date, Type, Parent) "
                                                    "VALUES (?, ?, ?, ' ', '2015-01-01 12:00:00', 3, 0)"),
                                     {diary, ko, day}).ok();
    for (int meal = 1; ok && meal <= kMeals; ++meal) {
        for (int dish = 0; ok && dish < kDishes; ++dish) {
            const int code = 15 + (meal - 1) * kDishes + dish;
            ok = con.Execute(QStringLiteral("INSERT INTO D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu, Mk_Date, Rymemo) "
                                            "VALUES (?, ?, ?, ?, ?, ?, 1, '2015-01-01 12:00:00', '')"),
                             {diary, ko, code, dish + 1, meal, QStringLiteral("料理%1").arg(code)}).ok();
            ok = ok && con.Execute(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                                  "SELECT ?, ?, ?, ?, n, Code, PecNo, 20 + n * 7, 25 + n * 7, 1 FROM "
                                                  "(SELECT PecNo, Code, row_number() OVER (ORDER BY PecNo) - 1 AS n FROM zmst "
                                                  "WHERE PecNo % 97 = ?) WHERE n < ?"),
                                   {diary, ko, meal, code, code % 97, kLines}).ok();
        }
    }
    return ok && tx.Commit();
}

// A calendar whose first day is pasted onto the next `days` - 1 days, then saved by its diary.
bool FillCalendar(db::Connection& con, TDiFile& diary, int days)
{
    TDiKoFiles store(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), &diary);
    if (!WriteFirstDay(con, diary.FileCode(), 15, kFirstDay) || !store.Load())
        return false;
    TDiKoFile* first = store.SerchDateItem(kFirstDay);
    const std::unique_ptr<ClipRecord> clip = first ? first->SendData() : nullptr;
    if (!clip)
        return false;
    for (int d = 1; d < days; ++d) {
        if (!store.Receive(store.Items().File(0), clip.get(), kFirstDay.addDays(d)))
            return false;
    }
    return diary.Save(store);
}

// The meal counts of every day: 40 to 69 recipients and 5 staff at each meal, month by month
// through the editor's work table, then stored.
bool WriteCounts(db::Connection& con, int diary, int days)
{
    TMealCountWork work(con, diary);
    const QDate last = kFirstDay.addDays(days - 1);
    for (QDate month(kFirstDay.year(), kFirstDay.month(), 1); month <= last; month = month.addMonths(1)) {
        std::vector<TMealCount> counts;
        for (QDate day = month; day.month() == month.month() && day <= last; day = day.addDays(1)) {
            for (int meal = 1; meal <= kMeals; ++meal) {
                counts.push_back({day, meal, 0, 40 + (day.dayOfYear() + meal) % 30});
                counts.push_back({day, meal, 1, 5});
            }
        }
        if (!work.SavePCWorks(month.year(), month.month(), counts))
            return false;
    }
    return work.SavePC();
}

struct TFacility {
    TProvideMealFile* Meal = nullptr;
    TDiFile* Calendar = nullptr;
    std::vector<TDiFile*> Diaries; // the calendar first, then diaries of one day
};

bool BuildFacility(db::Connection& con, TFacility& facility, QTextStream& out)
{
    QElapsedTimer timer;
    timer.start();
    facility.Meal = static_cast<TProvideMealFile*>(PMFiles->CreateNewItem(PMFiles->Items().File(0)));
    facility.Calendar = DiFiles->CreateNewPMDiary();
    {
        TDiKoFiles none(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), facility.Calendar);
        if (!facility.Calendar->Save(none))
            return false;
    }
    facility.Meal->SetDiaryCD(facility.Calendar->FileCode());
    TRecipient groups;
    groups.Add({0, 80, 30, 0, false, 0, 2});
    groups.Add({1, 60, 30, 1, false, 0, 2});
    TGroupIBNutrition standard;
    if (!facility.Meal->Save(groups, standard) || !facility.Meal->SetFileName(QStringLiteral("本館")))
        return false;
    const int days = kPeriods[std::size(kPeriods) - 1];
    if (!FillCalendar(con, *facility.Calendar, days) || !WriteCounts(con, facility.Calendar->FileCode(), days))
        return false;
    facility.Diaries.push_back(facility.Calendar);
    for (int i = 1; i < kDiaries; ++i) {
        TDiFile* diary = DiFiles->CreateNewPMDiary();
        if (!FillCalendar(con, *diary, 1))
            return false;
        facility.Diaries.push_back(diary);
    }
    QVariant lines;
    con.Scalar(QStringLiteral("SELECT count(*) FROM D_Ry_s"), lines);
    out << "data: " << days << " days of a provided meal and " << kDiaries - 1 << " diaries of one day, "
        << lines.toLongLong() << " lines, written in " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
    out.flush();
    return true;
}

// The calculation table filled with the first `days` days of the calendar, as its window fills it.
bool FillPeriod(db::Connection& con, TDiKoFiles& store, int days)
{
    TCalcDataWriter writer(con);
    bool ok = writer.Begin();
    for (int d = 0; ok && d < days; ++d) {
        TDiKoFile* day = store.SerchDateItem(kFirstDay.addDays(d));
        ok = day && day->InsertCalcTableofDiary();
    }
    return ok && writer.Commit();
}

TCalcFlags PeriodFlags(const TDiFile& calendar, int days)
{
    TCalcFlags flags;
    flags.FileType = calendar.FileType();
    flags.DCode = calendar.FileCode();
    flags.Title1 = QStringLiteral("本館");
    flags.CStart = kFirstDay.startOfDay();
    flags.CEnd = kFirstDay.addDays(days - 1).startOfDay();
    flags.Title2 = QStringLiteral("期間");
    return flags;
}

// One plain aggregate of the served lines by food group: every nutrient summed from the master's
// values per 100 g, only on the days and meals with a count.
QString PlainFoodGroupAggregate()
{
    QStringList sums{QStringLiteral("sum(w.Syoumi)")};
    for (int i = 0; i < NutritionPropertys->Count(); ++i)
        sums << QStringLiteral("sum(w.Syoumi * z.%1 / 100.0)").arg(db::QuoteId(NutritionPropertys->Get(i)->FieldName));
    return QStringLiteral("SELECT z.syou_cd, %1 FROM w_CalcData AS w JOIN zmst AS z ON z.PecNo = w.PecNo "
                          "JOIN (SELECT DISTINCT ProvideMeal, Date, Meal FROM ParsonCount WHERE Count > 0) AS c "
                          "ON c.ProvideMeal = w.DCode AND c.Date = w.KDay AND c.Meal = w.Meal GROUP BY z.syou_cd")
        .arg(sums.join(QStringLiteral(", ")));
}

bool MeasurePeriods(db::Connection& con, TFacility& facility, QTextStream& out)
{
    TDiKoFiles store(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), facility.Calendar);
    if (!store.Load())
        return false;
    // The counts as the editor holds them while its calendar is open.
    TMealCountWork work(con, facility.Calendar->FileCode());
    const QDate last = kFirstDay.addDays(kPeriods[std::size(kPeriods) - 1] - 1);
    for (QDate month = kFirstDay; month <= last; month = month.addMonths(1)) {
        if (!work.LoadPCountTable(month.year(), month.month()))
            return false;
    }
    TIBNutrition standard;
    std::vector<TGrowthPoint> window, windowPlain, groups, groupsPlain;
    bool ok = true;
    for (const int days : kPeriods) {
        QElapsedTimer timer;
        timer.start();
        if (!FillPeriod(con, store, days))
            return false;
        out << "  calculation table of " << days << " days filled in " << timer.elapsed() << " ms\n";
        out.flush();
        const TCalcFlags flags = PeriodFlags(*facility.Calendar, days);
        QPointer<TSVCalc> form;
        const double shown = days > kWindowDays ? 0 : MedianMs(kRuns, [&] {
            TSVCalc* opened = TRVKCalc::Execute(nullptr, flags, &standard, form);
            if (opened)
                opened->CloseForm();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return opened != nullptr;
        }, ok);
        const double read = days > kWindowDays ? 0 : MedianMs(kRuns, [&] {
            return PlainRead(con, QStringLiteral("SELECT * FROM P_Tounyou WHERE DCode = ?"), {flags.DCode})
                   && PlainRead(con, QStringLiteral("SELECT * FROM P_zinzou WHERE DCode = ?"), {flags.DCode})
                   && PlainRead(con, QStringLiteral("SELECT * FROM w_CalcData_Nutrition"));
        }, ok);
        const double summary = MedianMs(kRuns, [&] { return TGunPrint(flags, true).RecCount > 0; }, ok);
        const QString aggregate = PlainFoodGroupAggregate();
        const double plain = MedianMs(kRuns, [&] { return PlainRead(con, aggregate); }, ok);
        if (days <= kWindowDays) {
            window.push_back({double(days), shown});
            windowPlain.push_back({double(days), read});
        }
        groups.push_back({double(days), summary});
        groupsPlain.push_back({double(days), plain});
        if (days == 365)
            PrintRatio("summary window, a year", shown, "plain reads of the same rows", read, 2.0);
        if (days == 3650)
            PrintRatio("food-group summary, ten years", summary, "one plain aggregate", plain, 2.0);
    }
    if (!ok)
        return false;
    PrintGrowth("summary window", "days", window, 1.1);
    PrintGrowth("summary window: plain reads", "days", windowPlain, 1.1);
    PrintGrowth("food-group summary", "days", groups, 1.1);
    PrintGrowth("food-group summary: plain aggregate", "days", groupsPlain, 1.1);
    return con.Execute(QStringLiteral("DELETE FROM w_CalcData")).ok();
}

// A day selected in a calendar: the worker's lines of the day, then the rows of the grid.
bool SelectDay(TDiaryDataCreateThread& worker, db::Connection& con, int diary, int ko)
{
    QEventLoop loop;
    bool ok = false;
    const quint64 ticket = worker.Request(diary, ko, false);
    const QMetaObject::Connection done =
        QObject::connect(&worker, &TDiaryDataCreateThread::Done, &loop, [&](const TGridDone& result) {
            if (result.Ticket != ticket)
                return;
            ok = result.Success;
            loop.quit();
        });
    loop.exec();
    QObject::disconnect(done);
    db::DataSet rows;
    return ok && rows.Open(con, QStringLiteral("SELECT * FROM D_Ry_Grid WHERE Diary = ? AND Ko = ? ORDER BY MealSort, Meal, sort_no, Code"),
                           {diary, ko})
           && rows.RecordCount() == kMeals * kDishes;
}

bool MeasureDaySelection(db::Connection& con, const TFacility& facility)
{
    TDiaryDataCreateThread* worker = TDiaryDataCreateThread::Acquire();
    if (!worker)
        return false;
    std::vector<int> days;
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT Code FROM D_Ko WHERE Diary = ? ORDER BY Day"), {facility.Calendar->FileCode()}))
        return false;
    for (set.First(); !set.Eof(); set.Next())
        days.push_back(set.FieldAt(0).AsInteger());
    const auto dayOf = [&days](int selection) { return days[size_t(selection * 53) % days.size()]; };
    bool ok = !days.empty();
    std::vector<TGrowthPoint> selected;
    double plain = 0, last = 0;
    int looked = 0;
    for (const int diaries : kLooked) {
        // The other diaries' days are looked at first; each keeps its lines in the work table.
        for (; ok && looked < diaries; ++looked)
            ok = SelectDay(*worker, con, facility.Diaries[size_t(looked)]->FileCode(), 15);
        int selection = 0;
        const int calendar = facility.Calendar->FileCode();
        last = MedianMs(kRuns * 2 + 1, [&] { return SelectDay(*worker, con, calendar, dayOf(++selection)); }, ok);
        selected.push_back({double(diaries), last});
    }
    const QString dishes = PlainDayDishesStatement();
    int selection = 0;
    plain = MedianMs(kRuns * 2 + 1, [&] { return PlainRead(con, dishes, {facility.Calendar->FileCode(), dayOf(++selection)}); }, ok);
    TDiaryDataCreateThread::Release();
    if (!ok)
        return false;
    PrintRatio("day selected, 100 diaries", last, "plain select of the day's dishes", plain, 5.0);
    PrintGrowth("day selected", "diaries", selected, 0.1);
    return true;
}

// The days whose rows the work tables keep: the first `days` days of the calendar.
bool KeepWorkDays(db::Connection& con, int diary, int days)
{
    const QString kept = QStringLiteral("Ko NOT IN (SELECT Code FROM D_Ko WHERE Diary = ? AND Day < ?)");
    const QVariantList params{diary, diary, kFirstDay.addDays(days)};
    return con.Execute(QStringLiteral("DELETE FROM w_D_Ry WHERE Diary = ? AND ") + kept, params).ok()
           && con.Execute(QStringLiteral("DELETE FROM w_D_Ry_s WHERE Diary = ? AND ") + kept, params).ok();
}

// A day's menu opened: the tree of its dishes as its editor reads it. The calendar's paste left
// the rows of every pasted day in the work tables; opening a day reloads only its own.
bool MeasureDayTree(db::Connection& con, const TFacility& facility, QTextStream& out)
{
    const int calendar = facility.Calendar->FileCode();
    TDiKoFiles store(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), facility.Calendar);
    if (!store.Load())
        return false;
    QVariant kept;
    con.Scalar(QStringLiteral("SELECT count(*) FROM w_D_Ry_s WHERE Diary = ?"), kept, {calendar});
    out << "  work tables after the paste: " << kept.toLongLong() << " lines\n";
    out.flush();
    // A menu of the library with the dishes of the first day.
    TDiKoFile* first = store.SerchDateItem(kFirstDay);
    const std::unique_ptr<ClipRecord> clip = first ? first->SendData() : nullptr;
    auto* menu = clip && KoStore.Create(Sorvane->DBName())
                     ? static_cast<TKoFile*>(KoFiles->Receive(KoFiles->Items().File(0), clip.get()))
                     : nullptr;
    if (!menu)
        return false;
    const QString dishes = PlainDayDishesStatement(QStringLiteral("w_D_Ry"), QStringLiteral("w_D_Ry_s"));
    std::vector<TGrowthPoint> opened, plain, menuOpened;
    bool ok = true;
    // From the largest work tables down, each size keeping the first days of the one before.
    for (auto size = std::rbegin(kPeriods); ok && size != std::rend(kPeriods); ++size) {
        const int days = *size;
        ok = KeepWorkDays(con, calendar, days);
        int selection = 0;
        const auto dayOf = [&](int n) { return store.SerchDateItem(kFirstDay.addDays((n * 53) % days)); };
        const double tree = MedianMs(kRuns * 2 + 1, [&] {
            TDiKoFile* day = dayOf(++selection);
            const std::unique_ptr<TKo_RyouriFiles> dishTree = day ? day->GetRyourifiles() : nullptr;
            return dishTree && dishTree->FileCnt() > kMeals * kDishes;
        }, ok);
        selection = 0;
        const double read = MedianMs(kRuns * 2 + 1, [&] {
            TDiKoFile* day = dayOf(++selection);
            return day && PlainRead(con, dishes, {calendar, day->FileCode()});
        }, ok);
        const double menuTree = MedianMs(kRuns * 2 + 1, [&] {
            const std::unique_ptr<TKo_RyouriFiles> dishTree = menu->GetRyourifiles();
            return dishTree && dishTree->FileCnt() > kMeals * kDishes;
        }, ok);
        opened.insert(opened.begin(), {double(days), tree});
        menuOpened.insert(menuOpened.begin(), {double(days), menuTree});
        plain.insert(plain.begin(), {double(days), read});
        if (days == kPeriods[std::size(kPeriods) - 1])
            PrintRatio("day menu opened, ten years of data", tree, "plain select of the day's dishes", read, 5.0);
    }
    if (!ok)
        return false;
    PrintGrowth("day menu opened", "days", opened, 0.1);
    PrintGrowth("day menu opened: plain select", "days", plain, 0.1);
    PrintGrowth("menu opened", "days", menuOpened, 0.1);
    KoStore.Free();
    return true;
}

// The start and the exit over both folders, launched in turns so that a change of the machine's
// load falls on both alike, after one launch of each (the first start after the data was written
// reads the files whole).
bool MeasureStartAndExit(const QString& tenYears, const QString& shipped, const QProcessEnvironment& tenEnv,
                         const QProcessEnvironment& shippedEnv)
{
    if (!LaunchUntilPainted(tenYears, tenEnv) || !LaunchUntilPainted(shipped, shippedEnv))
        return false;
    std::vector<double> start, exit, startShipped, exitShipped;
    for (int i = 0; i < kRuns; ++i) {
        const std::optional<TLaunchTimes> t = LaunchUntilPainted(tenYears, tenEnv);
        const std::optional<TLaunchTimes> s = LaunchUntilPainted(shipped, shippedEnv);
        if (!t || !s)
            return false;
        start.push_back(t->Painted);
        exit.push_back(t->Ended - t->Painted);
        startShipped.push_back(s->Painted);
        exitShipped.push_back(s->Ended - s->Painted);
    }
    PrintRatio("start, ten years of data", Median(start), "the start with the shipped data", Median(startShipped), 1.3);
    PrintRatio("exit, ten years of data", Median(exit), "the exit with the shipped data", Median(exitShipped), 1.5);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QString only;
    for (const QString& arg : QCoreApplication::arguments().mid(1)) {
        if (arg.startsWith(QStringLiteral("--only=")))
            only = arg.mid(7);
    }
    if (!only.isEmpty() && only != QStringLiteral("periods") && only != QStringLiteral("day") && only != QStringLiteral("tree")
        && only != QStringLiteral("launch")) {
        out << "bench_scale: --only= takes periods, day, tree or launch\n";
        return 2;
    }
    const auto runs = [&only](const char* job) { return only.isEmpty() || only == QLatin1String(job); };
    // Both installations lie beside this program, on the file system of the build, so that the
    // program can be linked into them instead of copied.
    QTemporaryDir root(QCoreApplication::applicationDirPath() + QStringLiteral("/scale-XXXXXX"));
    QString tenYears, shipped, error;
    QProcessEnvironment tenEnv, shippedEnv;
    if (!root.isValid() || !LayOutInstallation(root.filePath(QStringLiteral("ten")), QStringLiteral(SV_PROGRAM), tenYears, tenEnv, error)
        || !LayOutInstallation(root.filePath(QStringLiteral("shipped")), QStringLiteral(SV_PROGRAM), shipped, shippedEnv, error)) {
        out << "bench_scale: " << error << "\n";
        return 1;
    }
    {
        TBenchProgram program(QStringLiteral("bench_scale"),
                              TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection
                                  | TProgramObjects::poPropertys | TProgramObjects::poIBPropertys | TProgramObjects::poLists,
                              root.filePath(QStringLiteral("ten/db/")));
        db::Connection* con = Sorvane ? Sorvane->RWCon() : nullptr;
        if (!program.ok() || !con || !DiStore.Create(Sorvane->DBName()) || !PMStore.Create(Sorvane->DBName())) {
            out << "bench_scale: the program did not start " << program.error << "\n";
            return 1;
        }
        TFacility facility;
        if (!BuildFacility(*con, facility, out)) {
            out << "bench_scale: the facility's data could not be written\n";
            return 1;
        }
        if (runs("periods") && !MeasurePeriods(*con, facility, out)) {
            out << "bench_scale: a summary failed\n";
            return 1;
        }
        if (runs("day") && !MeasureDaySelection(*con, facility)) {
            out << "bench_scale: a day could not be selected\n";
            return 1;
        }
        if (runs("tree") && !MeasureDayTree(*con, facility, out)) {
            out << "bench_scale: a day's menu could not be read\n";
            return 1;
        }
        PMStore.Free();
        DiStore.Free();
    }
    if (runs("launch") && !MeasureStartAndExit(tenYears, shipped, tenEnv, shippedEnv)) {
        out << "bench_scale: " << SV_PROGRAM << " did not paint its main menu or did not end\n";
        return 1;
    }
    return 0;
}
