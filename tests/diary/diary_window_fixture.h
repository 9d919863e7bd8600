#pragma once

// A diary opened in its window, with a day-menu editor that only marks its day as open (and
// never closes it), the menu library, and the helpers that drive the window: selecting a date, waiting for the day
// grid, answering the period dialog.

#include "diary/diaries/diary_window.h"

#include "diary_fixture.h"

#include <QPointer>

#include <functional>

class DiaryWindowTest : public DiaryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens `diary` in its window on `day` and waits for the day's grid.
    TEditDiary* OpenWindow(TDiFile* diary, const QDate& day);
    // Selects `date` on the calendar as a click does, without waiting for the grid.
    void Select(const QDate& date);
    // Waits until the day grid has its answer.
    void WaitForGrid();
    // The meal and dish name of every data row of the day grid, "meal|dish".
    QStringList GridDishes() const;
    // Answers the next period dialog: `start` to `end` with "O K" (or the clipboard button), or
    // cancels it.
    static void OnPeriod(const QDate& start, const QDate& end, bool toClipboard = false, bool cancel = false);
    // A menu of the menu library with one dish of `meal` (100 g of rice).
    TKoFile* LibraryMenu(const QString& name, int meal, const QString& dish);
    // The dates the day-menu editor was opened for, in order.
    QList<QDate> editedDays;

    QPointer<TEditDiary> window;
};
