// An installation of the program laid out as `make run` lays it out, and launches of it under the
// offscreen platform until its main menu is painted. The program ends by itself after that first
// paint (SV_EXIT_AFTER_FIRST_PAINT), through the same end as an exit by the user.
#pragma once

#include "data/builder/db_builder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <unistd.h>

#include <optional>

struct TLaunchTimes {
    double Painted; // milliseconds from the launch to the "painted" line
    double Ended;   // milliseconds from the launch to the end of the process
};

// One launch of `program`; none when it did not paint its window or did not end.
inline std::optional<TLaunchTimes> LaunchUntilPainted(const QString& program, const QProcessEnvironment& env)
{
    constexpr int kTimeoutMsec = 120000;
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    std::optional<double> painted;
    QByteArray output;
    while (!painted && timer.elapsed() < kTimeoutMsec && process.waitForReadyRead(kTimeoutMsec)) {
        output += process.readAllStandardOutput();
        if (output.contains("painted"))
            painted = timer.nsecsElapsed() / 1e6;
    }
    if (!painted || !process.waitForFinished(kTimeoutMsec)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return TLaunchTimes{*painted, timer.nsecsElapsed() / 1e6};
}

// An installation in `root`: the program `built` in bin/ (hard-linked where the file system
// allows, for the program finds its settings beside its own real path), the machine settings
// naming a fresh database folder db/, and the user's folders inside it too.
inline bool LayOutInstallation(const QString& root, const QString& built, QString& program, QProcessEnvironment& env,
                               QString& error)
{
    QDir dir(root);
    for (const char* folder : {"bin", "etc/sorvane", "config", "runtime"}) {
        if (!dir.mkpath(QLatin1String(folder))) {
            error = QStringLiteral("cannot make %1").arg(dir.filePath(QLatin1String(folder)));
            return false;
        }
    }
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    program = dir.filePath(QStringLiteral("bin/SorvaneRVK"));
    if (::link(built.toLocal8Bit().constData(), program.toLocal8Bit().constData()) != 0 && !QFile::copy(built, program)) {
        error = QStringLiteral("cannot place the program in %1").arg(program);
        return false;
    }
    const QString db = dir.filePath(QStringLiteral("db/"));
    if (!BuildDatabaseFolder(QStringLiteral(SV_SOURCE_DIR "/data"), db, error))
        return false;
    QFile ini(dir.filePath(QStringLiteral("etc/sorvane/machine.ini")));
    if (!ini.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write %1").arg(ini.fileName());
        return false;
    }
    QTextStream(&ini) << "[RVK3.1]\nDB=" << db << "\nEXE=" << dir.filePath(QStringLiteral("bin/"))
                      << "\nDBPassword=bench\nViews=" << SV_SOURCE_DIR "/data/views\n";
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("SV_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    return true;
}
