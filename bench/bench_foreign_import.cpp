// bench_foreign_import: the meals of the other food-service system's database, already staged and
// linked on the import connection (10 eating groups, 500 days each, 4 dishes a day: 20,000 dated
// dish rows with 5 lines each, 100,000 lines, and a meal count per day and meal), carried into
// provided meals with their calendars, day menus, dishes, lines and counts. Median of three runs
// of the import of the meals (the ingredient step included), beside the same lines staged plainly
// into a table of their own and copied from there into D_Ry_s by one statement.

#include "bench_program.h"
#include "bench_median.h"
#include "bench_ratio.h"
#include "core/app_context.h"
#include "import/foreign_import.h"
#include "platform/db/connection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 3;

class NoProgress : public IImportProgress {
public:
    void OpenProgress() override {}
    void SetProgress(const QString&, int) override {}
    void StepProgress() override {}
    void CloseProgress() override {}
};

// The other system's tables as the staging leaves them, in a file of their own.
bool WriteStaged(const QString& path)
{
    db::Connection con;
    if (!con.Open(path, db::OpenMode::Create))
        return false;
    const QStringList statements{
        "CREATE TABLE FMT (TbName, LkName, Name, cd1, cd2, cd3)",
        "INSERT INTO FMT VALUES ('sy_ryouri', 'sy_ryouri2023', 'y.mdb', 2023, 1, 0), "
        "('sy_ryouri_s', 'sy_ryouri_s2023', 'y.mdb', 2023, 2, 0), ('syoku_su', 'syoku_su2023', 'y.mdb', 2023, 3, 0)",
        "CREATE TABLE InportZai_m (syoku_cd, ManCode, NewZaiCode, name, bun_cd, gun_cd4, gun_cd6, tou_cd, zin_cd, tori_cd, ap, "
        "fib, ene, wa, pro, lip, car, ash, na, k, ca, mg, p, fe, zn, cu, mn, ret, caro, nacl, haiki, va, vd, ve, vk, vb1, vb2, "
        "nai, vb6, vb12, ya, pan, vc, sfat, ufat, pfat, col, sdf, idf, tdf)",
        "CREATE TABLE sy_syusyoku (sy_code, syusyoku_cd, name)",
        "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < 10) "
        "INSERT INTO sy_syusyoku SELECT 1, n, '食種' || n FROM g",
        "CREATE TABLE syokusyu (sy_code, name)",
        "INSERT INTO syokusyu VALUES (1, '一般')",
        "CREATE TABLE sy_ryouri2023 (sy_code, syusyoku_cd, nen, tuki, hi, meal_no, ry_no, name, ninzu, com)",
        "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < 10), "
        "d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 499), "
        "r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 4) "
        "INSERT INTO sy_ryouri2023 SELECT 1, g.n, CAST(strftime('%Y', date('2022-01-01', '+' || d.n || ' days')) AS INTEGER), "
        "CAST(strftime('%m', date('2022-01-01', '+' || d.n || ' days')) AS INTEGER), "
        "CAST(strftime('%d', date('2022-01-01', '+' || d.n || ' days')) AS INTEGER), (r.n + 1) / 2, r.n, '料理' || r.n, 1, NULL "
        "FROM g, d, r",
        "CREATE TABLE sy_ryouri_s2023 (sy_code, syusyoku_cd, ry_link_cd, nen, tuki, hi, meal_no, ry_no, ry_mei_no, syoku_cd, "
        "zai_name, jyunbi, tan_jyuuryou, syoumi)",
        "WITH RECURSIVE m(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM m WHERE n < 5) "
        "INSERT INTO sy_ryouri_s2023 SELECT sy_code, syusyoku_cd, 0, nen, tuki, hi, meal_no, ry_no, m.n, "
        "'00010' || printf('%05d', 1088 + m.n), NULL, 1.0, 20.0 + m.n, 20.0 + m.n FROM sy_ryouri2023, m",
        "CREATE TABLE syoku_su2023 (sy_code, syusyoku_cd, ky_taisyou, nen, tuki, hi, meal_no, count)",
        "INSERT INTO syoku_su2023 SELECT DISTINCT sy_code, syusyoku_cd, 1, nen, tuki, hi, meal_no, 30 FROM sy_ryouri2023",
    };
    for (const QString& sql : statements) {
        if (db::Status s = con.Execute(sql); !s) {
            QTextStream(stdout) << s.message << "\n";
            return false;
        }
    }
    return true;
}

const QStringList kStagedTables{"FMT",           "InportZai_m",     "sy_syusyoku", "syokusyu",
                                "sy_ryouri2023", "sy_ryouri_s2023", "syoku_su2023"};

bool RemoveImported(db::Connection& con)
{
    for (const char* table : {"D_Ry_s", "D_Ry", "D_Ko", "Diary", "ProvideMeal", "ParsonCount"}) {
        if (!con.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table)))
            return false;
    }
    return true;
}

// The same lines done plainly: staged from the linked table into a table of their own, then
// copied into D_Ry_s, in one transaction.
bool Baseline(db::Connection& con)
{
    db::TransGuard tx(con);
    return tx.ok() && con.Execute(QStringLiteral("CREATE TEMP TABLE plain_stage AS SELECT * FROM sy_ryouri_s2023"))
        && con.Execute(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                                      "SELECT syusyoku_cd, nen * 10000 + tuki * 100 + hi, meal_no, ry_no, ry_mei_no, "
                                      "substr(syoku_cd, -5), 0, syoumi, jyunbi * tan_jyuuryou, 1 FROM plain_stage"))
        && con.Execute(QStringLiteral("DROP TABLE plain_stage")) && tx.Commit();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TBenchProgram program(QStringLiteral("bench_foreign_import"), TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection);
    if (!program.ok()) {
        out << "bench_foreign_import: " << program.error << "\n";
        return 1;
    }
    const QString staged = program.Path(QStringLiteral("db/BenchStaged.mdb"));
    db::Connection con;
    bool ok = Sorvane && WriteStaged(staged) && Sorvane->OpenImportConnection(con);
    for (const QString& table : kStagedTables) {
        if (ok) {
            const db::Status s = con.AddConnectionLink({table, staged, table});
            ok = s.ok();
            if (!ok)
                out << s.message << "\n";
        }
    }
    if (!ok) {
        out << "bench_foreign_import: the staged tables cannot be written or linked\n";
        return 1;
    }
    NoProgress progress;
    TForeignChoice meals;
    meals.Meals = true;
    const double import = MedianMs(kRuns, [&] { return TForeignDBImport(progress).ImportLinked(con, meals); }, ok,
                                   [&] { return RemoveImported(con); });
    QVariant lines;
    con.Scalar(QStringLiteral("SELECT count(*) FROM D_Ry_s"), lines);
    const double base = MedianMs(kRuns, [&] { return Baseline(con); }, ok, [&] { return RemoveImported(con); });
    if (!ok) {
        out << "bench_foreign_import: an import failed\n";
        return 1;
    }
    out << "meals of 20,000 dated dish rows with 100,000 lines (" << lines.toInt() << " lines written): "
        << QString::number(import, 'f', 1) << " ms\n";
    out << "baseline, the same lines staged into a table and copied into D_Ry_s: " << QString::number(base, 'f', 1) << " ms\n";
    out.flush();
    PrintRatio("other system's meals import", import, "plain staging + INSERT ... SELECT", base, 10.0);
    return 0;
}
