// Text box, radar, PFC and line charts: where they place their texts and points.

#include "chart_check.h"
#include "layout_helpers.h"
#include "memory_doc.h"
#include "pdf/report/line_graph.h"
#include "pdf/report/pfc_chart.h"
#include "pdf/report/radar_chart.h"
#include "pdf/report/text_box.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

namespace {

// Left, top, right, bottom, with y growing upwards: a chart given 50 by 50 from 0, 0 takes the
// upper left quarter, 298 by 400.
const TPDFRect kPage{0, 800, 596, 0};

// The polygon of the values is picked out by its line width of 3. Drawing order is kept, so
// lines[0] is the first edge, from axis 0 to axis 1.
std::vector<DrawnLine> DataLines(const QByteArray& page)
{
    std::vector<DrawnLine> lines;
    for (const DrawnLine& line : LinesOf(page)) {
        if (line.Width == 3)
            lines.push_back(line);
    }
    return lines;
}

// Gives the first match in drawing order. The pointer goes into the caller's vector, which must
// outlive it.
const DrawnText* Find(const std::vector<DrawnText>& texts, const QString& text)
{
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.Text == text; });
    return it == texts.end() ? nullptr : &*it;
}

} // namespace

// The box is 60 high. Baselines are expected at 786, 775, 764 and 753; a fifth at 742 would be
// only 2 above the bottom edge, so it is left out along with the sixth.
TEST(ChartItems, TextBoxDrawsItsLinesFromOneLineBelowTheFrameAsFarAsTheHeightAllows)
{
    MemoryDoc doc;
    TQXPrintText box(doc.Maker);
    box.Value = QStringLiteral("一\r\n二\r\n三\r\n四\r\n五\r\n六");
    bool done = false;
    const QByteArray page = doc.PrintItem(box, {0, 800, 200, 740}, &done);
    // Leaving lines out does not make printing fail; the loss is expected among the layout faults
    // instead.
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
    // Four lines fill the box as before; what follows is a space and empty lines, so no text is
    // lost.
    blank.Value = QStringLiteral("一\r\n二\r\n三\r\n四\r\n \r\n\r\n");
    doc.PrintItem(blank, {0, 800, 200, 740});
    EXPECT_TRUE(blank.LayoutFaults().empty());
}

TEST(ChartItems, RadarPutsValuesOnTheirRingsAndLabelsBesideTheirAxes)
{
    MemoryDoc doc;
    TQXPrintRader rader(doc.Maker);
    // With 150 on the outer ring, 1000 would lie 596 from the centre at -54 degrees, near (499,
    // 118) and far outside the frame, so its two edges have to be clipped.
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
    // Axes go clockwise from the top, 72 degrees apart, so axis 1 lies at 18 degrees. The offset
    // is rounded before the centre is added: 59.6 × cos 18° = 56.7 gives x = 149 + 57 = 206.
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
        // Half of the 11-point text height comes off to centre the text on its point: axis 0 gives
        // 600 - 5.5 + 103 = 697.5.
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
    // The limit is held between 100 and 150. NaN is a case of its own because comparisons with it
    // are false, so a plain clamp could let it through; it has to end as 100.
    const std::pair<float, float> limits[] = {
        {90, 100}, {200, 150}, {120, 120}, {std::numeric_limits<float>::quiet_NaN(), 100}};
    for (const auto& [value, stored] : limits) {
        rader.SetLimitValue(value);
        EXPECT_EQ(rader.LimitValue(), stored) << value;
    }
    bool done = false;
    const QByteArray page = doc.PrintItem(rader, kPage, &done);
    EXPECT_TRUE(done);
    // LinesOf skips curved paths, so an empty result still allows the rounded frame, which is
    // looked for in the raw operators below.
    EXPECT_TRUE(LinesOf(page).empty());
    EXPECT_TRUE(TextsOf(page).empty());
    EXPECT_TRUE(page.contains(" c\rs\r")); // the rounded frame
}

TEST(ChartItems, PfcDrawsEachValueAsShareOfItsTarget)
{
    MemoryDoc doc;
    TQXPrintPFC pfc(doc.Maker);
    // Values are drawn as shares of their targets, with 150 % on the outer ring: 15 of 15 lies at
    // 100 % and 30 of 20 at 150 %.
    pfc.SetP(15, 15);
    pfc.SetF(30, 20);
    pfc.SetC(55, 0); // no target: drawn at the centre, not divided by
    pfc.SetPrintItemRect(0, 0, 50, 50);
    const QByteArray page = doc.PrintItem(pfc, kPage);
    // Real rectangle (0, 800, 298, 400): centre (149, 560), radius nearest(400 × 70 % / 2).
    const double cx = 149, cy = 560, r = 140, r100 = r * 100 / 150;
    const std::vector<DrawnLine> lines = DataLines(page);
    // The edges must be stroked as separate lines: LinesOf would leave out a polygon drawn as one
    // path of several segments or closed with h.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].X1, cx, 0.01);
    EXPECT_NEAR(lines[0].Y1, cy + r100, 0.01);
    const double fat = std::numbers::pi / 2 - 2 * std::numbers::pi / 3;
    EXPECT_EQ(lines[0].X2, cx + std::round(r * std::cos(fat)));
    EXPECT_EQ(lines[0].Y2, cy + std::round(r * std::sin(fat)));
    EXPECT_EQ(lines[1].X2, cx);
    EXPECT_EQ(lines[1].Y2, cy);
    EXPECT_FALSE(page.contains("nan"));
    // The targets stand at the 100 % ring points, 8 points high, where the polygon leaves them
    // room: the carbohydrate's point is free; the polygon runs through the protein's (its value
    // is on target) and along the fat axis, so theirs stand beside them, clear of its lines.
    const std::vector<DrawnText> texts = TextsOf(page);
    const DrawnText* protein = Find(texts, QStringLiteral("15.0"));
    const DrawnText* fatTarget = Find(texts, QStringLiteral("20.0"));
    const DrawnText* carTarget = Find(texts, QStringLiteral("0.0"));
    ASSERT_NE(protein, nullptr);
    ASSERT_NE(fatTarget, nullptr);
    ASSERT_NE(carTarget, nullptr);
    EXPECT_EQ(protein->Size, 8);
    const double car = fat - 2 * std::numbers::pi / 3;
    // "0.0" is three characters of 0.479 × 8 points, so half its width is 5.7. The ring point is
    // 81 left of the centre: 149 - 81 - 5.7 rounds to 62.
    EXPECT_EQ(carTarget->X, std::round(cx + std::round(r100 * std::cos(car)) - 3 * 0.479 * 8 / 2));
    EXPECT_EQ(carTarget->Y, cy - 5.5 + std::round(r100 * std::sin(car)));
    // Measures from the middle of the text to its ring point; a target moved out of the polygon's
    // way may stand up to 33 away.
    EXPECT_LE(std::hypot(protein->X + 4 * 0.479 * 8 / 2 - cx, protein->Y + 5.5 - (cy + r100)), 33);
    EXPECT_LE(std::hypot(fatTarget->X + 4 * 0.479 * 8 / 2 - (cx + r100 * std::cos(fat)), fatTarget->Y + 5.5 - (cy + r100 * std::sin(fat))), 33);
    const std::vector<ShownText> shown = ShownTexts(page, doc.Maker);
    EXPECT_EQ(CrossedTexts(shown, lines, 3), QStringList());
    EXPECT_EQ(CoveringTexts(shown), QStringList());
    EXPECT_NE(Find(texts, QStringLiteral("タンパク質（P）")), nullptr);
}

TEST(ChartItems, PfcTargetsStandClearOfThePolygonAndOfEachOther)
{
    // The chart of the assessment (A3 landscape), with values on, inside and beyond the targets.
    const TPDFRect a3{0, 842, 1191, 0};
    // The first case equals the targets set below, so the polygon's corners fall on the very
    // points where the targets would stand. All zeros shrink the polygon to the centre, and 60
    // against 25.3 is 237 %, past the 150 % ring.
    const struct {
        double P, F, C;
    } cases[] = {
        {16.8, 25.3, 57.8}, {13.0, 16.5, 70.5}, {8, 20, 72}, {20, 40, 40}, {25, 37, 38}, {0, 0, 0}, {5, 60, 35},
    };
    for (const auto& c : cases) {
        MemoryDoc doc;
        TQXPrintPFC pfc(doc.Maker);
        pfc.SetP(c.P, 16.8);
        pfc.SetF(c.F, 25.3);
        pfc.SetC(c.C, 57.8);
        pfc.SetPrintItemRect(78, 41, 64, 22);
        const QByteArray page = doc.PrintItem(pfc, a3);
        const std::vector<ShownText> shown = ShownTexts(page, doc.Maker);
        ASSERT_EQ(shown.size(), 6u);
        std::vector<ShownText> targets;
        // The targets are told from the axis names by their leading digit. Only they are held to
        // stay clear of the polygon, while covering is checked for all six texts.
        std::copy_if(shown.begin(), shown.end(), std::back_inserter(targets),
                     [](const ShownText& t) { return t.Text.front().isDigit(); });
        ASSERT_EQ(targets.size(), 3u) << c.P;
        EXPECT_EQ(CrossedTexts(targets, DataLines(page), 3), QStringList()) << c.P << " " << c.F << " " << c.C;
        EXPECT_EQ(CoveringTexts(shown), QStringList()) << c.P << " " << c.F << " " << c.C;
        for (const ShownText& text : shown) {
            const TPDFRect& frame = pfc.RealRect();
            EXPECT_TRUE(text.Box.Left >= frame.Left && text.Box.Right <= frame.Right && text.Box.Bottom >= frame.Bottom
                        && text.Box.Top <= frame.Top)
                << text.Text.toStdString();
        }
        // The chart's own record must agree with what was measured from the page.
        EXPECT_TRUE(pfc.OverlappingTexts().empty());
    }
}

TEST(ChartItems, RadarLabelsOfManyAxesCoverNoOtherAndStayBesideTheirAxesInTheFrame)
{
    // The nutrients of the goal-attainment report; on a frame about as wide as the report's on A3
    // landscape and on a narrow one, where the long names reach the frame's sides.
    const QStringList names = QStringLiteral(
        "ｴﾈﾙｷﾞｰ たんぱく質 たんぱく質エネルギー比率 脂質エネルギー比率 飽和脂肪酸エネルギー比率 n-6系脂肪酸 n-3系脂肪酸 "
        "炭水化物エネルギー比率 食物繊維 ビタミンA ビタミンD ビタミンE ビタミンK ビタミンB1 ビタミンB2 ナイアシン ビタミンB6 "
        "ビタミンB12 葉酸 パントテン酸 ビオチン ビタミンC 食塩相当量 カリウム カルシウム マグネシウム リン 鉄 亜鉛 銅 マンガン "
        "ヨウ素 セレン クロム モリブデン").split(QLatin1Char(' '));
    const TPDFRect a4{0, 842, 596, 0};
    for (const int width : {100, 50}) {
        MemoryDoc doc;
        TQXPrintRader rader(doc.Maker);
        // Values climb by 7 and wrap at 160: axis 22 gets 154, beyond the outer ring, and axis 23
        // gets 1, so the polygon has both long spikes and points near the centre.
        for (int i = 0; i < names.size(); ++i)
            rader.AddItem(names[i], i * 7 % 160);
        rader.SetPrintItemRect(2, 0, width, 80);
        rader.SetDefaultFontSize(11);
        const QByteArray page = doc.PrintItem(rader, a4);
        const std::vector<ShownText> shown = ShownTexts(page, doc.Maker);
        // The count shows that no name was dropped to make room; three further texts are drawn
        // besides them.
        ASSERT_EQ(shown.size(), size_t(names.size()) + 3);
        EXPECT_EQ(CoveringTexts(shown), QStringList()) << width;
        EXPECT_EQ(CrossedTexts(shown, DataLines(page), 3), QStringList()) << width;
        EXPECT_TRUE(rader.OverlappingTexts().empty()) << width;
        EXPECT_TRUE(rader.LayoutFaults().empty()) << width;
        const TPDFRect& frame = rader.RealRect();
        const double cx = (frame.Left + frame.Right) / 2.0;
        const double cy = (frame.Top + frame.Bottom) / 2.0;
        const double labelRadius = (frame.Right - frame.Left) * 0.3 + 11 + 3;
        for (int i = 0; i < names.size(); ++i) {
            const auto label = std::find_if(shown.begin(), shown.end(), [&](const ShownText& t) { return t.Text == names[i]; });
            ASSERT_NE(label, shown.end());
            const TChartBox& box = label->Box;
            EXPECT_TRUE(box.Left >= frame.Left && box.Right <= frame.Right && box.Bottom >= frame.Bottom && box.Top <= frame.Top)
                << names[i].toStdString() << " " << width;
            // Within a line or two of the end of its axis, where the frame leaves room beside it.
            if (width < 100)
                continue;
            const double angle = std::numbers::pi / 2 - i * 2 * std::numbers::pi / names.size();
            const double px = cx + labelRadius * std::cos(angle);
            const double py = cy + labelRadius * std::sin(angle);
            // Distance from the axis end to the nearest edge of the box, 0 while the point is
            // within its span. With a box from 110 to 150 and px = 100, dx is 10.
            const double dx = std::max({box.Left - px, 0.0, px - box.Right});
            const double dy = std::max({box.Bottom - py, 0.0, py - box.Top});
            EXPECT_LE(std::hypot(dx, dy), 25) << names[i].toStdString() << " " << width;
        }
    }
    // A frame with no room for them: the labels that cover another are layout faults.
    MemoryDoc doc;
    TQXPrintRader crowded(doc.Maker);
    for (int i = 0; i < names.size(); ++i)
        crowded.AddItem(names[i], 100);
    crowded.SetPrintItemRect(2, 0, 12, 10);
    doc.PrintItem(crowded, a4);
    // These stop the test before front() is called on an empty list.
    ASSERT_FALSE(crowded.OverlappingTexts().empty());
    ASSERT_FALSE(crowded.LayoutFaults().empty());
    const auto [text, other] = crowded.OverlappingTexts().front();
    // The fault must name the same pair, in the same order, as the chart's record; it need not be
    // the first fault.
    const auto named = [&](const TLayoutFault& f) { return f.What == QStringLiteral("chart text \"%1\" over \"%2\"").arg(text, other); };
    EXPECT_TRUE(std::any_of(crowded.LayoutFaults().begin(), crowded.LayoutFaults().end(), named));
}

// With both values at 5 the lowest and highest are the same, so the scale has no range to divide
// and its single line must carry "5.0" just once.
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
    // Fixes the drawing order: title, scale, points, then day labels. Texts after these are left
    // open.
    EXPECT_TRUE(texts.startsWith(QStringLiteral("推移|5.0|●|●|1日|2日")));
}
