#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

SettingsHive::SettingsHive(QString path) : path_(std::move(path)) {}

SettingsHive::~SettingsHive() = default;

QString SettingsHive::group()
{
    return QStringLiteral("RVK3.1");
}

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
    s.sync();
    return s.status() == QSettings::NoError;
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
