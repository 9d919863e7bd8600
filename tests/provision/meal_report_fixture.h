#pragma once

// A provided meal opened in its editor, with helpers that write day menus and meal counts into
// its calendar and fill the calculation table of a period as the report buttons do, for the
// tests of the provided-meal reports. The printed file is caught by a fake viewer.

#include "meal_fixture.h"
#include "report_reader.h"

#include <QPointer>

#include <memory>

class TfrmEditProvideMeal;
class TPCountPage;

class MealReportTest : public MealTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A dish line of `grams` of ingredient `pecNo` on `day` (a day menu is made for a new day).
    void AddLine(const QDate& day, int meal, int dish, int sortNo, const QString& dishName, int pecNo, double grams,
                 const QString& memo = QString());
    void AddCount(const QDate& day, int meal, int users, int staff);
    // Fills w_CalcData with the period's menus, the counts of its months and the dish memos.
    void FillPeriod(const QDate& start, const QDate& end);
    // The first ingredient of a major food group.
    int IngredientOfGroup(int daiCd);
    // Gives an ingredient exactly the nutrient values per 100 g of `values` (column, value);
    // every other nutrient stays.
    void SetNutrients(int pecNo, const std::vector<std::pair<QString, double>>& values, int ds = 2);
    // The report the fake viewer was handed, read back.
    TReportReader Printed();

    TProvideMealFile* meal = nullptr;
    QPointer<TfrmEditProvideMeal> editor;
    TPCountPage* counts = nullptr;
    std::unique_ptr<FakeShell> shell;

private:
    int FNextMenu = 100;
};
