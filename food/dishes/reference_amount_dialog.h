#pragma once

// TFrmParGram: the small modal dialog "栄養価一覧表" in which the user chooses the reference
// amount of the dish's nutrient list: "基準量" in grams with two decimals. A value of 1 or less
// becomes 100 when the field is left. "O K" hands the amount to the caller; closing the dialog
// otherwise leaves the caller's amount as it was.

#include <QDialog>

class QPushButton;
class TDecEdit;

class TFrmParGram : public QDialog {
    Q_OBJECT
public:
    // Keeps a reference to the caller's amount, which the field starts with.
    TFrmParGram(QWidget* AOwner, double& ParGram);

    TDecEdit* EdtGram = nullptr;
    QPushButton* BtnOk = nullptr;

private:
    void GramExit();
    void OkClick();

    double& pParGram;
    double fParGram;
};
