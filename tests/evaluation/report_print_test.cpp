// The printed summaries: each is a valid PDF file whose text holds its totals.

#include "evaluation_fixture.h"

#include "evaluation/diabetes_exchange_summary.h"
#include "evaluation/food_group_summary.h"
#include "evaluation/kidney_exchange_summary.h"
#include "pdf/pdf_inspect.h"
#include "printed_report.h"
#include "platform/temp_folder.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

std::vector<TCalcDataRow> Lunch(int day)
{
    return {DiaryLine(kRice, day, 2, 1, 0, 150), DiaryLine(kChicken, day, 2, 2, 0, 60), DiaryLine(kEgg, day, 2, 2, 1, 50),
            DiaryLine(kSoySauce, day, 2, 2, 2, 12.345)};
}

} // namespace

TEST_F(EvaluationTest, TheFoodGroupTablePrintsItsTotals)
{
    Fill({DishLine(kRice, 0, 200), DishLine(kChicken, 1, 60), DishLine(kCabbage, 2, 30), DishLine(kCabbage, 3, 15)});
    TCalcFlags flags = DishFlags();
    flags.Title2 = QStringLiteral("二行目の見出し");
    TGunPrint gun(flags, false);
    const Printed printed = Print([&gun] { gun.PrintMain(TQXPageSize::psA3tate); });
    ExpectValid(printed);
    // The nutrient columns run on over pages across.
    EXPECT_GT(printed.Pages, 1);
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("1 - 1")));
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("群別集計表")));
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("親子丼")));
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("二行目の見出し")));
    // Net, energy, protein, cholesterol and fat of the totals, as the window shows them.
    EXPECT_TRUE(LineWith(printed.Text, QStringLiteral("合計")).startsWith(QStringLiteral("合計 305.00 385 19.6 43 1.7 ")))
        << LineWith(printed.Text, QStringLiteral("合計")).toStdString();
    EXPECT_TRUE(LineWith(printed.Text, QStringLiteral("その他の野菜")).startsWith(QStringLiteral("その他の野菜 45.00 10 0.6 ")));
    // A major group prints its heading over its minor groups, also when they are empty.
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("いも及びでん粉類")));
    // Hidden nutrients get no column.
    EXPECT_FALSE(printed.Text.contains(QStringLiteral("水分")));
}

TEST_F(EvaluationTest, TheDiabetesTablePrintsOneTablePerDay)
{
    std::vector<TCalcDataRow> rows;
    for (int day = 1; day <= 3; ++day) {
        for (const TCalcDataRow& row : Lunch(day))
            rows.push_back(row);
    }
    Fill(rows);
    TTouPrint tou(DiaryFlags());
    const Printed printed = Print([&tou] { tou.PrintMain(TQXPageSize::psA3tate); });
    ExpectValid(printed);
    EXPECT_EQ(printed.Pages, 3);
    const QStringList pages = printed.Text.split(QLatin1Char('\f'));
    for (int day = 1; day <= 3; ++day) {
        const QString& page = pages[day - 1];
        EXPECT_TRUE(page.contains(QStringLiteral("糖尿病交換表")));
        EXPECT_TRUE(page.contains(QStringLiteral("2024年4月%1日").arg(day))) << day;
        // 234 + 63 + 71 + 9 kcal; salt 0.1 + 0.2 + 1.8 g.
        EXPECT_EQ(LineWith(page, QStringLiteral("日計")), QStringLiteral("日計 272.35 2.9 0.0 1.7 0.0 0.0 0.0 0.1 0.0 0.0 377 2.1"));
        EXPECT_EQ(LineWith(page, QStringLiteral("食事計")), QStringLiteral("食事計 272.35 2.9 0.0 1.7 0.0 0.0 0.0 0.1 0.0 0.0 377 2.1"));
        EXPECT_TRUE(page.simplified().contains(QStringLiteral("料理計 122.35 0.0 0.0 1.7 0.0 0.0 0.0 0.1 0.0 0.0 143 2.1")));
        // Every food name whole, the long ones on two lines.
        EXPECT_TRUE(page.contains(QStringLiteral("こいくちしょうゆ"))) << page.toStdString();
    }
}

TEST_F(EvaluationTest, TheKidneyTablePrintsItsUnitDefinition)
{
    std::vector<TCalcDataRow> lunch = Lunch(1);
    for (TCalcDataRow& row : lunch)
        row.KCode = 50;
    Fill(lunch);
    TZinPrint zin(MenuFlags());
    zin.DataTypeChg(1);
    const Printed printed = Print([&zin] { zin.PrintMain(TQXPageSize::psA3yoko); });
    ExpectValid(printed);
    EXPECT_EQ(printed.Pages, 1);
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("腎臓病交換表")));
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("1単位")));
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("3g")));
    // The table is as wide as the page, so the unit definition, aligned to the right margin,
    // ends inside it.
    const QByteArray page = PdfInspect(printed.Bytes).PageContents()[0];
    const std::vector<DrawnLine> lines = LinesOf(page);
    const auto right = std::max_element(lines.begin(), lines.end(), [](const DrawnLine& a, const DrawnLine& b) { return a.X2 < b.X2; });
    ASSERT_NE(right, lines.end());
    EXPECT_EQ(right->X2, 1192 - 42);
    // Every food name whole, the long ones on two lines.
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("こいくちしょうゆ"))) << printed.Text.toStdString();
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("皮なし"))) << printed.Text.toStdString();
    // No date on a menu's table.
    EXPECT_FALSE(printed.Text.contains(QStringLiteral("2024年")));
    // Units of 3 g of protein: めし 3.75 g → 1.3, 鶏むね 4.7 + 鶏卵 2.0, しょうゆ 0.3 (表10).
    EXPECT_TRUE(LineWith(printed.Text, QStringLiteral("日計"))
                    .startsWith(QStringLiteral("日計 272.35 1.3 0.0 0.0 6.7 0.0 0.0 0.0 0.0 0.0 0.3 0.0 0.0 20.1 4.8 ")))
        << LineWith(printed.Text, QStringLiteral("日計")).toStdString();
}

TEST_F(EvaluationTest, AHeadingRowOfTheKidneyTableNeverEndsAPage)
{
    // A day of thirty dishes of one line each, rice (a name on two lines) and eggs by turns,
    // the first dish with one to four lines of egg: some of them would end a page with a dish's
    // heading.
    for (int first = 1; first <= 4; ++first) {
        SCOPED_TRACE(first);
        std::vector<TCalcDataRow> rows;
        for (int dish = 1; dish <= 30; ++dish) {
            for (int line = 0; line < (dish == 1 ? first : 1); ++line)
                rows.push_back(DiaryLine(dish % 2 == 0 ? kRice : kEgg, 1, 2, dish, line, 100));
        }
        Fill(rows);
        TZinPrint zin(DiaryFlags());
        const Printed printed = Print([&zin] { zin.PrintMain(TQXPageSize::psA3yoko); });
        ExpectValid(printed);
        ASSERT_GE(printed.Pages, 2);
        for (const QByteArray& page : PdfInspect(printed.Bytes).PageContents()) {
            // The lowest text of the table, above the page number and the footer line.
            const DrawnText* lowest = nullptr;
            for (const DrawnText& text : TextsOf(page)) {
                if (text.Y > 40 && (!lowest || text.Y < lowest->Y))
                    lowest = &text;
            }
            ASSERT_NE(lowest, nullptr);
            EXPECT_FALSE(lowest->Text.startsWith(QStringLiteral("料理")) && lowest->Text != QStringLiteral("料理計"))
                << lowest->Text.toStdString();
            EXPECT_NE(lowest->Text, QStringLiteral("昼食"));
        }
    }
}

TEST_F(EvaluationTest, NothingToPrintOrNowhereToPrint)
{
    Fill({});
    TTouPrint tou(DiaryFlags());
    EXPECT_TRUE(Print([&tou] { tou.PrintMain(TQXPageSize::psA3tate); }).Opened.isEmpty());

    // A report file that cannot be created is logged and shown, never opened.
    Fill({DishLine(kRice, 0, 200)});
    TGunPrint gun(DishFlags(), false);
    // A plain file stands where the temporary folder was.
    const QString folder = platform::TempFolder();
    const QString path = folder.chopped(1);
    ASSERT_TRUE(QDir().rename(path, path + QStringLiteral(".away")));
    {
        QFile blocker(path);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const Printed printed = Print([&gun] { gun.PrintMain(TQXPageSize::psA4tate); });
    QFile::remove(path);
    ASSERT_TRUE(QDir().rename(path + QStringLiteral(".away"), path));
    EXPECT_TRUE(printed.Opened.isEmpty());
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].contains(QStringLiteral("作成できません")));
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].startsWith(QStringLiteral("TGunPrint.PrintMain-")));
}
