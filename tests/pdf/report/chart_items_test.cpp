// Text box, radar, PFC and line charts: where they place their texts and points.

#include "layout_helpers.h"
#include "memory_doc.h"
#include "pdf/report/line_graph.h"
#include "pdf/report/pfc_chart.h"
#include "pdf/report/radar_chart.h"
#include "pdf/report/text_box.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

namespace {

const TPDFRect kPage{0, 800, 596, 0};

std::vector<DrawnLine> DataLines(const QByteArray& page)
{
    std::vector<DrawnLine> lines;
    for (const DrawnLine& line : LinesOf(page)) {
        if (line.Width == 3)
            lines.push_back(line);
    }
    return lines;
}

const DrawnText* Find(const std::vector<DrawnText>& texts, const QString& text)
{
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.Text == text; });
    return it == texts.end() ? nullptr : &*it;
}

} // namespace

TEST(ChartItems, TextBoxDrawsItsLinesFromOneLineBelowTheFrameAsFarAsTheHeightAllows)
{
    MemoryDoc doc;
    TQXPrintText box(doc.Maker);
    box.Value = QStringLiteral("一\r\n二\r\n三\r\n四\r\n五\r\n六");
    bool done = false;
    const QByteArray page = doc.PrintItem(box, {0, 800, 200, 740}, &done);
    EXPECT_TRUE(done);
    EXPECT_TRUE(box.PrintEnd);
    EXPECT_EQ(JoinedTexts(page), QStringLiteral("一|二|三|四"));
    const std::vector<DrawnText> texts = TextsOf(page);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[size_t(i)].Y, 786 - 11 * i);
        EXPECT_EQ(texts[size_t(i)].X, 3);
    }
    // The lines left out are a layout fault; blank lines left out are none.
    ASSERT_EQ(box.LayoutFaults().size(), 1u);
    EXPECT_EQ(box.LayoutFaults()[0].What, QStringLiteral("text box leaves lines of \"%1\" out").arg(box.Value));
    TQXPrintText blank(doc.Maker);
    blank.Value = QStringLiteral("一\r\n二\r\n三\r\n四\r\n \r\n\r\n");
    doc.PrintItem(blank, {0, 800, 200, 740});
    EXPECT_TRUE(blank.LayoutFaults().empty());
}

TEST(ChartItems, RadarPutsValuesOnTheirRingsAndLabelsBesideTheirAxes)
{
    MemoryDoc doc;
    TQXPrintRader rader(doc.Maker);
    const double values[] = {150, 100, 1000, 50, 100};
    for (int i = 0; i < 5; ++i)
        rader.AddItem(QStringLiteral("軸%1").arg(i), values[i]);
    rader.SetPrintItemRect(0, 0, 50, 50);
    bool done = false;
    const QByteArray page = doc.PrintItem(rader, kPage, &done);
    EXPECT_TRUE(done);
    // Real rectangle (0, 800, 298, 400): centre (149, 600), graph radius 298 × 60 % / 2.
    const double cx = 149, cy = 600, r = 89.4;
    const std::vector<DrawnLine> lines = DataLines(page);
    ASSERT_FALSE(lines.empty());
    // 150 of 150 lies on the outer ring, straight up; 100 on the red ring (2/3 of the radius).
    EXPECT_NEAR(lines[0].X1, cx, 0.01);
    EXPECT_NEAR(lines[0].Y1, cy + r, 0.01);
    const double a1 = std::numbers::pi / 2 - 2 * std::numbers::pi / 5;
    EXPECT_EQ(lines[0].X2, cx + std::round(r * 2 / 3 * std::cos(a1)));
    EXPECT_EQ(lines[0].Y2, cy + std::round(r * 2 / 3 * std::sin(a1)));
    // The value far beyond the limit is cut at the frame.
    for (const DrawnLine& line : lines) {
        for (const double x : {line.X1, line.X2})
            EXPECT_TRUE(x >= 0 && x <= 298) << x;
        for (const double y : {line.Y1, line.Y2})
            EXPECT_TRUE(y >= 400 && y <= 800) << y;
    }
    // Labels: axis 0 centred above, 1 and 2 starting right of their point, 3 and 4 ending left.
    const std::vector<DrawnText> texts = TextsOf(page);
    const double labelRadius = r + 11 + 3;
    for (int i = 0; i < 5; ++i) {
        const DrawnText* label = Find(texts, QStringLiteral("軸%1").arg(i));
        ASSERT_NE(label, nullptr);
        const double angle = std::numbers::pi / 2 - i * 2 * std::numbers::pi / 5;
        const double px = cx + std::round(labelRadius * std::cos(angle));
        EXPECT_EQ(label->Y, cy - 5.5 + std::round(labelRadius * std::sin(angle)));
        const double width = 11 + 0.479 * 11; // a kanji and a digit
        if (i == 0)
            EXPECT_EQ(label->X, std::round(px - width / 2));
        else if (i <= 2)
            EXPECT_EQ(label->X, px);
        else
            EXPECT_NEAR(label->X, px - width, 0.01);
    }
    EXPECT_NE(Find(texts, QStringLiteral("150")), nullptr);
}

TEST(ChartItems, RadarLimitIsClampedAndARadarWithoutAxesDrawsOnlyItsFrame)
{
    MemoryDoc doc;
    TQXPrintRader rader(doc.Maker);
    const std::pair<float, float> limits[] = {
        {90, 100}, {200, 150}, {120, 120}, {std::numeric_limits<float>::quiet_NaN(), 100}};
    for (const auto& [value, stored] : limits) {
        rader.SetLimitValue(value);
        EXPECT_EQ(rader.LimitValue(), stored) << value;
    }
    bool done = false;
    const QByteArray page = doc.PrintItem(rader, kPage, &done);
    EXPECT_TRUE(done);
    EXPECT_TRUE(LinesOf(page).empty());
    EXPECT_TRUE(TextsOf(page).empty());
    EXPECT_TRUE(page.contains(" c\rs\r")); // the rounded frame
}

TEST(ChartItems, PfcDrawsEachValueAsShareOfItsTarget)
{
    MemoryDoc doc;
    TQXPrintPFC pfc(doc.Maker);
    pfc.SetP(15, 15);
    pfc.SetF(30, 20);
    pfc.SetC(55, 0); // no target: drawn at the centre, not divided by
    pfc.SetPrintItemRect(0, 0, 50, 50);
    const QByteArray page = doc.PrintItem(pfc, kPage);
    // Real rectangle (0, 800, 298, 400): centre (149, 560), radius nearest(400 × 70 % / 2).
    const double cx = 149, cy = 560, r = 140, r100 = r * 100 / 150;
    const std::vector<DrawnLine> lines = DataLines(page);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].X1, cx, 0.01);
    EXPECT_NEAR(lines[0].Y1, cy + r100, 0.01);
    const double fat = std::numbers::pi / 2 - 2 * std::numbers::pi / 3;
    EXPECT_EQ(lines[0].X2, cx + std::round(r * std::cos(fat)));
    EXPECT_EQ(lines[0].Y2, cy + std::round(r * std::sin(fat)));
    EXPECT_EQ(lines[1].X2, cx);
    EXPECT_EQ(lines[1].Y2, cy);
    EXPECT_FALSE(page.contains("nan"));
    // The targets stand at the 100 % ring points, 8 points high.
    const std::vector<DrawnText> texts = TextsOf(page);
    const DrawnText* protein = Find(texts, QStringLiteral("15.0"));
    const DrawnText* fatTarget = Find(texts, QStringLiteral("20.0"));
    ASSERT_NE(protein, nullptr);
    ASSERT_NE(fatTarget, nullptr);
    EXPECT_EQ(protein->Size, 8);
    EXPECT_EQ(protein->X, std::round(cx - 4 * 0.479 * 8 / 2));
    EXPECT_EQ(protein->Y, cy - 5.5 + std::round(r100));
    EXPECT_EQ(fatTarget->Y, cy - 5.5 + std::round(r100 * std::sin(fat)));
    EXPECT_NE(Find(texts, QStringLiteral("タンパク質（P）")), nullptr);
}

TEST(ChartItems, LineGraphOfEqualValuesDrawsOnlyItsMaximumScaleLine)
{
    MemoryDoc doc;
    TQXPrintLGraph graph(doc.Maker);
    graph.GraphName = QStringLiteral("推移");
    graph.AddItem1(QStringLiteral("1日"), 5, 0);
    graph.AddItem1(QStringLiteral("2日"), 5, 1);
    graph.SetPrintItemRect(0, 0, 50, 50);
    const QByteArray page = doc.PrintItem(graph, kPage);
    int scaleLines = 0;
    for (const DrawnLine& line : LinesOf(page))
        scaleLines += line.Color == "0.73 0.73 0.73";
    EXPECT_EQ(scaleLines, 1);
    const QString texts = JoinedTexts(page);
    EXPECT_EQ(texts.count(QStringLiteral("5.0")), 1);
    EXPECT_TRUE(texts.startsWith(QStringLiteral("推移|5.0|●|●|1日|2日")));
}
