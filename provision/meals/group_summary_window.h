#pragma once

// TRVKCalc: the summary window of a provided meal's menus. Its intake page compares the intake
// with the group intake standard of the document instead of a person's standards: no person
// labels, no goal page and no assessment; the gauges of nutrients without a standard are hidden,
// and the "印刷" at the top right prints the intake report on A3 portrait while the gauge page is
// shown (disabled when no gauge is left).

#include "evaluation/summary_window.h"

class TRVKCalc : public TSVCalc {
    Q_OBJECT
public:
    TRVKCalc(QWidget* AOwner, const TCalcFlags& Flags, TIBNutrition* IBVal);

    // Frees the window `calcForm` holds, builds and shows a new one and keeps it there; nullptr
    // (the user told) when w_CalcData is empty.
    static TSVCalc* Execute(QWidget* owner, const TCalcFlags& flags, TIBNutrition* standard, QPointer<TSVCalc>& calcForm);

    QPushButton* BtnPrint = nullptr;

protected:
    void ShowIntake() override;
    void SetIBGraphs() override;

private:
    void PageControl1Change();
};
