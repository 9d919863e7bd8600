/*
 * Drives the dealer dialog with clicks and key presses and checks its result, focus and message
 * boxes. One test covers the required name and the Enter key, the other the characters each box
 * accepts.
 */
#include "provision/orders/dealer_dialog.h"

#include "controls/filter_edit.h"

#include "meal_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using DealerDialog = MealTest;

TEST_F(DealerDialog, OkNeedsANameAndKeepsTheDialogOpenWithoutOne)
{
    TfrmEditDealer dialog;
    // The focus checks below need an active window, so the dialog is shown and activated first.
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("発注先登録"));
    EXPECT_EQ(dialog.size(), QSize(458, 281));
    dialog.BtnOK->click();
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("業者名を入力してください.")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditName);

    // Enter moves on and never closes the dialog.
    QTest::keyClicks(dialog.EditName, QStringLiteral("  "));
    QTest::keyClick(dialog.EditName, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditT_name);
    // A name of spaces is a name.
    dialog.BtnOK->click();
    EXPECT_EQ(dialog.result(), mrOk);
    // Still the one message from the first click, so the second OK was accepted without a
    // complaint.
    EXPECT_EQ(Boxes.size(), 1);
}

TEST_F(DealerDialog, NumberBoxesTakeDigitsAndHyphensTextBoxesRefuseSymbols)
{
    TfrmEditDealer dialog;
    ShowActive(dialog);
    for (TFilterEdit* edit : {dialog.EditZip, dialog.EditTel, dialog.EditFax}) {
        // Letters, the period and the plus sign are dropped one by one while the digits around
        // them stay.
        QTest::keyClicks(edit, QStringLiteral("03-12ab34.+"));
        EXPECT_EQ(edit->text(), QStringLiteral("03-1234"));
    }
    QTest::keyClicks(dialog.EditAddress1, QStringLiteral("Chuo#1-2"));
    // The address box drops only the # here; letters, digits and the hyphen are kept.
    EXPECT_EQ(dialog.EditAddress1->text(), QStringLiteral("Chuo1-2"));
    dialog.BtnCancel->click();
    EXPECT_EQ(dialog.result(), mrCancel);
}
