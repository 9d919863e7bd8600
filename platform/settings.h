#pragma once

#include <QString>
#include <QVariant>

class QSettings;

namespace platform {

// An INI file that stands in for one registry key: the machine hive of the installation
// (<prefix>/etc/sorvane/machine.ini) or the user hive under the user's configuration folder.
class SettingsHive {
public:
    explicit SettingsHive(QString path);
    ~SettingsHive();
    SettingsHive(const SettingsHive&) = delete;
    SettingsHive& operator=(const SettingsHive&) = delete;

    QString path() const { return path_; }
    bool exists() const;
    // The key "RVK3.1" of the product is the INI group.
    QVariant value(const QString& name, const QVariant& fallback = {}) const;
    bool contains(const QString& name) const;
    // Writes at once; false when the file cannot be written.
    bool setValue(const QString& name, const QVariant& value);

    static QString group();

private:
    QString path_;
};

// <prefix>/etc/sorvane/machine.ini for a program in <prefix>/bin.
QString MachineHivePath(const QString& programFolder);
// The user hive of the logged-in user.
QString UserHivePath();

} // namespace platform
