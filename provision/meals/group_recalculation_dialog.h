#pragma once

// TMPReculcDialog "栄養給与基準の計算": asked after the eating groups of a provided meal changed,
// whether the group intake standard is to be computed again, at which percentage of a day's
// standard (as the person's recalculation question asks it) and by which method of combining
// the groups (TGroupCalcMethod). exec() gives mrYes after "はい", having written both answers into
// the caller's variables; "いいえ" gives mrNo and closing the window mrCancel, both writing nothing.

#include "diary/intake/recalculation_dialog.h"

class QComboBox;

class TMPReculcDialog : public TIBNReculcDialog {
    Q_OBJECT
public:
    TMPReculcDialog(QWidget* AOwner, int& Percent, int& Method);

    QComboBox* cmbCalc = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void StoreAnswers() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int* pCalcMethod = nullptr;
    int CalcMethod = 0;
};
