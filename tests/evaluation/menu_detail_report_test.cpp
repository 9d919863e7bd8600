// The menu detail list: its rows by day, meal and dish, totals of the printed values, one page
// per day of a diary, the clipboard copy, and nothing printed or copied without lines.

#include "evaluation_fixture.h"
#include "printed_report.h"

#include "evaluation/evaluation_messages.h"
#include "evaluation/menu_detail_report.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

// While it lives only the first `count` visible nutrients are shown, so a table fits one page
// across.
class FewNutrients {
public:
    explicit FewNutrients(int count)
    {
        int shown = 0;
        for (int i = 0; i < NutritionPropertys->Count(); ++i) {
            PNutritionProperty p = NutritionPropertys->Get(i);
            saved_.emplace_back(p, p->Visible);
            p->Visible = p->Visible && shown++ < count;
        }
    }
    ~FewNutrients()
    {
        for (const auto& [p, visible] : saved_)
            p->Visible = visible;
    }
    FewNutrients(const FewNutrients&) = delete;
    FewNutrients& operator=(const FewNutrients&) = delete;

private:
    std::vector<std::pair<PNutritionProperty, bool>> saved_;
};

// The first word of every printed line from the one starting with `from` to the one starting
// with `to`.
QStringList FirstWords(const QString& text, const QString& from, const QString& to)
{
    QStringList words;
    bool inside = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString word = line.simplified().section(QLatin1Char(' '), 0, 0);
        inside = inside || word == from;
        if (!inside || word.isEmpty())
            continue;
        words << word;
        if (word == to)
            break;
    }
    return words;
}

// Breakfast: rice, then two dishes that share the place 2 (cabbage three times 35 g, chicken).
std::vector<TCalcDataRow> Breakfast()
{
    std::vector<TCalcDataRow> rows = {MenuLine(kRice, 1, 1, QStringLiteral("ごはん"), 0, 150)};
    for (int i = 0; i < 3; ++i)
        rows.push_back(MenuLine(kCabbage, 1, 2, QStringLiteral("キャベツ炒め"), i, 35));
    TCalcDataRow chicken = MenuLine(kChicken, 1, 2, QStringLiteral("蒸し鶏"), 0, 60);
    chicken.RCode = 3;
    rows.push_back(chicken);
    return rows;
}

} // namespace

TEST_F(EvaluationTest, TheDetailListPrintsMealDishAndIngredientRowsWithTheirTotals)
{
    Fill(Breakfast());
    const FewNutrients few(3);
    TMeisaiPrint print;
    TCalcFlags flags = MenuFlags();
    flags.Title1 = QStringLiteral("ファイル名: 春の献立");
    flags.PageSize = int(TQXPageSize::psA3yoko);
    bool printedOk = false;
    const Printed printed = Print([&] { printedOk = print.PrintMain(flags); });
    EXPECT_TRUE(printedOk);
    ASSERT_EQ(printed.Opened.size(), 1);
    EXPECT_EQ(printed.QpdfExit, 0) << printed.QpdfOutput.toStdString();
    EXPECT_EQ(printed.Pages, 1);
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("献立明細表")));
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("ファイル名: 春の献立")));
    // Two dishes of one place keep their own rows and totals. The chicken's name takes two lines,
    // with its amounts between them as pdftotext reads the row.
    EXPECT_EQ(FirstWords(printed.Text, QStringLiteral("朝食"), QStringLiteral("日計")),
              (QStringList{QStringLiteral("朝食"), QStringLiteral("ごはん"), QStringLiteral("01088"), QStringLiteral("料理計"),
                           QStringLiteral("キャベツ炒め"), QStringLiteral("06061"), QStringLiteral("06061"), QStringLiteral("06061"),
                           QStringLiteral("料理計"), QStringLiteral("蒸し鶏"), QStringLiteral("11220"), QStringLiteral("60.00"),
                           QStringLiteral("皮なし"), QStringLiteral("料理計"), QStringLiteral("食事計"), QStringLiteral("日計")}));
    // 35 g of cabbage print 0.4 g of protein; the dish adds the printed values (1.26 would be 1.3).
    EXPECT_TRUE(LineWith(printed.Text, QStringLiteral("06061")).contains(QStringLiteral(" 35.00 8 0.4 ")))
        << LineWith(printed.Text, QStringLiteral("06061")).toStdString();
    const QStringList totals = printed.Text.split(QLatin1Char('\n')).filter(QStringLiteral("料理計"));
    ASSERT_EQ(totals.size(), 3);
    EXPECT_TRUE(totals[1].simplified().startsWith(QStringLiteral("料理計 105.00 24 1.2 "))) << totals[1].toStdString();
    // Rice 234 kcal 3.8 g, chicken 63 kcal 14.0 g.
    EXPECT_TRUE(LineWith(printed.Text, QStringLiteral("日計")).startsWith(QStringLiteral("日計 315.00 321 19.0 ")))
        << LineWith(printed.Text, QStringLiteral("日計")).toStdString();
    EXPECT_EQ(LineWith(printed.Text, QStringLiteral("食事計")).section(QLatin1Char(' '), 1),
              LineWith(printed.Text, QStringLiteral("日計")).section(QLatin1Char(' '), 1));
}

TEST_F(EvaluationTest, ADiaryPeriodPrintsEachDayOnItsOwnPageWithItsDate)
{
    std::vector<TCalcDataRow> rows;
    for (int day = 1; day <= 3; ++day) {
        rows.push_back(DiaryLine(kRice, day, 1, 1, 0, 100 + day));
        rows.push_back(DiaryLine(kEgg, day, 2, 1, 0, 50));
    }
    Fill(rows);
    const FewNutrients few(3);
    TCalcFlags flags = DiaryFlags();
    flags.PageSize = int(TQXPageSize::psA4yoko);
    TMeisaiPrint print;
    const Printed printed = Print([&] { print.PrintMain(flags); });
    ASSERT_EQ(printed.Opened.size(), 1);
    EXPECT_EQ(printed.QpdfExit, 0) << printed.QpdfOutput.toStdString();
    ASSERT_EQ(printed.Pages, 3);
    const QStringList pages = printed.Text.split(QLatin1Char('\f'));
    for (int day = 1; day <= 3; ++day) {
        const QString& page = pages[day - 1];
        EXPECT_TRUE(page.contains(QStringLiteral("2024年4月%1日").arg(day))) << day;
        EXPECT_EQ(page.count(QStringLiteral("日計")), 1) << day;
        EXPECT_TRUE(LineWith(page, QStringLiteral("日計")).startsWith(QStringLiteral("日計 %1.00 ").arg(150 + day))) << day;
    }
}

TEST_F(EvaluationTest, ALongPeriodWithEveryNutrientPrintsTheSameText)
{
    // Four days of three meals of three dishes with up to four ingredients each, every nutrient
    // shown: tables that continue down and across several pages. The digest of the text as
    // pdftotext reads it back was taken from a build whose output was checked by eye.
    const TestFood foods[] = {kRice, kChicken, kEgg, kSoySauce, kCabbage, kOil};
    std::vector<TCalcDataRow> rows;
    int n = 0;
    for (int day = 1; day <= 4; ++day) {
        for (int meal = 1; meal <= 3; ++meal) {
            for (int dish = 1; dish <= 3; ++dish) {
                for (int z = 0; z <= (day + meal + dish) % 4; ++z, ++n)
                    rows.push_back(DiaryLine(foods[n % 6], day, meal, dish, z, 3.5 + (n * 7) % 120 * 1.25));
            }
        }
    }
    Fill(rows);
    TCalcFlags flags = DiaryFlags();
    flags.PageSize = int(TQXPageSize::psA4tate);
    TMeisaiPrint print;
    const Printed printed = Print([&] { print.PrintMain(flags); }, QStringLiteral("detail-list-long"));
    ExpectValid(printed);
    EXPECT_GT(printed.Pages, 8);
    static const QRegularExpression date(QStringLiteral("\\d{4}/\\d{2}/\\d{2}"));
    const QString text = QString(printed.Text).replace(date, QStringLiteral("2000/01/01"));
    EXPECT_EQ(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().toStdString(), "9ebbdc2f6cab555552762264d1c571f9b6649653fc47f88c9e1b614a5899e8dd")
        << text.left(2000).toStdString();
}

TEST_F(EvaluationTest, TheClipboardCopyHasOneLinePerIngredientLine)
{
    const FewNutrients few(3);
    Fill({MenuLine(kRice, 1, 1, QStringLiteral("ごはん"), 0, 150), MenuLine(kEgg, 2, 1, QStringLiteral("卵焼き"), 0, 50)});
    TMeisaiPrint print;
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(print.ClipBordOut(MenuFlags()));
    const QString text = QGuiApplication::clipboard()->text();

    EXPECT_EQ(Boxes(), QStringList{msg::CopiedToClipboard});
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    for (const QString& line : lines)
        EXPECT_EQ(line.split(QLatin1Char('\t')).size(), 8) << line.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("日付\t食事名\t料理名\t材料名\t正味量\tエネルギー(kcal)\t")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\t昼食\t卵焼き\t12004 ")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\t50.00\t71\t")));
}

TEST_F(EvaluationTest, NoLinesOrAFailedReadPrintAndCopyNothing)
{
    Fill({});
    TMeisaiPrint empty;
    EXPECT_TRUE(Print([&] { EXPECT_FALSE(empty.PrintMain(MenuFlags())); }).Opened.isEmpty());
    EXPECT_EQ(Boxes(), QStringList{msg::NoCalcData});

    // A line that cannot be read stops the whole list: nothing half printed or copied.
    Fill({MenuLine(kRice, 1, 1, QStringLiteral("ごはん"), 0, 150)});
    ReplaceQuery(QStringLiteral("P_ko_meisai"), QStringLiteral("SELECT date('now') AS Date, 'x' AS meal_no FROM w_CalcData"));
    TMeisaiPrint broken;
    EXPECT_TRUE(Print([&] { EXPECT_FALSE(broken.PrintMain(MenuFlags())); }).Opened.isEmpty());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_FALSE(broken.ClipBordOut(MenuFlags()));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(broken.RecCount, 0);
    EXPECT_EQ(Boxes().mid(1), (QStringList{msg::DetailListUnreadable, msg::DetailListUnreadable}));
    EXPECT_EQ(LogLines(), (QStringList{QStringLiteral("TMeisaiPrint.GetData-ADODataSet[P_ko_meisai]Reading ERR!"),
                                       QStringLiteral("TMeisaiPrint.GetData-ADODataSet[P_ko_meisai]Reading ERR!")}));
}
