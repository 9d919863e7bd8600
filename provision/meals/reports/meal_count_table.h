#pragma once

// TPrintPCount: the month's meal counts of a provided meal, "食数表": a column per day, a row per
// meal for the recipients and for the staff, with the totals of every day and of the month. The
// counts come from the editor's work table, which the editor writes before it prints.

#include "provision/meals/reports/report_parts.h"

class TProvideMealFile;

class TPrintPCount {
public:
    // Builds and shows the table of the month of `PrintDate` for the calendar `DiaryCD` of `PMFile`.
    void Print(const TProvideMealFile& PMFile, int DiaryCD, const QDate& PrintDate, TQXPageSize PageSize);

private:
    TMeals Meal;
};
