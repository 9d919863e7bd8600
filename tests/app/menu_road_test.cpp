// The menu road through the running program: the menu library from the main menu, a new menu
// composed from the dish finder, a new dish and a dish dragged from the dish library, a dish
// moved up and into another meal, the sums and ratios, the summary window, the detail list, the
// save under a name, reopening, and the export dropped back onto the library as a copy.

#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/window_factories.h"
#include "controls/image_button.h"
#include "controls/input_name.h"
#include "controls/string_grid_ex.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/messages.h"
#include "evaluation/summary_window.h"
#include "food/dishes/dish_editor.h"
#include "food/dishes/dish_library.h"
#include "food/menus/menu.h"
#include "food/menus/menu_dish_store.h"
#include "food/menus/menu_editor.h"
#include "food/menus/menu_library.h"
#include "food/menus/menu_store.h"
#include "platform/db/connection.h"
#include "platform/shell.h"
#include "support/installation.h"
#include "support/test_dialogs.h"
#include "windows/library_window_base.h"

#include "mdi_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

// Reads column 0 from the top row down, so a comparison checks the order of the dishes as well as
// their names. It sees just the rows of the selected meal tab: after the egg goes to lunch, the
// breakfast tab gives two names.
QStringList ListNames(const TEdit_Ko& editor)
{
    QStringList names;
    for (int r = 0; r < editor.ListView1->ItemCount(); ++r)
        names << editor.ListView1->Text(r, 0);
    return names;
}

// A failed query marks the test as failed but doesn't stop it; the caller then gets the text of
// whatever is in `value`. The connection comes from the global `Sorvane`, so the calls below sit
// inside the block where the main window lives.
QString Scalar(const QString& sql, const QVariantList& params = {})
{
    QVariant value;
    EXPECT_TRUE(Sorvane->RWCon()->Scalar(sql, value, params));
    return value.toString();
}

} // namespace

// Each stage works on what the stage before it left behind, so the steps can't be reordered or cut
// out singly. ASSERT guards pointers and counts that the next lines depend on; EXPECT lets the
// road go on.
TEST(MenuRoad, ComposeEvaluatePrintSaveReopenExportAndImport)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    // Two dishes in the dish library: rice, and chicken for two servings.
    const QString dishes = inst.dbFile(QStringLiteral("SVR.mdb"));
    // Written straight into the database file before the main window exists, so the program finds
    // the dishes at its start. The codes 1 and 2 are used further down to pick rice and chicken.
    ASSERT_TRUE(ExecuteIn(dishes, QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Ninzu, Type, Parent, Rymemo) VALUES "
                                                 "(1, 'ご飯', 1, 4, 0, ''), (2, '蒸し鶏', 2, 4, 0, '')")));
    ASSERT_TRUE(ExecuteIn(dishes, QStringLiteral("INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) VALUES "
                                                 "(1, 0, '01088', 82, 150, 150, 1), (2, 0, '11220', 1871, 120, 120, 1)")));
    // Yes wherever Yes is offered, otherwise OK, so no box waits for a user.
    TestDialogs dialogs([](TMsgKind, const QString&, TMsgButtons buttons, TMsgButton) {
        return int(buttons & mbYes ? mrYes : mrOk);
    });
    // A reference, not a copy: boxes shown later turn up here too, both in the failure texts and
    // in the count taken before the editor is closed.
    const QStringList& boxes = dialogs.texts;
    QStringList opened;
    // Catches the path of the printed document instead of starting a viewer; returning true
    // reports the opening as done.
    platform::SetShellOpener([&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    QTemporaryDir exportDir;
    TBaseFileForm::SetFolderChooser([&](QWidget*, const QString&, const QString&) { return exportDir.path(); });
    // A copy by value, so the assignment on the next line leaves it untouched and it can be put
    // back at the end.
    const TWindowFactories saved = WindowFactories();
    WindowFactories() = ProgramWindowFactories();
    {
        // The inner block destroys the main window before the hooks are put back, so closing it
        // still runs with the test's own hooks.
        TRKVMainFrm frame(inst.selfPath(), inst.userHive());
        frame.show();
        QApplication::setActiveWindow(&frame);
        // Without an active window QApplication::focusWidget() returns null, and the typing into
        // the dish editor's grid would have no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        auto* mainMenu = frame.findChild<TfrmRKVMainMenu*>();
        ASSERT_NE(mainMenu, nullptr);

        // メインメニュー → 献立ライブラリ → 献立作成.
        mainMenu->Tile(QStringLiteral("plButton2"))->Click();
        TListKo* library = SubWindow<TListKo>(frame);
        ASSERT_NE(library, nullptr) << boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(library->windowTitle(), QStringLiteral("食事ライブラリ"));
        library->TreeView1->SelectCode(0);
        library->BitBtn1->click();
        TEdit_Ko* editor = SubWindow<TEdit_Ko>(frame);
        ASSERT_NE(editor, nullptr) << boxes.join(QLatin1Char('|')).toStdString();
        TKoFile* menu = editor->ParentKo();
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("献立ライブラリ > 献立作成:新規献立"));

        // Breakfast: rice from the dish finder.
        ASSERT_TRUE(editor->SelectMealTab(1));
        editor->BitBtn13->click();
        TRyFinder* finder = editor->Finder();
        ASSERT_NE(finder, nullptr);
        finder->ListView1->SelectCode(1);
        finder->AddRy->trigger();
        EXPECT_EQ(ListNames(*editor), QStringList{QStringLiteral("ご飯")});
        // Has to be checked while rice is the only dish, as the ratio shifts once the egg is
        // added.
        EXPECT_EQ(editor->lblCrate->text(), QStringLiteral("92.1%"));

        // A new dish made in the dish editor: 100 g of egg.
        editor->BitBtn1->click();
        auto* dishEditor = SubWindow<TEditRyouri>(frame);
        ASSERT_NE(dishEditor, nullptr);
        dishEditor->TxtName->setText(QStringLiteral("ゆで卵"));
        dishEditor->AddZai(1972, QStringLiteral("12004"), QStringLiteral("鶏卵"));
        dishEditor->ZaiGrid->setFocus();
        dishEditor->ZaiGrid->setCurrentCell(1, TEditRyouri::colSyoumi);
        // The first key goes to the grid and opens the cell's editor, which takes the focus. The
        // remaining keys must therefore go to the focus widget: "1" and then "00" make 100, and
        // Return commits it.
        QTest::keyClicks(dishEditor->ZaiGrid, QStringLiteral("1"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(dishEditor->SaveRyouri()) << boxes.join(QLatin1Char('|')).toStdString();
        // The dish editor sits inside an MDI subwindow, so its parent is what gets closed.
        ASSERT_TRUE(dishEditor->parentWidget()->close());
        // Closed windows are deleted through a deferred delete; sending it here destroys the dish
        // editor now and not at some later point of the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ListNames(*editor), (QStringList{QStringLiteral("ご飯"), QStringLiteral("ゆで卵")}));

        // The chicken dragged from the dish library into breakfast.
        mainMenu->Tile(QStringLiteral("plButton3"))->Click();
        ASSERT_NE(SubWindow<TListRy>(frame), nullptr);
        // Calls the drop handler directly instead of playing mouse moves. The source is the dish
        // with code 2, the chicken; the target is item 1 of the menu, breakfast.
        editor->OnDragDrop({RyouriFiles->GetItem(2)}, editor->KoRyFiles()->GetItem(1));
        EXPECT_EQ(ListNames(*editor), (QStringList{QStringLiteral("ご飯"), QStringLiteral("ゆで卵"), QStringLiteral("蒸し鶏")}));
        // Rice 234, egg 142, chicken 63 kcal.
        EXPECT_EQ(editor->NutritionSums->headerItem()->text(1), QStringLiteral("朝食計"));
        // The chicken's 120 g is for two servings, so 60 g counts and gives 63 kcal: 234 + 142 +
        // 63 = 439.
        EXPECT_EQ(editor->NutritionSums->topLevelItem(0)->text(1), QStringLiteral("439"));

        // Alt+↑ moves the chicken above the egg; then the egg goes to lunch.
        const int chicken = editor->ListView1->CodeAt(2);
        editor->ListView1->SelectCode(chicken);
        editor->ListView1->setFocus();
        QTest::keyClick(editor->ListView1, Qt::Key_Up, Qt::AltModifier);
        EXPECT_EQ(ListNames(*editor), (QStringList{QStringLiteral("ご飯"), QStringLiteral("蒸し鶏"), QStringLiteral("ゆで卵")}));
        // Row 2 held the chicken before the move and holds the egg now, so the code is read again
        // from the new order.
        const int egg = editor->ListView1->CodeAt(2);
        // Here the source belongs to the menu itself, so the drop moves the dish instead of adding
        // another: breakfast falls to 439 - 142 = 297.
        editor->OnDragDrop({editor->KoRyFiles()->GetItem(egg)}, editor->KoRyFiles()->GetItem(2));
        EXPECT_EQ(ListNames(*editor), (QStringList{QStringLiteral("ご飯"), QStringLiteral("蒸し鶏")}));
        EXPECT_EQ(editor->NutritionSums->topLevelItem(0)->text(1), QStringLiteral("297"));
        // Tab 0 sums the whole day. The egg only changed meals, so 297 + 142 gives 439 again.
        ASSERT_TRUE(editor->SelectMealTab(0));
        EXPECT_EQ(editor->NutritionSums->topLevelItem(0)->text(1), QStringLiteral("439"));
        EXPECT_NE(editor->lblProRate->text(), QStringLiteral("0.0%"));
        EXPECT_TRUE(editor->Edited());

        // 栄養価集計: the food groups and both exchange tables.
        editor->BitBtn14->click();
        TSVCalc* calc = editor->SummaryWindow();
        ASSERT_NE(calc, nullptr) << boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(calc->Tabs()->count(), 3);
        EXPECT_EQ(calc->Tabs()->tabText(1), QStringLiteral("糖尿病交換表"));

        // 明細表印刷.
        editor->BitBtn12->click();
        // Must hold before `opened[0]` is read below.
        ASSERT_EQ(opened.size(), 1) << boxes.join(QLatin1Char('|')).toStdString();
        QProcess text;
        // Needs the pdftotext tool on the machine; the last "-" sends the text to standard output.
        // If the tool can't be started, `detail` stays empty and both checks below fail.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), opened[0], QStringLiteral("-")});
        text.waitForFinished(60000);
        const QString detail = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(detail.contains(QStringLiteral("献立明細表")));
        EXPECT_TRUE(detail.contains(QStringLiteral("ゆで卵")));

        // 保存 under a name.
        QTimer::singleShot(0, [] {
            // Queued before the save button is clicked, because that click blocks in the modal
            // name dialog; the timer fires inside the dialog's own event loop. If some other
            // dialog is active, the cast gives null and nothing is filled in.
            if (auto* dialog = qobject_cast<TInputName*>(QApplication::activeModalWidget())) {
                dialog->FileName->setText(QStringLiteral("春の献立"));
                dialog->BtOk->click();
            }
        });
        editor->BitBtn11->click();
        EXPECT_FALSE(editor->Edited());
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("献立ライブラリ > 献立作成:春の献立"));
        // Read while the editor is still open; from here on the menu is found by this number and
        // no longer through `menu`.
        const int ko = menu->FileCode();
        // Gives one text such as "1:2:蒸し鶏" per dish: meal, position, name. The inner SELECT sorts
        // the rows before they are joined. Positions start at 1 in each meal, so the egg is 2:1.
        const QString storedDishes = QStringLiteral("SELECT group_concat(Meal || ':' || sort_no || ':' || Name, ',') FROM "
                                                    "(SELECT * FROM Ko_Lib_Ry WHERE Ko = ? ORDER BY Meal, sort_no)");
        EXPECT_EQ(Scalar(storedDishes, {ko}), QStringLiteral("1:1:ご飯,1:2:蒸し鶏,2:1:ゆで卵"));

        // Closed and opened again: unchanged, and nothing asked.
        const qsizetype asked = boxes.size();
        ASSERT_TRUE(editor->parentWidget()->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Saving cleared the edited state, so closing must not add a box to the count taken
        // before.
        EXPECT_EQ(boxes.size(), asked);
        EXPECT_EQ(SubWindow<TEdit_Ko>(frame), nullptr);
        library->DataChange(nullptr);
        library->ListView1->SelectCode(ko);
        library->OpenFile();
        // The old editor is destroyed, so the pointer has to be fetched anew.
        editor = SubWindow<TEdit_Ko>(frame);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->SelectMealTab(1));
        EXPECT_EQ(ListNames(*editor), (QStringList{QStringLiteral("ご飯"), QStringLiteral("蒸し鶏")}));
        EXPECT_FALSE(editor->Edited());
        ASSERT_TRUE(editor->parentWidget()->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Exported and dropped back onto the library: a copy with the same dishes.
        library->ListView1->SelectCode(ko);
        library->ExpFileExecute();
        // The export goes to the folder given by the chooser set above. The file is found by its
        // extension, so the test doesn't depend on how it is named.
        const QStringList files = QDir(exportDir.path()).entryList({QStringLiteral("*.SVM")}, QDir::Files);
        ASSERT_EQ(files.size(), 1);
        library->TreeView1->SelectCode(0);
        library->LoadFile(QDir(exportDir.path()).filePath(files.first()));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM Ko_Lib WHERE Name = '春の献立'")), QStringLiteral("2"));
        // Both menus carry the same name, so the higher code is taken as the copy; the next check
        // makes sure it isn't the original.
        const QString copy = Scalar(QStringLiteral("SELECT max(Code) FROM Ko_Lib WHERE Name = '春の献立'"));
        EXPECT_NE(copy.toInt(), ko);
        EXPECT_EQ(Scalar(storedDishes, {copy}), QStringLiteral("1:1:ご飯,1:2:蒸し鶏,2:1:ゆで卵"));
        EXPECT_EQ(library->ListView1->ItemCount(), 2);
    }
    // These hooks are global and two of them refer to locals of this test, so a later test would
    // otherwise call into objects that are gone.
    WindowFactories() = saved;
    TBaseFileForm::SetFolderChooser({});
    platform::SetShellOpener({});
}
