// A folder of small database files for the connection tests, and a count read off a connection.
#pragma once

#include "platform/db/connection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

class DbFolder {
public:
    QString path(const QString& name) const { return dir.filePath(name); }

    void create(const QString& name, const QString& script)
    {
        db::Connection con;
        ASSERT_TRUE(con.Open(path(name), db::OpenMode::Create));
        ASSERT_TRUE(con.ExecuteScript(script)) << name.toStdString();
    }

    // A front database whose link table holds `links`.
    void front(const QString& name, const QList<db::Link>& links)
    {
        db::Connection con;
        ASSERT_TRUE(con.Open(path(name), db::OpenMode::Create));
        ASSERT_TRUE(con.Execute(db::Connection::LinkTableDdl()));
        for (const db::Link& l : links)
            ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO SVLinks VALUES (?, ?, ?)"),
                                    {l.linkName, l.sourcePath, l.remoteName}));
    }

    QTemporaryDir dir;
};

inline int Count(db::Connection& con, const QString& sql)
{
    QVariant v;
    const db::Status s = con.Scalar(sql, v);
    EXPECT_TRUE(s) << sql.toStdString() << ": " << s.message.toStdString();
    return v.toInt();
}
