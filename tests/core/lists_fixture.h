#pragma once

// A small installation built from tests/core/data/lists: the nutrient name tables with their
// views, the group masters, standard-weight coefficients, the three ingredient-line tables and
// w_chg_zai. It owns an error log and an application context with an open shared connection,
// and puts both into the global references while it lives.

#include "support/installation.h"
#include "support/program_context.h"

#include <QStringList>

#include <memory>

class ListsInstallation {
public:
    ListsInstallation();
    ~ListsInstallation();

    bool ok() const { return inst.ok() && sv; }
    QString error() const { return inst.error(); }

    // Runs statements on one data file of the folder (before or after the context opened it).
    void Exec(const QString& file, const QString& sql) const;
    // A single value from the shared connection.
    QVariant Value(const QString& sql) const;
    // The error-log lines written since the start, without the start line.
    QStringList LogLines() const;

    TestInstallation inst;
    std::unique_ptr<TestProgramContext> context;
    TSorvane* sv = nullptr;
};
