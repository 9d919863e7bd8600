#pragma once

// An installation with the shipped ingredient master and an empty dish library, and the
// program-wide objects the dish documents and windows use: those of every program test, the
// nutrient property table, the master lists (the meals of the menus) and the dish store.

#include "core/nutrient_properties.h"
#include "food/dishes/dish_content.h"
#include "food/dishes/dish_store.h"

#include "support/program_test.h"

#include "qt_print.h"

#include <memory>

// Ingredients of the shipped master the tests cook with.
constexpr int kPotato = 225; // 02017 じゃがいも, refuse 10
constexpr int kOnion = 621;  // 06153 たまねぎ, refuse 6
constexpr int kPork = 1781;  // 11130 ぶた もも
constexpr int kRice = 82;    // 01088 こめ めし

class DishTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The rows of a query, each as its columns joined by "|".
    QStringList Rows(const QString& sql, const QVariantList& params = {});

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
};

// The sample dish files of tests/data/dishes.
QString SampleDishFile(const QString& name);
