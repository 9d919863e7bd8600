#pragma once

// An installation with the shipped ingredient master and an empty dish library, the program-wide
// objects the dish documents and windows use (context, error log, nutrient properties,
// clipboard, dish store), and answered message boxes.

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/nutrition_propertys.h"
#include "food/ry_data.h"
#include "food/ry_files.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

#include <memory>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Ingredients of the shipped master the tests cook with.
constexpr int kPotato = 225; // 02017 じゃがいも, refuse 10
constexpr int kOnion = 621;  // 06153 たまねぎ, refuse 6
constexpr int kPork = 1781;  // 11130 ぶた もも
constexpr int kRice = 82;    // 01088 こめ めし

class DishTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection& Con() { return *Sorvane->RWCon(); }
    void Exec(const QString& sql, const QVariantList& params = {});
    QVariant Value(const QString& sql, const QVariantList& params = {});
    int Count(const QString& sql, const QVariantList& params = {}) { return Value(sql, params).toInt(); }
    // The rows of a query, each as its columns joined by "|".
    QStringList Rows(const QString& sql, const QVariantList& params = {});
    QStringList LogLines() const;
    // The answer of the next message boxes (OK where Yes cannot be given).
    void Answer(int answer) { answer_ = answer; }

    // A line of `amount` in unit `tanni` of an ingredient of the master.
    RyDataRecord Line(int pecNo, double syoumi, double junbi, int tanni = 1);
    // Gives an ingredient a further unit.
    void AddUnit(int pecNo, int tanCd, const QString& name, double grams);
    // A new dish in `folder` (the root when none), saved with the lines.
    TRyouriFile* MakeDish(const QString& name, const QVector<RyDataRecord>& lines, int ninzu = 1,
                          TSVFile* folder = nullptr, const QString& memo = {});
    TSVFile* MakeFolder(const QString& name, TSVFile* parent = nullptr);
    // The store loaded again from the database, as the next start sees it.
    std::unique_ptr<TRyouriFiles> Reloaded();
    TRyouriFiles& Store() { return *RyouriFiles; }
    TSVFile* Root() { return RyouriFiles->Items().File(0); }

    std::unique_ptr<TestInstallation> inst;
    QStringList Boxes;

private:
    std::unique_ptr<TSorvane> context_;
    std::unique_ptr<TSVErr> log_;
    std::unique_ptr<TNutritionPropertys> properties_;
    std::unique_ptr<TSVClipBord> clipboard_;
    int answer_ = mrYes;
};

// The sample dish files of tests/data/dishes.
QString SampleDishFile(const QString& name);
