/*
 * Sets up a temporary installation for a test and offers small helpers for paths, files, SQL and
 * the error log. The constructor makes the folders, fills the database folder by copying or
 * building it, and then records the paths in the machine hive. A failure is kept as text in
 * error_, so a test has to ask ok() before it uses the rest. The folder goes away with the object.
 */
#include "support/installation.h"

#include "data/builder/db_builder.h"
#include "platform/cp932.h"
#include "platform/db/connection.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>

QString SourcePath(const QString& relative)
{
    return QStringLiteral(SV_SOURCE_DIR "/") + relative;
}

QString BinaryPath(const QString& relative)
{
    return QStringLiteral(SV_BINARY_DIR "/") + relative;
}

bool CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir src(from);
    for (const QString& name : src.entryList(QDir::Files)) {
        // QFile::copy does not overwrite, so a file already present in the target ends the copy
        // with false; files copied before it stay.
        if (!QFile::copy(src.filePath(name), QDir(to).filePath(name)))
            return false;
    }
    return true;
}

bool ExecuteIn(const QString& dbPath, const QString& sql)
{
    db::Connection con;
    return con.Open(dbPath) && con.Execute(sql);
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList ErrorLogLines(const QString& dbDir)
{
    QStringList lines;
    // The name is appended directly, so dbDir has to end with a separator. Splitting before
    // decoding is sound: no second byte of a CP932 character equals a line feed.
    for (const QByteArray& line : ReadFileBytes(dbDir + QStringLiteral("SVErrLog.txt")).split('\n')) {
        const QString text = platform::cp932::Decode(line.trimmed());
        if (!text.isEmpty() && !text.startsWith(QLatin1String("Start")))
            lines << text;
    }
    return lines;
}

TestInstallation::TestInstallation(const QString& dataDir)
{
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    QDir().mkpath(root() + QStringLiteral("/bin"));
    QDir().mkpath(root() + QStringLiteral("/home"));
    if (dataDir.isEmpty()) {
        if (!CopyFolder(BinaryPath(QStringLiteral("testdb/db")), root() + QStringLiteral("/db")))
            error_ = QStringLiteral("cannot copy the test database folder");
    } else if (!BuildDatabaseFolder(dataDir, root() + QStringLiteral("/db"), error_)) {
        // After a failed build the machine values are left unwritten.
        return;
    }
    setMachineValue(QStringLiteral("DB"), dbDir());
    setMachineValue(QStringLiteral("EXE"), root() + QStringLiteral("/bin/"));
    setMachineValue(QStringLiteral("Views"), viewsDir());
}

QString TestInstallation::selfPath() const
{
    return root() + QStringLiteral("/bin/SorvaneRVK");
}

QString TestInstallation::dbDir() const
{
    return root() + QStringLiteral("/db/");
}

QString TestInstallation::userHive() const
{
    return root() + QStringLiteral("/home/user.ini");
}

QString TestInstallation::machineHive() const
{
    return root() + QStringLiteral("/etc/sorvane/machine.ini");
}

QString TestInstallation::viewsDir() const
{
    return SourcePath(QStringLiteral("data/views"));
}

void TestInstallation::setMachineValue(const QString& name, const QString& value)
{
    platform::SettingsHive(machineHive()).setValue(name, value);
}
