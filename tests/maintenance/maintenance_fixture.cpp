/*
 * Gives each test its own installation and answers its message boxes from a handler that also
 * records their texts. The database helpers name a file of that installation, open a connection of
 * their own for the one call, and report a failed open or statement with file, SQL and message.
 * SetUp has to build the installation before any helper runs, as they take their paths from it.
 */
#include "maintenance_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

void MaintenanceTest::SetUp()
{
    inst = std::make_unique<TestInstallation>();
    ASSERT_TRUE(inst->ok()) << inst->error().toStdString();
    // The default answer mrYes becomes mrOk on a box without a Yes button, so a plain notice gets
    // an answer it offers. Any other answer, such as mrNo, is returned as it is.
    dialogs_ = std::make_unique<TestDialogs>([this](TMsgKind, const QString& msg, TMsgButtons buttons, TMsgButton) {
        Boxes << msg;
        return (answer_ == mrYes && !(buttons & mbYes)) ? int(mrOk) : answer_;
    });
}

void MaintenanceTest::TearDown()
{
    dialogs_.reset();
}

QString MaintenanceTest::SelfPath(const QString& program) const
{
    return inst->root() + QStringLiteral("/bin/") + program;
}

void MaintenanceTest::Exec(const QString& file, const QString& sql, const QVariantList& params)
{
    db::Connection con;
    db::Status s = con.Open(inst->dbFile(file));
    if (s)
        s = con.Execute(sql, params);
    // A fatal assertion leaves this helper alone; the calling test goes on.
    ASSERT_TRUE(s) << file.toStdString() << ": " << sql.toStdString() << ": " << s.message.toStdString();
}

QVariant MaintenanceTest::Value(const QString& file, const QString& sql, const QVariantList& params)
{
    db::Connection con;
    QVariant v;
    db::Status s = con.Open(inst->dbFile(file), db::OpenMode::ReadOnly);
    if (s)
        s = con.Scalar(sql, v, params);
    EXPECT_TRUE(s) << file.toStdString() << ": " << sql.toStdString() << ": " << s.message.toStdString();
    // After a failed open this is still an invalid QVariant, which Count turns into 0.
    return v;
}

QStringList MaintenanceTest::Rows(const QString& file, const QString& sql)
{
    db::Connection con;
    db::DataSet set;
    db::Status s = con.Open(inst->dbFile(file), db::OpenMode::ReadOnly);
    if (s)
        s = set.Open(con, sql);
    EXPECT_TRUE(s) << file.toStdString() << ": " << sql.toStdString() << ": " << s.message.toStdString();
    QStringList rows;
    for (set.First(); !set.Eof(); set.Next()) {
        QStringList values;
        // NULL is spelled out so that it differs from an empty text: 15 and NULL give "15|NULL".
        for (int i = 0; i < set.FieldCount(); ++i)
            values << (set.FieldAt(i).IsNull() ? QStringLiteral("NULL") : set.FieldAt(i).AsString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList MaintenanceTest::LogLines() const
{
    QStringList lines = ErrorLogLines(inst->dbDir());
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("End")); });
    return lines;
}
