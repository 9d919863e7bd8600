// The report grid: rows and columns copying their settings into cells, merged cells, texts
// set smaller, wrapped onto taller rows or cut, headings kept with their rows, graph cells and
// the legend.

#include "layout_helpers.h"
#include "memory_doc.h"
#include "pdf/report/grid_item.h"
#include "pdf/writer/pdf_text.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// A grid on the canvas of a document written to memory.
class Grid : public ::testing::Test {
protected:
    // Prints the grid into a rectangle of the page; returns what the page holds.
    QByteArray PrintPage(const TPDFRect& rect = {0, 800, 596, 0}) { return Doc.PrintItem(*G, rect); }

    MemoryDoc Doc;
    std::unique_ptr<TQXGridEx> G = std::make_unique<TQXGridEx>(Doc.Maker);
};

// The colours of the lines drawn at one y, in drawing order.
QList<QByteArray> LineColorsAt(const QByteArray& page, double y)
{
    QList<QByteArray> colors;
    for (const DrawnLine& line : LinesOf(page)) {
        if (line.Y1 == y && line.Y2 == y)
            colors << line.Color;
    }
    return colors;
}

} // namespace

TEST_F(Grid, RowHeightsAndIndentWidthFollowTheFontSize)
{
    EXPECT_EQ(G->Row(0)->Height(), 15); // "□" at 11 points + 4
    G->SetRowCount(3);
    G->Row(1)->SetFontSize(11);
    EXPECT_EQ(G->Row(1)->Height(), 18);
    G->SetDefaultFontSize(9);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(G->Row(r)->Height(), 16);
    EXPECT_EQ(G->DefaultIndentWidth(), 13);
    G->SetColCount(2);
    EXPECT_EQ(G->Col(1)->Width(), 13); // new columns are one indent step wide
}

TEST_F(Grid, SettersReachTheCellsThatExistNewCellsTakeTheirRowAndColumn)
{
    G->SetColCount(2);
    G->SetRowCount(2);
    G->Col(1)->SetAlign(TQXAlign::alRight);
    G->Col(1)->SetRLineWrite(true);
    G->Row(1)->SetBLineColor(0x0000FF);
    G->Row(1)->SetFill(true);
    G->Cells(1, 1)->Align = TQXAlign::alCenter; // a cell setting after the column's wins
    EXPECT_EQ(G->Cells(1, 0)->Align, TQXAlign::alRight);
    EXPECT_EQ(G->Cells(1, 1)->Align, TQXAlign::alCenter);
    EXPECT_TRUE(G->Cells(1, 0)->RightLineWrite);
    EXPECT_FALSE(G->Cells(0, 0)->RightLineWrite);
    EXPECT_EQ(G->Cells(0, 1)->BottomLineColor, 0x0000FFu);
    EXPECT_TRUE(G->Cells(0, 1)->Fill);
    G->SetRowCount(3);
    G->SetColCount(3);
    EXPECT_EQ(G->Cells(1, 2)->Align, TQXAlign::alRight);  // from its column
    EXPECT_EQ(G->Cells(2, 1)->BottomLineColor, 0x0000FFu); // lines from its row
    EXPECT_FALSE(G->Cells(2, 1)->Fill);                    // a new cell starts unfilled
    G->SetColCount(1);
    EXPECT_EQ(G->ColCount(), 1);
    EXPECT_EQ(G->Cells(0, 1)->BottomLineColor, 0x0000FFu);
}

TEST_F(Grid, RowsAddedAgainStartLikeNewOnes)
{
    // Every row and cell setting a report makes, then the rows let go and added again: they
    // must be what a grid that never had them gives, graph cells where the graph column is now.
    const auto build = [](TQXGridEx& grid) {
        grid.SetColCount(4);
        grid.TitleRows = 1;
        grid.SetRowCount(1);
        grid.Col(3)->SetRLineWrite(true);
        grid.Col(1)->SetAlign(TQXAlign::alRight);
    };
    build(*G);
    G->SetGraphCol(2);
    G->SetRowCount(5);
    for (int r = 1; r < 5; ++r) {
        G->Row(r)->SetFontSize(8);
        G->Row(r)->SetFill(true);
        G->Row(r)->SetTLineWrite(false);
        G->Row(r)->SetBLineWrite(true);
        G->Row(r)->SetBLineColor(0x0000FF);
        for (int c = 0; c < 4; ++c) {
            TQXCell* cell = G->Cells(c, r);
            cell->Value = QStringLiteral("値%1").arg(c);
            cell->Indent = 2;
            cell->FontColor = 0x00FF00;
            cell->WrapText = true;
            cell->LeftLineWrite = false;
        }
    }
    G->Cells(0, 1)->SetMarge(1, 2);
    G->GraphCell(2, 3)->PRDA = 100;
    PrintPage();
    G->SetRowCount(1);
    G->SetGraphCol(1);
    G->SetRowCount(5);

    TQXGridEx fresh(Doc.Maker);
    build(fresh);
    fresh.SetGraphCol(1);
    fresh.SetRowCount(5);
    for (int r = 1; r < 5; ++r) {
        EXPECT_EQ(G->Row(r)->Height(), fresh.Row(r)->Height()) << r;
        EXPECT_EQ(G->Row(r)->Fill(), fresh.Row(r)->Fill()) << r;
        EXPECT_EQ(G->Row(r)->BLine().Write, fresh.Row(r)->BLine().Write) << r;
        for (int c = 0; c < 4; ++c) {
            const TQXCell& a = *G->Cells(c, r);
            const TQXCell& b = *fresh.Cells(c, r);
            const auto fields = [](const TQXCell& x) {
                return std::make_tuple(x.Value, x.FontSize, x.Font, x.FontColor, x.Align, x.Indent, x.Fill, x.WrapText,
                                       x.TopLineWrite, x.TopLineColor, x.BottomLineWrite, x.BottomLineColor,
                                       x.LeftLineWrite, x.RightLineWrite, x.Marged(), x.MargeCol(), x.MargeRow(),
                                       x.Pos().X, x.Pos().Y, x.RowNo(), x.ColNo());
            };
            EXPECT_TRUE(fields(a) == fields(b)) << c << ", " << r;
            EXPECT_EQ(G->GraphCell(c, r) != nullptr, fresh.GraphCell(c, r) != nullptr) << c << ", " << r;
        }
    }
    ASSERT_NE(G->GraphCell(1, 3), nullptr);
    EXPECT_EQ(G->GraphCell(1, 3)->PRDA, fresh.GraphCell(1, 3)->PRDA);
    EXPECT_EQ(PrintPage(), Doc.PrintItem(fresh, {0, 800, 596, 0}));
}

TEST_F(Grid, MergedCellSpansItsBlockAndCoveredCellsDrawNothing)
{
    NameCells(*G, 6, 3, 30);
    G->Row(4)->SetHeight(20);
    TQXCell* merged = G->Cells(0, 3);
    merged->SetMarge(2, 5);
    int covered = 0;
    for (int c = 0; c < 3; ++c) {
        for (int r = 3; r < 6; ++r)
            covered += G->Cells(c, r)->Marged();
    }
    EXPECT_EQ(covered, 8);
    EXPECT_FALSE(merged->Marged());
    EXPECT_EQ(merged->Width(), 90);
    EXPECT_EQ(merged->Height(), 15 + 20 + 15);
    const QByteArray page = PrintPage();
    EXPECT_EQ(CellsShown(page).Rows, QStringLiteral("0-3"));
    EXPECT_EQ(CountText(page, QStringLiteral("r3c1")), 0);
    // The block's lines: its top at y 800 - 45 spans the three columns, nothing inside it.
    EXPECT_EQ(LineColorsAt(page, 755).size(), 1);
    EXPECT_EQ(LineColorsAt(page, 740).size(), 0);
}

TEST_F(Grid, APageStrokesItsLinesBeforeItsTextsEachRunOfLinesAsOne)
{
    NameCells(*G, 4, 2, 40);
    G->Row(2)->SetTLineColor(0xBEBEBE);
    const QByteArray page = PrintPage();
    // Every row's top runs across both cells; each column's left line down all four rows.
    std::vector<std::tuple<double, double, double, double, QByteArray>> lines;
    for (const DrawnLine& line : LinesOf(page))
        lines.emplace_back(line.X1, line.Y1, line.X2, line.Y2, line.Color);
    const std::vector<std::tuple<double, double, double, double, QByteArray>> expected = {
        {0, 800, 80, 800, "0 0 0"}, {0, 785, 80, 785, "0 0 0"}, {0, 770, 80, 770, "0.75 0.75 0.75"},
        {0, 755, 80, 755, "0 0 0"}, {0, 800, 0, 740, "0 0 0"},  {40, 800, 40, 740, "0 0 0"}};
    EXPECT_EQ(lines, expected);
    EXPECT_LT(page.lastIndexOf("\rS\r"), page.indexOf("BT\r"));
    EXPECT_EQ(CountText(page, QStringLiteral("r3c1")), 1);
}

TEST_F(Grid, TextsTooWideAreSetSmallerOnlyThoseThatNeverFitAreCutAndEveryCutIsNoted)
{
    NameCells(*G, 1, 4, 40);
    G->Cells(0, 0)->Value = QStringLiteral("とても長い名前");
    G->Cells(1, 0)->Value = QStringLiteral("ab");
    G->Cells(1, 0)->Indent = 4; // indented beyond the cell: no room for any text
    G->Cells(2, 0)->Value = QStringLiteral("245:312:159");
    G->Cells(2, 0)->Align = TQXAlign::alRight;
    G->Cells(3, 0)->Value = QStringLiteral("エネルギー");
    const QByteArray page = PrintPage();
    // Cut at their own size, and the shortened texts kept.
    EXPECT_EQ(G->Cells(0, 0)->Value, QStringLiteral("とても"));
    EXPECT_EQ(G->Cells(1, 0)->Value, QString());
    const std::vector<DrawnText> texts = TextsOf(page);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("とても"));
    EXPECT_EQ(texts[0].Size, 11);
    // The text sits centred in the row: baseline at y - h + (h - size + 1) / 2.
    EXPECT_EQ(texts[0].Y, 800 - 15 + 2.5);
    EXPECT_EQ(texts[0].X, 2);
    // A figure and a caption a little too wide print whole in the largest type, in half points,
    // that keeps them 2 points from the lines (the figure's eleven characters 36.88 points wide
    // at 7, the caption's five squares 7.5 points each at 7.5), still aligned and centred.
    EXPECT_EQ(texts[1].Text, QStringLiteral("245:312:159"));
    EXPECT_EQ(texts[1].Size, 7);
    EXPECT_DOUBLE_EQ(texts[1].X, 81.12); // 80 + 40 - 36.88 - 2
    EXPECT_EQ(texts[1].Y, 800 - 15 + (15 - 7 + 1) / 2.0);
    EXPECT_EQ(texts[2].Text, QStringLiteral("エネルギー"));
    EXPECT_EQ(texts[2].Size, 7.5);
    EXPECT_EQ(G->Cells(3, 0)->Value, QStringLiteral("エネルギー"));
    // Every cut is a layout fault of the grid, on the page it was drawn on.
    ASSERT_EQ(G->LayoutFaults().size(), 2u);
    EXPECT_EQ(G->LayoutFaults()[0].Page, 1);
    EXPECT_EQ(G->LayoutFaults()[0].What, QStringLiteral("cell 0,0 of 38 pt cuts \"とても長い名前\" to \"とても\""));
    EXPECT_EQ(G->LayoutFaults()[1].What, QStringLiteral("cell 1,0 of -2 pt cuts \"ab\" to \"\""));
}

TEST_F(Grid, ALongTextThatGrowsItsRowWrapsAfterABlankInItsOwnType)
{
    NameCells(*G, 3, 2, 150);
    TQXCell* name = G->Cells(0, 1);
    name->Value = QStringLiteral("06153 （たまねぎ類）　たまねぎ　りん茎　生");
    name->WrapText = true;
    name->GrowRow = true;
    G->Cells(0, 2)->Value = QStringLiteral("short");
    G->Cells(0, 2)->WrapText = true;
    G->Cells(0, 2)->GrowRow = true;
    const QByteArray page = PrintPage();
    // 146 points for the lines, 13 squares of 11 points: two lines, a leading of 13 each and
    // two points above and below.
    EXPECT_EQ(G->Row(1)->Height(), 2 * 13 + 4);
    EXPECT_EQ(G->Row(2)->Height(), 15); // a text that fits keeps its row
    const std::vector<DrawnText> texts = TextsOf(page);
    const auto at = [&](const QString& text) {
        const auto it = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.Text == text; });
        return it == texts.end() ? nullptr : &*it;
    };
    // The first line ends at the last blank that fits ("たま" would fit too), in the cell's own
    // type; the blank itself is dropped.
    const DrawnText* first = at(QStringLiteral("06153 （たまねぎ類）"));
    const DrawnText* second = at(QStringLiteral("たまねぎ　りん茎　生"));
    ASSERT_TRUE(first && second) << JoinedTexts(page).toStdString();
    EXPECT_EQ(first->Size, 11);
    EXPECT_EQ(first->Y - second->Y, 13);
    // The row below starts under the taller row.
    EXPECT_EQ(at(QStringLiteral("short"))->Y, 800 - 15 - 30 - 15 + 2.5);
    EXPECT_TRUE(G->LayoutFaults().empty());
    // Printed again, the row keeps its height.
    PrintPage();
    EXPECT_EQ(G->Row(1)->Height(), 30);
}

TEST_F(Grid, AHeadingRowKeptWithTheNextNeverEndsAPage)
{
    // A page of 100 points holds six rows of 15; rows 4 and 5 are headings of row 6.
    const auto firstRowOfPageTwo = [this](std::initializer_list<int> kept) {
        G = std::make_unique<TQXGridEx>(Doc.Maker);
        NameCells(*G, 12, 1);
        for (const int row : kept)
            G->Row(row)->SetKeepWithNext(true);
        PrintPage({0, 800, 596, 700});
        return CellsShown(PrintPage({0, 800, 596, 700})).Rows.section(QLatin1Char('-'), 0, 0);
    };
    EXPECT_EQ(firstRowOfPageTwo({}), QStringLiteral("6"));
    EXPECT_EQ(firstRowOfPageTwo({5}), QStringLiteral("5"));
    EXPECT_EQ(firstRowOfPageTwo({4, 5}), QStringLiteral("4"));
    // Headings that never fit a page with what they head fill the page all the same.
    EXPECT_EQ(firstRowOfPageTwo({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), QStringLiteral("6"));
}

TEST_F(Grid, TextsOfEveryKindAreCutWhereTheirCharactersStopFitting)
{
    // Single bytes, double bytes, half-width kana (single bytes above 0x80), and texts with a
    // character CP932 lacks, cut at several widths: the text kept is what measuring one
    // character after another keeps, 2 points inside the cell.
    const QString texts[] = {
        QStringLiteral("01088 精白米ｺﾒ(うるち) abc"),
        QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ"),
        QStringLiteral("Café au lait とても長い"),
        QStringLiteral("絵😀文字😀です"),
    };
    for (const QString& text : texts) {
        for (const float width : {23.0f, 41.5f, 60.0f, 97.0f}) {
            TQXGridEx grid(Doc.Maker);
            grid.Col(0)->SetWidth(width);
            TQXCell& cell = *grid.Cells(0, 0);
            cell.Value = text;
            // In the smallest type already: the text is cut, not set smaller.
            cell.FontSize = TQXCell::kMinFontSize;
            Doc.PrintItem(grid, {0, 800, 596, 0});
            TPDFContents& canvas = *Doc.Canvas();
            canvas.Font = cell.Font;
            canvas.FontSize = cell.FontSize;
            QString expected;
            float used = 0;
            for (qsizetype i = 0; i < text.size();) {
                const qsizetype n = text[i].isHighSurrogate() ? 2 : 1;
                const float w = canvas.TextWidth(text.mid(i, n)) + (i > 0 ? canvas.CharSpace : 0);
                if (used + w > width - 2)
                    break;
                used += w;
                expected += text.mid(i, n);
                i += n;
            }
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(cell.Value, expected) << qPrintable(text) << " in " << width;
        }
    }
}

TEST_F(Grid, GraphColumnCellsAndTheirLegend)
{
    G->SetColCount(3);
    G->TitleRows = 1;
    G->SetRowCount(3);
    G->SetGraphCol(2);
    EXPECT_EQ(G->GraphCell(2, 0), nullptr);
    ASSERT_NE(G->GraphCell(2, 1), nullptr);
    G->GraphCell(2, 1)->PRDA = 100;
    // Setting the same column again keeps the cells and their values.
    G->SetGraphCol(2);
    EXPECT_EQ(G->GraphCell(2, 1)->PRDA, 100);
    G->SetRowCount(4);
    EXPECT_NE(G->GraphCell(2, 3), nullptr);
    // Another column takes the graph cells; the old one becomes plain again.
    G->SetGraphCol(1);
    EXPECT_EQ(G->GraphCell(2, 1), nullptr);
    EXPECT_NE(G->GraphCell(1, 1), nullptr);
    EXPECT_EQ(G->GraphCell(1, 0), nullptr);
    G->SetGraphCol(5); // not below ColCount: ignored
    EXPECT_EQ(G->GraphCol(), 1);
    G->SetGraphCol(-1);
    EXPECT_EQ(G->GraphCol(), -1);
    EXPECT_EQ(G->GraphCell(1, 1), nullptr);
    G->SetGraphCol(2);
    const QByteArray page = PrintPage();
    // The legend: two lines under the last row, 13 points apart (the width of "■" + 2).
    const float lastRow = 800 - 4 * 15;
    EXPECT_EQ(TextAt(page, lastRow - 11), QStringLiteral("グラフマーク:"));
    EXPECT_EQ(TextAt(page, lastRow - 11 - 13), QStringLiteral("グラフカラー:"));
    EXPECT_TRUE(JoinedTexts(page).contains(QStringLiteral("推定平均必要量　　 |▲|推奨量　　　　　　 |▲|目安量")));
    EXPECT_TRUE(JoinedTexts(page).endsWith(QStringLiteral("摂取過多　 |■|摂取基準外 ")));
}

TEST_F(Grid, GraphCellPlacesItsBarAndMarkersWhereTheValuesSay)
{
    G->SetColCount(1);
    G->SetRowCount(1);
    G->SetGraphCol(0);
    G->Col(0)->SetWidth(200);
    G->Row(0)->SetHeight(30);
    TQXISCell* cell = G->GraphCell(0, 0);
    cell->PRDA = 100;
    cell->PIntake = 50;
    const QByteArray page = PrintPage();
    // The reference lies at 80 % of the width: 1.6 points a unit from GL = 3.
    EXPECT_DOUBLE_EQ(cell->GraphScale, 1.6);
    EXPECT_EQ(cell->GR, 197);
    const std::vector<DrawnLine> lines = LinesOf(page);
    // The bar ends at half of 80 %, shaded from DownerMark's shadow up to its bright colour.
    const auto bar = std::find_if(lines.begin(), lines.end(), [](const DrawnLine& l) { return l.X1 == 3 && l.X2 == 83; });
    ASSERT_NE(bar, lines.end());
    EXPECT_EQ(bar->Color, QByteArray("0.5 0.5 0.5")); // 166 / 1.3 = 128
    // The recommended amount's triangle has its apex at 163, on the marker band's top.
    EXPECT_TRUE(page.contains("163 " + FloatToPDFNum(cell->MT) + " m\r"));
    // An intake at the upper level is drawn in ULMark's shades and stops at GR.
    cell->PUL = 60;
    cell->PIntake = 500;
    cell->ShadowColor = 0x3F4140;
    const std::vector<DrawnLine> over = LinesOf(PrintPage());
    const auto ul = std::find_if(over.begin(), over.end(), [](const DrawnLine& l) { return l.X1 == 3 && l.Y1 == l.Y2; });
    ASSERT_NE(ul, over.end());
    EXPECT_EQ(ul->X2, 197);
    EXPECT_EQ(ul->Color, QByteArray("0.77 0.11 0.13")); // 0x2925FF / 1.3
}

TEST_F(Grid, GraphCellWithoutUsableReferenceDrawsWithoutDividingByZero)
{
    G->SetColCount(1);
    G->SetRowCount(3);
    G->SetGraphCol(0);
    G->Col(0)->SetWidth(100);
    // A goal of 0 with an upper bound (not a range), nothing at all, and a range whose bounds
    // are given the wrong way round.
    G->GraphCell(0, 0)->PGUL = 5;
    G->GraphCell(0, 0)->PRDA = 10;
    G->GraphCell(0, 0)->PIntake = 5;
    G->GraphCell(0, 1)->PIntake = 5;
    G->GraphCell(0, 2)->PValType = TValType::Between;
    G->GraphCell(0, 2)->PDG = 40;
    G->GraphCell(0, 2)->PGUL = 20;
    const QByteArray page = PrintPage();
    EXPECT_DOUBLE_EQ(G->GraphCell(0, 0)->GraphScale, 8);
    EXPECT_DOUBLE_EQ(G->GraphCell(0, 1)->GraphScale, 1);
    EXPECT_DOUBLE_EQ(G->GraphCell(0, 2)->GraphScale, 2);
    EXPECT_EQ(G->GraphCell(0, 2)->PGUL, 40);
    EXPECT_FALSE(page.contains("nan"));
    EXPECT_FALSE(page.contains("inf"));
}
