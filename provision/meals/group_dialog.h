#pragma once

// TfrmEditGroup "給食対象編集": edits one eating group of a provided meal (age class, sex,
// menstruation, pregnancy or lactation, activity level, head count). The controls write into a
// working copy of the caller's record; "設 定" copies it into the record and gives mrOk,
// "キャンセル" gives mrNo and the close box mrCancel, both leaving the record as it was.
//
// The menstruation choice and the pregnancy box are offered to women of the ages the reference
// tables give them for; whenever a rule takes them away the working copy loses them too
// (menstruation false, pregnancy code 0). The age classes and activity levels are read from
// GenerationsItem and ActLevel each time the dialog is made; a failed read is logged and the
// dialog opens with the rows read.

#include "diary/intake/activity_items.h"
#include "provision/meals/group_lists.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TDecEdit;

class TfrmEditGroup : public QDialog {
    Q_OBJECT
public:
    // The dialog over `RData`, which it writes only on "設 定". A group whose age is the lower
    // bound of no class opens on the class that contains it, and takes that class's lower bound.
    TfrmEditGroup(QWidget* AOwner, PRecipient RData);

    // The values the controls hold, as "設 定" would give them.
    const TRecipients& WorkingCopy() const { return FPData; }

    QComboBox* CmbAge = nullptr;
    QComboBox* CmbSex = nullptr;
    QGroupBox* MensChkBox = nullptr;
    QRadioButton* ChkMensNo = nullptr;
    QRadioButton* ChkMensYes = nullptr;
    QComboBox* CmbPreg = nullptr;
    QComboBox* CmbActive = nullptr;
    QLabel* ActCaption = nullptr;
    TDecEdit* EditPCount = nullptr;
    QPushButton* BitBtn1 = nullptr; // 設 定
    QPushButton* BitBtn2 = nullptr; // キャンセル

public slots:
    // The close box and Escape: mrCancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void LoadAgeComboItem();
    void LoadActComboItem();
    void ShowRecipient();
    // Fills the activity box with the levels offered at the selected class's age and selects
    // the entry of `level`.
    void FillActivityBox(int level);
    // The working copy takes the level and the box's explanation of the entry shown.
    void ApplyActivityChoice();

    // What the user does.
    void CmbAgeChange();
    void CmbAgeExit();
    void CmbSexChange();
    void ChkMensNoClick();
    void ChkMensYesClick();
    void CmbPregChange();
    void EditPCountExit();
    void SetClick();

    const TAgeItem* SelectedAge() const;
    bool FemaleShown() const;
    // Menstruation off: "なし" checked, the working copy without it, the choice disabled.
    void TakeMensAway();
    // Pregnancy off: "なし" shown, the working copy's code 0, the box disabled.
    void TakePregAway();
    // The pregnancy box as the menstruation choice allows: with "あり" checked no pregnancy, only
    // lactation; the working copy takes the box's position.
    void TakePregChoice();

    PRecipient Recipient;
    TRecipients FPData;
    TActItems ActItems;
    std::vector<TAgeItem> AgeItems;
};
