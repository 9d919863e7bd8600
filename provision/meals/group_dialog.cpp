/*
 * Edits one eating group through a working copy: the controls write into FPData when the user
 * picks something or leaves them, and only SetClick carries FPData to the caller's record. The
 * constructor builds the widgets, fills the lists and calls ShowRecipient last, since that selects
 * entries by position. Age and sex decide whether menstruation and pregnancy are offered, and
 * those two exclude each other, lactation excepted. The age also decides which activity levels are
 * listed.
 */
#include "provision/meals/group_dialog.h"

#include "controls/dec_edit.h"
#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "core/app_context.h"
#include "core/row_loader.h"
#include "core/user_dialogs.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The ages the menstruation choice and the pregnancy box are offered at: the bounds differ by
// the event (opening, choosing a class, choosing a sex, leaving the age box), as the reference
// tables' classes were drawn.
constexpr double kMensFrom = 10;
// Applied only on leaving the age box: ages 10 to 12 keep the menstruation choice there but lose
// the pregnancy box.
constexpr double kPregFrom = 13;
constexpr double kMensTo = 65;
// Compared with the age on opening, but with the class's upper bound on a change of sex. A class
// of 65 to 74 passes the first test (65 ≤ 69) and fails the second (74 > 69).
constexpr double kOpenTo = 69;

// Ages are floating-point numbers, so a small tolerance replaces ==: 1.5 matches 1.504 but not
// 1.51.
bool SameAge(double a, double b)
{
    return std::fabs(a - b) < 0.005;
}

// Pregnancy codes 1 to 3 (not lactation) exclude menstruation.
bool Pregnant(int code)
{
    return code >= 1 && code <= 3;
}

} // namespace

// The pointer is kept for SetClick, so the record must outlive the dialog. With a null pointer the
// controls start from FPData as constructed and nothing is written back.
TfrmEditGroup::TfrmEditGroup(QWidget* AOwner, PRecipient RData) : QDialog(AOwner), Recipient(RData)
{
    if (RData)
        FPData = *RData;
    BuildWindow();
    LoadAgeComboItem();
    CmbSex->addItems({QStringLiteral("男性"), QStringLiteral("女性")});
    CmbSex->setCurrentIndex(0);
    ChkMensNo->setChecked(true);
    MensChkBox->setEnabled(false);
    CmbPreg->addItems({QStringLiteral("なし"), QStringLiteral("妊娠初期（16週未満）"), QStringLiteral("妊娠中期（16～27週）"),
                       QStringLiteral("妊娠末期（28週以降）"), QStringLiteral("授乳婦")});
    CmbPreg->setCurrentIndex(0);
    CmbPreg->setEnabled(false);
    LoadActComboItem();
    ShowRecipient();
}

void TfrmEditGroup::BuildWindow()
{
    setWindowTitle(QStringLiteral("給食対象編集"));
    setFont(UIFont());
    CmbAge = new QComboBox(this);
    CmbSex = new QComboBox(this);
    MensChkBox = new QGroupBox(QStringLiteral("月経"), this);
    ChkMensNo = new QRadioButton(QStringLiteral("なし"), MensChkBox);
    ChkMensYes = new QRadioButton(QStringLiteral("あり"), MensChkBox);
    auto* mensLayout = new QHBoxLayout(MensChkBox);
    mensLayout->addWidget(ChkMensNo);
    mensLayout->addWidget(ChkMensYes);
    mensLayout->addStretch(1);
    CmbPreg = new QComboBox(this);
    CmbActive = new QComboBox(this);
    ActCaption = new QLabel(this);
    ActCaption->setWordWrap(true);
    ActCaption->setFixedWidth(260);
    // Room for three lines is reserved because the window follows its layout's size; otherwise it
    // would grow and shrink with each explanation.
    ActCaption->setMinimumHeight(3 * ActCaption->fontMetrics().height());
    ActCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    EditPCount = new TDecEdit(this);
    EditPCount->SetFormat(QStringLiteral("0"));
    EditPCount->SetValue(1);
    EditPCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditPCount->setFixedWidth(64);
    for (QComboBox* box : {CmbAge, CmbSex, CmbPreg, CmbActive})
        box->setMinimumWidth(200);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    int row = 0;
    const auto addRow = [&](const QString& label, QWidget* field) {
        form->addWidget(new QLabel(label, this), row, 0, Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(field, row++, 1, Qt::AlignLeft);
    };
    addRow(QStringLiteral("年代"), CmbAge);
    addRow(QStringLiteral("性別"), CmbSex);
    form->addWidget(MensChkBox, row++, 1);
    addRow(QStringLiteral("妊娠/授乳"), CmbPreg);
    addRow(QStringLiteral("身体活動区分"), CmbActive);
    form->addWidget(ActCaption, row++, 1);
    auto* count = new QHBoxLayout;
    count->addWidget(EditPCount);
    count->addWidget(new QLabel(QStringLiteral("人"), this));
    count->addStretch(1);
    form->addWidget(new QLabel(QStringLiteral("人数"), this), row, 0, Qt::AlignRight | Qt::AlignVCenter);
    form->addLayout(count, row++, 1);

    BitBtn1 = new QPushButton(QStringLiteral("設 定"), this);
    BitBtn2 = new QPushButton(QStringLiteral("キャンセル"), this);
    // Auto-default buttons could be pressed by Enter, which in this dialog moves to the next
    // control.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(10);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QWidget* w : std::initializer_list<QWidget*>{CmbAge, CmbSex, ChkMensNo, ChkMensYes, CmbPreg, CmbActive})
        w->installEventFilter(this);
    // These activated and clicked signals do not come from setCurrentIndex or setChecked, so the
    // program can set controls without running the handlers; code that does so must update FPData
    // itself.
    connect(CmbAge, &QComboBox::activated, this, &TfrmEditGroup::CmbAgeChange);
    connect(CmbSex, &QComboBox::activated, this, &TfrmEditGroup::CmbSexChange);
    connect(ChkMensNo, &QRadioButton::clicked, this, &TfrmEditGroup::ChkMensNoClick);
    connect(ChkMensYes, &QRadioButton::clicked, this, &TfrmEditGroup::ChkMensYesClick);
    connect(CmbPreg, &QComboBox::activated, this, &TfrmEditGroup::CmbPregChange);
    connect(CmbActive, &QComboBox::activated, this, &TfrmEditGroup::ApplyActivityChoice);
    connect(EditPCount, &TDecEdit::Exited, this, &TfrmEditGroup::EditPCountExit);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmEditGroup::SetClick);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrNo); });
}

// Entries are added in the order of AgeItems, and SelectedAge relies on equal positions in both.
void TfrmEditGroup::LoadAgeComboItem()
{
    LoadAgeItems(ReadConnection(),
                 TLoadLogLines{QStringLiteral("TfrmEditGroup.LoadAgeComboItem-ADODataSet[GenerationsItem]Open ERR!"),
                               QStringLiteral("TfrmEditGroup.LoadAgeComboItem-ADODataLoad[GenerationsItem]Reading ERR!")},
                 AgeItems);
    for (const TAgeItem& item : AgeItems)
        CmbAge->addItem(item.GName);
}

void TfrmEditGroup::LoadActComboItem()
{
    LoadActItems(ReadConnection(),
                 TLoadLogLines{QStringLiteral("TfrmEditGroup.LoadActComboItem-ADODataSet[ActLevel]Open ERR!"),
                               QStringLiteral("TfrmEditGroup.LoadActComboItem-ADODataLoad[ActLevel]Reading ERR!")},
                 ActItems);
}

void TfrmEditGroup::ShowRecipient()
{
    int index = -1;
    // A lower bound is looked for first, so an age on the border of two classes opens the class
    // that starts there, not the one that ends there.
    for (std::size_t i = 0; i < AgeItems.size() && index < 0; ++i) {
        if (SameAge(AgeItems[i].OlderMin, FPData.Age))
            index = int(i);
    }
    // An age inside a class (the new group's 70 in 65 to 74): that class, from its lower bound.
    for (std::size_t i = 0; i < AgeItems.size() && index < 0; ++i) {
        if (AgeItems[i].OlderMin <= FPData.Age && FPData.Age <= AgeItems[i].OlderMax) {
            index = int(i);
            FPData.Age = AgeItems[i].OlderMin;
        }
    }
    CmbAge->setCurrentIndex(index);
    CmbSex->setCurrentIndex(FPData.Sex);
    // Tested with the age already moved to the lower bound: a woman of 70 in the class 65 to 74
    // counts as 65 and is offered both.
    const bool offered = FPData.Sex == 1 && FPData.Age >= kMensFrom && FPData.Age <= kOpenTo;
    MensChkBox->setEnabled(offered);
    CmbPreg->setEnabled(offered);
    if (FPData.mens)
        ChkMensYes->setChecked(true);
    CmbPreg->setCurrentIndex(FPData.Preg);
    // A record that holds both keeps the pregnancy and loses menstruation; in TakePregChoice it is
    // the other way round.
    if (FPData.mens && Pregnant(FPData.Preg)) {
        FPData.mens = false;
        ChkMensNo->setChecked(true);
    }
    FillActivityBox(FPData.ActivityLevel);
    EditPCount->SetValue(FPData.Parsons);
}

const TAgeItem* TfrmEditGroup::SelectedAge() const
{
    const int i = CmbAge->currentIndex();
    return i >= 0 && i < int(AgeItems.size()) ? &AgeItems[std::size_t(i)] : nullptr;
}

bool TfrmEditGroup::FemaleShown() const
{
    return CmbSex->currentIndex() == 1;
}

void TfrmEditGroup::FillActivityBox(int level)
{
    CmbActive->clear();
    if (ActItems.empty()) {
        FPData.ActivityLevel = 1;
        return;
    }
    const TAgeItem* age = SelectedAge();
    const float years = float(age ? age->OlderMin : FPData.Age);
    for (const TActItem& item : ActItems) {
        if (item.OlderMin <= years && years <= item.OlderMax)
            CmbActive->addItem(item.Combo);
    }
    int select = -1;
    for (const TActItem& item : ActItems) {
        // An item of the wanted level may belong to other ages; findText gives -1 when its text
        // was left out of the box, so it is not selected.
        const int found = item.ActivityLevel == level ? CmbActive->findText(item.Combo) : -1;
        if (found >= 0)
            select = found;
    }
    // Without an entry of the level none is selected, and the level stays until the user picks.
    CmbActive->setCurrentIndex(select);
    ApplyActivityChoice();
}

void TfrmEditGroup::ApplyActivityChoice()
{
    // An empty box sets level 1, while a filled box with nothing selected leaves the level as it
    // was. Otherwise items are matched by text, and the last match gives level and explanation.
    if (CmbActive->count() == 0) {
        FPData.ActivityLevel = 1;
        return;
    }
    if (CmbActive->currentIndex() < 0)
        return;
    for (const TActItem& item : ActItems) {
        if (item.Combo == CmbActive->currentText()) {
            ActCaption->setText(item.Caption);
            FPData.ActivityLevel = item.ActivityLevel;
        }
    }
}

void TfrmEditGroup::TakeMensAway()
{
    ChkMensNo->setChecked(true);
    FPData.mens = false;
    MensChkBox->setEnabled(false);
}

void TfrmEditGroup::TakePregAway()
{
    CmbPreg->setCurrentIndex(0);
    FPData.Preg = 0;
    CmbPreg->setEnabled(false);
}

void TfrmEditGroup::TakePregChoice()
{
    CmbPreg->setEnabled(true);
    // With "あり" checked, box position 2 falls back to 0, while position 4, lactation, stays.
    if (ChkMensYes->isChecked() && Pregnant(CmbPreg->currentIndex()))
        CmbPreg->setCurrentIndex(0);
    FPData.Preg = CmbPreg->currentIndex();
}

void TfrmEditGroup::CmbAgeChange()
{
    const TAgeItem* age = SelectedAge();
    if (!age)
        return;
    // The lower bound stands for the whole class: 12 to 14 is stored as 12. A woman is then
    // offered both choices, and CmbAgeExit takes pregnancy away on leaving, as 12 < 13.
    FPData.Age = age->OlderMin;
    if (FPData.Age >= kMensFrom && FPData.Age <= kMensTo && FemaleShown()) {
        MensChkBox->setEnabled(true);
        CmbPreg->setEnabled(true);
    } else {
        TakeMensAway();
        TakePregAway();
    }
    // The activity box keeps its old entries until the age box is left and CmbAgeExit refills it.
    LoadActComboItem();
}

void TfrmEditGroup::CmbAgeExit()
{
    if (FPData.Age < kMensFrom || FPData.Age > kMensTo)
        TakeMensAway();
    else if (FemaleShown())
        MensChkBox->setEnabled(true);
    if (FPData.Age < kPregFrom || FPData.Age > kMensTo)
        TakePregAway();
    LoadActComboItem();
    // The current level is passed along, so it stays selected when the new age still offers it.
    FillActivityBox(FPData.ActivityLevel);
}

// The whole class must lie between 10 and 69; without a selected class both choices are taken
// away. Changing to "男性" clears them in the working copy, so a change back starts from "なし" even
// if lactation was set before.
void TfrmEditGroup::CmbSexChange()
{
    FPData.Sex = CmbSex->currentIndex();
    const TAgeItem* age = SelectedAge();
    if (age && age->OlderMin >= kMensFrom && age->OlderMax <= kOpenTo && FemaleShown()) {
        MensChkBox->setEnabled(true);
        (FPData.mens ? ChkMensYes : ChkMensNo)->setChecked(true);
        CmbPreg->setEnabled(true);
        CmbPreg->setCurrentIndex(FPData.Preg);
    } else {
        TakeMensAway();
        TakePregAway();
    }
}

void TfrmEditGroup::ChkMensNoClick()
{
    FPData.mens = false;
    CmbPreg->setEnabled(true);
    FPData.Preg = CmbPreg->currentIndex();
}

void TfrmEditGroup::ChkMensYesClick()
{
    FPData.mens = true;
    TakePregChoice();
}

void TfrmEditGroup::CmbPregChange()
{
    TakePregChoice();
}

void TfrmEditGroup::EditPCountExit()
{
    // At least one person is kept: 0 becomes 1.
    if (EditPCount->Value() < 1)
        EditPCount->SetValue(1);
    FPData.Parsons = int(EditPCount->Value());
}

void TfrmEditGroup::SetClick()
{
    // A control still being edited counts as left.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // Clearing the focus has let eventFilter run the leaving handler, so its changes are in FPData
    // before the copy. Only these six fields are written; a null pointer still ends with mrOk.
    if (Recipient) {
        Recipient->Parsons = FPData.Parsons;
        Recipient->Age = FPData.Age;
        Recipient->Sex = FPData.Sex;
        Recipient->mens = FPData.mens;
        Recipient->Preg = FPData.Preg;
        Recipient->ActivityLevel = FPData.ActivityLevel;
    }
    done(mrOk);
}

void TfrmEditGroup::reject()
{
    done(mrCancel);
}

bool TfrmEditGroup::eventFilter(QObject* watched, QEvent* event)
{
    // Enter is swallowed after moving the focus, so the control itself never handles it; on "あり"
    // it takes its normal way. The cast holds because this filter is installed on widgets only.
    if (event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event)) && watched != ChkMensYes) {
        FocusNextControl(static_cast<QWidget*>(watched));
        return true;
    }
    // Leaving a control; a drop-down list opening keeps its box.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Leaving the age or pregnancy box applies its rules again even if nothing was picked;
        // leaving the sex box takes only the number.
        if (watched == CmbAge)
            CmbAgeExit();
        else if (watched == CmbSex)
            FPData.Sex = CmbSex->currentIndex();
        else if (watched == ChkMensYes && ChkMensYes->isChecked())
            ChkMensYesClick();
        else if (watched == CmbPreg)
            CmbPregChange();
    }
    return QDialog::eventFilter(watched, event);
}
