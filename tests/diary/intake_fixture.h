#pragma once

// An installation on the shipped data with the program-wide objects the intake standards read
// (the context with its shared connection, the error log, the nutrient property tables) and
// answered message boxes; persons and their value lists as the person document hands them over.

#include "core/nutrition_values.h"
#include "core/types.h"

#include "support/installation.h"
#include "support/program_context.h"
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <ostream>
#include <vector>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class QWidget;
class TDecEdit;

// Shows a window and makes it active, so focus moves and focus events happen.
void ShowActive(QWidget& window);
// Types `text` into a number box as a user does: enters it, replaces its text and leaves it.
void TypeInto(TDecEdit* edit, const QString& text);

// A person of `age` years (months ÷ 100 under one year).
PData Person(double age, int sex, int activityLevel, int preg = 0, bool mens = false, int percent = 100);

// One entry per intake-standard definition in each list, in definition order, all values 0.
class TestPersonLists {
public:
    TestPersonLists();
    TIBNutrition IB;
    TISNutrition IS;
    IBNutritions& Standard(const char* field);
    ISNutritions& Goal(const char* field);

private:
    std::vector<std::unique_ptr<IBNutritions>> standards_;
    std::vector<std::unique_ptr<ISNutritions>> goals_;
};

class IntakeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Exec(const QString& sql);
    // The error-log lines since the start, without the start line.
    QStringList LogLines() const;
    const QStringList& Boxes() const { return dialogs_->texts; }

private:
    std::unique_ptr<TestInstallation> inst_;
    std::unique_ptr<TestProgramContext> context_;
    std::unique_ptr<TestDialogs> dialogs_;
};
