/*
 * Confirms that the recalculation dialog takes its percentage and method by reference, shows them,
 * and writes them back only when Button1 is clicked. Button2 must leave both variables alone even
 * after the controls were changed.
 */
#include "provision/meals/group_recalculation_dialog.h"

#include "controls/dec_edit.h"
#include "core/user_dialogs.h"
#include "provision/meals/group_standard.h"

#include "meal_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

TEST(GroupRecalculationDialog, YesWritesPercentAndMethod)
{
    // A percentage outside the accepted range becomes 100 and is not cut to the nearest limit:
    // both 0 and 120 give 100, while 80 passes through.
    const struct {
        const char* typed;
        int method;
        int percent;
    } cases[] = {{"0", cmMaximum, 100}, {"120", cmMinimum, 100}, {"80", cmWeightedMean, 80}};
    for (const auto& c : cases) {
        // The starting 90 equals none of the expected results, so an unwritten percentage cannot
        // pass unnoticed.
        int percent = 90;
        int method = cmMinimum;
        TMPReculcDialog dialog(nullptr, percent, method);
        ShowActive(dialog);
        EXPECT_EQ(dialog.EditPercent->text(), QStringLiteral("90"));
        EXPECT_EQ(dialog.cmbCalc->currentText(), QStringLiteral("集団の最小値"));
        TypeInto(dialog.EditPercent, QString::fromUtf8(c.typed));
        // The method constants are the positions in the box, so they can be set and compared
        // without a lookup.
        dialog.cmbCalc->setCurrentIndex(c.method);
        dialog.Button1->click();
        EXPECT_EQ(dialog.result(), mrYes) << c.typed;
        EXPECT_EQ(percent, c.percent) << c.typed;
        EXPECT_EQ(method, c.method) << c.typed;
    }
}

TEST(GroupRecalculationDialog, NoLeavesTheVariables)
{
    int percent = 100;
    int method = cmWeightedMean;
    TMPReculcDialog dialog(nullptr, percent, method);
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("栄養給与基準の計算"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("給食対象データが変更されました。"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("栄養給与基準の再計算を行いますか？"));
    EXPECT_EQ(dialog.cmbCalc->count(), 3);
    // Both controls are moved away from the starting values; otherwise a wrong write-back on
    // Button2 would not show.
    TypeInto(dialog.EditPercent, QStringLiteral("70"));
    dialog.cmbCalc->setCurrentIndex(cmMaximum);
    dialog.Button2->click();
    EXPECT_EQ(dialog.result(), mrNo);
    EXPECT_EQ(percent, 100);
    EXPECT_EQ(method, cmWeightedMean);

    const QString folder = qEnvironmentVariable("SV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        dialog.grab().save(QDir(folder).filePath(QStringLiteral("group_recalculation_dialog.png")));
}
