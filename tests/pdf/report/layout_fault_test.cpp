// Layout faults: a shown report hands on what its items could not print, and a test that shows
// such a report fails.

#include "layout_fault_check.h"
#include "layout_helpers.h"
#include "pdf/report/report_document.h"
#include "pdf/report/single_grid_report.h"
#include "report_fixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A report whose second page cuts a text.
void ShowReportWithACutText()
{
    TMVTPdfEx pdf(TQXPageSize::psA4tate);
    pdf.AddNewPage();
    auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    NameCells(*grid, 1, 1, 20);
    grid->Cells(0, 0)->Value = QStringLiteral("とても長い名前");
    pdf.Print();
    Finish(pdf);
}

} // namespace

TEST(LayoutFaults, AShownReportHandsOnWhatEachOfItsItemsCouldNotPrint)
{
    const QString tooLong = QStringLiteral("とても長い名前");
    ExpectedLayoutFaults expected;
    TMVTPdfEx pdf(TQXPageSize::psA4tate);
    auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    NameCells(*grid, 2, 2, 20);
    grid->Cells(0, 1)->Value = tooLong;
    grid->Cells(1, 1)->Value = tooLong;
    grid->SetPrintItemRect(0, 0, 100, 50);
    auto* box = pdf.PrintItemAs<TQXPrintText>(pdf.AddTextBox());
    box->SetPrintItemRect(60, 0, 50, 1);
    box->Value = QStringLiteral("一\r\n二");
    pdf.Print();
    EXPECT_TRUE(expected.Faults.empty()); // nothing until the report is shown
    Finish(pdf);
    ASSERT_EQ(expected.Files, QStringList{pdf.FilePath()});
    ASSERT_EQ(expected.Faults.size(), 3u);
    EXPECT_EQ(expected.Faults[0].What, QStringLiteral("cell 0,1 of 18 pt cuts \"とても長い名前\" to \"と\""));
    EXPECT_EQ(expected.Faults[1].What, QStringLiteral("cell 1,1 of 18 pt cuts \"とても長い名前\" to \"と\""));
    EXPECT_TRUE(expected.Faults[2].What.startsWith(QStringLiteral("text box leaves lines of"))) << expected.Faults[2].What.toStdString();
    for (const TLayoutFault& fault : expected.Faults)
        EXPECT_EQ(fault.Page, 1);

    // The single-grid document hands on its grid's; a report without faults is not named.
    TMVTPdf whole(TQXPageSize::psA4tate);
    whole.Grid()->Cells(0, 0)->Value = tooLong;
    whole.Grid()->Col(0)->SetWidth(200);
    whole.Print();
    Finish(whole);
    TMVTPdf cut(TQXPageSize::psA4tate);
    cut.Grid()->Cells(0, 0)->Value = tooLong;
    cut.Print();
    Finish(cut);
    EXPECT_EQ(expected.Files, (QStringList{pdf.FilePath(), cut.FilePath()}));
    EXPECT_EQ(expected.Faults.size(), 4u);
}

TEST(LayoutFaults, ATestThatShowsAReportWithACutTextFails)
{
    EXPECT_NONFATAL_FAILURE(ShowReportWithACutText(), "page 2: cell 0,0 of 18 pt cuts");
}
