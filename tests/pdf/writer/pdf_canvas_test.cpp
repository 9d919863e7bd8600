// Page drawing: the operators each drawing operation writes, and measuring and wrapping text.

#include "memory_doc.h"

#include <gtest/gtest.h>

namespace {

class Canvas : public ::testing::Test {
protected:
    QByteArray Take()
    {
        const QByteArray written = Doc.TakePage();
        C = Doc.Canvas();
        return written;
    }

    MemoryDoc Doc;
    TPDFContents* C = Doc.Canvas();
};

const QByteArray kSquare = "\x81\xA1";

} // namespace

TEST_F(Canvas, LinesAndRectanglesWriteEveryStateTheyUse)
{
    C->LineTo(10, 20, 30, 20);
    EXPECT_EQ(Take(), QByteArray("10 20 m\r0 J\r0 0 0 RG \r1 w\r30 20 l\rS\rn\r"));
    C->FillColor = 0xBEBEBE;
    C->FillRect(1, 9, 5, 2);
    EXPECT_EQ(Take(), QByteArray("1 9 m\r1 w\r0 j\r0.75 0.75 0.75 rg \r1 2 l\r5 2 l\r5 9 l\rh\rf\r"));
    // With Clip one "q" per page, "W" in place of "h".
    C->FillRect(1, 9, 5, 2, true);
    C->FillRect(1, 9, 5, 2, true);
    C->CancelClip();
    C->CancelClip();
    const QByteArray clipped = Take();
    EXPECT_EQ(clipped.count("q\r"), 1);
    EXPECT_EQ(clipped.count("\rW\rf\r"), 2);
    EXPECT_EQ(clipped.count("Q\r"), 1);
    EXPECT_FALSE(clipped.contains("\rh\r"));
    C->DrawSoftRect(0, 20, 30, 0);
    EXPECT_EQ(Take(), QByteArray("0 15 m\r1 w\r0 j\r0 0 0 RG \r0 5 l\r0 5 0 0 5 0 c\r25 0 l\r25 0 30 0 30 5 c\r"
                                 "30 15 l\r30 15 30 20 25 20 c\r5 20 l\r5 20 0 20 0 15 c\rs\r"));
    C->FillPoliygon({{0, 0}, {4, 0}, {2, 3}});
    EXPECT_EQ(Take(), QByteArray("0 0 m\r1 w\r0 j\r0 0 0 rg \r4 0 l\r2 3 l\rh\rf\r"));
    C->pSetDash(3, 2, 1);
    C->pSetDash(0, 0, 0);
    EXPECT_EQ(Take(), QByteArray("[3 2]1 d\r[]0 d\r"));
}

TEST_F(Canvas, TextOutWritesLiteralOrHexadecimalStrings)
{
    C->Font = TPDFFontID::fiGothic;
    C->TextOut(10, 20, QStringLiteral("\rhidden"));
    EXPECT_EQ(Take(), QByteArray());
    C->Font = TPDFFontID::fiGothic;
    C->TextOut(10, 20, QStringLiteral("ab"));
    EXPECT_EQ(Take(), QByteArray("BT\r/F0 10 Tf\r0 0 0 rg \r0 TL\r0 Tc\r0 Tw\r10 20 Td\r(ab) Tj\rET\r"));
    C->Font = TPDFFontID::fiGothic;
    C->TextOut(0, 0, QStringLiteral("a(b)\\c\rnext line"));
    EXPECT_TRUE(Take().contains("\r(a\\(b\\)\\\\c) Tj\rET\r"));
    C->Font = TPDFFontID::fiGothic;
    C->TextOut(0, 0, QStringLiteral("a(b)漢"));
    EXPECT_TRUE(Take().contains("\r<612862298ABF> Tj\r"));
    // Half-width katakana are single bytes: a literal string.
    C->Font = TPDFFontID::fiGothic;
    C->TextOut(0, 0, QStringLiteral("ｶﾅ"));
    EXPECT_TRUE(Take().contains("\r(\xB6\xC5) Tj\r"));
}

TEST_F(Canvas, ADrawingWritesOnlyTheStatesThePageDoesNotHoldYet)
{
    // The graphics state carries over from one drawing to the next, text objects included.
    C->LineTo(10, 20, 30, 20);
    C->LineTo(10, 30, 30, 30);
    C->StrokeColor = 0xBEBEBE;
    C->LineTo(10, 40, 30, 40);
    EXPECT_EQ(Take(), QByteArray("10 20 m\r0 J\r0 0 0 RG \r1 w\r30 20 l\rS\rn\r"
                                 "10 30 m\r30 30 l\rS\rn\r"
                                 "10 40 m\r0.75 0.75 0.75 RG \r30 40 l\rS\rn\r"));
    C->Font = TPDFFontID::fiGothic;
    C->TextOut(1, 2, QStringLiteral("a"));
    C->TextOut(3, 4, QStringLiteral("b"));
    C->FontSize = 12;
    C->TextOut(5, 6, QStringLiteral("c"));
    EXPECT_EQ(Take(), QByteArray("BT\r/F0 10 Tf\r0 0 0 rg \r0 TL\r0 Tc\r0 Tw\r1 2 Td\r(a) Tj\rET\r"
                                 "BT\r3 4 Td\r(b) Tj\rET\r"
                                 "BT\r/F0 12 Tf\r5 6 Td\r(c) Tj\rET\r"));
    // A restored state takes back what was set since it was saved: everything is written again.
    C->LineTo(10, 20, 30, 20);
    C->FillRect(1, 9, 5, 2, true);
    C->CancelClip();
    C->LineTo(10, 20, 30, 20);
    EXPECT_TRUE(Take().endsWith("Q\r10 20 m\r0 J\r0 0 0 RG \r1 w\r30 20 l\rS\rn\r"));
}

TEST_F(Canvas, LinesStrokedTogetherShareAPathAndLinesThatGoOnAreJoined)
{
    constexpr TColor grey = 0xBEBEBE;
    const auto line = [](float x1, float y1, float x2, float y2, TColor color = kPDFBlack) {
        return TPDFLine{x1, y1, x2, y2, 1, TLineCapStyle::lcProjectingSquareEnd, color};
    };
    C->StrokeLines({line(0, 10, 5, 10), line(5, 10, 9, 10),            // on along the level: one line
                    line(9, 8, 9, 4), line(9, 4, 9, 0),               // on down the column: one line
                    line(9, 0, 9, 3),                                 // back up: a line of its own
                    line(0, 0, 5, 5), line(5, 5, 9, 9),               // slanting: never joined
                    line(20, 10, 25, 10, grey), line(25, 10, 30, 10), // another stroke: another path
                    line(30, 10, 35, 10)});
    EXPECT_EQ(Take(), QByteArray("2 J\r0 0 0 RG \r1 w\r"
                                 "0 10 m\r9 10 l\r9 8 m\r9 0 l\r9 0 m\r9 3 l\r0 0 m\r5 5 l\r5 5 m\r9 9 l\rS\r"
                                 "0.75 0.75 0.75 RG \r20 10 m\r25 10 l\rS\r"
                                 "0 0 0 RG \r25 10 m\r35 10 l\rS\r"));
    // The properties stay as they were; a line after them writes what it needs.
    C->StrokeLines({line(0, 0, 1, 0, grey)});
    C->LineTo(0, 0, 1, 0);
    EXPECT_EQ(Take(), QByteArray("2 J\r0.75 0.75 0.75 RG \r1 w\r0 0 m\r1 0 l\rS\r0 0 m\r0 J\r0 0 0 RG \r1 0 l\rS\rn\r"));
    C->StrokeLines({});
    EXPECT_EQ(Take(), QByteArray());
}

TEST_F(Canvas, MeasureTextBreaksAfterSpacesDoubleByteCharactersAndCarriageReturns)
{
    C->Font = TPDFFontID::fiCourier; // 5.75 points a byte at 10 points
    const struct {
        QByteArray text;
        float width;
        int bytes;
    } cases[] = {
        {"abcdefgh", 10, 8},          // a single word is never split
        {"ab\r\ncd", 1000, 4},        // the line ends after the byte that follows the CR
        {"abc def", 20, 4},           // breaks after the space
        {"abc def", 18, 4},           // the space that crosses the width stays on the line
        {"ab cd ef", 1000, 8},        // everything fits
        {"", 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C->MeasureText(c.text, c.width), c.bytes) << c.text.constData();
    C->Font = TPDFFontID::fiGothic;
    C->FontSize = 10;
    // Each double-byte character is a break point; the one that crosses the width stays.
    EXPECT_EQ(C->MeasureText(kSquare.repeated(5), 25), 6);
    EXPECT_EQ(C->MeasureText(kSquare.repeated(5), 30), 8);
    EXPECT_EQ(C->MeasureText(kSquare.repeated(5), 45), 10);
}

TEST_F(Canvas, ArrangeTextWrapsEveryLineWithCrLf)
{
    C->Font = TPDFFontID::fiCourier;
    QByteArray lines;
    EXPECT_EQ(C->ArrangeText("ab\r\ncd", lines, 1000), 2);
    EXPECT_EQ(lines, QByteArray("ab\r\ncd\r\n"));
    EXPECT_EQ(C->ArrangeText("aaa bbb ccc", lines, 30), 3);
    EXPECT_EQ(lines, QByteArray("aaa \r\nbbb \r\nccc\r\n"));
    C->Font = TPDFFontID::fiGothic;
    EXPECT_EQ(C->ArrangeText(kSquare.repeated(5), lines, 15), 3);
    EXPECT_EQ(lines, kSquare.repeated(2) + "\r\n" + kSquare.repeated(2) + "\r\n" + kSquare + "\r\n");
}

TEST_F(Canvas, TextOutRectDrawsTheLinesTheHeightAllows)
{
    C->Font = TPDFFontID::fiGothic;
    C->FontSize = 11;
    const QString text = QStringLiteral("一\n二\r\n三\r四\n五\n六");
    // A height of exactly three squares takes the fourth, the one that crosses it.
    EXPECT_FALSE(C->TextOutRect(100, 10, 200, 67, text));
    const QByteArray written = Take();
    EXPECT_EQ(written.count("Tj\r"), 4);
    for (const char* td : {"10 100 Td", "10 89 Td", "10 78 Td", "10 67 Td"})
        EXPECT_TRUE(written.contains(td)) << td;
    EXPECT_FALSE(written.contains("10 56 Td"));
    // Whole when only blank lines are left out.
    EXPECT_TRUE(C->TextOutRect(100, 10, 200, 67, QStringLiteral("一\n二\n三\n四\n \n")));
}
