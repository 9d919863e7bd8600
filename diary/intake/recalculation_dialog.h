#pragma once

// TIBNReculcDialog "食事摂取基準の再計算": asked after a person's basic data changed, whether the
// intake standard and goals are to be derived again and at which percentage of a day's standard
// (whole numbers up to 100; 0 or an entry that is no number become 100 when the box is left).
// exec() gives mrYes after "はい", having written the percentage into the caller's variable;
// "いいえ" gives mrNo and closing the window mrCancel, both writing nothing.
//
// The eating-group variant derives from it: it builds the window with the protected
// constructor, adds its own row at the top of Panel1's layout and writes its answers in
// StoreAnswers.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class TDecEdit;

class TIBNReculcDialog : public QDialog {
    Q_OBJECT
public:
    TIBNReculcDialog(QWidget* AOwner, int& Percent);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Panel1 = nullptr; // the settings, with a vertical layout
    TDecEdit* EditPercent = nullptr;
    QPushButton* Button1 = nullptr; // はい
    QPushButton* Button2 = nullptr; // いいえ

public slots:
    void reject() override;

protected:
    explicit TIBNReculcDialog(QWidget* AOwner);
    void showEvent(QShowEvent* event) override;
    // "はい": the caller's variables take the answers.
    virtual void StoreAnswers();

    int* pCulcPercent = nullptr;
    int CulcPercent = 100;

private:
    void PercentExit();
    void Yes();
};
