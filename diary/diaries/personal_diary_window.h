#pragma once

// TPDiary: the diary window of an analysis subject, embedded in a panel of its host window (the
// person editor), which hands it the subject's data, intake standards and intake goals and
// decides when to close and save. Its evaluation compares a period with the subject's standards
// and goals; saving names the diary after the subject without asking. The Delete key deletes the
// selected day's menu only while the calendar, the day grid or 献立削除 has the focus, so that it
// keeps its meaning in the host's edit boxes. The provided-meal diary window derives from it.

#include "diary/diaries/diary_window.h"

class QLabel;
class TIBNutrition;
class TISNutrition;
struct PData;

class TPDiary : public TEditDiary {
    Q_OBJECT
public:
    // The window of `ParentDiary` inside `AOwner`, the host's panel; hidden until the host shows
    // it.
    TPDiary(QWidget* AOwner, TDiFile* ParentDiary);

    // Set by the host after the window exists; not owned.
    PData* FPData = nullptr;
    TIBNutrition* FIBN = nullptr;
    TISNutrition* FISN = nullptr;

    bool Save() override;
    void FileDeleteExecute() override;
    void CalcExecute() override;
    void BitBtn6Click() override;

    QLabel* lblPName = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The record of a period of this subject's diary.
    TCalcFlags SubjectFlags(const QString& titlePrefix) const;

    QPointer<QWidget> FHostPanel;
};
