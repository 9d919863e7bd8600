#pragma once

// TPrintKondate1: the monthly menu table "m月献立表": the whole month in one table, a column per
// weekday and a block of rows per week with the dishes of every meal (the snack when asked).

#include "provision/meals/reports/menu_table_base.h"

class TPrintKondate1 : public TPrintKondateWeekBase {
public:
    explicit TPrintKondate1(TDiKoFiles* KoFiles);

    // Builds and shows the table of the month of `PrintDate`, `Name` in its subtitle.
    void Print(const QString& Name, const QDate& PrintDate, TQXPageSize PageSize) override;

protected:
    TRowCounts RowsWithSnack() const override { return {4, 5, 3, 5}; }
    TRowCounts RowsWithoutSnack() const override { return {5, 6, 0, 6}; }
};
