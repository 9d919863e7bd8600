/*
 * Drives the energy dialog through its widgets and checks it against worked numbers for adults,
 * children, infants and a pregnant woman. The dialog takes a PData and an energy by reference: it
 * opens showing the caller's energy, recomputes when something is changed, and writes both back on
 * Button1 only. While open it shows the full requirement; the energy written back is that figure
 * at the person's percentage, rounded to whole kcal. The chkSetConst box switches between the
 * table's requirement and one computed from the body.
 */
#include "diary/intake/energy_dialog.h"

#include "controls/dec_edit.h"
#include "core/user_dialogs.h"
#include "platform/numbers.h"

#include "intake_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using EnergyDialog = IntakeTest;

namespace {

// The arguments are not in the order Person takes them. In these tests sex 0 is male and 1 female,
// and `percent` is the share of the requirement that is written back.
PData Body(double age, int sex, int level, double height, double weight, int preg = 0, int percent = 100)
{
    PData p = Person(age, sex, level, preg, false, percent);
    p.Tall = height;
    p.Weight = weight;
    return p;
}

// The user picks a method or a nutrition in a list.
void Choose(QComboBox* list, int position)
{
    // Changing the index from code does not emit `activated`, which Qt sends only for a choice by
    // the user, so the signal is emitted by hand. It also goes out when the position stays the
    // same.
    list->setCurrentIndex(position);
    emit list->activated(position);
}

// Rounding to two decimals lets computed values be compared with literals such as 1532.25.
double Kcal2(const TDecEdit* box)
{
    return RoundHalfUp(box->Value(), 2);
}

// Takes pictures only when the environment variable names a folder; in a normal run it does
// nothing.
void SaveShot(QWidget& window, const char* name)
{
    const QString folder = qEnvironmentVariable("SV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    // Lets pending layout and paint events run, so that the picture shows the latest values.
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
}

} // namespace

TEST_F(EnergyDialog, WithoutSetValuesTheTableGivesTheRequirement)
{
    PData person = Body(25, 0, 2, 172, 64, 0, 90);
    // 2385 is 90 % of the table's 2650, so the dialog starts from a value it would itself have
    // written.
    double energy = 2385;
    TEneCalcDlg dialog(nullptr, person, energy);
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("推定ｴﾈﾙｷﾞｰ必要量の計算"));
    EXPECT_FALSE(dialog.chkSetConst->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.EditGoalWeight, dialog.ChkSetBMS, dialog.cmbCalcType,
                                                      dialog.EditBMS, dialog.ChkSetStoreUp, dialog.EditStoreUp})
        EXPECT_FALSE(w->isEnabled());
    // It opens with the caller's energy and recomputes only on a change.
    EXPECT_EQ(dialog.EditEnergy->text(), QStringLiteral("2385"));
    EXPECT_EQ(dialog.lblPercent->text(), QStringLiteral("90％"));
    // On and off again ends in the same state but forces a recalculation: the box changes from the
    // caller's 2385 to the full 2650.
    dialog.chkSetConst->click();
    dialog.chkSetConst->click();
    EXPECT_EQ(dialog.EditEnergy->text(), QStringLiteral("2650"));

    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), mrOk);
    // 2650 × 0.9 = 2385: the percentage is applied on the way out, not in the box.
    EXPECT_DOUBLE_EQ(energy, 2385);
    EXPECT_FALSE(person.SetConst);
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(EnergyDialog, SetValuesComputeFromTheBody)
{
    PData person = Body(35, 0, 2, 171, 68.1, 0, 90);
    double energy = 2430;
    TEneCalcDlg dialog(nullptr, person, energy);
    ShowActive(dialog);
    dialog.chkSetConst->click();
    EXPECT_DOUBLE_EQ(dialog.EditGoalWeight->Value(), 68.1);
    EXPECT_TRUE(dialog.ChkSetBMS->isChecked());
    EXPECT_EQ(dialog.cmbCalcType->count(), 5);
    EXPECT_FALSE(dialog.ChkSetStoreUp->isEnabled()); // adults store nothing
    EXPECT_DOUBLE_EQ(Kcal2(dialog.EditBMS), 1532.25);
    EXPECT_DOUBLE_EQ(dialog.EditActivity->Value(), 1.75);
    // 1532.25 × 1.75 = 2681.44, shown without decimals.
    EXPECT_EQ(dialog.EditEnergy->text(), QStringLiteral("2681"));
    EXPECT_FALSE(dialog.lblBMI->text().isEmpty());

    const double byMethod[] = {1532.25, 1521.86, 1622.10, 1653.56, 1695.59};
    // Runs downwards so that method 0 is chosen last. The checks after Button1 rely on it:
    // CalcType 0 and a BMS of 1532.25.
    for (int method = 4; method >= 0; --method) {
        Choose(dialog.cmbCalcType, method);
        EXPECT_DOUBLE_EQ(Kcal2(dialog.EditBMS), byMethod[method]) << method;
    }
    SaveShot(dialog, "energy_dialog.png");
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_DOUBLE_EQ(energy, 2413); // 2681.44 at 90 %
    EXPECT_TRUE(person.SetConst);
    EXPECT_TRUE(person.SetBMS);
    EXPECT_DOUBLE_EQ(person.GoalWeight, 68.1);
    EXPECT_DOUBLE_EQ(RoundHalfUp(person.BMS, 2), 1532.25);
    EXPECT_DOUBLE_EQ(person.Activity, 1.75);
    EXPECT_EQ(person.CalcType, 0);
}

TEST_F(EnergyDialog, StoredSettingsAndTypedValues)
{
    // A person saved earlier with set values. The caller's 1234 deliberately disagrees with them
    // (1300 × 1.75 = 2275), which shows that opening does not recompute.
    PData person = Body(40, 1, 2, 158, 53, 0, 90);
    person.SetConst = true;
    person.SetBMS = true;
    person.BMS = 1300;
    person.CalcType = 4;
    person.Activity = 1.75;
    double energy = 1234;
    TEneCalcDlg dialog(nullptr, person, energy);
    ShowActive(dialog);
    EXPECT_TRUE(dialog.chkSetConst->isChecked());
    EXPECT_EQ(dialog.cmbCalcType->currentIndex(), 4);
    EXPECT_DOUBLE_EQ(dialog.EditBMS->Value(), 1300);
    EXPECT_DOUBLE_EQ(dialog.EditGoalWeight->Value(), 53); // no set weight: her own
    EXPECT_EQ(dialog.EditEnergy->text(), QStringLiteral("1234"));

    // Typing the value already there still counts as a change, and 1.75 × 1300 = 2275 replaces the
    // caller's 1234.
    TypeInto(dialog.EditActivity, QStringLiteral("1.75"));
    EXPECT_DOUBLE_EQ(dialog.EditEnergy->Value(), 2275);
    // A cleared activity level comes back from the table.
    TypeInto(dialog.EditActivity, QString());
    EXPECT_DOUBLE_EQ(dialog.EditActivity->Value(), 1.75);

    // Choosing the current method again computes the BMS afresh and overwrites the 1300, which is
    // why it is typed in once more below.
    Choose(dialog.cmbCalcType, 4);
    EXPECT_DOUBLE_EQ(Kcal2(dialog.EditBMS), 1285.94);
    TypeInto(dialog.EditBMS, QStringLiteral("1300"));

    // Off and on again: the stored settings come back, and can be changed.
    dialog.chkSetConst->click();
    EXPECT_FALSE(dialog.EditBMS->isEnabled());
    dialog.chkSetConst->click();
    EXPECT_TRUE(dialog.EditGoalWeight->isEnabled());
    EXPECT_TRUE(dialog.EditBMS->isEnabled());
    EXPECT_TRUE(dialog.ChkSetBMS->isChecked());
    EXPECT_DOUBLE_EQ(dialog.EditBMS->Value(), 1300);
    EXPECT_DOUBLE_EQ(dialog.EditEnergy->Value(), 2275); // computed from them
    TypeInto(dialog.EditActivity, QStringLiteral("1.75"));
    dialog.Button1->click();
    // 2275 × 0.9 = 2047.5, and the half is rounded up.
    EXPECT_DOUBLE_EQ(energy, 2048); // 2047.5
    EXPECT_EQ(person.CalcType, 4);
    EXPECT_DOUBLE_EQ(person.BMS, 1300);
}

TEST_F(EnergyDialog, ChildrenAddTheirStorageEnergy)
{
    PData boy = Body(10, 0, 2, 142, 35.6);
    double energy = 0;
    TEneCalcDlg dialog(nullptr, boy, energy);
    ShowActive(dialog);
    dialog.chkSetConst->click();
    EXPECT_EQ(dialog.cmbCalcType->count(), 3);
    EXPECT_TRUE(dialog.ChkSetStoreUp->isChecked());
    EXPECT_DOUBLE_EQ(dialog.EditIncWeight->Value(), 4.6);
    EXPECT_DOUBLE_EQ(dialog.EditStoreUp->Value(), 40);
    EXPECT_DOUBLE_EQ(dialog.EditActivity->Value(), 1.65);
    // 1.65 × 1331.44 = 2196.88, plus the storage energy of 40, gives 2236.88.
    EXPECT_EQ(dialog.EditEnergy->text(), QStringLiteral("2237"));
    SaveShot(dialog, "energy_dialog_child.png");

    // Without the typed storage energy it follows the weight gain.
    dialog.ChkSetStoreUp->click();
    EXPECT_FALSE(dialog.EditStoreUp->isEnabled());
    // 4.6 kg at 3000 kcal each is 13800 kcal, spread over 365 days.
    EXPECT_DOUBLE_EQ(RoundHalfUp(dialog.EditStoreUp->Value(), 2), 37.81); // 3 kcal/g × 4.6 kg a year
    dialog.Button1->click();
    EXPECT_FALSE(boy.SetStoreUp);
    EXPECT_DOUBLE_EQ(energy, 2235); // 1.65 × 1331.44 + 37.81

    // At 17 the adult equations are not offered, and the Harris–Benedict position computes
    // the National Institute's.
    PData girl = Body(17, 1, 2, 165, 45);
    // `energy` is only lent to this second dialog: it is not confirmed, so nothing is written
    // back.
    TEneCalcDlg young(nullptr, girl, energy);
    young.chkSetConst->click();
    EXPECT_EQ(young.cmbCalcType->count(), 3);
    Choose(young.cmbCalcType, 1);
    const double institute = young.EditBMS->Value();
    Choose(young.cmbCalcType, 2);
    EXPECT_DOUBLE_EQ(young.EditBMS->Value(), institute);
}

TEST_F(EnergyDialog, InfantsUseTheInfantEquations)
{
    // The same age as a double and as a widened float, which is slightly below 0.06. Both have to
    // give the same results, so age comparisons must tolerate the difference.
    for (double age : {0.06, double(0.06f)}) {
        PData baby = Body(age, 0, 1, 66, 7);
        double energy = 650;
        TEneCalcDlg dialog(nullptr, baby, energy);
        ShowActive(dialog);
        // isVisible is true only once the dialog itself is on screen, so these checks need
        // ShowActive first.
        EXPECT_TRUE(dialog.cmbNutritionType->isVisible());
        EXPECT_FALSE(dialog.cmbNutritionType->isEnabled());
        dialog.chkSetConst->click();
        EXPECT_TRUE(dialog.cmbNutritionType->isEnabled());
        EXPECT_FALSE(dialog.EditActivity->isVisible());
        EXPECT_FALSE(dialog.ChkSetBMS->isEnabled());
        EXPECT_FALSE(dialog.cmbCalcType->isEnabled());
        EXPECT_DOUBLE_EQ(dialog.EditStoreUp->Value(), 15);
        // The infant equation gives 497.6 for 7 kg and the storage energy adds 15. No activity
        // factor takes part, which is why its box is hidden.
        EXPECT_DOUBLE_EQ(RoundHalfUp(dialog.EditEnergy->Value(), 2), 512.6) << age;
        // The other nutrition type uses a different equation: 549.2 + 15 = 564.2, written back as
        // 564.
        Choose(dialog.cmbNutritionType, 1);
        EXPECT_DOUBLE_EQ(RoundHalfUp(dialog.EditEnergy->Value(), 2), 564.2);
        SaveShot(dialog, "energy_dialog_infant.png");
        dialog.Button1->click();
        EXPECT_EQ(baby.NutritionType, 1);
        EXPECT_DOUBLE_EQ(energy, 564);
    }
}

TEST_F(EnergyDialog, APregnantWomanSeesTheAddition)
{
    PData woman = Body(30, 1, 2, 158, 53, 2);
    double energy = 0;
    TEneCalcDlg dialog(nullptr, woman, energy);
    ShowActive(dialog);
    dialog.chkSetConst->click();
    EXPECT_EQ(dialog.lblEnergyAdd->text(), QStringLiteral("エネルギー付加:250(kcal/日)"));
    // The addition is put on after the activity factor, not multiplied by it. The expected value
    // is built from the BMS box, so this checks the sum and not the BMS itself.
    EXPECT_DOUBLE_EQ(dialog.EditEnergy->Value(), 1.75 * dialog.EditBMS->Value() + 250);
    dialog.chkSetConst->click();
    EXPECT_EQ(dialog.EditEnergy->text(), QStringLiteral("2300"));
    EXPECT_EQ(dialog.lblEnergyAdd->text(), QStringLiteral("エネルギー付加:250(kcal/日)"));
    SaveShot(dialog, "energy_dialog_table.png");

    // The same pregnancy value on a man must be ignored: no addition is shown.
    PData man = Body(30, 0, 2, 170, 60, 2);
    TEneCalcDlg forMan(nullptr, man, energy);
    forMan.chkSetConst->click();
    EXPECT_TRUE(forMan.lblEnergyAdd->text().isEmpty());
}

TEST_F(EnergyDialog, CancelAndClosingWriteNothing)
{
    const PData stored = Body(35, 0, 2, 171, 68.1);
    // Button2 and closing the window are separate ways out and must both end as mrCancel. Each
    // round starts from a fresh copy of `stored`, so one cannot hide a change made by the other.
    for (bool close : {false, true}) {
        PData person = stored;
        double energy = 2700;
        TEneCalcDlg dialog(nullptr, person, energy);
        ShowActive(dialog);
        dialog.chkSetConst->click();
        // Method, activity and the set-values switch are all changed first, so that any of them
        // leaking into `person` would show below.
        Choose(dialog.cmbCalcType, 3);
        TypeInto(dialog.EditActivity, QStringLiteral("2"));
        if (close)
            dialog.close();
        else
            dialog.Button2->click();
        EXPECT_EQ(dialog.result(), mrCancel);
        EXPECT_DOUBLE_EQ(energy, 2700);
        EXPECT_FALSE(person.SetConst);
        EXPECT_EQ(person.CalcType, 0);
        EXPECT_DOUBLE_EQ(person.Activity, 0);
        EXPECT_DOUBLE_EQ(person.BMS, 0);
    }
}

TEST_F(EnergyDialog, AOneYearOldOpensWithItsStoredSettings)
{
    // Age 1 is past the infant equations: the stored BMS, method and activity apply, together with
    // the storage energy.
    PData child = Body(1, 0, 2, 80, 10);
    child.SetConst = true;
    child.SetBMS = true;
    child.BMS = 700;
    child.CalcType = 1;
    child.SetStoreUp = true;
    child.StoreUp = 20;
    child.Activity = 1.35;
    double energy = 950;
    TEneCalcDlg dialog(nullptr, child, energy);
    ShowActive(dialog);
    EXPECT_TRUE(dialog.ChkSetBMS->isChecked());
    EXPECT_EQ(dialog.cmbCalcType->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(dialog.EditBMS->Value(), 700);
    EXPECT_TRUE(dialog.ChkSetStoreUp->isChecked());
    EXPECT_DOUBLE_EQ(dialog.EditStoreUp->Value(), 20);
    EXPECT_EQ(dialog.EditEnergy->text(), QStringLiteral("950"));
    // Retyping the stored BMS triggers the calculation: 1.35 × 700 + 20 = 965 instead of the
    // caller's 950.
    TypeInto(dialog.EditBMS, QStringLiteral("700"));
    EXPECT_DOUBLE_EQ(dialog.EditEnergy->Value(), 1.35 * 700 + 20);
}
