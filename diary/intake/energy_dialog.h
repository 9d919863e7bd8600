#pragma once

// TEneCalcDlg "推定ｴﾈﾙｷﾞｰ必要量の計算": the estimated energy requirement of a person.
//
// Without set values the requirement is the energy table's (the base row of the age band, sex
// and activity level plus a pregnant or lactating woman's addition). With set values
// ("次の値を設定し、推定ｴﾈﾙｷﾞｰ必要量の計算に使用する") it is physical activity level × basal
// metabolism + tissue storage energy + the addition, where the basal metabolism comes from one of
// five methods or is typed; an infant under one year gets the infant equation of its nutrition.
// Every change recomputes the requirement in EditEnergy.
//
// The dialog opens with the person's stored settings and the caller's current energy. exec()
// gives mrOk after "設　定", having written the settings into the person record and the
// requirement at the person's percentage of a day's standard (whole kcal) into the caller's
// energy; "キャンセル" and closing the window give mrCancel and write nothing.

#include "core/types.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TDecEdit;

namespace db {
class Connection;
}

class TEneCalcDlg : public QDialog {
    Q_OBJECT
public:
    // Reads the reference tables on the read connection of the application context.
    TEneCalcDlg(QWidget* AOwner, PData& FPData, double& Energy);

    QCheckBox* chkSetConst = nullptr;
    QLabel* lblGoalWeight = nullptr;
    TDecEdit* EditGoalWeight = nullptr; // kg
    QLabel* lblBMI = nullptr;
    QLabel* lblActivity = nullptr;
    TDecEdit* EditActivity = nullptr; // physical activity level
    QLabel* lblNutritionType = nullptr;
    QComboBox* cmbNutritionType = nullptr;
    QLabel* lblEnergyAdd = nullptr;
    QCheckBox* ChkSetBMS = nullptr;
    QComboBox* cmbCalcType = nullptr; // the basal-metabolism methods
    TDecEdit* EditBMS = nullptr;      // kcal/日
    QCheckBox* ChkSetStoreUp = nullptr;
    TDecEdit* EditIncWeight = nullptr; // kg/年
    TDecEdit* EditStoreUp = nullptr;   // kcal/日
    TDecEdit* EditEnergy = nullptr;    // kcal/日; holds the exact value, shows whole kcal
    QLabel* lblPercent = nullptr;
    QPushButton* Button1 = nullptr; // 設　定
    QPushButton* Button2 = nullptr; // キャンセル

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void FormCreate();
    void LoadFromPData();

    // The rules of the controls.
    void chkSetConstClick();
    void ApplySetConstMode();
    void EnableSetValues();
    void ChkSetBMSClick();
    void ChkSetStoreUpClick();
    void cmbCalcTypeChange();
    void EditGoalWeightExit();
    void EditActivityExit();
    void EditIncWeightExit();
    void Button1Click();

    void RecalcEnergy();
    // The basal metabolism of the person at `weight` by the method at `position` of the list.
    double CalcBasalMetabolism(int position, double weight);
    // The set weight, or the person's own when none is set.
    double SetWeight() const;
    QString BodyIndexText(double weight) const;
    bool Infant() const { return ParsonalData->Age < 1; }
    bool Child() const { return ParsonalData->Age < 18; }

    PData* ParsonalData;
    double* PEnergy;
    db::Connection* FCon;
};
