// The dish editor's evaluation and reports: the lines of the window in w_CalcData, the summary
// window over them, and the three dish reports, each a valid PDF whose text holds the totals
// worked out by hand.

#include "dish_editor_fixture.h"
#include "report_reader.h"

#include "controls/dec_edit.h"
#include "controls/filter_edit.h"
#include "controls/string_grid_ex.h"
#include "controls/text_edit.h"
#include "evaluation/calc_data.h"
#include "evaluation/summary_window.h"
#include "food/dishes/dish.h"
#include "food/dishes/dish_ingredient_report.h"
#include "food/dishes/dish_messages.h"
#include "food/dishes/dish_nutrient_reports.h"
#include "food/dishes/reference_amount_dialog.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr int kRice = 82;      // 01088 めし: Ene 156, Pro 2.5 per 100 g
constexpr int kChicken = 1871; // 11220 にわとり むね: Ene 105, Pro 23.3
constexpr int kEgg = 1972;     // 12004 鶏卵: Ene 142, Pro 12.2, refuse 14

class DishEvaluationTest : public DishEditorTest {
protected:
    // Rice 300 g, chicken 120 g and two eggs of 50 g for two servings: per serving 150 g of rice
    // (234 kcal, 3.75 → 3.8 g protein), 60 g of chicken (63 kcal, 13.98 → 14.0 g) and 50 g of
    // egg (71 kcal, 6.1 g): 260 g, 368 kcal, 23.9 g.
    TEditRyouri* OyakoDon()
    {
        AddUnit(kEgg, 3, QStringLiteral("個"), 50);
        TRyouriFile* dish = MakeDish(QStringLiteral("親子丼"), {Line(kRice, 300, 300), Line(kChicken, 120, 120), Line(kEgg, 2, 2.33, 3)},
                                     2, nullptr, QStringLiteral("卵は半熟に"));
        return OpenEditor(dish);
    }
    QStringList CalcRows()
    {
        return Rows(QStringLiteral("SELECT DCode, DName, KCode, KName, RSort_no, RCode, ZSort_no, Z_Code, PecNo, Syoumi "
                                   "FROM w_CalcData ORDER BY ZSort_no"));
    }
    // Prints through `print` and gives the one file the viewer was asked to open.
    QString Printed(const std::function<void()>& print)
    {
        FakeViewer viewer;
        print();
        EXPECT_EQ(viewer.opened.size(), 1) << Boxes.join(QLatin1Char('|')).toStdString();
        const QString file = viewer.opened.value(0);
        EXPECT_EQ(QpdfProblems(file), QString());
        return file;
    }
};

// Shows a dialog as the active window, so that its fields are entered and left.
void ShowActive(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    (void)QTest::qWaitForWindowActive(&dialog);
}

// Answers the gram dialog once it is shown: types `grams` and presses OK, or closes it.
void AnswerGramDialog(const QString& grams, bool ok)
{
    QTimer::singleShot(0, [grams, ok] {
        auto* dialog = qobject_cast<TFrmParGram*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->EdtGram->setFocus();
        dialog->EdtGram->setText(grams);
        if (ok)
            dialog->BtnOk->click();
        else
            dialog->reject();
    });
}

} // namespace

TEST_F(DishEvaluationTest, TheCalculationWritesGramsPerServingAndOpensTheSummary)
{
    // Three pieces of 120 g for four servings are 90 g a serving.
    AddUnit(kPotato, 3, QStringLiteral("個"), 120);
    TRyouriFile* dish = MakeDish(QStringLiteral("肉じゃが"), {Line(kPotato, 3, 3.33, 3), Line(kPork, 100, 100), Line(kOnion, 50, 53.19)}, 4);
    TEditRyouri* editor = OpenEditor(dish);
    ASSERT_NE(editor, nullptr);
    // The window's lines count, saved or not.
    GoTo(*editor, 3, TEditRyouri::colSyoumi);
    Type(QStringLiteral("80"), true);

    editor->BtnCalc->click();
    const QString code = QString::number(dish->FileCode());
    EXPECT_EQ(CalcRows(), (QStringList{QStringLiteral("0| |0| |0|%1|0|02017|225|90").arg(code),
                                       QStringLiteral("0| |0| |0|%1|1|11130|1781|25").arg(code),
                                       QStringLiteral("0| |0| |0|%1|2|06153|621|20").arg(code)}));
    QPointer<TSVCalc> first = editor->SummaryWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("料理ライブラリ > 料理作成:肉じゃが > 栄養価集計"));
    EXPECT_EQ(first->Tabs()->count(), 1);
    EXPECT_EQ(first->Tabs()->tabText(0), QStringLiteral("群別集計表"));

    // Pressing again replaces the window; one closed by hand is simply forgotten.
    editor->BtnCalc->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull() || first->Closed);
    QPointer<TSVCalc> second = editor->SummaryWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    second->CloseForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editor->BtnCalc->click();
    ASSERT_NE(editor->SummaryWindow(), nullptr);
    EXPECT_NE(editor->SummaryWindow(), second);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString();
}

TEST_F(DishEvaluationTest, ADishOfSeveralIngredientsShowsItsFoodGroupTotals)
{
    TEditRyouri* editor = OyakoDon();
    ASSERT_NE(editor, nullptr);
    editor->BtnCalc->click();
    TSVCalc* calc = editor->SummaryWindow();
    ASSERT_NE(calc, nullptr);
    const QStringList lines = calc->CopyText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const auto line = [&](const QString& group) { return lines.filter(QLatin1Char('\t') + group + QLatin1Char('\t')).value(0); };
    EXPECT_TRUE(line(QStringLiteral("米・米加工品")).startsWith(QStringLiteral("穀類\t米・米加工品\t150.00\t234\t3.8\t"))) << line(QStringLiteral("米・米加工品")).toStdString();
    EXPECT_TRUE(line(QStringLiteral("生肉類")).startsWith(QStringLiteral("肉類\t生肉類\t60.00\t63\t14.0\t")));
    EXPECT_TRUE(line(QStringLiteral("卵類")).startsWith(QStringLiteral("卵類\t卵類\t50.00\t71\t6.1\t")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("\t合計\t260.00\t368\t23.9\t"))) << lines.last().toStdString();
}

TEST_F(DishEvaluationTest, TheThreeDishReportsPrintTheirTotals)
{
    TEditRyouri* editor = OyakoDon();
    ASSERT_NE(editor, nullptr);

    // The ingredient list: amounts of the dish and per serving in the line's unit, the memo.
    const QString list = SheetText(Printed([&] { editor->BtnZaiList->click(); }));
    EXPECT_TRUE(list.contains(QStringLiteral("料理材料表")));
    EXPECT_TRUE(list.contains(QStringLiteral("分量:2人前")));
    EXPECT_TRUE(list.contains(QStringLiteral("メモ:")));
    EXPECT_TRUE(list.contains(QStringLiteral("卵は半熟に")));
    // A name of two lines stands beside its row's amounts, on a text line of their own.
    const QStringList rice = WordsOfLine(list, QStringLiteral("300.00"));
    ASSERT_GE(rice.size(), 6) << list.toStdString();
    EXPECT_EQ(rice.mid(rice.size() - 6), (QStringList{QStringLiteral("300.00"), QStringLiteral("300.00"), QStringLiteral("g"),
                                                      QStringLiteral("150.00"), QStringLiteral("150.00"), QStringLiteral("g")}));
    const QStringList egg = WordsOfLine(list, QStringLiteral("2.33"));
    ASSERT_GE(egg.size(), 6);
    EXPECT_EQ(egg.mid(egg.size() - 6), (QStringList{QStringLiteral("2.00"), QStringLiteral("2.33"), QStringLiteral("個"),
                                                    QStringLiteral("1.00"), QStringLiteral("1.17"), QStringLiteral("個")}));

    // The detail list: grams and nutrients per serving, totals of the printed values.
    const QString detail = SheetText(Printed([&] { editor->BtnMeisai->click(); }));
    EXPECT_TRUE(detail.contains(QStringLiteral("料理明細表")));
    EXPECT_TRUE(detail.contains(QStringLiteral("親子丼")));
    const QStringList riceLine = WordsOfLine(detail, QStringLiteral("01088"));
    EXPECT_EQ(riceLine.mid(riceLine.indexOf(QStringLiteral("150.00")), 3),
              (QStringList{QStringLiteral("150.00"), QStringLiteral("234"), QStringLiteral("3.8")}));
    const QStringList total = WordsOfLine(detail, QStringLiteral("合計"));
    ASSERT_GE(total.size(), 4) << detail.toStdString();
    EXPECT_EQ(total.mid(0, 4), (QStringList{QStringLiteral("合計"), QStringLiteral("260.00"), QStringLiteral("368"), QStringLiteral("23.9")}));

    // The nutrient list for 100 g of the dish: 368 kcal of 260 g are 142 kcal.
    AnswerGramDialog(QStringLiteral("100"), true);
    const QString nutrients = SheetText(Printed([&] { editor->BtnEiyou->click(); }));
    EXPECT_TRUE(nutrients.contains(QStringLiteral("栄養価一覧表")));
    EXPECT_TRUE(nutrients.contains(QStringLiteral("料理名 : 親子丼")));
    EXPECT_TRUE(nutrients.contains(QStringLiteral("100.00g当り")));
    EXPECT_EQ(WordsOfLine(nutrients, QStringLiteral("エネルギー")).mid(0, 5),
              (QStringList{QStringLiteral("エネルギー"), QStringLiteral("368"), QStringLiteral("(kcal)"), QStringLiteral("142"),
                           QStringLiteral("(kcal)")}));
    EXPECT_EQ(WordsOfLine(nutrients, QStringLiteral("たんぱく質")).mid(1, 3),
              (QStringList{QStringLiteral("23.9"), QStringLiteral("(g)"), QStringLiteral("9.2")}));
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString();
}

TEST_F(DishEvaluationTest, TheIngredientListPrintsLongNamesWhole)
{
    // The longest name of the food table and a typical long one, on the page the dish editor prints.
    const QString longest = QStringLiteral("こむぎ　［即席めん類］　中華スタイル即席カップめん　油揚げ　しょうゆ味　調理後全体　（添付調味料等を含むもの）");
    const QString soySauce = QStringLiteral("＜調味料類＞　（しょうゆ類）　こいくちしょうゆ");
    const auto squeezed = [](QString text) {
        text.removeIf([](QChar c) { return c.isSpace(); });
        return text;
    };
    {
        TCalcFlags flags;
        flags.Title1 = QStringLiteral("ラーメン");
        TRyZaiPrint print(flags);
        print.AddPrtZai(QStringLiteral("01200"), longest, 660, 660, 330, 330, QStringLiteral("g"));
        print.AddPrtZai(QStringLiteral("17007"), soySauce, 12, 12, 6, 6, QStringLiteral("g"));
        print.AddPrtZai(QStringLiteral("01088"), QStringLiteral("めし"), 300, 300, 150, 150, QStringLiteral("g"));
        const QString file = Printed([&] { print.PrintMain(TQXPageSize::psA3yoko); });
        // In the order the page draws them, a wrapped name's lines follow each other.
        const QString text = squeezed(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                           QStringLiteral("-raw"), file, QStringLiteral("-")}));
        EXPECT_TRUE(text.contains(squeezed(longest))) << text.toStdString();
        EXPECT_TRUE(text.contains(squeezed(soySauce)));
        EXPECT_TRUE(text.contains(QStringLiteral("めし")));
        const QStringList soy = WordsOfLine(SheetText(file), QStringLiteral("12.00"));
        EXPECT_EQ(soy.mid(std::max<qsizetype>(soy.size() - 6, 0)),
                  (QStringList{QStringLiteral("12.00"), QStringLiteral("12.00"), QStringLiteral("g"), QStringLiteral("6.00"),
                               QStringLiteral("6.00"), QStringLiteral("g")}));
    }
}

TEST_F(DishEvaluationTest, TheGramDialogKeepsAReferenceAboveOneGram)
{
    double grams = 100;
    {
        TFrmParGram dialog(nullptr, grams);
        ShowActive(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("栄養価一覧表"));
        EXPECT_EQ(dialog.EdtGram->text(), QStringLiteral("100.00"));
        dialog.EdtGram->setFocus();
        dialog.EdtGram->setText(QStringLiteral("0.5"));
        dialog.BtnOk->click();
        EXPECT_EQ(grams, 100);
    }
    {
        TFrmParGram dialog(nullptr, grams);
        ShowActive(dialog);
        dialog.EdtGram->setFocus();
        dialog.EdtGram->setText(QStringLiteral("250"));
        // Closed without OK: the amount stays.
        dialog.reject();
        EXPECT_EQ(grams, 100);
    }
    {
        TFrmParGram dialog(nullptr, grams);
        ShowActive(dialog);
        dialog.EdtGram->setFocus();
        dialog.EdtGram->setText(QStringLiteral("250"));
        dialog.BtnOk->click();
        EXPECT_EQ(grams, 250);
    }
}

TEST_F(DishEvaluationTest, ALineWithoutValuesDoesNotStopTheDetailList)
{
    TEditRyouri* editor = OyakoDon();
    ASSERT_NE(editor, nullptr);
    editor->BtnCalc->click();
    // A line without order, food number or amount in the middle of the dish.
    Exec(QStringLiteral("UPDATE w_CalcData SET ZSort_no = NULL, Z_Code = NULL, Syoumi = NULL WHERE PecNo = ?"), {kChicken});
    TRMeisaiPrint print;
    TCalcFlags flags;
    flags.Title1 = QStringLiteral("親子丼");
    flags.PageSize = int(TQXPageSize::psA4yoko);
    const QString detail = SheetText(Printed([&] { print.PrintMain(flags); }));
    EXPECT_EQ(print.RecCount, 3);
    EXPECT_TRUE(detail.contains(QStringLiteral("鶏卵")));
    EXPECT_EQ(WordsOfLine(detail, QStringLiteral("合計")).mid(1, 2), (QStringList{QStringLiteral("200.00"), QStringLiteral("305")}));
    EXPECT_TRUE(LogLines().filter(QStringLiteral("TRMeisaiPrint")).isEmpty());
}

TEST_F(DishEvaluationTest, LinesThatCannotBeWrittenOpenNothing)
{
    TEditRyouri* editor = OyakoDon();
    ASSERT_NE(editor, nullptr);
    Exec(QStringLiteral("INSERT INTO w_CalcData (DCode, RCode, ZSort_no, PecNo, Syoumi) VALUES (9, 9, 0, 1, 10)"));
    Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_calc BEFORE INSERT ON SVWorks.w_CalcData BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    FakeViewer viewer;
    editor->BtnCalc->click();
    editor->BtnMeisai->click();
    EXPECT_EQ(editor->SummaryWindow(), nullptr);
    EXPECT_TRUE(viewer.opened.isEmpty());
    EXPECT_EQ(Boxes, (QStringList{msg::DishCalcNotWritten, msg::DishCalcNotWritten}));
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TEditRyouri.CalcExecute-[w_CalcData]Write-Error")));
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TEditRyouri.PrintExecute-[w_CalcData]Write-Error")));
    // The table stays as it was.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DCode, PecNo FROM w_CalcData")), QStringList{QStringLiteral("9|1")});
}

TEST_F(DishEvaluationTest, TheNutrientListGoesOnInTheRightBlockAfterThirtyNutrients)
{
    TEditRyouri* editor = OyakoDon();
    ASSERT_NE(editor, nullptr);
    editor->BtnCalc->click();
    // The first 31 definitions shown: 亜鉛, the 31st, stands beside エネルギー, the first.
    for (int i = 0; i < NutritionPropertys->Count(); ++i)
        NutritionPropertys->Get(i)->Visible = i < 31;
    ASSERT_EQ(NutritionPropertys->Get(30)->Name, QStringLiteral("亜鉛"));
    TCalcFlags flags;
    flags.PageSize = int(TQXPageSize::psA3tate);
    TREiyouPrint print;
    const QString text = SheetText(Printed([&] { print.PrintMain(flags, 200); }));
    EXPECT_TRUE(text.contains(QStringLiteral("200.00g当り")));
    const QStringList first = WordsOfLine(text, QStringLiteral("エネルギー"));
    ASSERT_GE(first.size(), 6) << text.toStdString();
    // Zinc: 0.9 + 0.4 + 0.6 mg (rice, chicken, egg as printed), 1.46 mg in 200 g of the dish.
    EXPECT_EQ(first.mid(5), (QStringList{QStringLiteral("亜鉛"), QStringLiteral("1.9"), QStringLiteral("(mg)"),
                                         QStringLiteral("1.5"), QStringLiteral("(mg)")}));
}
