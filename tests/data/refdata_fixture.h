#pragma once

// The database folder built from the shipped data (data/), opened through its front database
// with every link, read-only, for the checks of the reference data.

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

class ReferenceData : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        con_ = new db::Connection;
        const db::Status s = con_->OpenFront(BinaryPath(QStringLiteral("testdb/db/Sorv.mdb")), db::OpenMode::ReadOnly, {});
        ASSERT_TRUE(s) << s.message.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete con_;
        con_ = nullptr;
    }

    static db::Connection& con() { return *con_; }

    // The first column of the first row as a number or text; fails the test on an error.
    static double Number(const QString& sql, const QVariantList& params = {})
    {
        return Value(sql, params).toDouble();
    }
    static QString Text(const QString& sql, const QVariantList& params = {})
    {
        return Value(sql, params).toString();
    }
    static QVariant Value(const QString& sql, const QVariantList& params = {})
    {
        QVariant v;
        const db::Status s = con().Scalar(sql, v, params);
        EXPECT_TRUE(s) << sql.toStdString() << ": " << s.message.toStdString();
        return v;
    }
    // The first column of every row.
    static QStringList Column(const QString& sql, const QVariantList& params = {})
    {
        db::DataSet ds;
        const db::Status s = ds.Open(con(), sql, params);
        EXPECT_TRUE(s) << sql.toStdString() << ": " << s.message.toStdString();
        QStringList values;
        for (ds.First(); !ds.Eof(); ds.Next())
            values << ds.FieldByName(ds.FieldName(0)).AsString();
        return values;
    }
    // The columns of a table or link.
    static QStringList Columns(const QString& table)
    {
        return con().Columns(con().Resolve(table));
    }

private:
    static inline db::Connection* con_ = nullptr;
};
