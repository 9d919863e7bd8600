#pragma once

// The provided-meal reports under test: a menu calendar whose day menus a test writes straight
// into the stored tables, the store of its days as the calendar window has it, and a print read
// back from the file the viewer was asked to open.

#include "diary/diaries/day_menu_store.h"

#include "meal_fixture.h"
#include "report_reader.h"

#include <QRegularExpression>

#include <functional>
#include <map>
#include <memory>

class MenuCalendarReportTest : public MealTest {
protected:
    void SetUp() override;

    // A day menu on `date` with the named dishes of each meal code; with `ingredient` every dish
    // gets 150 g of an ingredient.
    void AddDay(const QDate& date, const std::map<int, QStringList>& dishes, bool ingredient = false);
    // The day menus of the calendar, loaded again.
    TDiKoFiles& Days();
    // Empties w_CalcData and fills it with the days from `start` to `end`.
    void FillCalcData(TDiKoFiles& days, const QDate& start, const QDate& end);
    // Runs `print`, which is to open one report, and reads the report back; qpdf finds it sound.
    TReportReader Printed(const std::function<void()>& print);

    TDiFile* diary = nullptr;

private:
    std::unique_ptr<TDiKoFiles> days_;
    int nextKo_ = 15;
};
