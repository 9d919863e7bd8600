#pragma once

// An installation on the shipped data with the program-wide objects the evaluation reads (the
// context with its shared connection, the error log, the nutrient columns and the group
// lists), answered message boxes, and a private copy of the saved queries that a test may
// change (the connections open again after a change). Foods of the shipped master with the
// values per 100 g that the hand calculations use.

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/master_lists.h"
#include "core/nutrient_properties.h"
#include "core/types.h"
#include "evaluation/calc_data.h"

#include "support/installation.h"
#include "support/program_context.h"
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// A food of the shipped ingredient master.
struct TestFood {
    int PecNo;
    const char* Code;
};

// めし (精白米): Ene 156, Pro 2.5, Lip 0.3, Car 37.1, Sat 0.10; group 101, diabetes 1, kidney 1.
constexpr TestFood kRice{82, "01088"};
// にわとり 若どり むね 皮なし 生: Ene 105, Pro 23.3, Lip 1.9, Car 0.1, Esa 0.1; group 1101,
// diabetes 3, kidney 4, animal.
constexpr TestFood kChicken{1871, "11220"};
// 鶏卵 全卵 生: Ene 142, Pro 12.2, Lip 10.2, Car 0.4, Esa 0.4; group 1201, diabetes 3, kidney 4.
constexpr TestFood kEgg{1972, "12004"};
// こいくちしょうゆ: Ene 76, Pro 7.7, Lip 0, Car 7.9, Esa 14.5; group 1701, diabetes 7 (F1).
constexpr TestFood kSoySauce{2342, "17007"};
// キャベツ 結球葉 生: Ene 23, Pro 1.2, Lip 0.1, Car 5.2; group 602, diabetes 6.
constexpr TestFood kCabbage{529, "06061"};
// なたね油: Ene 887, Lip 100; group 1402, diabetes 5.
constexpr TestFood kOil{2058, "14008"};

// A line of a dish as the dish editor writes it.
TCalcDataRow DishLine(const TestFood& food, int index, double grams, int dish = 7);
// A line of a menu (KCode 50) in a meal (1 朝食, 2 昼食).
TCalcDataRow MenuLine(const TestFood& food, int meal, int dish, const QString& dishName, int index, double grams);
// A line of the diary 9 on a day of April 2024.
TCalcDataRow DiaryLine(const TestFood& food, int day, int meal, int dish, int index, double grams);

// What a print left: the files the viewer was asked to open and, for exactly one, qpdf's
// verdict, its text as pdftotext lays it out and its number of pages.
struct Printed {
    QStringList Opened;
    int QpdfExit = -1;
    QString QpdfOutput;
    QString Text;
    int Pages = 0;
};
Printed Print(const std::function<void()>& print);
// The words of the first text line that holds `label`, blanks collapsed.
QString LineWith(const QString& text, const QString& label);

TCalcFlags DishFlags();
TCalcFlags MenuFlags();
TCalcFlags DiaryFlags();

class EvaluationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Empties w_CalcData and writes the rows through the writer.
    void Fill(const std::vector<TCalcDataRow>& rows);
    void Exec(const QString& sql, const QVariantList& params = {});
    QVariant Value(const QString& sql, const QVariantList& params = {});
    // The error-log lines since the start, without the start line.
    QStringList LogLines() const;
    // Replaces the body of a saved query (or adds one) and opens the connections again, so what
    // reads from now on reads the new body.
    void ReplaceQuery(const QString& name, const QString& body);

    // The texts of the message boxes shown.
    const QStringList& Boxes() const { return dialogs_->texts; }

private:
    QTemporaryDir views_;
    std::unique_ptr<TestInstallation> inst_;
    std::unique_ptr<TestProgramContext> context_;
    std::unique_ptr<TestDialogs> dialogs_;
};
