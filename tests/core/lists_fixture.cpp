/*
 * Copies nothing into the tests themselves: it builds the installation, opens an application
 * context on it, and gives tests a separate connection for changing a data file and the context's
 * shared connection for reading values back.
 */
#include "lists_fixture.h"

#include "platform/db/connection.h"

#include <gtest/gtest.h>

ListsInstallation::ListsInstallation() : inst(SourcePath(QStringLiteral("tests/core/data/lists")))
{
    // sv stays null here, so ok() is false and the test can stop before using it.
    if (!inst.ok())
        return;
    inst.setMachineValue(QStringLiteral("Views"), SourcePath(QStringLiteral("tests/core/data/lists/views")));
    context = std::make_unique<TestProgramContext>(inst, TestProgramContext::Tables::None);
    sv = context->Context();
}

ListsInstallation::~ListsInstallation() = default;

void ListsInstallation::Exec(const QString& file, const QString& sql) const
{
    db::Connection con;
    // ASSERT_TRUE leaves only this function: the test is marked as failed, but the caller runs on.
    ASSERT_TRUE(con.Open(inst.dbFile(file)));
    const db::Status s = con.ExecuteScript(sql);
    ASSERT_TRUE(s) << s.message.toStdString();
}

QVariant ListsInstallation::Value(const QString& sql) const
{
    QVariant v;
    const db::Status s = sv->RWCon()->Scalar(sql, v);
    EXPECT_TRUE(s) << s.message.toStdString();
    return v;
}

QStringList ListsInstallation::LogLines() const
{
    return ErrorLogLines(inst.dbDir());
}
