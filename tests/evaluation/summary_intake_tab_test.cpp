// The summary window of a person's diary: the tab "栄養摂取状況" with its gauges, goal page and
// ratios, what each page copies and prints, and when the tab is there at all.

#include "evaluation_fixture.h"

#include "controls/graphs.h"
#include "evaluation/summary_window.h"
#include "printed_report.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

QStringList TabTexts(const TSVCalc& calc)
{
    QStringList texts;
    for (int i = 0; i < calc.Tabs()->count(); ++i)
        texts << calc.Tabs()->tabText(i);
    return texts;
}

// Copied text ends each row with CR LF; skipping empty parts drops the piece after the last one,
// so the size of the result is the number of rows, heading included.
QStringList Lines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Returns the first button with exactly this text, or nullptr. Several pages have a button "印刷",
// so callers pass the page as `parent` to get the right one.
QPushButton* Button(const QWidget& parent, const QString& text)
{
    for (QPushButton* button : parent.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Matches by prefix, so a test can find a label first and compare its full text afterwards.
// Returns nullptr when there is none, which the tests also use to check that a label is absent.
QLabel* Label(const QWidget& parent, const QString& prefix)
{
    for (QLabel* label : parent.findChildren<QLabel*>()) {
        if (label->text().startsWith(prefix))
            return label;
    }
    return nullptr;
}

// Carries out pending deleteLater requests. They are sent explicitly because processEvents alone
// can leave them waiting when no event loop is running; the tests call this after closing a
// window, before the next one is opened.
void ProcessDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The calling diary window and what it hands over.
struct Diary {
    Diary() { widget.setWindowTitle(QStringLiteral("個人献立 : 四月")); }
    QWidget widget;
    // Handed to Execute at each opening; being a QPointer, it turns null by itself once the window
    // is deleted.
    QPointer<TSVCalc> CalcForm;
    TestStandards Standards{WomanStandards()};
    // The goals are chosen to give plain percentages with 150 g of rice: 234 of 195 kcal is 120 %,
    // 5 of 10 mg of calcium is 50 %. Energy has no upper limit (0), calcium has 2500.
    TestGoals Goals{{{"Ene", 195, 0}, {"Cal", 10, 2500}}};

    // Passes the person by address and the lists as pointers to this struct's own members. With
    // `goals` false the window gets a null goal list, which is not the same as a list whose goals
    // are 0.
    TSVCalc* Open(const PData& person, bool goals = true, const TCalcFlags& flags = PersonalDiaryFlags())
    {
        return TSVCalc::Execute(&widget, flags, &person, &Standards.List, goals ? &Goals.List : nullptr, CalcForm);
    }
};

} // namespace

// Walks through the pages of one window. CopyText answers for the tab and page that are current,
// so each page is selected before its text is compared.
TEST_F(EvaluationTest, APersonalDiaryShowsTheIntakeTabFirst)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    Diary diary;
    const PData person = TestPerson();
    TSVCalc* calc = diary.Open(person);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(TabTexts(*calc), (QStringList{QStringLiteral("栄養摂取状況"), QStringLiteral("群別集計表"), QStringLiteral("糖尿病交換表"),
                                            QStringLiteral("腎臓病交換表")}));
    EXPECT_EQ(calc->Tabs()->currentIndex(), 0);
    ASSERT_NE(Label(*calc, QStringLiteral("氏名：")), nullptr);
    EXPECT_EQ(Label(*calc, QStringLiteral("氏名："))->text(), QStringLiteral("氏名：山田花子"));
    EXPECT_NE(Label(*calc, QStringLiteral("BMI：20.8")), nullptr);
    EXPECT_EQ(Label(*calc, QStringLiteral("一日あたりの")), nullptr);

    // The gauge page: a gauge for each visible nutrient with standards.
    QTabWidget* pages = calc->IntakePages();
    pages->setCurrentIndex(0);
    const QStringList gauges = Lines(calc->CopyText());
    // One heading row and ten gauges.
    ASSERT_EQ(gauges.size(), 1 + 10);
    EXPECT_EQ(gauges[0], QStringLiteral("栄養素\t摂取量\t推定平均必要量\t推奨量\t目安量\t目標量\t耐容上限量\t"));
    EXPECT_EQ(gauges[1], QStringLiteral("ｴﾈﾙｷﾞｰ(kcal)\t234\t2000\t-\t-\t-\t-"));
    // The share is 15.2 of 242.5 kcal, 6.27 and so 6.3, not a share of the 234 kcal shown in the
    // energy row. A standard given as a range prints both ends, a missing one prints "-".
    EXPECT_EQ(gauges[3], QStringLiteral("たんぱく質エネルギー比率(%E)\t6.3\t-\t-\t-\t13.0 ～ 20.0\t-"));
    EXPECT_EQ(gauges.filter(QStringLiteral("カルシウム")), QStringList{QStringLiteral("カルシウム(mg)\t5\t550\t650\t-\t-\t2500")});
    EXPECT_TRUE(gauges.filter(QStringLiteral("ナトリウム")).isEmpty());
    // The window holds a graph for each entry of IBNutritionPropertys, although just ten of them
    // have a row in the copy.
    EXPECT_EQ(calc->findChildren<TIBGraph*>().size(), IBNutritionPropertys->Count());

    // The goal page: only nutrients with a goal.
    pages->setCurrentIndex(1);
    EXPECT_TRUE(pages->isTabVisible(1));
    EXPECT_EQ(calc->CopyText(), QStringLiteral("  栄養素\t摂取量 \t摂取目標\t到達度 \t耐容上限\t\r\n"
                                               "ｴﾈﾙｷﾞｰ\t234\t195\t120.00\t0\t\r\n"
                                               "カルシウム\t5\t10\t50.00\t2500\t\r\n"));
    EXPECT_EQ(calc->findChild<TISGraph*>()->Item().size(), 2);

    // The ratio page: the energy balance of the gauges, 15.2, 4.5 and 222.8 kcal of 242.5 (3.8 g
    // protein, 0.5 g fat, 55.7 g carbohydrate); all energy from cereals.
    pages->setCurrentIndex(2);
    Button(*calc, QStringLiteral("クリップボードへコピー"))->click();
    // 15.2, 4.5 and 222.8 of 242.5 give 6.27, 1.86 and 91.88, each rounded by itself, so the
    // printed shares add up to 100.1. Rice has no animal protein, and the fatty acid ratios are 0
    // here.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("タンパク質（P ）\t6.3 %\r\n"
                                                                  "脂質（F ）\t1.9 %\r\n"
                                                                  "炭水化物（C ）\t91.9 %\r\n"
                                                                  "穀類エネルギー比\t100.0%\r\n"
                                                                  "動物性タンパク質比　（50％)\t0.0%\r\n"
                                                                  "飽和：一価不飽和：多価不飽和 （３：４：３）\t0:0:0\r\n"
                                                                  "n-6系脂肪酸 ： n-3系脂肪酸　（４：１）\t0:0\r\n"));
    // The goals of the chart: the middles 16.5, 25 and 57.5 raised by a third each.
    const TPFCGraph* chart = calc->findChild<TPFCGraph*>();
    // The middles add up to 99; the missing 1 is split evenly, so 16.5 becomes 16.8333 and 57.5
    // becomes 57.8333, and the three goals make 100.
    EXPECT_NEAR(chart->Item()[0].MaxParcent, 16.8333, 1e-4);
    EXPECT_NEAR(chart->Item()[2].MaxParcent, 57.8333, 1e-4);
    // The chart keeps the unrounded share, 1.8557, where the copied text has 1.9.
    EXPECT_NEAR(chart->Item()[1].Percent, 4.5 * 100 / 242.5, 1e-9);

    // The food-group tab still copies its grid.
    ASSERT_TRUE(calc->SelectTab(QStringLiteral("群別集計表")));
    EXPECT_TRUE(calc->CopyText().startsWith(QStringLiteral("食品群\t詳細\t")));
    calc->CloseForm();
    ProcessDeletes();
}

// Replaces the fatty acid query to set the parts directly, then reads the last two rows of the
// ratio page. The parts are rounded to whole numbers first and divided by their common divisor
// only if none of them is 0.
TEST_F(EvaluationTest, FattyAcidRatiosAreReducedWhenEveryPartIsThere)
{
    // Halves go to the even number: 2.5 and 0.5 give 2:0, 3.5 gives 4. 8:4:4 is reduced to 2:1:1
    // and 8:2 to 4:1, but 0:6:4 stays as it is because of its 0. A NULL counts as 0.
    const struct {
        const char* Row;
        const char* SMP;
        const char* N63;
    } cases[] = {
        {"8 AS Sat, 4 AS Mon, 4 AS Pol, 2.5 AS Pn6, 0.5 AS Pn3", "2:1:1", "2:0"},
        {"0 AS Sat, 6 AS Mon, 4 AS Pol, 8 AS Pn6, 2 AS Pn3", "0:6:4", "4:1"},
        {"3.5 AS Sat, 6.6 AS Mon, 3.2 AS Pol, NULL AS Pn6, 2 AS Pn3", "4:7:3", "0:2"},
    };
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const PData person = TestPerson();
    for (const auto& c : cases) {
        // The query has to be replaced before the window is opened, since the window reads its
        // ratios from it.
        ReplaceQuery(QStringLiteral("SMPP63"), QStringLiteral("SELECT ") + QString::fromLatin1(c.Row));
        Diary diary;
        TSVCalc* calc = diary.Open(person);
        ASSERT_NE(calc, nullptr);
        calc->IntakePages()->setCurrentIndex(2);
        const QStringList lines = Lines(calc->CopyText());
        ASSERT_EQ(lines.size(), 7);
        // The tab in front makes the whole cell match, so an expected "2:0" would not accept
        // "12:0".
        EXPECT_TRUE(lines[5].endsWith(QLatin1Char('\t') + QString::fromLatin1(c.SMP))) << c.Row;
        EXPECT_TRUE(lines[6].endsWith(QLatin1Char('\t') + QString::fromLatin1(c.N63))) << c.Row;
        calc->CloseForm();
        ProcessDeletes();
    }
}

// The person and the goals are handed over in each case, so the missing tab follows from the flags
// or the standards. The other three tabs stay.
TEST_F(EvaluationTest, TheIntakeTabNeedsADiaryAndStandards)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const PData person = TestPerson();
    TCalcFlags noDiary = PersonalDiaryFlags();
    noDiary.DCode = 0;
    const struct {
        const char* Case;
        TCalcFlags Flags;
        bool Standards;
        int Tabs;
    } cases[] = {
        {"personal diary", PersonalDiaryFlags(), true, 4},
        {"diary without person data", DiaryFlags(), false, 3},
        {"no diary code", noDiary, true, 3},
    };
    for (const auto& c : cases) {
        Diary diary;
        // Calls Execute itself because Diary::Open always passes the standards.
        TSVCalc* calc = TSVCalc::Execute(&diary.widget, c.Flags, &person, c.Standards ? &diary.Standards.List : nullptr,
                                         &diary.Goals.List, diary.CalcForm);
        ASSERT_NE(calc, nullptr) << c.Case;
        EXPECT_EQ(TabTexts(*calc).size(), c.Tabs) << c.Case;
        EXPECT_EQ(TabTexts(*calc).contains(QStringLiteral("栄養摂取状況")), c.Tabs == 4) << c.Case;
        calc->CloseForm();
        ProcessDeletes();
    }
}

// Compares two ways of having no goals: a null list hides the goal page, while a list of zeros
// leaves the page visible with nothing to show.
TEST_F(EvaluationTest, WithoutGoalsTheGoalPageIsHidden)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    // A person at 80 % gets the extra label checked below; the default TestPerson has none.
    const PData person = TestPerson(80);
    Diary diary;
    TSVCalc* calc = diary.Open(person, false);
    ASSERT_NE(calc, nullptr);
    QTabWidget* pages = calc->IntakePages();
    EXPECT_FALSE(pages->isTabVisible(1));
    // The hidden page's button is disabled as well, while the gauges and the assessment, which
    // rest on the standards, can still be printed.
    EXPECT_FALSE(Button(*pages->widget(1), QStringLiteral("印刷"))->isEnabled());
    EXPECT_TRUE(Button(*pages->widget(0), QStringLiteral("印刷"))->isEnabled());
    EXPECT_TRUE(Button(*calc, QStringLiteral("栄養摂取状況(総括)"))->isEnabled());
    ASSERT_NE(Label(*calc, QStringLiteral("一日あたりの")), nullptr);
    EXPECT_EQ(Label(*calc, QStringLiteral("一日あたりの"))->text(), QStringLiteral("一日あたりの80％の食事摂取基準"));
    calc->CloseForm();
    ProcessDeletes();

    // Goals that are all 0: the page is there, without rows, chart or print.
    diary.Goals.List.Get(0)->ISValue = 0;
    diary.Goals.List.Get(25)->ISValue = 0;
    calc = diary.Open(person);
    ASSERT_NE(calc, nullptr);
    pages = calc->IntakePages();
    EXPECT_TRUE(pages->isTabVisible(1));
    // isVisibleTo tells whether the chart would show if the page did, so the result does not
    // depend on the page being current or the window being on screen.
    EXPECT_FALSE(calc->findChild<TISGraph*>()->isVisibleTo(pages->widget(1)));
    EXPECT_FALSE(Button(*pages->widget(1), QStringLiteral("印刷"))->isEnabled());
    calc->CloseForm();
    ProcessDeletes();
}

// An empty list of standards is not a null one: the intake tab is there, but its gauge page has no
// rows.
TEST_F(EvaluationTest, StandardsWithoutValuesShowNoGauges)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const PData person = TestPerson();
    Diary diary;
    TestStandards none({});
    TSVCalc* calc = TSVCalc::Execute(&diary.widget, PersonalDiaryFlags(), &person, &none.List, nullptr, diary.CalcForm);
    ASSERT_NE(calc, nullptr);
    // No page is selected first, as the window opens on the gauges; the heading row is all that is
    // copied.
    EXPECT_EQ(Lines(calc->CopyText()).size(), 1);
    EXPECT_FALSE(Button(*calc->IntakePages()->widget(0), QStringLiteral("印刷"))->isEnabled());
    // Unlike missing goals, missing standard values also disable the assessment.
    EXPECT_FALSE(Button(*calc, QStringLiteral("栄養摂取状況(総括)"))->isEnabled());
    calc->CloseForm();
    ProcessDeletes();
}

TEST_F(EvaluationTest, ThePrintsKeepThePersonAfterItsRecordIsGone)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    Diary diary;
    auto person = std::make_unique<PData>(TestPerson());
    TSVCalc* calc = diary.Open(*person);
    ASSERT_NE(calc, nullptr);
    // The window was given a pointer to this record. From here on it must work from its own copy,
    // or the prints below would read freed memory.
    person.reset();
    QTabWidget* pages = calc->IntakePages();

    // The button's handler has to finish the print within click(), because Print looks for the
    // opened file as soon as the callback returns.
    const Printed assessment = Print([calc] { Button(*calc, QStringLiteral("栄養摂取状況(総括)"))->click(); },
                                     QStringLiteral("window_assessment"));
    ExpectValid(assessment);
    EXPECT_TRUE(assessment.IsA3() && assessment.Landscape());
    EXPECT_TRUE(assessment.Text.contains(QStringLiteral("氏名：山田花子")));
    // The ratios as the window shows them.
    EXPECT_TRUE(LineWith(assessment.Text, QStringLiteral("穀類エネルギー比")).contains(QStringLiteral("100.0%")));
    // The print writes this label with ASCII colons, the window's copy with full-width ones, so
    // the two need different search texts.
    EXPECT_TRUE(LineWith(assessment.Text, QStringLiteral("飽和:一価不飽和")).contains(QStringLiteral("0:0:0")));

    const Printed intake = Print([pages] { Button(*pages->widget(0), QStringLiteral("印刷"))->click(); });
    ExpectValid(intake);
    EXPECT_TRUE(intake.IsA3() && !intake.Landscape()) << intake.PageSize.toStdString();
    EXPECT_TRUE(intake.Text.contains(QStringLiteral("間食が多い")));

    const Printed goals = Print([pages] { Button(*pages->widget(1), QStringLiteral("印刷"))->click(); });
    ExpectValid(goals);
    EXPECT_TRUE(goals.IsA3() && goals.Landscape());
    // The same 120.00 as on the goal page: 234 of 195 kcal.
    EXPECT_TRUE(goals.Text.contains(QStringLiteral("120.00%")));
    calc->CloseForm();
    ProcessDeletes();
}

TEST_F(EvaluationTest, TheGaugeHeadingsAreShownWholeAtTheOpeningSize)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    Diary diary;
    const PData person = TestPerson();
    TSVCalc* calc = diary.Open(person);
    ASSERT_NE(calc, nullptr);
    // The labels get their final sizes, and isVisible can be true, only after the window is shown
    // and its layout events are processed.
    calc->show();
    QApplication::processEvents();
    // The captions of the gauge columns, broken only between their words.
    for (const char* caption : {"栄養素", "摂取量", "推定平均\n必要量", "推奨量", "目安量", "目標量", "耐容\n上限量"}) {
        const QLabel* heading = nullptr;
        for (const QLabel* label : calc->findChildren<QLabel*>()) {
            // The same caption can stand on a label that is not showing, whose size says nothing
            // about the opening layout, so visible labels alone count.
            if (label->text() == QString::fromUtf8(caption) && label->isVisible())
                heading = label;
        }
        ASSERT_NE(heading, nullptr) << caption;
        // Each line is measured by itself, since the caption is as wide as its widest line;
        // "推定平均\n必要量" needs the width of "推定平均".
        for (const QString& line : heading->text().split(QLatin1Char('\n')))
            EXPECT_LE(heading->fontMetrics().horizontalAdvance(line), heading->contentsRect().width()) << caption;
        // One line break means two lines, so the label must be at least two line spacings high.
        EXPECT_LE(heading->fontMetrics().lineSpacing() * (heading->text().count(QLatin1Char('\n')) + 1), heading->height())
            << caption;
    }
    calc->close();
    ProcessDeletes();
}

// Takes the values of the gauge page as the reference and expects the same figures on the ratio
// page and in both prints, so that no two outputs compute or round an intake differently.
TEST_F(EvaluationTest, TheIntakeTabAndItsPrintsAgreeOnTheEnergyBalanceAndThePlacesOfEachIntake)
{
    // Rice, egg and oil: protein, fat and carbohydrate give more energy than the composition
    // table's, so their shares of that energy would add up to more than 100.
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150), DiaryLine(kEgg, 1, 1, 1, 1, 50), DiaryLine(kOil, 1, 1, 1, 2, 5)});
    std::vector<StandardValues> values = WomanStandards();
    // The numbers are the standards in the order of the gauge columns, with a 0 shown as "-": zinc
    // has 7, 8 and the upper limit 35, riboflavin 1 and 1.2.
    values.push_back({"Zin", 7, 8, 0, 0, 0, 35});
    values.push_back({"VB2", 1, 1.2, 0, 0, 0, 0});
    TestStandards standards(values);
    Diary diary;
    const PData person = TestPerson();
    TSVCalc* calc = TSVCalc::Execute(&diary.widget, PersonalDiaryFlags(), &person, &standards.List, nullptr, diary.CalcForm);
    ASSERT_NE(calc, nullptr);
    QTabWidget* pages = calc->IntakePages();

    pages->setCurrentIndex(0);
    const QStringList gauges = Lines(calc->CopyText());
    // Splits the row of one nutrient into its cells. The bracket that opens the unit ends the
    // name, so a longer name does not match. For a missing row value() gives empty strings, and
    // the comparison fails instead of reading out of range.
    const auto gauge = [&gauges](const QString& name) {
        return gauges.filter(name + QLatin1Char('(')).value(0).split(QLatin1Char('\t'));
    };
    pages->setCurrentIndex(2);
    const QStringList rates = Lines(calc->CopyText());
    const QString names[] = {QStringLiteral("たんぱく質エネルギー比率"), QStringLiteral("脂質エネルギー比率"),
                             QStringLiteral("炭水化物エネルギー比率")};
    QString shares[3];
    for (int i = 0; i < 3; ++i)
        shares[i] = gauge(names[i]).value(1);
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        // The PFC tab shows the gauges' shares.
        EXPECT_EQ(rates[i].section(QLatin1Char('\t'), 1), shares[i] + QStringLiteral(" %")) << i;
        EXPECT_LE(shares[i].toDouble(), 100) << i;
        sum += shares[i].toDouble();
    }
    // Each share is rounded to 0.1 and can be off by 0.05, so three of them can miss 100 by 0.15.
    EXPECT_NEAR(sum, 100, 0.15);
    // Zinc 0.9 + 0.55 → 0.6 mg and riboflavin 0.015 → 0.02 + 0.185 → 0.19 mg, in the places of
    // their nutrients (0.0 and 0.00) whatever the places of their standards (0 and 0.0).
    EXPECT_EQ(gauge(QStringLiteral("亜鉛")).join(QLatin1Char(' ')), QStringLiteral("亜鉛(mg) 1.5 7 8 - - 35"));
    // 0.02 + 0.19 is 0.21; adding the unrounded 0.015 and 0.185 would give 0.20, so this value
    // shows that each ingredient is rounded before the sum.
    EXPECT_EQ(gauge(QStringLiteral("ビタミンB2")).value(1), QStringLiteral("0.21"));

    const Printed intake = Print([pages] { Button(*pages->widget(0), QStringLiteral("印刷"))->click(); });
    ExpectValid(intake);
    for (int i = 0; i < 3; ++i) {
        // The print puts the unit behind the intake, not behind the name as the copied row does,
        // so the expected text is put together anew from name and share.
        EXPECT_TRUE(LineWith(intake.Text, names[i]).startsWith(names[i] + QLatin1Char(' ') + shares[i] + QStringLiteral("(%E)")))
            << LineWith(intake.Text, names[i]).toStdString();
    }
    EXPECT_TRUE(LineWith(intake.Text, QStringLiteral("亜鉛")).startsWith(QStringLiteral("亜鉛 1.5(mg) 7 8 - - 35")));
    // The standard 1 prints as 1.0 in the places of the standard, while the intake beside it keeps
    // two.
    EXPECT_TRUE(LineWith(intake.Text, QStringLiteral("ビタミンB2")).startsWith(QStringLiteral("ビタミンB2 0.21(mg) 1.0 1.2")));

    const Printed assessment = Print([calc] { Button(*calc, QStringLiteral("栄養摂取状況(総括)"))->click(); });
    ExpectValid(assessment);
    // The assessment has its own wording for the three ratios; they stand in the order of `names`,
    // so the same index finds the matching share.
    const QString ratioLabels[] = {QStringLiteral("タンパク質エネルギー比(P)"), QStringLiteral("脂質エネルギー比 (F)"),
                                   QStringLiteral("炭水化物エネルギー比 (C)")};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(LineWith(assessment.Text, ratioLabels[i]).contains(shares[i] + QLatin1Char('%'))) << i;
    calc->CloseForm();
    ProcessDeletes();
}
