#pragma once

// What the provided-meal reports share: the meal list, the Japanese weekday names, values by
// page size, the stamp box, the dish names of a day menu and the frame that prints a report
// (its file errors logged and shown).

#include "core/master_lists.h"
#include "core/types.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <functional>
#include <map>

class TDiKoFile;
class TMVTPdfEx;

namespace db {
class Connection;
}

// The meals a provided-meal report prints: the first four of the meal list.
using TMeals = std::array<TMeal, 4>;

// The first four meals of the meal list (MealList()); those beyond its end keep code 0 and no
// name.
void LoadMeals(TMeals& meals);

// "日", "月" … "土", whatever the machine's locale.
QString ShortWeekday(const QDate& date);

// One value per page size, in the order A4 portrait, A4 landscape, A3 portrait, A3 landscape,
// B4 portrait, B4 landscape.
using TBySize = std::array<float, 6>;
float BySize(const TBySize& values, TQXPageSize size);

// The box of the three stamp titles with room for the seals under them, from `left` percent to
// the right edge, raised into the page header.
void AddStampBox(TMVTPdfEx& pdf, int left);

// The dish names of one day menu by meal code, in their order. A day being edited (or open in
// its editor) is read from its work rows.
class TDayDishes {
public:
    // False when the dishes cannot be read, logged as "<className>.KondatePut-DBConnection-Error"
    // or "<className>.KondatePut--ADODataSet[<table>]Open ERR!"; no dishes then.
    bool Read(db::Connection* con, const QString& className, TDiKoFile& day);
    // The names of the meal, at most `limit` of them.
    QStringList Names(int mealCode, int limit) const;

private:
    std::map<int, QStringList> FNames;
};

// Builds a report on the report document of `size` through `fill` (which adds its items and
// prints) and shows it; the print date as the user set it. A report file that cannot be written
// is logged and shown in an error box.
void PrintMealReport(const QString& className, TQXPageSize size, const std::function<void(TMVTPdfEx&)>& fill);
