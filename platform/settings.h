#pragma once

#include <QString>
#include <QVariant>

class QSettings;

namespace platform {

// An INI file that stands in for one registry key: the machine hive of the installation
// (<prefix>/etc/sorvane/machine.ini) or the user hive under the user's configuration folder.
class SettingsHive {
public:
    // `group` is the INI group that stands for the registry key: the product's own "RVK3.1", or
    // the key of an earlier installation ("RVK3.0", "RVK2.0").
    explicit SettingsHive(QString path, QString group = QStringLiteral("RVK3.1"));
    ~SettingsHive();
    SettingsHive(const SettingsHive&) = delete;
    SettingsHive& operator=(const SettingsHive&) = delete;

    QString path() const { return path_; }
    bool exists() const;
    QVariant value(const QString& name, const QVariant& fallback = {}) const;
    bool contains(const QString& name) const;
    // Writes at once; false when the file cannot be written.
    bool setValue(const QString& name, const QVariant& value);
    // True when setValue can write the file: the file (when it exists) opens for writing and its
    // folder takes the new copy that replaces it.
    bool writable() const;

    QString group() const { return group_; }

private:
    QString path_;
    QString group_;
};

// <prefix>/etc/sorvane/machine.ini for a program in <prefix>/bin.
QString MachineHivePath(const QString& programFolder);
// The user hive of the logged-in user.
QString UserHivePath();

} // namespace platform
