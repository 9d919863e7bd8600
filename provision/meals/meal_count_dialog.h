#pragma once

// TfrmEditPCount "食数入力": the range of days of one month, the category (the recipients or the
// staff), the meal and the count that the provided-meal editor writes into every day of the
// range. The dialog reads and writes the caller's record: exec() gives mrOk after "設定" with the
// record filled, mrCancel after "キャンセル" or the close box with the record as it was. The meal
// enters as a position in the meal box (from 0) and comes back as a meal code (position + 1).

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TDecEdit;

struct TPCount {
    int Year = 0;
    int Month = 0;
    int StartDay = 1;
    int EndDay = 1;
    int Category = 0; // 0 the recipients, 1 the staff
    int Meal = 0;     // in: the position in the meal box; out: position + 1
    int PCount = 0;
};
using PPCount = TPCount*;

class TfrmEditPCount : public QDialog {
    Q_OBJECT
public:
    // The dialog over `PCRec`; the meals are read from Meal in their display order (a failed read
    // is logged and the box keeps the meals read).
    TfrmEditPCount(QWidget* AOwner, TPCount& PCRec);

    QLabel* lblYearMonth = nullptr;
    TDecEdit* EditStartDay = nullptr;
    TDecEdit* EditEndDay = nullptr;
    QComboBox* cmbCat = nullptr;
    QComboBox* cmbMeal = nullptr;
    TDecEdit* EditPC = nullptr;
    QPushButton* BitBtn1 = nullptr; // 設定
    QPushButton* BitBtn2 = nullptr; // キャンセル

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void SetFormItem();
    // A day left: kept within the month, and the range the right way round.
    void DayExit(TDecEdit* day);
    void SetClick();

    TPCount& PCData;
};
