#pragma once

// An installation of the shipped data with everything the ingredient windows use: the error
// log, the application context with its shared connection, the nutrient property table and the
// three master lists, all put into their global references while the fixture lives. Message
// boxes are recorded and answered from a queue.

#include "core/common.h"

#include "support/installation.h"
#include "support/program_context.h"
#include "support/test_dialogs.h"

#include "qt_print.h"

#include <QStringList>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>

class FoodInstallation {
public:
    // `prepare` runs on the database folder before the context opens it.
    explicit FoodInstallation(const std::function<void(FoodInstallation&)>& prepare = {});
    ~FoodInstallation();

    bool ok() const { return inst.ok() && sv && sv->RWCon() && sv->RWCon()->IsOpen(); }

    // Statements on one data file of the folder, outside the shared connection.
    void ExecIn(const QString& file, const QString& sql) const;
    // Statements and values on the shared connection.
    void Exec(const QString& sql, const QVariantList& params = {}) const;
    QVariant Value(const QString& sql, const QVariantList& params = {}) const;
    QStringList Column(const QString& sql, const QVariantList& params = {}) const;
    QStringList LogLines() const;

    // Message boxes shown since the start ("\r" kept), and the answers the next ones give
    // (mrOk for warnings and errors, mrYes for questions when the queue is empty).
    QStringList messages;
    std::deque<int> answers;

    TestInstallation inst;
    std::unique_ptr<TestProgramContext> context;
    std::unique_ptr<TestDialogs> dialogs;
    TSorvane* sv = nullptr;
};

// The PecNo of the shipped ingredient with this food number.
int PecNoOf(const FoodInstallation& f, const QString& code);
