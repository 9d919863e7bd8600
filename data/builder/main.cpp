// svbuild-db <data folder> <database folder>: builds a new database folder.
#include "data/builder/db_builder.h"

#include <QCoreApplication>
#include <QTextStream>

// Expects two folders after the program name and reports the outcome as exit code: 0 when built, 1
// when the build failed, 2 for a wrong argument count.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: svbuild-db <data folder> <database folder>\n";
        return 2;
    }
    QString error;
    if (!BuildDatabaseFolder(args[1], args[2], error)) {
        err << "svbuild-db: " << error << "\n";
        return 1;
    }
    return 0;
}
