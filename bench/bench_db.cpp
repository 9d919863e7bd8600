// bench_db: the time to build the database folder from the shipped data, and to open its front
// database with every attachment and saved query (median of ten opens).
#include "data/builder/db_builder.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString data = QStringLiteral(SV_SOURCE_DIR "/data");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("db"));

    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!BuildDatabaseFolder(data, folder, error)) {
        out << "bench_db: " << error << "\n";
        return 1;
    }
    out << "build the database folder: " << timer.elapsed() << " ms\n";

    std::vector<qint64> opens;
    for (int i = 0; i < 10; ++i) {
        db::Connection con;
        timer.restart();
        if (db::Status s = con.OpenFront(folder + QStringLiteral("/Sorv.mdb"), db::OpenMode::ReadWrite,
                                         data + QStringLiteral("/views")); !s) {
            out << "bench_db: " << s.message << "\n";
            return 1;
        }
        opens.push_back(timer.nsecsElapsed());
    }
    std::sort(opens.begin(), opens.end());
    const double median = (opens[4] + opens[5]) / 2.0 / 1e6;
    out << "open the front database with attachments and saved queries (median of 10): "
        << QString::number(median, 'f', 1) << " ms\n";
    return 0;
}
