#pragma once

// TfrmEditDealer "発注先登録": the name, person in charge, postal code, address, telephone and fax
// of a dealer. The dialog only holds the values: its owner fills the boxes to change a dealer,
// reads them after exec() gave mrOk and writes the dealer itself; any other result is a cancel.
// Enter in a box moves the focus on and never closes the dialog.

#include <QDialog>

class QPushButton;
class TFilterEdit;

class TfrmEditDealer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditDealer(QWidget* owner = nullptr);

    TFilterEdit* EditName = nullptr;
    TFilterEdit* EditT_name = nullptr;
    TFilterEdit* EditZip = nullptr;
    TFilterEdit* EditAddress1 = nullptr;
    TFilterEdit* EditAddress2 = nullptr;
    TFilterEdit* EditTel = nullptr;
    TFilterEdit* EditFax = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

public slots:
    void reject() override;

private:
    // Closes with mrOk when a name was given; otherwise says so and returns to the name.
    void BtnOKClick();
};
