#pragma once

// TPrintKensyoku: the meal inspection log "検食簿": one page per day of a period with the dishes
// of the four meals, the form the inspector fills in by hand, the stamp box and the box for
// remarks ("所感").

#include "provision/meals/reports/report_parts.h"

class TDiKoFiles;
class TQXGridEx;

class TPrintKensyoku {
public:
    // `KoFiles`: the day menus of the provided meal's calendar; not owned.
    explicit TPrintKensyoku(TDiKoFiles* KoFiles) : PrintKo(KoFiles) {}

    // Builds and shows a page for every day from `StartDate` to `EndDate`, `Name` in their
    // subtitle; an end before the start gives one empty page.
    void Print(const QString& Name, const QDate& StartDate, const QDate& EndDate, TQXPageSize PageSize);

private:
    void LoadMeal();
    // The dish rows and the form of a day.
    void BuildForm(TQXGridEx& grid) const;
    void KondatePut(db::Connection* con, TQXGridEx& grid, const QDate& date) const;
    void SetPage(TMVTPdfEx& pdf, TQXGridEx& grid, const QDate& date) const;

    TMeals Meal;
    static constexpr int MealRowCnt = 10;
    TDiKoFiles* PrintKo;
    TQXPageSize Size = TQXPageSize::psA4yoko;
    QString PrintName;
};
