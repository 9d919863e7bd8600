// The main road through the running program: the dish library from the main menu, a dish
// opened in its editor, a net amount changed and saved, the dish evaluated, the summary and
// the three dish reports printed to PDF files that pass qpdf's check.

#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/window_factories.h"
#include "controls/image_button.h"
#include "controls/string_grid_ex.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/messages.h"
#include "evaluation/summary_window.h"
#include "food/dishes/dish_editor.h"
#include "food/dishes/dish_library.h"
#include "food/dishes/reference_amount_dialog.h"
#include "platform/db/connection.h"
#include "platform/shell.h"
#include "support/test_dialogs.h"

#include "support/installation.h"

#include "mdi_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

QPushButton* Button(const QWidget& window, const QString& text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisibleTo(&window))
            return button;
    }
    return nullptr;
}

// Exit code of qpdf --check on the file.
int QpdfCheck(const QString& file)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    qpdf.waitForFinished(60000);
    return qpdf.exitStatus() == QProcess::NormalExit ? qpdf.exitCode() : -1;
}

} // namespace

TEST(DishRoad, OpenChangeSaveEvaluateAndPrint)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    // The shipped data has no dishes: one made in the library's file. Rice 300 g and chicken
    // 120 g for two servings.
    const QString dishes = inst.dbFile(QStringLiteral("SVR.mdb"));
    ASSERT_TRUE(ExecuteIn(dishes, QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Ninzu, Type, Parent, Rymemo) "
                                                 "VALUES (1, '鶏めし', 2, 4, 0, '')")));
    ASSERT_TRUE(ExecuteIn(dishes, QStringLiteral("INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) VALUES "
                                                 "(1, 0, '01088', 82, 300, 300, 1), (1, 1, '11220', 1871, 120, 120, 1)")));
    TestDialogs dialogs([](TMsgKind, const QString&, TMsgButtons buttons, TMsgButton) {
        return int(buttons & mbYes ? mrYes : mrOk);
    });
    const QStringList& boxes = dialogs.texts;
    QStringList opened;
    platform::SetShellOpener([&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    const TWindowFactories saved = WindowFactories();
    WindowFactories() = ProgramWindowFactories();
    {
        TRKVMainFrm frame(inst.selfPath(), inst.userHive());
        frame.show();
        QApplication::setActiveWindow(&frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        auto* menu = frame.findChild<TfrmRKVMainMenu*>();
        ASSERT_NE(menu, nullptr);

        menu->Tile(QStringLiteral("plButton3"))->Click();
        TListRy* library = SubWindow<TListRy>(frame);
        ASSERT_NE(library, nullptr);
        ASSERT_EQ(library->ListView1->ItemCount(), 1);
        library->ListView1->SelectCode(1);
        library->OpenFile();
        TEditRyouri* editor = SubWindow<TEditRyouri>(frame);
        ASSERT_NE(editor, nullptr) << boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("料理ライブラリ > 料理作成:鶏めし"));

        // 360 g of rice instead of 300: the prepared amount follows.
        editor->ZaiGrid->setFocus();
        editor->ZaiGrid->setCurrentCell(1, TEditRyouri::colSyoumi);
        QTest::keyClicks(editor->ZaiGrid, QStringLiteral("3"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("60"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(editor->ZaiGrid->Cells(TEditRyouri::colJunbi, 1), QStringLiteral("360.00"));
        EXPECT_TRUE(editor->Edited());
        editor->BtnSave->click();
        EXPECT_EQ(boxes, QStringList{msg::ConfirmSave});
        EXPECT_FALSE(editor->Edited());
        QVariant stored;
        ASSERT_TRUE(Sorvane->RWCon()->Scalar(QStringLiteral("SELECT Syoumi FROM Ry_Lib_s WHERE Ry = 1 AND sort_no = 0"), stored));
        EXPECT_EQ(stored.toDouble(), 360);

        // The summary: 180 g of rice and 60 g of chicken a serving.
        editor->BtnCalc->click();
        auto* calc = SubWindow<TSVCalc>(frame);
        ASSERT_NE(calc, nullptr);
        EXPECT_EQ(calc->Tabs()->tabText(0), QStringLiteral("群別集計表"));
        EXPECT_TRUE(calc->CopyText().contains(QStringLiteral("\t合計\t240.00\t344\t")));
        Button(*calc, QStringLiteral("印刷"))->click();

        // The three dish reports; the nutrient list asks for its grams first.
        editor->BtnZaiList->click();
        editor->BtnMeisai->click();
        QTimer::singleShot(0, [] {
            if (auto* grams = qobject_cast<TFrmParGram*>(QApplication::activeModalWidget()))
                grams->BtnOk->click();
        });
        editor->BtnEiyou->click();
        ASSERT_EQ(opened.size(), 4) << boxes.join(QLatin1Char('|')).toStdString();
        for (const QString& file : opened)
            EXPECT_EQ(QpdfCheck(file), 0) << file.toStdString();
        EXPECT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('|')).toStdString();

        // Closing the saved dish asks nothing and ends its editing.
        EXPECT_TRUE(editor->parentWidget()->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(SubWindow<TEditRyouri>(frame), nullptr);
        EXPECT_EQ(boxes.size(), 1);
    }
    WindowFactories() = saved;
    platform::SetShellOpener({});
}
