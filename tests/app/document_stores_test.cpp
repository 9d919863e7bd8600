/*
 * Checks the document stores across a whole run of the main window: building the frame must fill
 * the global store pointers, and destroying it must set them back to null. One test reads the
 * stores' roots, tables and icons, then opens and closes a library window and counts its traces in
 * the menu, the MDI area and the store. The other breaks a table beforehand and expects a start
 * that stops partway.
 */
#include "app/main_window.h"
#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "diary/diaries/diary_store.h"
#include "food/dishes/dish_store.h"
#include "food/menus/menu_store.h"
#include "platform/db/connection.h"
#include "provision/meals/provided_meal_store.h"
#include "provision/orders/order_store.h"
#include "support/test_dialogs.h"
#include "windows/library_window.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

namespace {

using QuietBoxes = TestDialogs;

QString RootName(TSVFiles* store)
{
    // A null store or one without a root gives an empty string, so the comparison fails with a
    // message instead of crashing.
    return store && store->Items().File(0) ? store->Items().File(0)->FileName() : QString();
}

} // namespace

TEST(DocumentStores, TheStartLoadsEveryStoreAndTheEndFreesThem)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    // Declared before the frame so that it outlives it and still answers boxes raised while the
    // frame is destroyed.
    QuietBoxes boxes;
    {
        TRKVMainFrm frame(inst.selfPath(), inst.userHive());
        // ASSERT, because the checks below dereference the stores directly.
        ASSERT_FALSE(frame.StartingErrorOccurred);
        ASSERT_NE(SVClipBord, nullptr);
        EXPECT_EQ(RootName(RyouriFiles), QStringLiteral("料理ライブラリ"));
        EXPECT_EQ(RootName(KoFiles), QStringLiteral("献立ライブラリ"));
        EXPECT_EQ(RootName(DiFiles), QStringLiteral("ダイアリー"));
        EXPECT_EQ(RootName(PMFiles), QStringLiteral("給食データ"));
        EXPECT_EQ(RootName(OrderFiles), QStringLiteral("発注データ"));
        EXPECT_EQ(RyouriFiles->readTbl(), QStringLiteral("Ry_LibTree"));
        EXPECT_EQ(KoFiles->writeTbl(), QStringLiteral("Ko_Lib"));
        EXPECT_EQ(DiFiles->FolderIcon(), 2);
        EXPECT_EQ(PMFiles->OpenIcon(), 11);

        // A library window stands in the "ウィンドウ" menu while it is open.
        frame.show();
        auto* library = new TBaseFileList(nullptr, DiFiles, TSVFileType::ftCallender);
        library->setWindowTitle(QStringLiteral("ダイアリー"));
        library->RegisterWindowMenu();
        library->ShowForm();
        // The main menu stands there from the start.
        ASSERT_EQ(frame.WindowMenu()->actions().size(), 2);
        EXPECT_EQ(frame.WindowMenu()->actions().last()->text(), QStringLiteral("ダイアリー"));
        EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 2);
        library->BitBtn7->click(); // "閉じる"
        // No event loop runs here, so deferred deletions must be delivered by hand before the
        // counts drop from 2 to 1.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frame.WindowMenu()->actions().size(), 1);
        EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);
        EXPECT_TRUE(DiFiles->RefForms().empty());
    }
    EXPECT_EQ(RyouriFiles, nullptr);
    EXPECT_EQ(KoFiles, nullptr);
    EXPECT_EQ(DiFiles, nullptr);
    EXPECT_EQ(PMFiles, nullptr);
    EXPECT_EQ(OrderFiles, nullptr);
    EXPECT_EQ(SVClipBord, nullptr);
}

TEST(DocumentStores, AReadViewThatCannotBeReadFailsTheStart)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    {
        // The inner block closes this connection before the frame starts on the same file.
        db::Connection con;
        ASSERT_TRUE(con.Open(inst.dbFile(QStringLiteral("SVPG.mdb"))));
        ASSERT_TRUE(con.Execute(QStringLiteral("ALTER TABLE ProvideMeal RENAME TO ProvideMealGone")));
    }
    QuietBoxes boxes;
    TRKVMainFrm frame(inst.selfPath(), inst.userHive());
    EXPECT_TRUE(frame.StartingErrorOccurred);
    // The diary store remains, while the meal store, whose table was renamed, and the order store
    // stay null.
    EXPECT_NE(DiFiles, nullptr);
    EXPECT_EQ(PMFiles, nullptr);
    EXPECT_EQ(OrderFiles, nullptr);
}
