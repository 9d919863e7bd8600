/*
 * Checks the dialog that takes a head count for a range of days, a meal and a category. The record
 * is passed by reference and written only through BitBtn1, which also brings the days into the
 * month and into order. Any other way out leaves the record as it came.
 */
#include "provision/meals/meal_count_dialog.h"

#include "controls/dec_edit.h"
#include "core/user_dialogs.h"

#include "meal_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using MealCountDialog = MealTest;

TEST_F(MealCountDialog, DaysStayWithinTheMonthTheRightWayRound)
{
    // Each day is first held between 1 and the length of the month, then the pair is put in order.
    // With a start of 15 and an end of 0, the end becomes 1 and the swap gives 1 to 15.
    const struct {
        const char* name;
        int year, month, start, end;
        // Tells which of the two day fields receives the typed text; the other keeps its stored
        // value.
        bool typeEnd;
        const char* typed;
        int startOut, endOut;
    } cases[] = {
        {"leap February", 2024, 2, 1, 29, false, "31", 29, 29},
        {"common February", 2023, 2, 1, 28, false, "31", 28, 28},
        {"end 0 under a start of 15", 2024, 4, 15, 30, true, "0", 1, 15},
        {"start 0", 2024, 4, 10, 20, false, "0", 1, 20},
        {"end beyond April", 2024, 4, 3, 10, true, "40", 3, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPCount rec{c.year, c.month, c.start, c.end, 0, 0, 10};
        TfrmEditPCount dialog(nullptr, rec);
        ShowActive(dialog);
        TypeInto(c.typeEnd ? dialog.EditEndDay : dialog.EditStartDay, QString::fromUtf8(c.typed));
        dialog.BitBtn1->click();
        EXPECT_EQ(dialog.result(), mrOk);
        EXPECT_EQ(rec.StartDay, c.startOut);
        EXPECT_EQ(rec.EndDay, c.endOut);
    }
}

TEST_F(MealCountDialog, TheMealEntersAsAPositionAndLeavesAsACode)
{
    // This name becomes the first entry of the category box, so it must be set before the dialog
    // is built.
    Sorvane->CallingUser = QStringLiteral("利用者");
    // After the days come category, meal and head count: category 1 is 職員 and meal position 2 is
    // 間食.
    TPCount rec{2024, 2, 5, 29, 1, 2, 0};
    {
        TfrmEditPCount dialog(nullptr, rec);
        ShowActive(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("食数入力"));
        EXPECT_EQ(dialog.lblYearMonth->text(), QStringLiteral("2024年2月"));
        EXPECT_EQ(dialog.cmbMeal->currentText(), QStringLiteral("間食"));
        EXPECT_EQ(dialog.cmbMeal->count(), 4);
        EXPECT_EQ(dialog.cmbCat->itemText(0), QStringLiteral("利用者"));
        EXPECT_EQ(dialog.cmbCat->currentText(), QStringLiteral("職員"));
        TypeInto(dialog.EditPC, QStringLiteral("37"));
        dialog.BitBtn1->click();
    }
    // The position 2 that went in comes back as code 3, one higher. A record that has been
    // confirmed once must not be passed in again without converting it back.
    EXPECT_EQ(rec.Meal, 3);
    EXPECT_EQ(rec.Category, 1);
    EXPECT_EQ(rec.PCount, 37);
    EXPECT_EQ(rec.StartDay, 5);
    EXPECT_EQ(rec.EndDay, 29);

    for (bool closeBox : {false, true}) {
        TPCount kept{2024, 4, 3, 12, 0, 1, 40};
        TfrmEditPCount dialog(nullptr, kept);
        ShowActive(dialog);
        TypeInto(dialog.EditStartDay, QStringLiteral("20"));
        TypeInto(dialog.EditPC, QStringLiteral("9"));
        dialog.cmbMeal->setCurrentIndex(3);
        if (closeBox)
            dialog.close();
        else
            dialog.BitBtn2->click();
        // Here the button and the closed window give the same result.
        EXPECT_EQ(dialog.result(), mrCancel);
        EXPECT_EQ(kept.StartDay, 3);
        EXPECT_EQ(kept.EndDay, 12);
        // Still the position that went in: the conversion to a code happens only on confirming.
        EXPECT_EQ(kept.Meal, 1);
        EXPECT_EQ(kept.PCount, 40);

        // Both passes use the same file name, so the picture of the second one remains.
        const QString folder = qEnvironmentVariable("SV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            dialog.grab().save(QDir(folder).filePath(QStringLiteral("meal_count_dialog.png")));
    }
}
