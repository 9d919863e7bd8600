// bench_persons: the personal-data file of a person whose diary holds 365 days of 12 dishes with 8
// ingredient lines each (35,040 lines). The export of the file, beside writing the same bytes
// with plain file I/O, and the import of the file dropped onto the person library (read, checks,
// import tables, ingredients, diary and person), beside reading the same bytes with plain file
// I/O. Prints the medians of three runs and their ratios.

#include "bench_program.h"
#include "core/app_context.h"
#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_store.h"
#include "diary/persons/person_library.h"
#include "diary/persons/person_store.h"
#include "food/dishes/dish_store.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "support/test_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kDays = 365;
constexpr int kMeals = 3;
constexpr int kDishes = 4;
constexpr int kIngredients = 8;
const QDate kFirstDay(2024, 1, 1);

double MedianMs(const std::function<bool()>& run, bool& ok)
{
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (int i = 0; i < 3; ++i) {
        timer.start();
        ok = run() && ok;
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    return double(times[1]) / 1e6;
}

// The year of days of the diary `diary`, every line an ingredient of the master in grams.
bool StoreYear(db::Connection& con, int diary)
{
    std::vector<std::pair<int, QString>> foods;
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT PecNo, Code FROM zmst ORDER BY PecNo")))
        return false;
    for (set.First(); !set.Eof(); set.Next())
        foods.emplace_back(set.FieldAt(0).AsInteger(), set.FieldAt(1).AsString());
    db::TransGuard tx(con);
    bool ok = tx.ok() && !foods.empty();
    int n = 0;
    for (int d = 0; ok && d < kDays; ++d) {
        const int ko = 15 + d;
        ok = con.Execute(QStringLiteral("INSERT INTO D_Ko (Diary, Code, Day, Name, Type, Parent) VALUES (?, ?, ?, ' ', 3, 0)"),
                         {diary, ko, kFirstDay.addDays(d)}).ok();
        for (int meal = 1; ok && meal <= kMeals; ++meal) {
            for (int dish = 0; ok && dish < kDishes; ++dish) {
                const int code = 15 + (meal - 1) * kDishes + dish;
                ok = con.Execute(QStringLiteral("INSERT INTO D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu) VALUES (?, ?, ?, ?, ?, ?, 1)"),
                                 {diary, ko, code, dish + 1, meal, QStringLiteral("料理%1").arg(code)}).ok();
                for (int z = 0; ok && z < kIngredients; ++z, ++n) {
                    const auto& [pecNo, zCode] = foods[size_t(n * 37) % foods.size()];
                    ok = con.Execute(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                                     {diary, ko, meal, code, z, zCode, pecNo, 10 + n % 90, 12 + n % 90}).ok();
                }
            }
        }
    }
    return ok && tx.Commit();
}

// A saved person with its own diary of a year.
TPDataFile* StoredPerson(db::Connection& con)
{
    TDiFiles* diaries = DiStore.Get();
    TPDataFiles* persons = PDataStore.Get();
    if (!diaries || !persons)
        return nullptr;
    TDiFile* diary = diaries->CreateNewPDiary();
    TDiKoFiles none(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), diary);
    if (!diary || !diary->SetFileName(QStringLiteral("一年")) || !diary->Save(none) || !StoreYear(con, diary->FileCode()))
        return nullptr;
    auto* person = static_cast<TPDataFile*>(persons->CreateNewItem(persons->Items().File(0)));
    PData data;
    data.FileName = QStringLiteral("一年");
    data.Age = 30;
    data.Tall = 160;
    data.Weight = 55;
    data.ActivityLevel = 2;
    TIBNutrition standard;
    TISNutrition goals;
    return person && person->Save(data, standard, goals, diary->FileCode()) ? person : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TBenchProgram program(QStringLiteral("bench_persons"), TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection | TProgramObjects::poPropertys | TProgramObjects::poIBPropertys);
    if (!program.ok()) {
        out << "bench_persons: " << program.error << "\n";
        return 1;
    }
    // A message box would wait for a user: every one is recorded and printed instead.
    TestDialogs dialogs;
    db::Connection* con = Sorvane ? Sorvane->RWCon() : nullptr;
    TPDataFile* person = con && RyouriStore.Create(Sorvane->DBName()) ? StoredPerson(*con) : nullptr;
    if (!person) {
        out << "bench_persons: the person cannot be written\n";
        return 1;
    }

    bool ok = true;
    int run = 0;
    QString file;
    const double exported = MedianMs(
        [&] {
            const QString dir = program.Path(QStringLiteral("export%1").arg(++run));
            QDir().mkpath(dir);
            const QStringList files = person->FileExport(dir) ? QDir(dir).entryList(QDir::Files) : QStringList();
            if (files.size() == 1)
                file = QDir(dir).filePath(files.first());
            return files.size() == 1;
        },
        ok);
    QByteArray bytes;
    if (QFile f(file); ok && f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    const double written = MedianMs(
        [&] {
            QFile f(program.Path(QStringLiteral("plain%1.bin").arg(++run)));
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
        },
        ok);

    QVariant before, after;
    con->Scalar(QStringLiteral("SELECT count(*) FROM Parson WHERE Type = 5"), before);
    TListParsonal library;
    const double imported = MedianMs(
        [&] {
            library.LoadFile(file);
            return dialogs.texts.isEmpty();
        },
        ok);
    con->Scalar(QStringLiteral("SELECT count(*) FROM Parson WHERE Type = 5"), after);
    const double read = MedianMs(
        [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) && f.readAll().size() == bytes.size();
        },
        ok);
    if (!ok || bytes.isEmpty() || after.toInt() - before.toInt() != 3) {
        out << "bench_persons: an export or import failed\n";
        for (const QString& text : dialogs.texts)
            out << "  " << text << "\n";
        return 1;
    }
    out << "person file of 365 days x 12 dishes x 8 lines (" << bytes.size() << " bytes)\n";
    out << "export: " << QString::number(exported, 'f', 1) << " ms; plain write of the same bytes: "
        << QString::number(written, 'f', 1) << " ms; ratio " << QString::number(exported / written, 'f', 1) << "\n";
    out << "import: " << QString::number(imported, 'f', 1) << " ms; plain read of the same bytes: "
        << QString::number(read, 'f', 1) << " ms; ratio " << QString::number(imported / read, 'f', 1) << "\n";
    PDataStore.Free();
    return 0;
}
