// The single-grid report document: its grid numbers every page, across and down, and a second
// Print runs on with new pages.

#include "layout_helpers.h"
#include "pdf/report/single_grid_report.h"
#include "report_fixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// A4 portrait with the default title and one subtitle: the grid has y 750 to 32, so 47 rows of
// 15 points and 12 columns of 40 points a page; its page number stands at y 20.
constexpr double kNumberY = 20;

// What one printed page must show. The number is present even when the grid fits on a single page,
// unlike in the report document.
struct Page {
    QString Number;
    QString Rows;
    QString Cols;
};

} // namespace

TEST(SingleGrid, EveryPageIsNumberedAcrossAndDown)
{
    // In "three down" the title row takes one of the 47 places on each continued page, so page 2
    // adds 46 rows, 47 to 92, and page 3 the last 27.
    const struct {
        const char* Name;
        int Rows;
        int Cols;
        std::vector<Page> Pages;
    } cases[] = {
        {"fits", 10, 5, {{"1", "0-9", "0-4"}}},
        {"three down", 120, 5, {{"1", "0-46", "0-4"}, {"2", "0,47-92", "0-4"}, {"3", "0,93-119", "0-4"}}},
        {"two across", 10, 20, {{"1 - 1", "0-9", "0-11"}, {"1 - 2", "0-9", "0,12-19"}}},
        {"both",
         60,
         20,
         {{"1 - 1", "0-46", "0-11"}, {"1 - 2", "0-46", "0,12-19"}, {"2 - 1", "0,47-59", "0-11"}, {"2 - 2", "0,47-59", "0,12-19"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMVTPdf pdf(TQXPageSize::psA4tate);
        NameCells(*pdf.Grid(), c.Rows, c.Cols);
        pdf.Grid()->TitleRows = 1;
        pdf.Grid()->TitleCols = 1;
        pdf.Print();
        const std::vector<QByteArray> pages = Finish(pdf).PageContents();
        ASSERT_EQ(pages.size(), c.Pages.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(PageNumberAt(pages[p], kNumberY), c.Pages[p].Number) << "page " << p + 1;
            EXPECT_EQ(CellsShown(pages[p]).Rows, c.Pages[p].Rows) << "page " << p + 1;
            EXPECT_EQ(CellsShown(pages[p]).Cols, c.Pages[p].Cols) << "page " << p + 1;
            // The footer line is drawn on each page, once, at whatever position the page has in
            // the grid.
            EXPECT_EQ(CountText(pages[p], kFooterText), 1);
        }
    }
}

// The same grid is printed twice. Its 60 rows fill pages 1 and 2, so the refilled grid comes out
// as page 3 with no AddNewPage call in between, and its number continues instead of starting
// again.
TEST(SingleGrid, ASecondPrintStartsANewPageAndNumbersRunOn)
{
    TMVTPdf pdf(TQXPageSize::psA4tate);
    NameCells(*pdf.Grid(), 60, 2);
    pdf.Grid()->TitleRows = 1;
    pdf.Print();
    pdf.Grid()->SetRowCount(1);
    NameCells(*pdf.Grid(), 3, 2);
    pdf.Print();
    const std::vector<QByteArray> pages = Finish(pdf).PageContents();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(PageNumberAt(pages[1], kNumberY), QStringLiteral("2"));
    EXPECT_EQ(PageNumberAt(pages[2], kNumberY), QStringLiteral("3"));
    EXPECT_EQ(CellsShown(pages[2]).Rows, QStringLiteral("0-2"));
}

TEST(SingleGrid, HeaderAndSubtitles)
{
    TMVTPdf pdf(TQXPageSize::psA4tate);
    pdf.SubTitle(0).Value = QStringLiteral("消える");
    // Clears the subtitles already set, so the rows must be counted out before their texts are
    // given.
    pdf.SetSubTitleRows(2);
    EXPECT_EQ(pdf.SubTitle(0).Value, QString());
    EXPECT_EQ(pdf.SubTitle(1).FontSize, 12);
    pdf.Title.Value = QStringLiteral("表題");
    pdf.SubTitle(1).Value = QStringLiteral("二行目");
    pdf.PrintDate = false;
    pdf.Print();
    const QByteArray page = Finish(pdf).PageContents()[0];
    EXPECT_EQ(TextAt(page, 780), QStringLiteral("表題"));
    // The empty first subtitle still takes its 14 points. The second has its baseline 12 points
    // further down, at 738.
    EXPECT_EQ(TextAt(page, 764 - 14 - 12), QStringLiteral("二行目"));
    EXPECT_FALSE(JoinedTexts(page).contains(QStringLiteral("作成日:")));
    const std::vector<DrawnText> texts = TextsOf(page);
    const auto footer = std::find_if(texts.begin(), texts.end(), [](const DrawnText& t) { return t.Text == kFooterText; });
    // Stops the test when the footer is missing, since the iterator is dereferenced next.
    ASSERT_NE(footer, texts.end());
    EXPECT_EQ(footer->X, 42);
    // The footer line shares its height with the page number, below the grid's end at 32.
    EXPECT_EQ(footer->Y, kNumberY);
    EXPECT_EQ(footer->Size, 8);
}
