/*
 * Keeps settings in one group of an INI file and works out where the machine and user files lie.
 * The object holds just the path and the group; each read or write opens its own QSettings on the
 * path, and keys take the form group/name. Reads test for the file first and answer with the
 * fallback or false when it is missing.
 */
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

SettingsHive::SettingsHive(QString path, QString group) : path_(std::move(path)), group_(std::move(group)) {}

SettingsHive::~SettingsHive() = default;

bool SettingsHive::exists() const
{
    return QFileInfo::exists(path_);
}

QVariant SettingsHive::value(const QString& name, const QVariant& fallback) const
{
    if (!exists())
        return fallback;
    QSettings s(path_, QSettings::IniFormat);
    return s.value(group() + QLatin1Char('/') + name, fallback);
}

bool SettingsHive::contains(const QString& name) const
{
    if (!exists())
        return false;
    QSettings s(path_, QSettings::IniFormat);
    return s.contains(group() + QLatin1Char('/') + name);
}

bool SettingsHive::setValue(const QString& name, const QVariant& value)
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSettings s(path_, QSettings::IniFormat);
    s.setValue(group() + QLatin1Char('/') + name, value);
    // Pushes the change to the file now, so that status() on the next line already knows of a
    // failed write; otherwise the writing would be left until after the result is formed.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool SettingsHive::writable() const
{
    const QFileInfo file(path_);
    if (file.exists()) {
        // Opening for appending changes nothing; it fails on a read-only or immutable file.
        QFile f(path_);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
    }
    // QSettings replaces the file by a complete new copy written beside it; a missing folder is
    // made in the nearest folder that exists.
    QString folder = file.absolutePath();
    // Climbs to the nearest existing folder: for /a/b/c/x.ini with only /a present, it tries
    // /a/b/c, then /a/b, and stops at /a.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        // The root is its own parent, so this ends a climb that found no folder.
        if (parent == folder)
            return false;
        folder = parent;
    }
    return QFileInfo(folder).isWritable();
}

QString MachineHivePath(const QString& programFolder)
{
    return QDir::cleanPath(programFolder + QStringLiteral("/../etc/sorvane/machine.ini"));
}

QString UserHivePath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::cleanPath(base + QStringLiteral("/sorvane/user.ini"));
}

} // namespace platform
