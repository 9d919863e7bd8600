// The summary window: its tabs per kind of call, the grids it fills, the clipboard text, the
// day steppers of a diary, and one window per editor.

#include "evaluation_fixture.h"

#include "evaluation/day_stepper.h"
#include "evaluation/summary_grid.h"
#include "evaluation/summary_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// The captions come in tab order, so comparing the result with a list checks the number and the
// order of the tabs as well as their texts.
QStringList TabTexts(const TSVCalc& calc)
{
    QStringList texts;
    for (int i = 0; i < calc.Tabs()->count(); ++i)
        texts << calc.Tabs()->tabText(i);
    return texts;
}

// The search goes through all descendants, so it also meets buttons on pages that are not in
// front. isVisibleTo drops those without asking whether the window itself is on screen. The first
// match wins, and the result is null when no visible button has that caption.
QPushButton* Button(const QWidget& window, const QString& text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisibleTo(&window))
            return button;
    }
    return nullptr;
}

// The lines of a clipboard text (each line ends with a tab before its CR LF).
QStringList Lines(const QString& text)
{
    // Skipping empty parts drops only the piece after the last CR LF. A line whose cells are all
    // blank still holds its tabs, so it is kept and counted.
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// A window that stands for the calling editor.
struct Editor {
    // The summary window puts this title in front of its own, as in "料理 : 親子丼 > 栄養価集計".
    Editor() { widget.setWindowTitle(QStringLiteral("料理 : 親子丼")); }
    QWidget widget;
    // Execute records the open window here. As a QPointer it turns null by itself once the window
    // is destroyed, which the tests use to see that a window is really gone.
    QPointer<TSVCalc> CalcForm;
};

void ProcessDeletes()
{
    // A plain processEvents does not reliably deliver deferred deletions outside a running event
    // loop, so they are sent explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(EvaluationTest, ADishShowsItsFoodGroupsAndCopiesThem)
{
    // Two cabbage lines of 30 g and 15 g share one food group, so the table must add them: 45.00 g
    // for the group and 200 + 60 + 45 = 305.00 g in the total line.
    Fill({DishLine(kRice, 0, 200), DishLine(kChicken, 1, 60), DishLine(kCabbage, 2, 30), DishLine(kCabbage, 3, 15)});
    Editor editor;
    TSVCalc* calc = TSVCalc::Execute(&editor.widget, DishFlags(), editor.CalcForm);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(editor.CalcForm, calc);
    EXPECT_EQ(calc->windowTitle(), QStringLiteral("料理 : 親子丼 > 栄養価集計"));
    EXPECT_EQ(TabTexts(*calc), QStringList{QStringLiteral("群別集計表")});

    Button(*calc, QStringLiteral("クリップボードへコピー"))->click();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text, calc->CopyText());
    const QStringList lines = Lines(text);
    // Two header lines, one line for every row of bun_m and the total. Food groups the dish does
    // not use are listed too, so the size does not depend on the ingredients.
    ASSERT_EQ(lines.size(), 2 + Value(QStringLiteral("SELECT count(*) FROM bun_m")).toInt() + 1);
    for (const QString& line : lines)
        EXPECT_TRUE(line.endsWith(QLatin1Char('\t')));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("食品群\t詳細\t正味量\tエネルギー\tたんぱく質\tコレステロール\t脂質\t")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\t\t(g)\t(kcal)\t(g)\t")));
    // Net, energy, protein, cholesterol, fat, saturated fatty acids of the rice group.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("穀類\t米・米加工品\t200.00\t312\t5.0\t0\t0.6\t0.20\t"))) << lines[2].toStdString();
    // The cabbage group: 7 + 3 kcal, carbohydrate 1.6 + 0.8 (the rounded lines).
    const QString cabbage = lines.filter(QStringLiteral("\tその他の野菜\t")).value(0);
    EXPECT_TRUE(cabbage.startsWith(QStringLiteral("野菜類\tその他の野菜\t45.00\t10\t0.6\t0\t0.0\t"))) << cabbage.toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("\t合計\t305.00\t385\t19.6\t"))) << lines.last().toStdString();

    EXPECT_TRUE(Button(*calc, QStringLiteral("印刷"))->isEnabled());
    calc->CloseForm();
    ProcessDeletes();
    EXPECT_TRUE(editor.CalcForm.isNull());
}

TEST_F(EvaluationTest, AMenuShowsTheExchangeTablesToo)
{
    // Four lines of 150, 13, 4 and 60 g give the 227.00 g of the total line checked below.
    Fill({MenuLine(kRice, 1, 1, QStringLiteral("ごはん"), 0, 150), MenuLine(kCabbage, 1, 2, QStringLiteral("野菜炒め"), 0, 13),
          MenuLine(kOil, 1, 2, QStringLiteral("野菜炒め"), 1, 4), MenuLine(kChicken, 2, 3, QStringLiteral("親子煮"), 0, 60)});
    Editor editor;
    TSVCalc* calc = TSVCalc::Execute(&editor.widget, MenuFlags(), editor.CalcForm);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(TabTexts(*calc), (QStringList{QStringLiteral("群別集計表"), QStringLiteral("糖尿病交換表"),
                                            QStringLiteral("腎臓病交換表")}));

    ASSERT_TRUE(calc->SelectTab(QStringLiteral("糖尿病交換表")));
    const QStringList tou = Lines(calc->CopyText());
    // Two header lines, the four menu lines and the total.
    ASSERT_EQ(tou.size(), 2 + 4 + 1);
    EXPECT_EQ(tou[0], QStringLiteral("食事\t料理名\t材料名\t正味量\t表1\t表2\t表3\t表4\t表5\t表6\t付録\t付録\t付録\tエネルギー\t食塩相当量\t"));
    EXPECT_EQ(tou[1], QStringLiteral("\t\t\t(g)\t穀物・いも・豆\tくだもの\t魚介・肉・卵・大豆\t牛乳・乳製品\t油脂・多脂性食品\t"
                                     "野菜・海藻・きのこ\t調味料\t嗜好食品\tアルコール飲料\t(kcal)\t(g)\t"));
    // A group without units is a blank on its line (キャベツ 13 g: 0.04 units of 表6).
    EXPECT_TRUE(tou[3].startsWith(QStringLiteral("朝食\t野菜炒め\t06061 （キャベツ類）　キャベツ　結球葉　生\t13.00\t \t \t \t \t \t \t")))
        << tou[3].toStdString();
    // The total line prints 0.0 for a table without units, where an ordinary line shows a blank.
    // Here 表6 is 0.0 as well, because 0.04 units round to nothing.
    EXPECT_EQ(tou.last(), QStringLiteral("\t\t合計\t227.00\t2.9\t0.0\t0.8\t0.0\t0.4\t0.0\t0.0\t0.0\t0.0\t335\t0.1\t"));

    // No header caption of any tab is clipped by its column ("エネルギー", "動物性ﾀﾝﾊﾟｸ", "(μgRAE)").
    for (TSummaryGrid* grid : calc->findChildren<TSummaryGrid*>()) {
        // Measured with the grid's own font, for both header rows of every column. The width must
        // exceed the text, as an equal width would leave no margin. The search covers all grids of
        // the window, including those on tabs not selected.
        const QFontMetrics metrics(grid->font());
        for (int c = 0; c < grid->ColCount(); ++c) {
            for (int r = 0; r < 2; ++r)
                EXPECT_GT(grid->columnWidth(c), metrics.horizontalAdvance(grid->Cells(c, r))) << grid->Cells(c, r).toStdString();
        }
    }

    ASSERT_TRUE(calc->SelectTab(QStringLiteral("腎臓病交換表")));
    const QStringList zin = Lines(calc->CopyText());
    EXPECT_TRUE(zin[0].endsWith(QStringLiteral("\t動物性ﾀﾝﾊﾟｸ\t植物性ﾀﾝﾊﾟｸ\tカリウム\tリン\tビタミンC\t葉酸\t食塩相当量\t")));
    // Switching to units of 3 g of protein reads again: めし 3.75 g of protein is 1.3 units.
    auto* units = calc->findChild<QComboBox*>();
    ASSERT_EQ(units->count(), 2);
    EXPECT_EQ(units->itemText(1), QStringLiteral("1単位 ＝ ﾀﾝﾊﾟｸ質 3g"));
    EXPECT_TRUE(Lines(calc->CopyText())[2].contains(QStringLiteral("\t150.00\t2.9\t")));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // signal is therefore emitted by hand on the next line, after the index has changed.
    units->setCurrentIndex(1);
    emit units->activated(1);
    EXPECT_TRUE(Lines(calc->CopyText())[2].contains(QStringLiteral("\t150.00\t1.3\t"))) << Lines(calc->CopyText())[2].toStdString();
    calc->CloseForm();
    ProcessDeletes();
}

TEST_F(EvaluationTest, ADiaryStepsThroughItsDays)
{
    // The first number after the ingredient is the day: day 1 has rice and egg, days 2 and 3 have
    // rice only, in amounts that tell the days apart.
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 100), DiaryLine(kEgg, 1, 1, 1, 1, 50), DiaryLine(kRice, 2, 1, 1, 0, 150),
          DiaryLine(kRice, 3, 1, 1, 0, 200)});
    Editor editor;
    TSVCalc* calc = TSVCalc::Execute(&editor.widget, DiaryFlags(), editor.CalcForm);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(TabTexts(*calc).size(), 3); // never the intake tab without person data
    ASSERT_TRUE(calc->SelectTab(QStringLiteral("糖尿病交換表")));
    const QList<TDayStepper*> steppers = calc->findChildren<TDayStepper*>();
    ASSERT_EQ(steppers.size(), 2);
    // The window holds two steppers, and only the one on the selected tab is visible to the
    // window. Clicking the other would leave the shown table as it is.
    TDayStepper* stepper = steppers[0]->isVisibleTo(calc) ? steppers[0] : steppers[1];
    // Positions count from 0, so three days run from 0 to 2.
    EXPECT_EQ(stepper->Max(), 2);
    // Takes the text of the first visible label anew at every call, so it follows the stepper. It
    // is empty when no label is visible.
    const auto date = [calc] {
        for (QLabel* label : calc->findChildren<QLabel*>()) {
            if (label->isVisibleTo(calc))
                return label->text();
        }
        return QString();
    };
    EXPECT_EQ(date(), QStringLiteral("2024年4月1日"));
    // Two header lines, rice and egg of day 1, and the total: the table holds one day, not the
    // whole diary.
    EXPECT_EQ(Lines(calc->CopyText()).size(), 2 + 2 + 1);
    // Two clicks lead from position 0 to 2, the last day, where the button that goes further must
    // be disabled.
    stepper->Up()->click();
    stepper->Up()->click();
    EXPECT_EQ(date(), QStringLiteral("2024年4月3日"));
    EXPECT_TRUE(Lines(calc->CopyText())[2].contains(QStringLiteral("\t200.00\t3.9\t")));
    EXPECT_FALSE(stepper->Up()->isEnabled());
    calc->CloseForm();
    ProcessDeletes();
}

TEST_F(EvaluationTest, AnEmptyTableOpensNoWindow)
{
    Fill({});
    Editor editor;
    EXPECT_EQ(TSVCalc::Execute(&editor.widget, MenuFlags(), editor.CalcForm), nullptr);
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("集計対象のデータが入力されていません。")});
    EXPECT_TRUE(editor.CalcForm.isNull());
    // Deletions still pending run first, so a window already given up does not count as left over
    // in the search below.
    ProcessDeletes();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TSVCalc*>(w), nullptr);
}

TEST_F(EvaluationTest, AnEditorKeepsOneSummaryWindow)
{
    Fill({DishLine(kRice, 0, 200)});
    // Declared outside the inner block so that it outlives the editor and can show afterwards what
    // became of the window.
    QPointer<TSVCalc> first;
    {
        Editor editor;
        first = TSVCalc::Execute(&editor.widget, DishFlags(), editor.CalcForm);
        ASSERT_FALSE(first.isNull());
        // Pressed again: the first window goes, a new one takes its place.
        QPointer<TSVCalc> second = TSVCalc::Execute(&editor.widget, DishFlags(), editor.CalcForm);
        // The replaced window is only gone once its deferred deletion has run; the checks on both
        // pointers need that.
        ProcessDeletes();
        EXPECT_TRUE(first.isNull());
        ASSERT_FALSE(second.isNull());
        EXPECT_EQ(editor.CalcForm, second);
        // Closed by hand, then pressed again: one new window.
        second->CloseForm();
        ProcessDeletes();
        EXPECT_TRUE(editor.CalcForm.isNull());
        first = TSVCalc::Execute(&editor.widget, DishFlags(), editor.CalcForm);
        ASSERT_FALSE(first.isNull());
    }
    // The window goes with its editor.
    ProcessDeletes();
    EXPECT_TRUE(first.isNull());
}
