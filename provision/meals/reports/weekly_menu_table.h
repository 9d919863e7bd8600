#pragma once

// TPrintKondate2: the weekly menu table "献立表": one page per week that holds a day of the
// month, Sunday to Saturday, the days of the neighbouring months included with their month.

#include "provision/meals/reports/menu_table_base.h"

class TPrintKondate2 : public TPrintKondateWeekBase {
public:
    explicit TPrintKondate2(TDiKoFiles* KoFiles);

    // Builds and shows the weeks of the month of `PrintDate`, `Name` in their subtitle.
    void Print(const QString& Name, const QDate& PrintDate, TQXPageSize PageSize) override;

protected:
    TRowCounts RowsWithSnack() const override { return {9, 10, 6, 10}; }
    TRowCounts RowsWithoutSnack() const override { return {11, 12, 0, 12}; }

private:
    // "d日(aaa)", with the month before it for a day outside the month printed.
    QString WeekDayText(const QDate& date) const;
    // Lays out the page of a week and prints it.
    void PrintWeek(TMVTPdfEx& pdf, db::Connection* con, const QDate& sunday);

    int PrintMonth = 0;
    TQXPageSize Size = TQXPageSize::psA3yoko;
    QString PrintName;
};
