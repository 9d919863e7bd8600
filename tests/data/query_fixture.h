#pragma once

#include "platform/db/connection.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// A database folder of the shipped schemas, links and saved queries in which the reference tables
// (ingredient master, food and exchange groups, lookup tables of the intake standards) are the
// small stand-ins of tests/data/fixture, so the queries can be checked on rows a test writes.
// Its front database is open with every saved query.
class QueryFixture {
public:
    QueryFixture();

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    db::Connection& con() { return con_; }
    QString dbDir() const;

    // Runs statements separated by ";" (test data); false with the message on failure.
    bool Run(const QString& script);
    // The first column of the first row.
    QVariant Value(const QString& sql);
    // The first column of every row, as text.
    QStringList Column(const QString& sql);

    // The names of the saved queries of data/views.
    static QStringList SavedQueries();
    // The nutrient columns of the stand-in property table, in its order.
    static QStringList Nutrients();

private:
    QTemporaryDir dir_;
    QString error_;
    db::Connection con_;
};
