#pragma once

// TPrintKondate3: the menu table per meal "m月 <meal>献立表": one page per meal with the month
// in weeks, eight dish rows under each day, the last of them replaced by the meal's energy and
// salt when the shared calculation table holds the day (the caller fills it with the month).

#include "provision/meals/reports/menu_table_base.h"

class TPrintKondate3 : public TPrintKondateBase {
public:
    explicit TPrintKondate3(TDiKoFiles* KoFiles);

    // Builds and shows the four meal pages of the month of `PrintDate`, `Name` in their subtitle.
    void Print(const QString& Name, const QDate& PrintDate, TQXPageSize PageSize) override;

    // The energy line of a day: "   エネルギー:523Kcal     食塩: 2.5g".
    static QString EnergyText(double energy, double salt);

protected:
    int MealRows(int pos) const override;

private:
    // Replaces the last dish row of the day by its energy line when the day has one.
    void PutEnergy(db::Connection* con, TQXGridEx& grid, const QDate& date, int col, int dateRow) const;

    int FPageMeal = 0;
};
