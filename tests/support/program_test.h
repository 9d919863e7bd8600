#pragma once

// A test over a throw-away installation with the program-wide objects that documents, stores
// and library windows use: the application context with its shared connection, the error log,
// the internal clipboard, and message boxes answered by the test.

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/error_log.h"

#include "support/installation.h"
#include "support/program_context.h"
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

#include <memory>

class ProgramTest : public ::testing::Test {
protected:
    // Builds the objects over `installation`, which the test keeps until its end, with the
    // `further` parts of the program objects a test needs besides.
    void StartProgram(std::unique_ptr<TestInstallation> installation, TProgramObjects::TParts further = 0);
    void TearDown() override;

    db::Connection& Con() { return *Sorvane->RWCon(); }
    void Exec(const QString& sql, const QVariantList& params = {});
    QVariant Value(const QString& sql, const QVariantList& params = {});
    int Count(const QString& sql, const QVariantList& params = {}) { return Value(sql, params).toInt(); }
    QStringList LogLines() const;
    // The answer of the next message boxes (OK where Yes cannot be given).
    void Answer(int answer) { answer_ = answer; }
    // The progress windows raised so far.
    const TestDialogs& Dialogs() const { return *dialogs_; }

    std::unique_ptr<TestInstallation> inst;
    // The texts of the message boxes shown, in order.
    QStringList Boxes;

private:
    std::unique_ptr<TestProgramContext> context_;
    std::unique_ptr<TestDialogs> dialogs_;
    int answer_ = mrYes;
};
