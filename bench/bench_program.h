// The program a benchmark runs in: a fresh database folder built from the shipped data in a
// temporary folder (or a folder the benchmark built before), machine settings naming it, and the
// program-wide objects started with the steps the benchmark needs.
#pragma once

#include "core/program_objects.h"
#include "data/builder/db_builder.h"
#include "platform/settings.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

class TBenchProgram {
public:
    // Over a fresh database folder, or over the folder `dbFolder` when one is given.
    TBenchProgram(const QString& name, unsigned steps, const QString& dbFolder = {})
    {
        const QString db = dbFolder.isEmpty() ? Path(QStringLiteral("db")) : dbFolder;
        if (dbFolder.isEmpty() && !BuildDatabaseFolder(QStringLiteral(SV_SOURCE_DIR "/data"), db, error))
            return;
        QDir().mkpath(Path(QStringLiteral("bin")));
        platform::SettingsHive machine(platform::MachineHivePath(Path(QStringLiteral("bin"))));
        machine.setValue(QStringLiteral("DB"), db);
        machine.setValue(QStringLiteral("EXE"), Path(QStringLiteral("bin")));
        machine.setValue(QStringLiteral("Views"), QStringLiteral(SV_SOURCE_DIR "/data/views"));
        objects = std::make_unique<TProgramObjects>(Path(QStringLiteral("bin/") + name), Path(QStringLiteral("user.ini")));
        objects->Start(steps);
    }

    // False, with `error` saying why, when the database folder could not be built.
    bool ok() const { return objects != nullptr; }
    // A path inside the benchmark's temporary folder.
    QString Path(const QString& relative) const { return root.filePath(relative); }

    QString error;

private:
    QTemporaryDir root;
    std::unique_ptr<TProgramObjects> objects;
};
