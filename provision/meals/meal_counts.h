#pragma once

// The meal counts of a provided meal while its editor is open. They are stored in ParsonCount
// under the code of the document's menu calendar (its diary); the editor works on the months it
// has shown in the work table w_ParsonCount and writes them back when the document is saved, so
// that closing without saving leaves ParsonCount as it was. Every routine writes one log line
// when it fails and shows nothing; a writer changes all it writes or nothing.

#include <QDate>

#include <vector>

namespace db {
class Connection;
}

// One count: a day, a meal code, a category (0 the recipients, 1 the staff).
struct TMealCount {
    QDate Date;
    int Meal = 0;
    int Type = 0;
    int Count = 0;
};

class TMealCountWork {
public:
    // The counts of the diary `diaryCode` on `con`.
    TMealCountWork(db::Connection& con, int diaryCode) : FCon(con), FDiary(diaryCode) {}

    // Removes the diary's work rows of the month, or all of them when year or month is 0 or less.
    bool DeletePCWork(int year, int month);
    // Copies the month's stored counts that are not in the work table yet.
    bool LoadPCountTable(int year, int month);
    // The work rows of the month.
    bool ReadMonth(int year, int month, std::vector<TMealCount>& counts);
    // Replaces the work rows of the month with `counts`, in one transaction.
    bool SavePCWorks(int year, int month, const std::vector<TMealCount>& counts);
    // Writes the work rows into ParsonCount in one transaction: the stored rows of the days
    // visited are replaced; months never shown keep their rows.
    bool SavePC();
    // Whether the work table holds a count above 0 in the month (day 0) or on that day.
    bool CheckPCount(int year, int month, int day);
    // Whether w_CalcData holds a line that the work counts serve (a count above 0 on its day
    // and meal).
    bool HasCountedLines();
    // Fills w_CalcDataRymemo with one row per dish of w_CalcData and its memo (the work copy of
    // a day being edited wins over the stored one), in one transaction.
    bool SetWCalcDataRymemo();

private:
    db::Connection& FCon;
    int FDiary;
};
