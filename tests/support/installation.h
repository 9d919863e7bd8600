#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away installation: <root>/bin, <root>/etc/sorvane/machine.ini, a database folder and a
// user hive, all under one temporary folder. By default the database folder is a copy of the
// one built from the shipped data; `dataDir` builds one from another data folder instead.
class TestInstallation {
public:
    explicit TestInstallation(const QString& dataDir = {});

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    QString root() const { return dir_.path(); }
    QString selfPath() const;     // <root>/bin/SorvaneRVK
    QString dbDir() const;        // <root>/db/ (with separator)
    QString userHive() const;     // <root>/home/user.ini
    QString machineHive() const;  // <root>/etc/sorvane/machine.ini
    QString viewsDir() const;     // the source tree's data/views
    QString dbFile(const QString& name) const { return dbDir() + name; }

    // Writes a machine setting.
    void setMachineValue(const QString& name, const QString& value);

private:
    QTemporaryDir dir_;
    QString error_;
};

QString SourcePath(const QString& relative);
QString BinaryPath(const QString& relative);
// Copies every file of a folder (not recursive).
bool CopyFolder(const QString& from, const QString& to);
// Runs one statement on a database file outside any front database; false on failure.
bool ExecuteIn(const QString& dbPath, const QString& sql);
// The text of a file as bytes.
QByteArray ReadFileBytes(const QString& path);
// The lines of the error log of a database folder, without the start line.
QStringList ErrorLogLines(const QString& dbDir);
