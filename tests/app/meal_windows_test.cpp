// The windows that a provided meal's calendar opens inside the running program: their captions
// and window-menu entries, which window comes to the front when one of them closes, and the menu
// finder staying above the editor while the calendar is used.

#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/window_factories.h"
#include "controls/grid_calendar.h"
#include "controls/input_name.h"
#include "controls/text_edit.h"
#include "controls/image_button.h"
#include "controls/string_grid_ex.h"
#include "core/main_frame.h"
#include "diary/diaries/batch_edit_dialog.h"
#include "diary/diaries/day_grid.h"
#include "diary/diaries/menu_finder.h"
#include "food/dishes/dish_finder.h"
#include "provision/meals/composition_page.h"
#include "provision/meals/meal_count_page.h"
#include "provision/meals/meal_diary_window.h"
#include "provision/meals/provided_meal_editor.h"
#include "provision/meals/provided_meal_library.h"
#include "support/installation.h"
#include "support/qt_messages.h"
#include "support/test_dialogs.h"
#include "windows/library_views.h"
#include "windows/window_placement.h"

#include "mdi_windows.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QStyle>
#include <QTreeView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kCaption = QStringLiteral("給食データ > 四月の給食");

QStringList WindowMenuTexts(TRKVMainFrm& frame)
{
    QStringList texts;
    for (const QAction* item : frame.WindowMenu()->actions())
        texts << item->text();
    return texts;
}

QWidget* ActiveForm(TRKVMainFrm& frame)
{
    QMdiSubWindow* sub = frame.MdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

QWidget* TopForm(TRKVMainFrm& frame)
{
    const QList<QMdiSubWindow*> stack = frame.MdiArea()->subWindowList(QMdiArea::StackingOrder);
    return stack.isEmpty() ? nullptr : stack.last()->widget();
}

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void Click(QWidget* widget, const QPoint& at = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    Settle();
}

// The header captions of a grid that do not fit their shown column, as "column:caption".
QStringList CutHeaders(TStringGridEx& grid, int margin)
{
    QStringList cut;
    for (int c = 0; c < grid.ColCount(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        const QFontMetrics metrics(grid.GridColumns().Items(c)->FixCellFont());
        for (int r = 0; r < 2; ++r) {
            if (metrics.horizontalAdvance(grid.Cells(c, r)) + 2 * margin > grid.columnWidth(c))
                cut << QString::number(c) + QLatin1Char(':') + grid.Cells(c, r);
        }
    }
    return cut;
}

// A provided meal opened from its library in the running program, on a screen of 1280 × 900.
class MealWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        ASSERT_TRUE(ExecuteIn(inst.dbFile(QStringLiteral("SVPG.mdb")),
                              QStringLiteral("INSERT INTO ProvideMeal (Code, Name, Type, Parent) VALUES (15, '四月の給食', 10, 0)")));
        saved = WindowFactories();
        WindowFactories() = ProgramWindowFactories();
        frame = std::make_unique<TRKVMainFrm>(inst.selfPath(), inst.userHive());
        frame->resize(1280, 900);
        frame->show();
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        auto* menu = frame->findChild<TfrmRKVMainMenu*>();
        ASSERT_NE(menu, nullptr);
        menu->Tile(QStringLiteral("plButton4"))->Click();
        library = SubWindow<TPMLib>(*frame);
        ASSERT_NE(library, nullptr);
        library->ListView1->SelectCode(15);
        library->OpenFile();
        Settle();
        editor = SubWindow<TfrmEditProvideMeal>(*frame);
        ASSERT_NE(editor, nullptr);
        diary = editor->DiaryWindow();
        ASSERT_NE(diary, nullptr);
    }
    void TearDown() override
    {
        frame.reset();
        WindowFactories() = saved;
    }

    TestInstallation inst;
    TestDialogs dialogs{[](TMsgKind, const QString&, TMsgButtons buttons, TMsgButton) { return int(buttons & mbNo ? mrNo : mrOk); }};
    TWindowFactories saved;
    std::unique_ptr<TRKVMainFrm> frame;
    TPMLib* library = nullptr;
    TfrmEditProvideMeal* editor = nullptr;
    TMPDiary* diary = nullptr;
};

} // namespace

TEST_F(MealWindowsTest, CaptionsAreShownWholeAtTheOpeningSizes)
{
    // The day grid beside the calendar.
    EXPECT_EQ(CutHeaders(*diary->KoGrid, 2), QStringList());

    // The dish finder of the batch dialog.
    Click(diary->btnBatch);
    ASSERT_NE(diary->frmBatch, nullptr);
    Click(diary->frmBatch->BitBtn13);
    TRyFinder* finder = diary->frmBatch->Finder();
    ASSERT_NE(finder, nullptr);
    QTreeView* list = finder->ListView1->Details;
    const int margin = list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->header());
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        if (list->isColumnHidden(c))
            continue;
        const QString caption = list->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(list->header()->fontMetrics().horizontalAdvance(caption) + 2 * margin, list->columnWidth(c)) << caption.toStdString();
    }
    Click(diary->frmBatch->Button2);

    // The buttons and boxes of the meal-count page.
    Click(editor->PDchgTab, editor->PDchgTab->tabRect(3).center());
    ASSERT_TRUE(editor->PCountPanel->isVisible());
    for (const QAbstractButton* button : editor->PCountPanel->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }

    // The headings of the food-composition base editor.
    Click(editor->PDchgTab, editor->PDchgTab->tabRect(1).center());
    QStringList baseCut{QStringLiteral("not opened")};
    QTimer::singleShot(0, [&baseCut] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        if (auto* grid = dialog->findChild<TStringGridEx*>())
            baseCut = CutHeaders(*grid, 5);
        dialog->close();
    });
    Click(editor->KouseiPanel->btnEditBaseValue);
    EXPECT_EQ(baseCut, QStringList());
}

TEST_F(MealWindowsTest, CaptionsFollowTheEditorAndAClosedWindowGivesTheFrontBack)
{
    ASSERT_TRUE(diary->isVisible());
    EXPECT_EQ(editor->windowTitle(), kCaption);
    EXPECT_EQ(diary->windowTitle(), kCaption);

    // 一括編集 and its dish finder take the editor's caption.
    Click(diary->btnBatch);
    QPointer<TfrmBatch> batch = diary->frmBatch;
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->windowTitle(), kCaption + QStringLiteral(" > 一括編集"));
    EXPECT_EQ(ActiveForm(*frame), batch);
    Click(batch->BitBtn13);
    ASSERT_NE(batch->Finder(), nullptr);
    EXPECT_EQ(batch->Finder()->windowTitle(), kCaption + QStringLiteral(" > 一括編集 > 料理検索"));

    // Its 閉じる closes it and its finder for good; the editor that opened it is in front again.
    Click(batch->Button2);
    EXPECT_TRUE(batch.isNull());
    EXPECT_TRUE(diary->frmBatch.isNull());
    EXPECT_EQ(SubWindow<TRyFinder>(*frame), nullptr);
    EXPECT_EQ(ActiveForm(*frame), editor);

    // The menu finder stays above the editor when a day of the calendar is clicked.
    Click(diary->BitBtn14);
    TKoFinder* finder = diary->KoFinder;
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->windowTitle(), kCaption + QStringLiteral(" > 献立検索"));
    const QDate day(QDate::currentDate().year(), QDate::currentDate().month(), 15);
    int dayCol = -1;
    int dayRow = -1;
    for (int r = 1; r < TGridCalendar::RowCount; ++r) {
        for (int c = 0; c < TGridCalendar::ColCount; ++c) {
            if (diary->Calendar->DayOfCell(c, r) == 15) {
                dayCol = c;
                dayRow = r;
            }
        }
    }
    ASSERT_GE(dayRow, 1);
    Click(diary->Calendar, diary->Calendar->CellRect(dayCol, dayRow).center());
    EXPECT_EQ(diary->Calendar->CalendarDate(), day);
    EXPECT_EQ(ActiveForm(*frame), editor);
    EXPECT_EQ(TopForm(*frame), finder);

    // A day's menu editor (a double click on the day): the editor's caption, then the date.
    // Closing it brings the meal's editor back to the front, not the library or the main menu.
    QTest::mouseDClick(diary->Calendar, Qt::LeftButton, {}, diary->Calendar->CellRect(dayCol, dayRow).center());
    Settle();
    QWidget* dayEditor = ActiveForm(*frame);
    ASSERT_NE(dayEditor, nullptr);
    const QString dayCaption = kCaption + QStringLiteral(" > 献立作成:") + day.toString(QStringLiteral("yyyy年M月d日"));
    EXPECT_EQ(dayEditor->windowTitle(), dayCaption);
    ASSERT_TRUE(CloseChildForm(dayEditor));
    Settle();
    EXPECT_EQ(ActiveForm(*frame), editor);

    // Nothing in the window menu carries the main window's caption.
    const QStringList entries = WindowMenuTexts(*frame);
    EXPECT_TRUE(entries.contains(kCaption + QStringLiteral(" > 献立検索"))) << entries.join(QLatin1Char('|')).toStdString();
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.startsWith(frame->windowTitle())) << entry.toStdString();

    // The food-composition base editor on the composition tab.
    Click(editor->PDchgTab, editor->PDchgTab->tabRect(1).center());
    ASSERT_TRUE(editor->KouseiPanel->isVisible());
    QString baseCaption;
    QTimer::singleShot(0, [&baseCaption] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            baseCaption = dialog->windowTitle();
            dialog->close();
        }
    });
    Click(editor->KouseiPanel->btnEditBaseValue);
    EXPECT_EQ(baseCaption, kCaption + QStringLiteral(" > 食品群別荷重平均成分表"));
    EXPECT_EQ(ActiveForm(*frame), editor);
}

TEST_F(MealWindowsTest, ANewMealSavedUnderItsNameIsNamedSoInTheWindowMenu)
{
    const QString fresh = QStringLiteral("給食データ > 新規対象");
    Click(library->BitBtn1);
    auto* created = qobject_cast<TfrmEditProvideMeal*>(ActiveForm(*frame));
    ASSERT_NE(created, nullptr);
    ASSERT_NE(created, editor);
    EXPECT_EQ(created->windowTitle(), fresh);
    EXPECT_TRUE(WindowMenuTexts(*frame).contains(fresh));

    // 保存, yes to the question, and the name typed into the name dialog.
    TestDialogs yes{[](TMsgKind, const QString&, TMsgButtons, TMsgButton) { return int(mrYes); }};
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TInputName*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QTest::keyClick(dialog->FileName, Qt::Key_A, Qt::ControlModifier);
        QInputMethodEvent typed; // what the input method hands over
        typed.setCommitString(QStringLiteral("五月の給食"));
        QApplication::sendEvent(dialog->FileName, &typed);
        QTest::keyClick(dialog->FileName, Qt::Key_Return);
    });
    Click(created->BtnSave);
    const QString named = QStringLiteral("給食データ > 五月の給食");
    EXPECT_EQ(created->windowTitle(), named);
    const QStringList entries = WindowMenuTexts(*frame);
    EXPECT_TRUE(entries.contains(named)) << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(entries.contains(fresh)) << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(entries.contains(kCaption));
}

TEST_F(MealWindowsTest, TheCompositionPageDrawsNoFrameOfAnImpossibleSize)
{
    QtMessages messages;
    Click(editor->PDchgTab, editor->PDchgTab->tabRect(1).center());
    TStringGridEx* grid = editor->KouseiPanel->KoseiGrid;
    ASSERT_TRUE(grid->isVisible());
    int hidden = 0;
    for (int c = 0; c < grid->ColCount(); ++c)
        hidden += grid->isColumnHidden(c) ? 1 : 0;
    EXPECT_GT(hidden, 1); // the code column and the nutrients not shown
    grid->grab();
    // Through the grams column to the last one, and down to the total.
    Click(grid->viewport(), grid->CellRect(2, 3).center());
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    Settle();
    grid->grab();
    EXPECT_EQ(messages.Containing(QStringLiteral("qDrawShadePanel")), QStringList());
}
