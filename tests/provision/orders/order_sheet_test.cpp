/*
 * Prints order sheets to a PDF and checks the texts, sizes and positions read back from it. Line
 * puts quantities straight into the work tables, so no editor is involved. Print runs a
 * TOrderPrint, or a TOrderPrintM for the sheet by meal, and returns one string per page. It also
 * leaves the parsed PDF in `file` for the tests that look at fonts and coordinates.
 */
#include "provision/orders/order_sheet.h"

#include "pdf/report/report_fixture.h"

#include "order_fixture.h"

#include <algorithm>

namespace {

const QDate kDay(2024, 4, 1); // a Monday
// MS Mincho's name in the file.
const QByteArray kMincho = "#82#6C#82#72#20#96#BE#92#A9";

// Work lines of one order document written straight into the work tables, printed and read back.
class OrderSheetTest : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        order = StoredOrder(QStringLiteral("四月分"));
    }
    // Meal 0 puts the line into the table by day, any other number into the table by meal. The
    // ingredient's code is looked up in zmst, so a pecNo that is not there adds no line at all.
    // The unit is always 1.
    void Line(const QDate& day, int pecNo, const QString& name, int dealer, double user, double staff, int meal = 0)
    {
        if (meal == 0)
            Exec("INSERT INTO w_OrderData (OrderFile, KDay, Z_Code, PecNo, OrderName, Dealer, UserOrder, StaffOrder, tan) "
                 "SELECT ?, ?, Code, PecNo, ?, ?, ?, ?, 1 FROM zmst WHERE PecNo = ?",
                 {order->FileCode(), day, name, dealer, user, staff, pecNo});
        else
            Exec("INSERT INTO w_OrderDataM (OrderFile, KDay, Meal, Z_Code, PecNo, OrderName, Dealer, UserOrder, StaffOrder, tan) "
                 "SELECT ?, ?, ?, Code, PecNo, ?, ?, ?, ?, 1 FROM zmst WHERE PecNo = ?",
                 {order->FileCode(), day, meal, name, dealer, user, staff, pecNo});
    }
    // The texts of every page, each page's joined by "|".
    QStringList Print(TOrderPrint& sheets, const QDate& start, const QDate& end)
    {
        // Receives the finished PDF in place of a viewer, so it must exist before PrintOrder is
        // called. All the sheets of one print come as a single file.
        FakeShell shell;
        sheets.Address = {QStringLiteral("みどり園"), QStringLiteral("佐藤"), QStringLiteral("100-0001"),
                          QStringLiteral("東京都千代田区"), QStringLiteral("03-0000-0000"), QStringLiteral("03-0000-0001")};
        sheets.PrintOrder(start, end, TQXPageSize::psA3yoko);
        EXPECT_EQ(shell.Opened.size(), 1);
        file = PdfInspect(shell.Contents);
        QStringList pages;
        for (const QByteArray& page : file.PageContents())
            pages << JoinedTexts(page);
        return pages;
    }

    TOrderFile* order = nullptr;
    // Empty until Print has run, and replaced by each further print.
    PdfInspect file{QByteArray()};
};

} // namespace

TEST_F(OrderSheetTest, WithoutDealersOneSheetListsTheLinesWithTheirTotal)
{
    Line(kDay, 82, QStringLiteral("米"), 0, 2.5, 1.0);
    Line(kDay, 83, QStringLiteral("麦"), 0, 0, 0);
    // The total is the sum of the quantities as stored, formatted once: not the sum of the
    // two printed figures (1489.3 + 319.1, 2000.0 + 333.3).
    Line(kDay, 84, QStringLiteral("玉ねぎ"), 0, 1489.32, 319.14);
    // 2000.025 + 333.3375 = 2333.3625 prints as 2333.4, where the printed figures would add up to
    // 2333.3. In the same way 1489.32 + 319.14 = 1808.46 prints as 1808.5 and not 1808.4.
    Line(kDay, 85, QStringLiteral("ほうれん草"), 0, 2000.025, 333.3375);
    TOrderPrint sheets(order);
    const QStringList pages = Print(sheets, kDay, kDay);
    ASSERT_EQ(pages.size(), 1);
    for (const QString& row : {QStringLiteral("|米|2.5|1.0|3.5|g"), QStringLiteral("|玉ねぎ|1489.3|319.1|1808.5|g"),
                               QStringLiteral("|ほうれん草|2000.0|333.3|2333.4|g")})
        EXPECT_TRUE(pages[0].contains(row)) << row.toStdString() << "\n" << pages[0].toStdString();
    // Both quantities of this line are 0, which keeps it off the sheet.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("麦")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("御中")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("TEL: ") + QString(19, QLatin1Char(' '))));

    // Title 26, the dealer, contact and facility rows 21, the grid 16 points; all in Mincho.
    const std::vector<DrawnText> texts = TextsOf(file.PageContents()[0]);
    // A text that is not on the page gives 0, so the comparison fails instead of reading past the
    // end.
    const auto sizeOf = [&texts](const QString& text) {
        const auto it = std::find_if(texts.begin(), texts.end(), [&text](const DrawnText& t) { return t.Text == text; });
        return it == texts.end() ? 0.0 : it->Size;
    };
    EXPECT_EQ(sizeOf(QStringLiteral("発注書")), 26);
    EXPECT_EQ(sizeOf(QStringLiteral("みどり園")), 21);
    // The address may be drawn by itself or in one text with the postcode. The form that is
    // missing adds 0, so the sum is the size of the one that was drawn.
    EXPECT_EQ(sizeOf(QStringLiteral("東京都千代田区")) + sizeOf(QStringLiteral("100-0001 東京都千代田区")), 16);
    EXPECT_EQ(sizeOf(QStringLiteral("米")), 16);
    for (const DrawnText& t : texts)
        EXPECT_EQ(t.Font, texts.front().Font) << t.Text.toStdString();
    EXPECT_TRUE(file.Bytes().contains(kMincho));
}

// A dealer gets a sheet as soon as it has a line in the period, even if it is stopped or its lines
// are all 0. A dealer without lines gets none.
TEST_F(OrderSheetTest, DealersGetSheetsByNameAndTheSheetWithoutADealerComesLast)
{
    const int rice = StoredDealer(QStringLiteral("米穀店"));
    const int greens = StoredDealer(QStringLiteral("青果店"), true); // stopped, with lines
    const int idle = StoredDealer(QStringLiteral("乾物屋"));         // only lines of 0
    StoredDealer(QStringLiteral("魚屋"));                            // no lines
    Line(kDay, 82, QStringLiteral("米"), rice, 10, 0);
    Line(kDay.addDays(1), 82, QStringLiteral("米"), rice, 5, 0);
    Line(kDay, 83, QStringLiteral("麦"), greens, 1, 1);
    Line(kDay, 84, QStringLiteral("豆"), idle, 0, 0);
    Line(kDay.addDays(5), 85, QStringLiteral("塩"), rice, 9, 9); // outside the period
    TOrderPrint sheets(order);
    const QStringList pages = Print(sheets, kDay, kDay.addDays(1));
    // Hides the fixture's `order` from here on, so the sheets have to be made from the document
    // before this line.
    QStringList order;
    for (const TDealer& d : sheets.Dealers())
        order << d.DName;
    // By name as the database orders text, the sheet without a dealer last.
    QStringList expected{QStringLiteral("乾物屋"), QStringLiteral("米穀店"), QStringLiteral("青果店")};
    // Comparing the UTF-8 bytes gives the order in which the database sorts the names, which need
    // not be that of QString's own comparison.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    EXPECT_EQ(order, expected + QStringList{QString()});
    // Three dealers and the sheet without a dealer, which is printed although every line here has
    // one.
    ASSERT_EQ(pages.size(), 4);
    const int idlePage = int(expected.indexOf(QStringLiteral("乾物屋")));
    EXPECT_TRUE(pages[idlePage].contains(QStringLiteral("乾物屋 御中")));
    EXPECT_FALSE(pages[idlePage].contains(QStringLiteral("豆")));
    const int ricePage = int(expected.indexOf(QStringLiteral("米穀店")));
    EXPECT_TRUE(pages[ricePage].contains(QStringLiteral("山田 様")));
    // The two days of rice stay separate rows and are not added up.
    EXPECT_EQ(pages[ricePage].count(QStringLiteral("|米|")), 2);
    EXPECT_FALSE(pages[ricePage].contains(QStringLiteral("塩")));
    EXPECT_TRUE(pages[ricePage].contains(QStringLiteral("FAX: ") + QString(17, QLatin1Char(' '))));
    EXPECT_FALSE(pages[3].contains(QStringLiteral("御中")));
}

TEST_F(OrderSheetTest, TheSheetByMealShowsTheDayAndTheMeals)
{
    // Meal 2 is entered before meal 1. Each name is looked up at the meal number less one, so
    // names[1] belongs to the rice and names[0] to the barley.
    Line(kDay, 82, QStringLiteral("米"), 0, 3, 0, 2);
    Line(kDay, 83, QStringLiteral("麦"), 0, 1, 0, 1);
    TOrderPrintM sheets(order);
    const QStringList pages = Print(sheets, kDay, kDay);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2024年4月1日(月)"))) << pages[0].toStdString();
    const QString meals = Rows("SELECT Name FROM Q_Meal").join(QLatin1Char('|'));
    const QStringList names = meals.split(QLatin1Char('|'));
    ASSERT_GE(names.size(), 2);
    EXPECT_TRUE(pages[0].contains(names[0] + QStringLiteral("|麦|1.0"))) << pages[0].toStdString() << meals.toStdString();
    EXPECT_TRUE(pages[0].contains(names[1] + QStringLiteral("|米|3.0")));
}

TEST_F(OrderSheetTest, ALongNameTakesATallerRowAndPrintsWhole)
{
    const QString soySauce = QStringLiteral("＜調味料類＞　（しょうゆ類）　こいくちしょうゆ");
    Line(kDay, 82, soySauce, 0, 2, 1);
    Line(kDay, 83, QStringLiteral("麦"), 0, 1, 0);
    // The same name goes into the table by meal with 4 instead of 2, so the quantity found beside
    // it shows which table the sheet was printed from.
    Line(kDay, 84, soySauce, 0, 4, 0, 2);
    for (const bool byMeal : {false, true}) {
        SCOPED_TRACE(byMeal);
        TOrderPrint byDay(order);
        TOrderPrintM meals(order);
        // TOrderPrintM is passed as a TOrderPrint here, so one Print serves both kinds of sheet
        // and both have to break the name in the same way.
        const QStringList pages = Print(byMeal ? meals : byDay, kDay, kDay);
        ASSERT_EQ(pages.size(), 1);
        // Broken after the blank before the food, the quantities beside the name.
        EXPECT_TRUE(pages[0].contains(QStringLiteral("|＜調味料類＞　（しょうゆ類）|こいくちしょうゆ|%1|")
                                          .arg(byMeal ? QStringLiteral("4.0") : QStringLiteral("2.0"))))
            << pages[0].toStdString();
        // In the grid's own type, on two lines of 16 points 18 apart.
        const std::vector<DrawnText> texts = TextsOf(file.PageContents()[0]);
        const auto at = [&texts](const QString& text) {
            return std::find_if(texts.begin(), texts.end(), [&text](const DrawnText& t) { return t.Text == text; });
        };
        const auto first = at(QStringLiteral("＜調味料類＞　（しょうゆ類）"));
        const auto second = at(QStringLiteral("こいくちしょうゆ"));
        ASSERT_NE(second, texts.end());
        EXPECT_EQ(first->Size, 16);
        // PDF coordinates grow upwards, so the first line has the larger Y and the difference is
        // positive.
        EXPECT_EQ(first->Y - second->Y, 18);
    }
}
