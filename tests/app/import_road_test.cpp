// The import road through the running program of an installation that offers it: main menu →
// 外部データ → the volumes of a backup of the previous version dropped one by one → dishes and
// menu groups imported → the libraries hold them.

#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/window_factories.h"
#include "controls/image_button.h"
#include "core/messages.h"
#include "food/dishes/dish_library.h"
#include "food/dishes/dish_store.h"
#include "food/menus/menu_store.h"
#include "import/import_messages.h"
#include "import/import_window.h"
#include "support/library_views.h"
#include "support/old_backup.h"
#include "support/qt_print.h"
#include "support/test_dialogs.h"

#include "support/installation.h"

#include "mdi_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Returns the file names of a library in its own order. The loop tests the pointer first, so a
// store that does not exist gives an empty list, and positions for which File() returns null are
// skipped.
QStringList Names(TSVFiles* store)
{
    QStringList names;
    for (int i = 0; store && i < store->Items().Count(); ++i) {
        if (TSVFile* f = store->Items().File(i))
            names << f->FileName();
    }
    return names;
}

} // namespace

TEST(ImportRoad, VolumesDroppedOneByOneArriveInTheLibraries)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    // The setting has to be there before the main window is built. The menu tests leave it out and
    // find plButton7 hidden.
    inst.setMachineValue(QStringLiteral("Import"), QStringLiteral("1"));
    QTemporaryDir medium;
    const TOldBackup backup = TOldBackup::Sample();
    const QByteArray zmst = backup.ZmstImage();
    const QByteArray data = backup.DataImage();
    // Half of the combined size, rounded down, plus one is the volume size that yields exactly two
    // volumes: 1001 bytes would be cut into 501 and 500.
    const QStringList volumes = WriteVolumes(medium.path(), QStringLiteral("backup"), zmst, data, (zmst.size() + data.size()) / 2 + 1);
    ASSERT_EQ(volumes.size(), 2);

    // Questions that offer Yes are answered with Yes and all other boxes with OK, so the road
    // never waits for a user.
    TestDialogs dialogs([](TMsgKind, const QString&, TMsgButtons buttons, TMsgButton) {
        return int(buttons & mbYes ? mrYes : mrOk);
    });
    // The factories are global to the process. They are put back at the end, after the inner block
    // has destroyed the main window that used them.
    const TWindowFactories saved = WindowFactories();
    WindowFactories() = ProgramWindowFactories();
    {
        TRKVMainFrm frame(inst.selfPath(), inst.userHive());
        frame.show();
        QApplication::processEvents();
        auto* menu = frame.findChild<TfrmRKVMainMenu*>();
        ASSERT_NE(menu, nullptr);
        // The tile stands in the place of the empty tile beside 材料データ.
        TplButton* tile = menu->Tile(QStringLiteral("plButton7"));
        ASSERT_TRUE(tile->isVisible() && tile->isEnabled());
        EXPECT_EQ(tile->geometry(), QRect(185, 103, 163, 81));
        EXPECT_FALSE(menu->Tile(QStringLiteral("plButton9"))->isVisible());

        tile->Click();
        // Closed windows are destroyed by deferred deletion. Without this call the old menu would
        // still be found below among the children of the frame.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs.texts, QStringList{msg::CloseAllWindows});
        TConvFrm* w = SubWindow<TConvFrm>(frame);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(frame.findChild<TfrmRKVMainMenu*>());
        EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1); // the menu went with its frame
        EXPECT_FALSE(frame.SystemMenu()->isEnabled());

        // Each volume is a drop of its own with a single URL. The prompt for V02 is still the last
        // text after both drops, which shows that the second volume was taken without another box.
        for (const QString& volume : volumes) {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(volume)});
            EXPECT_TRUE(DropOn(w, QPoint(150, 120), &mime));
        }
        EXPECT_EQ(dialogs.texts.last(), QStringLiteral("次のバックアップファイル\"backup.V02\"をドロップして下さい."));
        ASSERT_TRUE(w->SelectPanel->isVisible());
        w->Button1->click();
        // The sample backup has rows that cannot arrive as they are: the end message counts them.
        EXPECT_TRUE(dialogs.texts.last().startsWith(QStringLiteral("データの取り込みが完了しましたが、"))) << dialogs.texts.last().toStdString();

        // The import puts its dishes under one new folder whose name contains "inport", in the
        // program's spelling. Exactly one match means that the two volumes were treated as a
        // single backup.
        EXPECT_EQ(Names(RyouriFiles).filter(QStringLiteral("inport")).size(), 1);
        EXPECT_TRUE(Names(RyouriFiles).contains(QStringLiteral("肉じゃが")));
        EXPECT_TRUE(Names(KoFiles).contains(QStringLiteral("第03日")));

        // Closing it brings the menu back, and the dish library lists the imported folder.
        w->Button2->click();
        // The import window must really be gone before the checks below; the menu is then looked
        // up again because the earlier pointer belongs to a destroyed object.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(SubWindow<TConvFrm>(frame));
        EXPECT_TRUE(frame.SystemMenu()->isEnabled());
        menu = frame.findChild<TfrmRKVMainMenu*>();
        ASSERT_NE(menu, nullptr);
        menu->Tile(QStringLiteral("plButton3"))->Click();
        QApplication::processEvents();
        TListRy* dishes = SubWindow<TListRy>(frame);
        ASSERT_NE(dishes, nullptr);
        QTreeWidgetItem* root = dishes->TreeView1->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        // The imported folder is the only entry under the root, so child 0 can be used without a
        // search.
        ASSERT_EQ(root->childCount(), 1);
        QTreeWidgetItem* imported = root->child(0);
        EXPECT_TRUE(imported->text(0).startsWith(QStringLiteral("inport")));
        EXPECT_EQ(imported->childCount(), 3); // the categories
        // The category is searched by its caption, not by position. Making it the current item
        // fills the list with its dishes, which ListNames reads next.
        for (int i = 0; i < imported->childCount(); ++i) {
            if (imported->child(i)->text(0) == QStringLiteral("主菜"))
                dishes->TreeView1->setCurrentItem(imported->child(i));
        }
        EXPECT_EQ(ListNames(*dishes), QStringList{QStringLiteral("肉じゃが")});
    }
    WindowFactories() = saved;
}
