// bench_ingredients: on the full ingredient master, the median time of one keystroke of a name
// search in the selection window (read and list) and in the lookup pop-up (narrow the list),
// and of building the three group trees and the first full listing. Its headline sets the whole
// listing beside a plain SELECT of the same rows.
#include "bench_median.h"
#include "bench_ratio.h"

#include "core/app_context.h"
#include "core/program_objects.h"
#include "data/builder/db_builder.h"
#include "food/ingredients/group_tree.h"
#include "food/ingredients/ingredient_choice_owner.h"
#include "food/ingredients/ingredient_list_model.h"
#include "food/ingredients/ingredient_lookup.h"
#include "food/ingredients/ingredient_query.h"
#include "food/ingredients/ingredient_selection.h"
#include "platform/db/connection.h"
#include "platform/settings.h"

#include "controls/text_edit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Words typed one character at a time.
const QStringList kWords = {QStringLiteral("ほうれんそう"), QStringLiteral("だいず"), QStringLiteral("にわとり"),
                            QStringLiteral("牛乳"), QStringLiteral("たまねぎ"), QStringLiteral("豆腐")};

// Runs `step` once per keystroke of every word and gives the median.
double PerKeystroke(const std::function<void(const QString&)>& step)
{
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (const QString& word : kWords) {
        for (qsizetype n = 1; n <= word.size(); ++n) {
            timer.start();
            step(word.left(n));
            times.push_back(timer.nsecsElapsed());
        }
    }
    return MedianMs(times);
}

// The plain work under the listing: the same query stepped with the SQLite C API, every column
// read in its stored type and folded into a sum, nothing kept.
double PlainSelect(db::Connection& con)
{
    QVariantList params;
    const QByteArray sql = ZaiRowsQuery(TZaiFilter(), params).toUtf8();
    const QByteArray withdrawn = params.value(0).toString().toUtf8();
    volatile double sink = 0;
    return MedianMs(20, [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(con.handle(), sql.constData(), int(sql.size()), &st, nullptr);
        sqlite3_bind_text(st, 1, withdrawn.constData(), int(withdrawn.size()), SQLITE_STATIC);
        double sum = 0;
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    sum += double(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    sum += sqlite3_column_double(st, c);
                    break;
                case SQLITE_TEXT:
                    sum += sqlite3_column_bytes(st, c) + *sqlite3_column_text(st, c);
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(st);
        sink = sink + sum;
    });
}

class BenchOwner : public IZaiChoiceOwner {
public:
    QWidget* OwnerForm() override { return &form; }
    void AddZai(int, const QString&, const QString&) override {}
    void ZaiGridRowMoved(int, int) override {}
    void ZaiFinderClose() override {}
    int ZaiGridRow() override { return 1; }
    int ZaiGridNewRow() override { return 1; }
    void SetZaiGridRow(int) override {}
    void FocusZaiGrid() override {}
    void FocusNetAmount() override {}
    QWidget form;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    // An installation of the shipped data in a temporary folder.
    QTemporaryDir dir;
    QString error;
    if (!BuildDatabaseFolder(QStringLiteral(SV_SOURCE_DIR "/data"), dir.filePath(QStringLiteral("db")), error)) {
        out << "bench_ingredients: " << error << "\n";
        return 1;
    }
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    platform::SettingsHive machine(platform::MachineHivePath(dir.filePath(QStringLiteral("bin"))));
    machine.setValue(QStringLiteral("DB"), dir.filePath(QStringLiteral("db")));
    machine.setValue(QStringLiteral("Views"), QStringLiteral(SV_SOURCE_DIR "/data/views"));
    TProgramObjects objects(dir.filePath(QStringLiteral("bin/SorvaneRVK")), dir.filePath(QStringLiteral("user.ini")));
    objects.Start(TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection
                  | TProgramObjects::poPropertys | TProgramObjects::poLists);

    const double trees = MedianMs(20, [] {
        for (auto group : {TZaiFilter::TGroup::Gun, TZaiFilter::TGroup::Tou, TZaiFilter::TGroup::Zin})
            TZaiTree tree(group);
    });
    out << "build the three group trees (median of 20): " << QString::number(trees, 'f', 2) << " ms\n";

    TZaiSctFrm window;
    window.resize(1200, 700);
    window.show();
    const double listing = MedianMs(20, [&] { window.Refresh(); });
    out << "list the whole master (" << window.List()->rowCount() << " ingredients) in the selection window (median of 20): "
        << QString::number(listing, 'f', 2) << " ms\n";

    const double plain = PlainSelect(*ReadConnection());
    out << "plain SELECT of the same rows (median of 20): " << QString::number(plain, 'f', 2) << " ms\n";

    const double search = PerKeystroke([&](const QString& text) {
        window.FilterEdit->setText(text);
        window.SearchClick();
    });
    out << "selection window, name search per keystroke (median): " << QString::number(search, 'f', 2) << " ms\n";

    BenchOwner owner;
    owner.form.resize(800, 600);
    owner.form.show();
    TFindZaiLite popup(&owner);
    popup.ShowLookUp(1, QString(), 400, 100);
    const double narrow = PerKeystroke([&](const QString& text) {
        popup.NameEdit->setText(text);
        emit popup.NameEdit->textEdited(text);
    });
    out << "lookup pop-up, name filter per keystroke (median): " << QString::number(narrow, 'f', 2) << " ms\n";

    out.flush();
    PrintRatio("whole ingredient list", listing, "plain SELECT of the same rows", plain, 1.3);
    return 0;
}
