// The report document: header, placement, pagination of grids, head, main and foot items,
// page numbers and the footer line.

#include "layout_fault_check.h"
#include "layout_helpers.h"
#include "pdf/report/report_document.h"
#include "report_fixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// A4 portrait with the default title and one subtitle: items start at y = 764 and end at 57,
// so a grid of 15-point rows takes 47 rows a page and one of 40-point columns 12 columns.
struct PageExpectation {
    // Empty for a document of a single page. Otherwise the page down, or "down - across" once the
    // grid is wider than a page: "2 - 1" is the second page down and the first across.
    QString Number;
    // Row indexes as CellsShown gives them: runs joined by a hyphen and separated by commas.
    // Repeated title rows form a run of their own, so "0,47-59" is title row 0 above rows 47 to
    // 59.
    QString Rows;
    QString Cols;
};

struct PaginationCase {
    const char* Name;
    int Rows;
    int Cols;
    // Leading rows and columns repeated on the pages that continue the grid. They use up room
    // there, so fewer new rows or columns fit than on the first page.
    int TitleRows;
    int TitleCols;
    std::vector<PageExpectation> Pages;
};

} // namespace

// Prints one grid per case into a fresh document and reads the cell names back from the finished
// pages. The order of the expected pages is part of the check: the pages across come first, then
// the next pages down.
TEST(ReportLayout, GridsContinueAcrossThenDownWithTitleRowsAndColumns)
{
    // In "across titled" page 1 takes 12 columns, 0 to 11. Page 2 repeats column 0 and has room
    // for 11 more, 12 to 22, and page 3 repeats it again before the last seven, 23 to 29.
    const PaginationCase cases[] = {
        {"fits", 10, 5, 0, 0, {{"", "0-9", "0-4"}}},
        {"down", 60, 5, 0, 0, {{"1", "0-46", "0-4"}, {"2", "47-59", "0-4"}}},
        {"down three", 120, 5, 0, 0, {{"1", "0-46", "0-4"}, {"2", "47-93", "0-4"}, {"3", "94-119", "0-4"}}},
        {"down titled", 60, 5, 2, 0, {{"1", "0-46", "0-4"}, {"2", "0-1,47-59", "0-4"}}},
        {"across", 10, 20, 0, 0, {{"1 - 1", "0-9", "0-11"}, {"1 - 2", "0-9", "12-19"}}},
        {"across titled", 10, 30, 0, 1, {{"1 - 1", "0-9", "0-11"}, {"1 - 2", "0-9", "0,12-22"}, {"1 - 3", "0-9", "0,23-29"}}},
        {"both",
         60,
         20,
         1,
         1,
         {{"1 - 1", "0-46", "0-11"}, {"1 - 2", "0-46", "0,12-19"}, {"2 - 1", "0,47-59", "0-11"}, {"2 - 2", "0,47-59", "0,12-19"}}},
    };
    for (const PaginationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMVTPdfEx pdf(TQXPageSize::psA4tate);
        auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        NameCells(*grid, c.Rows, c.Cols);
        grid->TitleRows = c.TitleRows;
        grid->TitleCols = c.TitleCols;
        pdf.Print();
        EXPECT_TRUE(grid->PrintEnd);
        const std::vector<QByteArray> pages = Finish(pdf).PageContents();
        // Must stop the test on a mismatch, because the loop below indexes the expected pages by
        // the printed page's index.
        ASSERT_EQ(pages.size(), c.Pages.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(PageNumberAt(pages[p], 42), c.Pages[p].Number) << "page " << p + 1;
            EXPECT_EQ(CellsShown(pages[p]).Rows, c.Pages[p].Rows) << "page " << p + 1;
            EXPECT_EQ(CellsShown(pages[p]).Cols, c.Pages[p].Cols) << "page " << p + 1;
        }
    }
}

// A row or column larger than the whole area can't be moved to a page where it fits. The grid has
// to advance past it anyway, giving it one page, clipping it and noting one fault for each clipped
// cell.
TEST(ReportLayout, RowsAndColumnsThatNeverFitAreDrawnClippedOnTheirOwnPageAndNoted)
{
    // The area is 707 points high and 512 wide, so the 900-point row and the 700-point column
    // exceed it. A grid height of 3 percent is about 21 points, room for one 15-point row a page.
    // At 1 percent, about 7 points, not even one row fits, so both are clipped.
    const struct {
        const char* Name;
        std::vector<float> Heights;
        std::vector<float> Widths;
        int Bottom; // the grid's height in percent
        std::vector<QString> Numbers;
        std::vector<QString> Rows;
        QStringList Clipped; // the texts of the cells clipped, each a layout fault
    } cases[] = {
        {"tall row", {15, 900, 15}, {40}, 100, {"1", "2", "3"}, {"0", "1", "2"}, {"r1c0"}},
        {"wide column", {15}, {40, 700, 40}, 100, {"1 - 1", "1 - 2", "1 - 3"}, {"0", "0", "0"}, {"r0c1"}},
        {"room for one row", {15, 15, 15}, {40}, 3, {"1", "2", "3"}, {"0", "1", "2"}, {}},
        {"first row does not fit", {15, 15}, {40}, 1, {"1", "2"}, {"0", "1"}, {"r0c0", "r1c0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Collects the faults noted while this case prints. It is declared before the document and
        // so outlives it.
        ExpectedLayoutFaults faults;
        TMVTPdfEx pdf(TQXPageSize::psA4tate);
        auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        NameCells(*grid, int(c.Heights.size()), int(c.Widths.size()));
        for (size_t r = 0; r < c.Heights.size(); ++r)
            grid->Row(int(r))->SetHeight(c.Heights[r]);
        for (size_t col = 0; col < c.Widths.size(); ++col)
            grid->Col(int(col))->SetWidth(c.Widths[col]);
        grid->SetPrintItemRect(0, 0, 100, c.Bottom);
        pdf.Print();
        const std::vector<QByteArray> pages = Finish(pdf).PageContents();
        ASSERT_EQ(pages.size(), c.Numbers.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(PageNumberAt(pages[p], 42), c.Numbers[p]) << "page " << p + 1;
            EXPECT_EQ(CellsShown(pages[p]).Rows, c.Rows[p]) << "page " << p + 1;
        }
        // The fault text quotes the cell's text. Splitting at the quote marks and taking section 1
        // leaves what stands between the first two, such as r1c0. The list is compared in order,
        // so an extra fault fails the case as well.
        QStringList clipped;
        for (const TLayoutFault& fault : faults.Faults)
            clipped << fault.What.section(QLatin1Char('"'), 1, 1);
        EXPECT_EQ(clipped, c.Clipped);
    }
    // The clipped cell is drawn inside a saved state with the grid's rectangle as clip.
    ExpectedLayoutFaults faults;
    TMVTPdfEx pdf(TQXPageSize::psA4tate);
    auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    NameCells(*grid, 1, 1);
    grid->Row(0)->SetHeight(900);
    pdf.Print();
    const QByteArray page = Finish(pdf).PageContents()[0];
    // The four points are the corners of the item area, h closes the path, and W with n makes it
    // the clip without painting it. The q before it saves the state, so that the clip can be
    // undone.
    EXPECT_TRUE(page.contains("q\r42 764 m\r554 764 l\r554 57 l\r42 57 l\rh\rW\rn\r"));
    // The Q right after the text ends the clip; without it, whatever is drawn later on the page
    // would be cut off too.
    EXPECT_TRUE(page.contains("r0c0) Tj\rET\rQ\r"));
}

// A 60-row grid makes two pages, which is enough to tell the three kinds of item apart: the head
// shows on both, the main text on the first only and the foot on the last only.
TEST(ReportLayout, HeadItemsOnEveryPageMainItemsOnceFootItemsAfterTheMainItems)
{
    TMVTPdfEx pdf(TQXPageSize::psA4tate);
    auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    NameCells(*grid, 60, 5);
    auto* head = pdf.PrintItemAs<TQXPrintText>(pdf.AddTextBox());
    head->PrintType = TPrintItemType::gtDocHead;
    // A negative top puts the item above the area where the grid starts, so it doesn't cover the
    // rows.
    head->SetPrintItemRect(-10, 60, 40, 5);
    head->Value = QStringLiteral("HEAD");
    auto* main = pdf.PrintItemAs<TQXPrintText>(pdf.AddTextBox());
    main->SetPrintItemRect(0, 50, 40, 10);
    main->Value = QStringLiteral("MAIN");
    auto* foot = pdf.PrintItemAs<TQXPrintText>(pdf.AddTextBox());
    foot->PrintType = TPrintItemType::gtDocFoot;
    foot->SetPrintItemRect(90, 0, 100, 5);
    foot->Value = QStringLiteral("FOOT");
    pdf.Print();
    // The grid's height on its last page: 13 rows of 15 points of 707.
    EXPECT_EQ(grid->ItemRect().Bottom, 28);
    const std::vector<QByteArray> pages = Finish(pdf).PageContents();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(CountText(pages[0], QStringLiteral("HEAD")), 1);
    EXPECT_EQ(CountText(pages[1], QStringLiteral("HEAD")), 1);
    EXPECT_EQ(CountText(pages[0], QStringLiteral("MAIN")), 1);
    EXPECT_EQ(CountText(pages[1], QStringLiteral("MAIN")), 0);
    EXPECT_EQ(CountText(pages[0], QStringLiteral("FOOT")), 0);
    EXPECT_EQ(CountText(pages[1], QStringLiteral("FOOT")), 1);
    EXPECT_TRUE(foot->PrintEnd);
    // A head item is never finished, because it has to be drawn again on later pages, including
    // those of a later Print call.
    EXPECT_FALSE(head->PrintEnd);
}

// Ten rows use 150 of 707 points and leave room for a foot of 20 percent. Forty rows use 600, and
// 85 plus 20 percent is more than the page holds.
TEST(ReportLayout, FootItemThatDoesNotFitBelowMovesToTheNextPage)
{
    for (const int rows : {10, 40}) {
        SCOPED_TRACE(rows);
        TMVTPdfEx pdf(TQXPageSize::psA4tate);
        NameCells(*pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid()), rows, 5);
        auto* foot = pdf.PrintItemAs<TQXPrintText>(pdf.AddTextBox());
        foot->PrintType = TPrintItemType::gtDocFoot;
        foot->SetPrintItemRect(50, 0, 100, 20);
        foot->Value = QStringLiteral("FOOT");
        pdf.Print();
        const std::vector<QByteArray> pages = Finish(pdf).PageContents();
        if (rows == 10) { // 21 % used: the foot fits below and no page is numbered
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(CountText(pages[0], QStringLiteral("FOOT")), 1);
            EXPECT_EQ(PageNumberAt(pages[0], 42), QString());
        } else { // 85 % used: the foot moves and both pages are numbered
            ASSERT_EQ(pages.size(), 2u);
            EXPECT_EQ(CountText(pages[0], QStringLiteral("FOOT")), 0);
            // No row is shown here, so the second page exists for the foot alone.
            EXPECT_EQ(CellsShown(pages[1]).Rows, QString());
            // On its new page the foot stands at its own top of 50 percent: half of 707 is 354
            // when rounded, and the text's baseline lies 14 points below the top of the box.
            EXPECT_EQ(TextAt(pages[1], 764 - 354 - 14), QStringLiteral("FOOT"));
            EXPECT_EQ(PageNumberAt(pages[0], 42), QStringLiteral("1"));
            EXPECT_EQ(PageNumberAt(pages[1], 42), QStringLiteral("2"));
        }
    }
}

TEST(ReportLayout, ItemWithPrintOutPageDrawsOnlyOnThatPage)
{
    // Sixty rows give a second page for the item to appear on; ten rows do not.
    for (const int rows : {60, 10}) {
        SCOPED_TRACE(rows);
        TMVTPdfEx pdf(TQXPageSize::psA4tate);
        NameCells(*pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid()), rows, 5);
        auto* second = pdf.PrintItemAs<TQXPrintText>(pdf.AddTextBox());
        second->PrintOutPage = 2;
        second->SetPrintItemRect(0, 50, 40, 10);
        second->Value = QStringLiteral("PAGE2");
        pdf.Print();
        const std::vector<QByteArray> pages = Finish(pdf).PageContents();
        // A report that ends on its first page ends there; the item's page never comes.
        ASSERT_EQ(pages.size(), rows == 60 ? 2u : 1u);
        EXPECT_EQ(CountText(pages[0], QStringLiteral("PAGE2")), 0);
        if (rows == 60) {
            EXPECT_EQ(CountText(pages[1], QStringLiteral("PAGE2")), 1);
        }
    }
}

TEST(ReportLayout, HeaderFooterLineAndPlacement)
{
    // The footer line and the creation date are switched together, so the second round shows that
    // both disappear while title, subtitle and placement stay as they were.
    for (const bool velmora : {true, false}) {
        TMVTPdfEx pdf(TQXPageSize::psA4tate);
        EXPECT_EQ(pdf.PageRect().Left, 42);
        EXPECT_EQ(pdf.PageRect().Top, 800);
        EXPECT_EQ(pdf.PageRect().Right, 554);
        EXPECT_EQ(pdf.PageRect().Bottom, 42);
        pdf.PrintVelmora = velmora;
        pdf.PrintDate = velmora;
        pdf.Title.Value = QStringLiteral("表題");
        pdf.SubTitle(0).Value = QStringLiteral("副題");
        auto* box = pdf.PrintItemAs<TQXPrintText>(pdf.AddTextBox());
        box->SetPrintItemRect(0, 0, 50, 10);
        pdf.Print();
        EXPECT_EQ(box->RealRect().Top, 764);
        EXPECT_EQ(box->RealRect().Left, 42);
        // Percentages are taken of the item area and rounded to whole points: 50 percent of 512 is
        // 256, and 10 percent of 707 is 71. Y grows upwards, so the bottom is the smaller number.
        EXPECT_EQ(box->RealRect().Right, 42 + 256);
        EXPECT_EQ(box->RealRect().Bottom, 764 - 71);
        const QByteArray page = Finish(pdf).PageContents()[0];
        EXPECT_EQ(TextAt(page, 780), QStringLiteral("表題"));
        EXPECT_EQ(TextAt(page, 766), QStringLiteral("副題"));
        const QString date = QStringLiteral("作成日:") + QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        EXPECT_EQ(TextAt(page, 789), velmora ? date : QString());
        const std::vector<DrawnText> texts = TextsOf(page);
        const auto footer = std::find_if(texts.begin(), texts.end(), [](const DrawnText& t) { return t.Text == kFooterText; });
        EXPECT_EQ(footer != texts.end(), velmora);
        // The round without a footer ends up here with no match, so the iterator may be read only
        // after this test.
        if (footer != texts.end()) {
            EXPECT_EQ(footer->X, 42);
            EXPECT_EQ(footer->Y, 42);
            EXPECT_EQ(footer->Size, 8);
        }
    }
}

TEST(ReportLayout, SubtitlesAndPlacementPercentages)
{
    TMVTPdfEx pdf(TQXPageSize::psB4yoko);
    EXPECT_EQ(pdf.PageRect().Right, 1033 - 42);
    EXPECT_EQ(pdf.PageRect().Top, 730 - 42);
    pdf.SubTitle(0).Value = QStringLiteral("keep");
    pdf.SubTitle(0).FontSize = 9;
    pdf.SubTitle(0).Align = TQXAlign::alRight;
    pdf.SetSubTitleRows(3);
    // Changing the number of subtitle rows keeps the rows already set in this document, while the
    // added ones get the defaults checked below. The single-grid document clears its rows instead.
    EXPECT_EQ(pdf.SubTitle(0).Value, QStringLiteral("keep"));
    EXPECT_EQ(pdf.SubTitle(0).FontSize, 9);
    EXPECT_EQ(pdf.SubTitle(2).FontSize, 12);
    EXPECT_EQ(pdf.SubTitle(2).Font, TPDFFontID::fiGothic);
    EXPECT_EQ(pdf.SubTitle(2).Align, TQXAlign::alLeft);
    TQXPrintItem* item = pdf.PrintItem(pdf.AddTextBox());
    // The first argument is the top and the second the left. Values outside the range are pulled
    // back to its limits: the top may go up to 20 percent above the area, for head items, but the
    // left edge not below 0.
    item->SetPrintItemRect(-30, -5, 120, 150);
    EXPECT_EQ(item->ItemRect().Top, -20);
    EXPECT_EQ(item->ItemRect().Left, 0);
    EXPECT_EQ(item->ItemRect().Right, 100);
    EXPECT_EQ(item->ItemRect().Bottom, 100);
}

TEST(ReportLayout, FreeHeightIsTheSpaceItemsArePlacedIn)
{
    TMVTPdfEx pdf(TQXPageSize::psA4tate);
    // Items run from 764 down to 57.
    EXPECT_EQ(pdf.FreeHeight(), 764 - 57);
    pdf.SetSubTitleRows(3);
    pdf.SubTitle(1).FontSize = 9;
    // The second and third subtitles push the start of the items down by their font size plus 2
    // points each: 9 gives 11 and the default 12 gives 14, leaving 682 points.
    EXPECT_EQ(pdf.FreeHeight(), 764 - 11 - 14 - 57);
    TQXPrintItem* box = pdf.PrintItem(pdf.AddTextBox());
    box->SetPrintItemRect(0, 0, 100, 100);
    pdf.Print();
    // An item of full height must span exactly the height reported before printing.
    EXPECT_EQ(box->RealRect().Top - box->RealRect().Bottom, pdf.FreeHeight());
    Finish(pdf);
}

// The first Print leaves its grid and the head item in the document. The second must skip the
// finished grid but still draw the head.
TEST(ReportLayout, LaterPrintCallsPrintOnlyTheNewItemsAndCountPagesAfresh)
{
    TMVTPdfEx pdf(TQXPageSize::psA4tate);
    NameCells(*pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid()), 60, 2);
    auto* head = pdf.PrintItemAs<TQXPrintText>(pdf.AddTextBox());
    head->PrintType = TPrintItemType::gtDocHead;
    head->SetPrintItemRect(-10, 60, 40, 5);
    head->Value = QStringLiteral("HEAD");
    pdf.Print();
    pdf.AddNewPage();
    auto* second = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    NameCells(*second, 3, 1);
    // Replaces the name of row 0's only cell, which is why CellsShown finds just rows 1 to 2 on
    // the last page.
    second->Cells(0, 0)->Value = QStringLiteral("SECOND");
    pdf.Print();
    const std::vector<QByteArray> pages = Finish(pdf).PageContents();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(CellsShown(pages[2]).Rows, QStringLiteral("1-2"));
    EXPECT_EQ(CountText(pages[2], QStringLiteral("SECOND")), 1);
    EXPECT_EQ(CountText(pages[2], QStringLiteral("HEAD")), 1);
    EXPECT_EQ(PageNumberAt(pages[1], 42), QStringLiteral("2"));
    // The second Print makes one page, and a count of one is not numbered, even though two pages
    // precede it in the file.
    EXPECT_EQ(PageNumberAt(pages[2], 42), QString());
}
