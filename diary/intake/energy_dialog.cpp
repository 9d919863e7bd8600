/*
 * Lets the user work out a person's estimated energy requirement, either straight from the tables
 * or from values set in the dialog. One check box chooses between the two; the other controls are
 * enabled, filled or zeroed to suit it and the person's age. Nearly every change ends in
 * RecalcEnergy, which reads the controls and rewrites the result. Check box handlers also run when
 * code sets the boxes, so the order of assignments in the loading methods matters. The person's
 * record and the caller's energy are written only when the user confirms.
 */
#include "diary/intake/energy_dialog.h"

#include "controls/dec_edit.h"
#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "core/app_context.h"
#include "core/body_index.h"
#include "core/nutrient_properties.h"
#include "core/user_dialogs.h"
#include "diary/intake/energy_equations.h"
#include "diary/intake/energy_tables.h"
#include "diary/intake/intake_derivation.h"
#include "platform/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The position in this list is the method number: it is stored as CalcType and handed to the basal
// metabolism calculation. Reordering the entries would change the meaning of stored settings, and
// the methods for all ages must stay in front.
const QStringList kMethods{QStringLiteral("基礎代謝基準値(表6)×設定体重"), QStringLiteral("国立健康・栄養研究所の式"),
                           QStringLiteral("Harris-Benedictの式"), QStringLiteral("Schofieldの式"),
                           QStringLiteral("FAO/WHO/UNUの式")};
// Methods made for adults, offered from 18 on.
constexpr int kChildMethodCount = 3;

TDecEdit* NewNumberBox(QWidget* parent, const QString& format)
{
    auto* edit = new TDecEdit(parent);
    edit->SetFormat(format);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFixedWidth(72);
    return edit;
}

QFrame* NewPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return panel;
}

void SetBox(TDecEdit* edit, bool enabled, double value)
{
    edit->setEnabled(enabled);
    edit->SetValue(value);
}

// Without a definition for energy the result is rounded to 0 digits.
int EnergyDigit()
{
    const PIBNutritionProperty def = IBNutritionPropertys ? IBNutritionPropertys->NameGet(QStringLiteral("Ene")) : nullptr;
    return def ? def->Digit : 0;
}

} // namespace

// Both references are kept as pointers, so the caller's person and energy variable must outlive
// the dialog.
TEneCalcDlg::TEneCalcDlg(QWidget* AOwner, PData& FPData, double& Energy)
    : QDialog(AOwner), ParsonalData(&FPData), PEnergy(&Energy), FCon(ReadConnection())
{
    BuildWindow();
    FormCreate();
}

void TEneCalcDlg::BuildWindow()
{
    setWindowTitle(QStringLiteral("推定ｴﾈﾙｷﾞｰ必要量の計算"));
    setFont(UIFont());

    chkSetConst = new QCheckBox(QStringLiteral("次の値を設定し、推定ｴﾈﾙｷﾞｰ必要量の計算に使用する"), this);
    lblGoalWeight = new QLabel(QStringLiteral("設定体重"), this);
    EditGoalWeight = NewNumberBox(this, QStringLiteral("0.0"));
    lblBMI = new QLabel(this);
    lblActivity = new QLabel(QStringLiteral("身体活動レベル"), this);
    EditActivity = NewNumberBox(this, QStringLiteral("0.00"));
    lblNutritionType = new QLabel(QStringLiteral("栄養区分"), this);
    cmbNutritionType = new QComboBox(this);
    cmbNutritionType->addItems({QStringLiteral("母乳栄養児"), QStringLiteral("人工栄養児")});
    lblEnergyAdd = new QLabel(this);

    auto* body = new QGridLayout;
    body->setContentsMargins(20, 0, 0, 0);
    body->addWidget(lblGoalWeight, 0, 0);
    body->addWidget(EditGoalWeight, 0, 1);
    body->addWidget(new QLabel(QStringLiteral("kg"), this), 0, 2);
    body->addWidget(lblBMI, 0, 3);
    body->addWidget(lblActivity, 1, 0);
    body->addWidget(EditActivity, 1, 1);
    body->addWidget(lblNutritionType, 2, 0);
    body->addWidget(cmbNutritionType, 2, 1, 1, 2);
    body->addWidget(lblEnergyAdd, 1, 3);
    body->setColumnStretch(3, 1);
    body->setColumnMinimumWidth(3, 230); // the texts come and go without resizing the window

    QFrame* bmsPanel = NewPanel(this);
    ChkSetBMS = new QCheckBox(QStringLiteral("基礎代謝量"), bmsPanel);
    cmbCalcType = new QComboBox(bmsPanel);
    cmbCalcType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // At 17 the box offers the first three methods, at 18 all five. A stored method that is no
    // longer offered falls back to the first one in LoadFromPData.
    cmbCalcType->addItems(ParsonalData->Age >= 18 ? kMethods : kMethods.mid(0, kChildMethodCount));
    EditBMS = NewNumberBox(bmsPanel, QStringLiteral("0"));
    auto* bms = new QGridLayout(bmsPanel);
    bms->addWidget(ChkSetBMS, 0, 0, 1, 4);
    bms->addWidget(new QLabel(QStringLiteral("計算方式"), bmsPanel), 1, 0);
    bms->addWidget(cmbCalcType, 1, 1, 1, 3);
    bms->addWidget(new QLabel(QStringLiteral("基礎代謝量"), bmsPanel), 2, 0);
    bms->addWidget(EditBMS, 2, 1);
    bms->addWidget(new QLabel(QStringLiteral("kcal/日"), bmsPanel), 2, 2);
    bms->setColumnStretch(3, 1);

    QFrame* storePanel = NewPanel(this);
    ChkSetStoreUp = new QCheckBox(QStringLiteral("組織増加分"), storePanel);
    EditIncWeight = NewNumberBox(storePanel, QStringLiteral("0.0"));
    EditStoreUp = NewNumberBox(storePanel, QStringLiteral("0"));
    auto* store = new QGridLayout(storePanel);
    store->addWidget(ChkSetStoreUp, 0, 0, 1, 4);
    store->addWidget(new QLabel(QStringLiteral("体重増加量"), storePanel), 1, 0);
    store->addWidget(EditIncWeight, 1, 1);
    store->addWidget(new QLabel(QStringLiteral("kg/年"), storePanel), 1, 2);
    store->addWidget(new QLabel(QStringLiteral("エネルギー蓄積量"), storePanel), 2, 0);
    store->addWidget(EditStoreUp, 2, 1);
    store->addWidget(new QLabel(QStringLiteral("kcal/日"), storePanel), 2, 2);
    store->setColumnStretch(3, 1);

    EditEnergy = NewNumberBox(this, QStringLiteral("0"));
    lblPercent = new QLabel(this);
    auto* energy = new QHBoxLayout;
    energy->addWidget(new QLabel(QStringLiteral("推定ｴﾈﾙｷﾞｰ必要量"), this));
    energy->addWidget(EditEnergy);
    energy->addWidget(new QLabel(QStringLiteral("kcal/日"), this));
    energy->addSpacing(12);
    energy->addWidget(new QLabel(QStringLiteral("×"), this));
    energy->addWidget(lblPercent);
    energy->addStretch(1);

    Button1 = new QPushButton(QStringLiteral("設　定"), this);
    Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(chkSetConst);
    layout->addLayout(body);
    layout->addWidget(bmsPanel);
    layout->addWidget(storePanel);
    layout->addLayout(energy);
    layout->addLayout(buttons);
    // The window follows its contents' size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QCheckBox* box : {chkSetConst, ChkSetBMS, ChkSetStoreUp})
        box->installEventFilter(this);
    // toggled also fires when code calls setChecked with a new state, so loading values runs these
    // handlers. The combo boxes use activated, which only a user's choice emits; setCurrentIndex
    // in the loading code therefore causes no recalculation.
    connect(chkSetConst, &QCheckBox::toggled, this, &TEneCalcDlg::chkSetConstClick);
    connect(ChkSetBMS, &QCheckBox::toggled, this, &TEneCalcDlg::ChkSetBMSClick);
    connect(ChkSetStoreUp, &QCheckBox::toggled, this, &TEneCalcDlg::ChkSetStoreUpClick);
    connect(cmbCalcType, &QComboBox::activated, this, &TEneCalcDlg::cmbCalcTypeChange);
    connect(cmbNutritionType, &QComboBox::activated, this, &TEneCalcDlg::RecalcEnergy);
    connect(EditGoalWeight, &TDecEdit::Exited, this, &TEneCalcDlg::EditGoalWeightExit);
    connect(EditActivity, &TDecEdit::Exited, this, &TEneCalcDlg::EditActivityExit);
    connect(EditIncWeight, &TDecEdit::Exited, this, &TEneCalcDlg::EditIncWeightExit);
    connect(EditBMS, &TDecEdit::Exited, this, &TEneCalcDlg::RecalcEnergy);
    connect(EditStoreUp, &TDecEdit::Exited, this, &TEneCalcDlg::RecalcEnergy);
    connect(Button1, &QPushButton::clicked, this, &TEneCalcDlg::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TEneCalcDlg::reject);
}

// A new check box is unchecked, so checking it here fires the handler and sets up the controls for
// the person's age. If the record has set values switched off, LoadFromPData then unchecks it and
// the handler runs once more.
void TEneCalcDlg::FormCreate()
{
    // Fresh set values first; the stored settings then decide what shows.
    chkSetConst->setChecked(true);
    LoadFromPData();
}

// Fills the controls from the person's record, taking a stored 0 as "not set" and putting a
// default in its place. The values are written after the check boxes they depend on, because a
// toggled box may overwrite them through its handler.
void TEneCalcDlg::LoadFromPData()
{
    const PData& p = *ParsonalData;
    // Toggling leads back through ApplySetConstMode, which calls this method when SetConst is on.
    // By then the box already matches the record, so the nested call does not toggle again and the
    // recursion ends.
    if (chkSetConst->isChecked() != p.SetConst)
        chkSetConst->setChecked(p.SetConst);
    EditGoalWeight->SetValue(p.GoalWeight == 0 ? p.Weight : p.GoalWeight);
    if (p.Age >= 1) {
        ChkSetBMS->setChecked(p.SetBMS);
        // Comes after the check box: unchecking that one writes the table value into this box, and
        // the stored value has to win.
        EditBMS->SetValue(p.BMS);
        cmbCalcType->setCurrentIndex(p.CalcType >= 0 && p.CalcType < cmbCalcType->count() ? p.CalcType : 0);
        // Still 0 means nothing was stored. With a usable weight, say 60 kg, the chosen method
        // computes the value; with no weight at all the table value for age and sex is used.
        if (EditBMS->Value() == 0) {
            const double W = SetWeight();
            EditBMS->SetValue(W <= 0 ? LoadBMS(FCon, p.Age, p.Sex) : CalcBasalMetabolism(cmbCalcType->currentIndex(), W));
        }
    }
    // Set before the tissue growth box, whose handler derives the storage energy from this gain
    // when it is checked and no storage energy is there yet.
    EditIncWeight->SetValue(p.IncWeight == 0 ? LoadIncWeight(FCon, p.Age, p.Sex) : p.IncWeight);
    ChkSetStoreUp->setChecked(p.SetStoreUp);
    EditStoreUp->SetValue(p.StoreUp == 0 ? LoadStoreUp(FCon, p.Age, p.Sex) : p.StoreUp);
    cmbNutritionType->setCurrentIndex(p.NutritionType == inFormulaFed ? inFormulaFed : inBreastFed);
    EditActivity->SetValue(p.Activity == 0 ? LoadActivityLevel(FCon, p.Age, p.ActivityLevel) : p.Activity);
    // Placed after all the check boxes, since their handlers have recalculated this box on the
    // way.
    EditEnergy->SetValue(*PEnergy);
    lblPercent->setText(QString::number(StandardPercent(p)) + QStringLiteral("％"));
    lblBMI->setText(BodyIndexText(p.Weight));
}

void TEneCalcDlg::chkSetConstClick()
{
    // The mode comes first: it leaves the boxes in their final state, and only then can the
    // requirement be computed from them.
    ApplySetConstMode();
    RecalcEnergy();
}

// Switched off, every set value is zeroed and locked. Switched on, the controls are opened for the
// person's age and filled either from the stored settings or, if none were in use, with fresh
// defaults.
void TEneCalcDlg::ApplySetConstMode()
{
    const PData& p = *ParsonalData;
    if (!chkSetConst->isChecked()) {
        SetBox(EditGoalWeight, false, 0);
        cmbNutritionType->setEnabled(false);
        lblNutritionType->setEnabled(false);
        cmbNutritionType->setVisible(Infant());
        lblNutritionType->setVisible(Infant());
        // Unchecking may run the handler, which puts the table value into the basal metabolism
        // box. The box is zeroed further down, after that; the tissue growth box and its storage
        // energy follow the same order.
        ChkSetBMS->setChecked(false);
        ChkSetBMS->setEnabled(false);
        cmbCalcType->setEnabled(false);
        SetBox(EditBMS, false, 0);
        SetBox(EditActivity, false, 0);
        EditActivity->setVisible(!Infant());
        lblActivity->setVisible(!Infant());
        ChkSetStoreUp->setChecked(false);
        ChkSetStoreUp->setEnabled(false);
        SetBox(EditIncWeight, false, 0);
        SetBox(EditStoreUp, false, 0);
        return;
    }
    EnableSetValues();
    // Stored settings replace whatever was typed before the box was switched off and on again.
    if (p.SetConst) {
        LoadFromPData();
        return;
    }
    // The weight goes in first because the basal metabolism below is computed from this box.
    EditGoalWeight->SetValue(p.Weight);
    // Under one year neither basal metabolism nor activity is used, so their boxes keep the 0 they
    // were given.
    if (p.Age <= 0)
        return;
    EditBMS->SetValue(CalcBasalMetabolism(cmbCalcType->currentIndex(), EditGoalWeight->Value()));
    EditActivity->SetValue(LoadActivityLevel(FCon, p.Age, p.ActivityLevel));
    if (!Child())
        return;
    EditIncWeight->SetValue(LoadIncWeight(FCon, p.Age, p.Sex));
    EditStoreUp->SetValue(LoadStoreUp(FCon, p.Age, p.Sex));
}

// The controls of set values for the person's age, every value 0.
void TEneCalcDlg::EnableSetValues()
{
    // Sets up the adult case in full, then changes it for children and infants, so no state is
    // left over from an earlier call.
    SetBox(EditGoalWeight, true, 0);
    cmbNutritionType->setEnabled(false);
    lblNutritionType->setEnabled(false);
    cmbNutritionType->hide();
    lblNutritionType->hide();
    ChkSetBMS->setEnabled(true);
    ChkSetBMS->setChecked(true);
    cmbCalcType->setEnabled(true);
    // Checking the box above may already have computed a value; this resets it to 0, and the
    // caller fills in the final one.
    SetBox(EditBMS, true, 0);
    SetBox(EditActivity, true, 0);
    EditActivity->show();
    lblActivity->show();
    ChkSetStoreUp->setEnabled(false);
    ChkSetStoreUp->setChecked(false);
    SetBox(EditIncWeight, false, 0);
    SetBox(EditStoreUp, false, 0);
    if (Child()) {
        ChkSetStoreUp->setEnabled(true);
        // If this changes the box, its handler enables the storage energy and fills it from the
        // table's weight gain, as both boxes are 0 at this point.
        ChkSetStoreUp->setChecked(true);
        SetBox(EditIncWeight, true, 0);
    }
    if (Infant()) {
        // The list type is spelled out because a combo box pointer and a label pointer have no
        // common type the compiler could deduce.
        for (QWidget* w : std::initializer_list<QWidget*>{cmbNutritionType, lblNutritionType}) {
            w->setEnabled(true);
            w->show();
        }
        cmbCalcType->setEnabled(false);
        ChkSetBMS->setChecked(false);
        ChkSetBMS->setEnabled(false);
        // Unchecking just before may have written the table value here; infants have no basal
        // metabolism in their calculation, so it goes back to 0.
        EditBMS->SetValue(0);
        SetBox(EditActivity, false, 0);
        EditActivity->hide();
        lblActivity->hide();
    }
}

// Unchecked, the box shows the table value for age and sex and is locked. Checked, a value already
// there is kept and only a 0 is replaced by a computed one.
void TEneCalcDlg::ChkSetBMSClick()
{
    const bool checked = ChkSetBMS->isChecked();
    // The main check box is tested too, because this handler also runs while set values are being
    // switched off, when the controls must stay locked.
    cmbCalcType->setEnabled(checked && chkSetConst->isChecked());
    EditBMS->setEnabled(checked && chkSetConst->isChecked());
    if (!checked)
        EditBMS->SetValue(LoadBMS(FCon, ParsonalData->Age, ParsonalData->Sex));
    else if (EditBMS->Value() == 0)
        EditBMS->SetValue(CalcBasalMetabolism(cmbCalcType->currentIndex(), SetWeight()));
    RecalcEnergy();
}

void TEneCalcDlg::ChkSetStoreUpClick()
{
    const PData& p = *ParsonalData;
    if (!chkSetConst->isChecked()) {
        ChkSetStoreUp->setEnabled(false);
        EditStoreUp->setEnabled(false);
    } else {
        // The typed storage energy counts only while its box is checked.
        EditStoreUp->setEnabled(ChkSetStoreUp->isChecked());
        // Only an empty storage energy is derived, so a typed one survives. The gain in the box is
        // used if above 0, otherwise the table's gain for age and sex.
        if (ChkSetStoreUp->isChecked() && EditStoreUp->Value() == 0) {
            const double gain = EditIncWeight->Value() > 0 ? EditIncWeight->Value() : LoadIncWeight(FCon, p.Age, p.Sex);
            EditStoreUp->SetValue(StorageEnergy(LoadStoreUpDe(FCon, p.Age, p.Sex), gain));
        }
    }
    RecalcEnergy();
}

// Choosing a method replaces the basal metabolism even if it was typed by hand.
void TEneCalcDlg::cmbCalcTypeChange()
{
    EditBMS->SetValue(CalcBasalMetabolism(cmbCalcType->currentIndex(), SetWeight()));
    RecalcEnergy();
}

// Leaving the box at 0 brings back the person's own weight. The basal metabolism box is not
// touched here; it takes up the new weight when a method is chosen.
void TEneCalcDlg::EditGoalWeightExit()
{
    if (EditGoalWeight->Value() == 0)
        EditGoalWeight->SetValue(ParsonalData->Weight);
    RecalcEnergy();
    lblBMI->setText(BodyIndexText(EditGoalWeight->Value()));
}

// A 0 cannot stand: it is replaced by the table's value for the person's age and activity level.
void TEneCalcDlg::EditActivityExit()
{
    if (EditActivity->Value() == 0)
        EditActivity->SetValue(LoadActivityLevel(FCon, ParsonalData->Age, ParsonalData->ActivityLevel));
    RecalcEnergy();
}

// A new gain changes the storage energy only while the tissue growth box is unchecked, as
// RecalcEnergy derives it then; otherwise the storage energy in its box stands.
void TEneCalcDlg::EditIncWeightExit()
{
    if (EditIncWeight->Value() == 0)
        EditIncWeight->SetValue(LoadIncWeight(FCon, ParsonalData->Age, ParsonalData->Sex));
    RecalcEnergy();
}

// Computes the requirement from the current state of the controls, by one of two routes. It also
// writes back what it had to fill in, so the boxes show the figures that were used.
void TEneCalcDlg::RecalcEnergy()
{
    const PData& p = *ParsonalData;
    // The addition is part of the table's requirement and of the computed one; shown in both.
    const double addition = p.Sex == 1 && p.Preg > 0 ? LoadPregEne(FCon, p.Preg) : 0;
    lblEnergyAdd->setText(addition > 0 ? QStringLiteral("エネルギー付加:") + FormatFloat(QStringLiteral("0"), addition)
                                             + QStringLiteral("(kcal/日)")
                                       : QString());
    lblEnergyAdd->setVisible(addition > 0);
    // The table route ignores every set value, including the zeros in the locked boxes.
    if (!chkSetConst->isChecked()) {
        EditEnergy->SetValue(LoadEnergy(FCon, p, EnergyDigit()));
        return;
    }
    // Repeated here because other controls can start a recalculation while the weight is 0.
    if (EditGoalWeight->Value() <= 0)
        EditGoalWeight->SetValue(p.Weight);
    const double W = EditGoalWeight->Value();
    // The table is asked directly when the box is unchecked, so the result does not depend on what
    // the locked box shows.
    const double basal = ChkSetBMS->isChecked() ? EditBMS->Value() : LoadBMS(FCon, p.Age, p.Sex);
    double storage = EditStoreUp->Value();
    if (!ChkSetStoreUp->isChecked()) {
        storage = StorageEnergy(LoadStoreUpDe(FCon, p.Age, p.Sex), EditIncWeight->Value());
        EditStoreUp->SetValue(storage);
    }
    // An infant's requirement comes from feeding type, weight and storage energy. For everyone
    // else the weight counts only through the basal metabolism, and activity and the addition for
    // pregnancy or lactation come in.
    EditEnergy->SetValue(Infant() ? InfantEnergy(cmbNutritionType->currentIndex(), W, storage)
                                  : EnergyRequirement(EditActivity->Value(), basal, storage, addition));
}

// The position is the index in the method box. The age can lead to another method than the one
// chosen, so the effective one decides whether the table's value per kilogram is read; the other
// methods get 0 for it.
double TEneCalcDlg::CalcBasalMetabolism(int position, double weight)
{
    const PData& p = *ParsonalData;
    const TBodyData body{.Sex = p.Sex, .Preg = p.Preg, .Age = p.Age, .Height = p.Tall, .Weight = weight};
    const bool perKg = EffectiveBMMethod(position, p.Age) == bmStandardTimesWeight;
    return BasalMetabolism(position, body, perKg ? LoadBMBase(FCon, p.Age, p.Sex) : 0);
}

// Reads the weight to calculate with and sets nothing: the typed weight if above 0, otherwise the
// person's own. The result is still 0 if neither is known.
double TEneCalcDlg::SetWeight() const
{
    return EditGoalWeight->Value() > 0 ? EditGoalWeight->Value() : ParsonalData->Weight;
}

QString TEneCalcDlg::BodyIndexText(double weight) const
{
    const PData& p = *ParsonalData;
    return GetBodyIndexText({.Sex = p.Sex, .Preg = p.Preg, .Age = p.Age, .Height = p.Tall, .Weight = weight}).Text;
}

void TEneCalcDlg::Button1Click()
{
    // An entry still being typed counts as left: its rule runs first.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // From here on the record changes. A 0 stored for a weight, a gain or an energy is taken as
    // "not set" when the dialog next loads it.
    PData& p = *ParsonalData;
    p.SetConst = chkSetConst->isChecked();
    p.GoalWeight = EditGoalWeight->Value();
    p.SetBMS = ChkSetBMS->isChecked();
    p.BMS = EditBMS->Value();
    p.IncWeight = EditIncWeight->Value();
    p.SetStoreUp = ChkSetStoreUp->isChecked();
    p.StoreUp = EditStoreUp->Value();
    p.Activity = EditActivity->Value();
    p.NutritionType = cmbNutritionType->currentIndex();
    p.CalcType = cmbCalcType->currentIndex();
    *PEnergy = EnergyAtPercent(EditEnergy->Value(), StandardPercent(p));
    done(mrOk);
}

// Escape and the window's close button end here as well, leaving the person's record and the
// energy untouched.
void TEneCalcDlg::reject()
{
    done(mrCancel);
}

bool TEneCalcDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a check box moves on, as in the number boxes.
    if (event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        // The cast holds because the filter is installed on check boxes only. Returning true uses
        // up the key, which would otherwise reach the dialog and press its default button.
        FocusNextControl(static_cast<QWidget*>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
