// bench_persons: the personal-data file of a person whose diary holds 365 days of 12 dishes with 8
// ingredient lines each (35,040 lines). The export of the file, beside writing the same bytes
// with plain file I/O, and the import of the file dropped onto the person library (read, checks,
// import tables, ingredients, diary and person), beside the file read and decoded by the same
// decoder and its days, dishes and lines written with one prepared insert per row. Prints the
// medians of three runs and their ratios.

#include "bench_program.h"
#include "bench_median.h"
#include "bench_ratio.h"
#include "core/app_context.h"
#include "core/export_ingredients.h"
#include "core/export_records.h"
#include "core/nutrient_properties.h"
#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_store.h"
#include "diary/persons/person_export_file.h"
#include "diary/persons/person_library.h"
#include "diary/persons/person_store.h"
#include "food/dishes/dish_store.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "support/test_dialogs.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// A fixed year of menus is stored once, and then four timed jobs run in a set order over it:
// export, plain write, import and plain import. The export comes first because its last file
// supplies the bytes of the plain write and the input of both imports. One `ok` flag passes
// through all four jobs, so a failure in any of them surfaces only in the check before the results
// are printed. The imports add rows to the same database, so each run works on slightly fuller
// tables than the one before.
constexpr int kRuns = 3;
constexpr int kDays = 365;
constexpr int kMeals = 3;
// Dishes per meal, not per day: 3 meals of 4 give the 12 dishes a day, and 365 × 12 × 8 gives the
// 35,040 lines.
constexpr int kDishes = 4;
constexpr int kIngredients = 8;
const QDate kFirstDay(2024, 1, 1);

// The year of days of the diary `diary`, every line an ingredient of the master in grams.
bool StoreYear(db::Connection& con, int diary)
{
    // The master is read whole before the transaction; the ORDER BY fixes the position of each
    // ingredient, so the same master yields the same menus on every launch.
    std::vector<std::pair<int, QString>> foods;
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT PecNo, Code FROM zmst ORDER BY PecNo")))
        return false;
    for (set.First(); !set.Eof(); set.Next())
        foods.emplace_back(set.FieldAt(0).AsInteger(), set.FieldAt(1).AsString());
    db::TransGuard tx(con);
    // An empty master stops here, since the line loop takes a remainder by foods.size().
    bool ok = tx.ok() && !foods.empty();
    // Counts lines across the whole year and is not reset per day or dish, so neighbouring dishes
    // get different ingredients and amounts.
    int n = 0;
    for (int d = 0; ok && d < kDays; ++d) {
        const int ko = 15 + d;
        ok = con.Execute(QStringLiteral("INSERT INTO D_Ko (Diary, Code, Day, Name, Type, Parent) VALUES (?, ?, ?, ' ', 3, 0)"),
                         {diary, ko, kFirstDay.addDays(d)}).ok();
        for (int meal = 1; ok && meal <= kMeals; ++meal) {
            for (int dish = 0; ok && dish < kDishes; ++dish) {
                // Codes run on through the meals of a day: meal 2, dish 3 gives 15 + 4 + 3 = 22,
                // and a day uses 15 to 26. They start again the next day, so a dish is identified
                // only together with its `ko`.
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
    // The order matters: the diary is named and saved first, and only then are the year's rows
    // written under its file code.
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

// The plain import of the file: read and decoded as the program decodes it, then its days,
// dishes and lines written under the diary code `diary` with one prepared insert per row, in one
// transaction.
bool PlainImport(db::Connection& con, const QString& path, int diary)
{
    TExportFileReader reader;
    QByteArray header;
    TExportFile file;
    if (reader.Open(path, header) != TExportReadFault::None || reader.ReadRecords(PersonFileLayout(), file) != TExportReadFault::None)
        return false;
    // The decoder needs the meal codes, nutrient field names and ingredient groups of this
    // database. They are loaded anew on each call, so their cost is part of the baseline's time.
    QSet<int> meals;
    db::DataSet set;
    if (!set.Open(con, QStringLiteral("SELECT Code FROM Meal")))
        return false;
    for (set.First(); !set.Eof(); set.Next())
        meals.insert(set.FieldAt(0).AsInteger());
    QStringList nutrients;
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i)
        nutrients << IBNutritionPropertys->Get(i)->FieldName;
    TIngredientGroups groups;
    TPersonExport person;
    QString reason;
    if (!ReadIngredientGroups(con, groups) || !DecodePersonFile(file, meals, nutrients, groups, person, reason))
        return false;

    // The raw handle belongs to the same connection, so no transaction may be open on it here:
    // SQLite refuses a BEGIN inside another one.
    sqlite3* db = con.handle();
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Null until prepared: when one prepare fails the chain stops, and finalizing the remaining
    // null statements does nothing.
    sqlite3_stmt* day = nullptr;
    sqlite3_stmt* dish = nullptr;
    sqlite3_stmt* line = nullptr;
    bool ok = sqlite3_prepare_v2(db, "INSERT INTO D_Ko (Diary, Code, Day, Name, Type, Parent) VALUES (?, ?, ?, ' ', 3, 0)", -1, &day, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "INSERT INTO D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu, Rymemo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1,
                              &dish, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &line, nullptr) == SQLITE_OK;
    const auto text = [](sqlite3_stmt* st, int i, const QString& value) {
        const QByteArray bytes = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because `bytes` is gone when the
        // lambda returns, before the statement is stepped.
        sqlite3_bind_text(st, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    };
    // A statement must be reset before it can be bound again. The reset keeps the old bindings, so
    // each loop below binds every parameter for every row.
    const auto step = [](sqlite3_stmt* st) { return sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK; };
    for (int i = 0; ok && i < person.Days.size(); ++i) {
        sqlite3_bind_int(day, 1, diary);
        sqlite3_bind_int(day, 2, person.Days[i].Ko);
        text(day, 3, person.Days[i].Day.date().toString(Qt::ISODate));
        ok = step(day);
    }
    for (int i = 0; ok && i < person.Dishes.size(); ++i) {
        const TDRInfoRecord& r = person.Dishes[i];
        sqlite3_bind_int(dish, 1, diary);
        sqlite3_bind_int(dish, 2, r.Ko);
        sqlite3_bind_int(dish, 3, r.Ry);
        sqlite3_bind_int(dish, 4, r.Sort);
        sqlite3_bind_int(dish, 5, r.Meal);
        text(dish, 6, r.Name);
        sqlite3_bind_int(dish, 7, r.Ninzu);
        text(dish, 8, r.Memo);
        ok = step(dish);
    }
    for (int i = 0; ok && i < person.Lines.size(); ++i) {
        const TDRDataRecord& r = person.Lines[i];
        sqlite3_bind_int(line, 1, diary);
        sqlite3_bind_int(line, 2, r.Ko);
        sqlite3_bind_int(line, 3, r.Meal);
        sqlite3_bind_int(line, 4, r.Ry);
        sqlite3_bind_int(line, 5, r.Sort);
        text(line, 6, r.ZCode);
        sqlite3_bind_int(line, 7, r.PecNo);
        sqlite3_bind_double(line, 8, r.Syoumi);
        sqlite3_bind_double(line, 9, r.Junbi);
        sqlite3_bind_int(line, 10, r.Tanni);
        ok = step(line);
    }
    for (sqlite3_stmt* st : {day, dish, line})
        sqlite3_finalize(st);
    // A successful ROLLBACK also returns SQLITE_OK, hence the final `&& ok`, which keeps a failed
    // import from counting as done.
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TBenchProgram program(QStringLiteral("bench_persons"), TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection | TProgramObjects::poPropertys | TProgramObjects::poIBPropertys | TProgramObjects::poLists);
    if (!program.ok()) {
        out << "bench_persons: " << program.error << "\n";
        return 1;
    }
    // A message box would wait for a user: every one is recorded and printed instead.
    TestDialogs dialogs;
    db::Connection* con = Sorvane ? Sorvane->RWCon() : nullptr;
    // The dish store is created first, and a failure there skips storing the person.
    TPDataFile* person = con && RyouriStore.Create(Sorvane->DBName()) ? StoredPerson(*con) : nullptr;
    if (!person) {
        out << "bench_persons: the person cannot be written\n";
        return 1;
    }

    bool ok = true;
    int run = 0;
    QString file;
    const double exported = MedianMs(
        kRuns, [&] {
            // A fresh folder per run lets the check for exactly one file prove that this run wrote
            // it. `run` carries on into the plain writes, giving export1 to export3 and then
            // plain4 to plain6.
            const QString dir = program.Path(QStringLiteral("export%1").arg(++run));
            QDir().mkpath(dir);
            const QStringList files = person->FileExport(dir) ? QDir(dir).entryList(QDir::Files) : QStringList();
            if (files.size() == 1)
                file = QDir(dir).filePath(files.first());
            return files.size() == 1;
        },
        ok);
    QByteArray bytes;
    // Read outside the timed runs, so the plain write below measures writing alone. After a failed
    // export `bytes` stays empty, which the final check also rejects.
    if (QFile f(file); ok && f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    const double written = MedianMs(
        kRuns, [&] {
            QFile f(program.Path(QStringLiteral("plain%1.bin").arg(++run)));
            // flush() hands the data to the operating system without forcing it to disk; the file
            // is closed as the lambda returns, still within the timed span.
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
        },
        ok);

    QVariant before, after;
    con->Scalar(QStringLiteral("SELECT count(*) FROM Parson WHERE Type = 5"), before);
    TListParsonal library;
    const double imported = MedianMs(
        kRuns, [&] {
            library.LoadFile(file);
            // Success is judged by silence: any recorded message box fails the run. The texts are
            // not cleared between runs, so they are still there to print at the end.
            return dialogs.texts.isEmpty();
        },
        ok);
    con->Scalar(QStringLiteral("SELECT count(*) FROM Parson WHERE Type = 5"), after);
    // Raised before each call, so the runs write under diary codes 90001, 90002 and 90003, apart
    // from each other's rows.
    int plainDiary = 90000;
    const double plain = MedianMs(kRuns, [&] { return PlainImport(*con, file, ++plainDiary); }, ok);
    // The silent imports are checked by their effect: three runs must have added three persons of
    // Type 5. The 3 is the value of kRuns and has to change with it.
    if (!ok || bytes.isEmpty() || after.toInt() - before.toInt() != 3) {
        out << "bench_persons: an export or import failed\n";
        for (const QString& text : dialogs.texts)
            out << "  " << text << "\n";
        return 1;
    }
    out << "person file of 365 days x 12 dishes x 8 lines (" << bytes.size() << " bytes)\n";
    out << "export: " << QString::number(exported, 'f', 1) << " ms; plain write of the same bytes: "
        << QString::number(written, 'f', 1) << " ms; ratio " << QString::number(exported / written, 'f', 1) << "\n";
    out << "import: " << QString::number(imported, 'f', 1) << " ms; the file decoded and its rows written with one "
        << "prepared insert each: " << QString::number(plain, 'f', 1) << " ms; ratio " << QString::number(imported / plain, 'f', 1) << "\n";
    out.flush();
    PrintRatio("person file import", imported, "decoding + one prepared insert per row", plain, 5.0);
    // Released explicitly while `program` and `app` still exist, since both are destroyed when
    // main returns.
    PDataStore.Free();
    return 0;
}
