/*
 * Runs the dialog that asks for a percentage before a recalculation. The caller's integer is
 * passed by reference: it fills the edit at the start and is written back only by the yes button.
 * The no button and closing the window differ in their result code, but both leave the integer as
 * it was.
 */
#include "diary/intake/recalculation_dialog.h"

#include "controls/dec_edit.h"
#include "core/user_dialogs.h"

#include "intake_fixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

TEST(RecalculationDialog, YesWritesTheEnteredPercentage)
{
    struct Case {
        const char* typed;
        int written;
    };
    // Zero, an empty box and anything above the maximum become 100, and 79.5 is rounded to 80.
    const Case cases[] = {{"0", 100}, {"120", 100}, {"80", 80}, {"", 100}, {"79.5", 80}};
    for (const Case& c : cases) {
        // Starts at 90, which no case expects, so an integer left unwritten is noticed.
        int percent = 90;
        TIBNReculcDialog dialog(nullptr, percent);
        ShowActive(dialog);
        EXPECT_EQ(dialog.EditPercent->text(), QStringLiteral("90"));
        TypeInto(dialog.EditPercent, QString::fromUtf8(c.typed));
        dialog.Button1->click();
        EXPECT_EQ(dialog.result(), mrYes) << c.typed;
        EXPECT_EQ(percent, c.written) << c.typed;
    }

    // Still in the box when "はい" is pressed.
    int percent = 100;
    TIBNReculcDialog dialog(nullptr, percent);
    ShowActive(dialog);
    dialog.EditPercent->setFocus();
    QApplication::processEvents();
    dialog.EditPercent->selectAll();
    QTest::keyClicks(dialog.EditPercent, QStringLiteral("60"));
    // click() does not move the focus, so the text has not been committed by leaving the box; the
    // button has to pick it up itself.
    dialog.Button1->click();
    EXPECT_EQ(percent, 60);
}

TEST(RecalculationDialog, NoAndClosingWriteNothing)
{
    int percent = 90;
    {
        TIBNReculcDialog dialog(nullptr, percent);
        ShowActive(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("食事摂取基準の再計算"));
        TypeInto(dialog.EditPercent, QStringLiteral("50"));
        dialog.Button2->click();
        EXPECT_EQ(dialog.result(), mrNo);
    }
    {
        TIBNReculcDialog dialog(nullptr, percent);
        ShowActive(dialog);
        TypeInto(dialog.EditPercent, QStringLiteral("50"));
        dialog.close();
        EXPECT_EQ(dialog.result(), mrCancel);
    }
    // Checked after both dialogs, each of which had 50 in its box.
    EXPECT_EQ(percent, 90);

    const QString folder = qEnvironmentVariable("SV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        TIBNReculcDialog dialog(nullptr, percent);
        ShowActive(dialog);
        dialog.grab().save(QDir(folder).filePath(QStringLiteral("recalculation_dialog.png")));
    }
}
