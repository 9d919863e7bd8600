#pragma once

// A test of a maintenance program over a throw-away installation (a copy of the shipped database
// folder): message boxes are answered by the test and recorded, and the database files are read
// and changed directly, since each program makes and frees its own context.

#include "core/user_dialogs.h"

#include "support/installation.h"
#include "support/qt_print.h"
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

#include <memory>

class MaintenanceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program file of a maintenance program in the installation's bin folder.
    QString SelfPath(const QString& program = QStringLiteral("RVKUpdate")) const;

    // One statement on the database file `file` of the installation.
    void Exec(const QString& file, const QString& sql, const QVariantList& params = {});
    QVariant Value(const QString& file, const QString& sql, const QVariantList& params = {});
    int Count(const QString& file, const QString& sql, const QVariantList& params = {})
    {
        return Value(file, sql, params).toInt();
    }
    // The rows of a query as lines of values separated by "|", in the query's order.
    QStringList Rows(const QString& file, const QString& sql);

    // The lines of the error log without the start and end lines of the programs.
    QStringList LogLines() const;
    // The answer to the next questions (OK where the box has no Yes).
    void Answer(int answer) { answer_ = answer; }

    std::unique_ptr<TestInstallation> inst;
    // The texts of the message boxes shown, in order.
    QStringList Boxes;

private:
    std::unique_ptr<TestDialogs> dialogs_;
    int answer_ = mrYes;
};
