/*
 * Drives the settings window inside a running main window and checks what closing it leaves in the
 * database, the user's settings file and the program's memory. Both tests open it from the system
 * menu, change controls and close its frame, which is the step that stores. The first then builds
 * a second main window on the same installation to stand for a restart. The second breaks two
 * storage places beforehand and expects one message while the rest is still stored. Events must be
 * settled after each opening and closing before windows are looked up.
 */
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/settings_window.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/messages.h"
#include "core/nutrient_properties.h"
#include "food/dishes/dish_library.h"
#include "platform/settings.h"
#include "support/test_dialogs.h"
#include "windows/library_views.h"
#include "windows/window_placement.h"

#include "support/installation.h"

#include "mdi_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

namespace {

struct Boxes : TestDialogs {
    Boxes()
        : TestDialogs([](TMsgKind, const QString&, TMsgButtons buttons, TMsgButton) {
              return buttons & mbYes ? int(mrYes) : int(mrOk);
          })
    {
    }
};

// Pending events run first, since they may themselves schedule deletions. processEvents() doesn't
// reliably carry out deferred deletes, so these are sent separately; otherwise a closed window
// could still be found by SubWindow.
void Settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "システム" → "設定" of the running program.
TRVKConfigForm* OpenSettings(TRKVMainFrm& frame)
{
    // Picks the item by its caption, so its place in the menu doesn't matter.
    for (QAction* item : frame.SystemMenu()->actions()) {
        if (item->text() == QStringLiteral("設定"))
            item->trigger();
    }
    Settle();
    return SubWindow<TRVKConfigForm>(frame);
}

// After a failed query toInt() may well give 0, the very number expected for a hidden nutrient, so
// the EXPECT in here is what tells the two apart.
QVariant StoredValue(const QString& sql)
{
    QVariant value;
    EXPECT_TRUE(SharedConnection()->Scalar(sql, value));
    return value;
}

} // namespace

TEST(SettingsWindow, AnUncheckedNutrientIsHiddenFromThenOnAndStaysUncheckedAfterARestart)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    Boxes boxes;
    QString energy;
    {
        TRKVMainFrm frame(inst.selfPath(), inst.userHive());
        frame.show();
        Settle();
        TRVKConfigForm* config = OpenSettings(frame);
        ASSERT_NE(config, nullptr);
        EXPECT_FALSE(frame.SystemMenu()->isEnabled());
        ASSERT_EQ(config->Tabs->count(), 4);
        EXPECT_EQ(config->Tabs->tabText(0), QStringLiteral("食品標準成分表2020"));
        EXPECT_EQ(config->Tabs->tabText(3), QStringLiteral("その他の設定"));
        // Row i of the list stands for nutrient i; the tests rely on this when they uncheck row 0
        // and read Get(0).
        ASSERT_EQ(config->ListView1->topLevelItemCount(), NutritionPropertys->Count());
        EXPECT_EQ(config->ListView2->topLevelItemCount(), IBNutritionPropertys->Count());
        EXPECT_EQ(config->Stamp1->text(), QStringLiteral("担当"));

        energy = NutritionPropertys->Get(0)->FieldName;
        config->ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        config->RadPrintNo->setChecked(true);
        // Six characters go in and five stay: the field cuts off the last one, and the shortened
        // text is what gets stored.
        config->Stamp2->setText(QStringLiteral("栄養士長さん"));
        EXPECT_EQ(config->Stamp2->text(), QStringLiteral("栄養士長さ"));
        // There is no separate save step: closing the frame writes the settings.
        ChildFrame(config)->close();
        Settle();

        EXPECT_EQ(boxes.texts, QStringList{msg::CloseAllWindows});
        EXPECT_TRUE(frame.SystemMenu()->isEnabled());
        EXPECT_NE(SubWindow<TfrmRKVMainMenu>(frame), nullptr);
        EXPECT_EQ(StoredValue(QStringLiteral("SELECT Visible FROM ColName WHERE Col = '%1'").arg(energy)).toInt(), 0);
        EXPECT_EQ(StoredValue(QStringLiteral("SELECT Stamp2 FROM StampName")).toString(), QStringLiteral("栄養士長さ"));
        EXPECT_EQ(platform::SettingsHive(inst.userHive()).value(QStringLiteral("PrintDate")).toInt(), 0);
        EXPECT_FALSE(Sorvane->PrintDate());

        TListRy library;
        // Column 0 isn't a nutrient, so nutrient i sits in column 1 + i. The first must be hidden
        // whatever its flag says, the others according to Visible.
        for (int i = 0; i < NutritionPropertys->Count(); ++i)
            EXPECT_EQ(library.ListView1->Details->isColumnHidden(1 + i), i == 0 || !NutritionPropertys->Get(i)->Visible);
    }
    TRKVMainFrm frame(inst.selfPath(), inst.userHive());
    frame.show();
    Settle();
    // Checked before the settings window opens, so the value comes from the start of the program
    // and not from the window.
    EXPECT_FALSE(NutritionPropertys->Get(0)->Visible);
    TRVKConfigForm* config = OpenSettings(frame);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->ListView1->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(config->RadPrintNo->isChecked());
}

TEST(SettingsWindow, WhatCannotBeStoredIsToldOnceAndTheRestIsStored)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    // A user settings file that cannot be written.
    QFile::remove(inst.userHive());
    // A folder now stands where the settings file should be, so writing the file fails.
    ASSERT_TRUE(QDir().mkpath(inst.userHive()));
    Boxes boxes;
    TRKVMainFrm frame(inst.selfPath(), inst.userHive());
    frame.show();
    Settle();
    ASSERT_FALSE(frame.StartingErrorOccurred);
    const db::TableRef stamps = SharedConnection()->Resolve(QStringLiteral("StampName"));
    // Dropped only after the start has succeeded, so the start could still read the stamps and
    // just the saving fails. The schema is resolved first because DROP needs the database that
    // holds the table.
    ASSERT_TRUE(SharedConnection()->Execute(QStringLiteral("DROP TABLE %1.StampName").arg(stamps.schema)));

    TRVKConfigForm* config = OpenSettings(frame);
    ASSERT_NE(config, nullptr);
    const QString energy = NutritionPropertys->Get(0)->FieldName;
    config->ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    config->RadPrintYes->setChecked(true);
    // Drops the question asked on the way into the window, leaving only what closing it reports.
    boxes.texts.clear();
    ChildFrame(config)->close();
    Settle();

    // Two things fail, the print date and the stamps, but the user sees one box; the log names
    // each of them.
    EXPECT_EQ(boxes.texts, QStringList{cfgmsg::SaveFailed});
    EXPECT_EQ(SubWindow<TRVKConfigForm>(frame), nullptr);
    const QStringList lines = ErrorLogLines(inst.dbDir());
    EXPECT_TRUE(lines.contains(QStringLiteral("TConfigForm.SavePrintDate-WriteError")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TRVKConfigForm.Save-TableOpen-Error")));
    // The failed save must not leave a transaction open on the shared connection.
    EXPECT_EQ(SharedConnection()->TransactionDepth(), 0);
    EXPECT_EQ(StoredValue(QStringLiteral("SELECT Visible FROM ColName WHERE Col = '%1'").arg(energy)).toInt(), 0);
    EXPECT_FALSE(NutritionPropertys->Get(0)->Visible);
    EXPECT_EQ(Sorvane->Stamp1, QStringLiteral("担当"));
}
