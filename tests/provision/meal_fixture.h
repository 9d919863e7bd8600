#pragma once

// An installation on the shipped data with the program-wide objects the provided meals use: those
// of every program test, the nutrient and intake-standard property tables, the master lists
// (with the meals), the diary store and the provided-meal store. Calendars, counts and compositions are written straight into the
// stored tables.

#include "diary/diaries/diary_store.h"
#include "provision/meals/group_lists.h"
#include "provision/meals/provided_meal_store.h"

#include "support/program_test.h"
#include "support/qt_print.h"

#include <QDate>
#include <QStringList>

#include <vector>

class QWidget;
class TDecEdit;

// Shows a window and makes it active, so focus moves and focus events happen.
void ShowActive(QWidget& window);
// Types `text` into a number box as a user does: enters it, replaces its text and leaves it.
void TypeInto(TDecEdit* edit, const QString& text);

// An eating group of `persons` of `age` years.
TRecipients Group(int persons, double age, int sex, int preg = 0, bool mens = false, int level = 2);

class MealTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TSVFile* Root() { return PMFiles->Items().File(0); }
    // A provided meal in the root, saved with `groups` and the group standard `standard`, with a
    // calendar of its own when asked.
    TProvideMealFile* StoredMeal(const QString& name, const std::vector<TRecipients>& groups = {},
                                 const std::vector<IBNutritions>& standard = {}, bool calendar = true);
    // Gives the calendar of `meal` two day menus with a dish each, and counts of both days, and
    // gives `meal` a composition plan and base.
    void FillCalendarAndComposition(TProvideMealFile* meal);

    // The rows of a query, each as its columns joined by "|".
    QStringList Rows(const QString& sql, const QVariantList& params = {});
    // Everything stored under a provided meal and its calendar, table by table, without the codes.
    QStringList StoredRows(int meal, int diary);
};
