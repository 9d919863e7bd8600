// What a document drawn with every operation of the canvas draws stays the same from one build
// of the writer to the next: awkward numbers, every font, colours, clipping, texts in every
// encoding path and several pages. The sample reports are checked the same way beside their
// other tests. When a change is meant to alter the output, look at the new file and update the
// digest.

#include "memory_doc.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Properties are set between the drawings, and the page writes a state only when it differs from
// the one it holds. Moving a line here therefore changes the operators written and the digest with
// them.
void DrawShapes(TPDFContents& c)
{
    c.LineTo(10, 20, 30, 20);
    c.LineWidth = 0.125f;
    c.StrokeColor = 0x123456;
    c.LineCapStyle = TLineCapStyle::lcRoundEnd;
    c.LineTo(-12.345f, 0.005f, 595.999f, 841.995f);
    c.LineWidth = 2.675f;
    c.StrokeColor = 0x80000005; // a system colour
    c.LineCapStyle = TLineCapStyle::lcProjectingSquareEnd;
    c.LineTo(12345.678f, -0.004f, 1e-7f, 99999.5f);
    // Neither NaN nor infinity has a form as a PDF number, so the digest fixes whatever the number
    // conversion writes for them.
    c.LineTo(std::numeric_limits<float>::quiet_NaN(), 1, 2, std::numeric_limits<float>::infinity());
    c.LineJoinStyle = TLineJoinStyle::ljRoundJoin;
    c.FillColor = 0xBEBEBE;
    c.DrawRect(42, 800, 554.5f, 780.25f);
    c.FillRect(1, 9, 5, 2);
    c.DrawAndFillRect(100.1f, 200.2f, 300.3f, 100.4f);
    c.DrawRect(0, 10, 10, 0, true);
    c.FillRect(0, 10, 10, 0, true);
    // The two clipped rectangles above are ended by one CancelClip. Clipping would otherwise carry
    // over to the shapes that follow.
    c.CancelClip();
    c.LineJoinStyle = TLineJoinStyle::ljBevelJoin;
    c.DrawSoftRect(0, 20, 30, 0, true);
    c.DrawAndFillRect(1, 2, 3, 4, true);
    c.CancelClip();
    c.DrawSoftRect(50.33f, 70.66f, 80.99f, 40.01f);
    c.FillPoliygon({{0, 0}, {4.444f, 0}, {2.5f, 3.125f}, {-1, 1.5f}});
    // An empty list has no first point to move to, so this call must get by without reading one.
    c.FillPoliygon({});
}

void DrawOperators(TPDFContents& c)
{
    c.pSaveGState();
    c.pSetDash(3, 2, 1);
    c.pSetDash(0, 4, 0);
    // Zero dash and gap write "[]0 d", the solid line, which ends the two patterns set above.
    c.pSetDash(0, 0, 0);
    c.pSetMitterLimit(10.5f);
    c.pSetFlatness(0.333f);
    c.pSetLineJoin(TLineJoinStyle::ljBevelJoin);
    c.pSetLineCap(TLineCapStyle::lcRoundEnd);
    c.pMoveTo(1, 2);
    c.pCurveTo(1.5f, 2.5f, 3.25f, 4.75f, 5, 6);
    c.pLineTo(7, 8);
    c.pClosePath();
    c.pEofillStroke();
    c.pCEofillStroke();
    c.pCFillStroke();
    c.pEofillPath();
    c.pEoclip();
    c.pEndPath();
    c.pRestoreGState();
    c.pBeginText();
    // Showing text needs a font set first. This block writes its operators directly, so nothing
    // selects one for it as TextOut does.
    c.pSetFontAndSize(TPDFFontID::fiCourierBold, 9.75f);
    c.pSetHolizontalScaling(80);
    c.pSetTextRendering(TTextRenderingMode::trFillThenStroke);
    c.pSetLeading(12);
    c.pMoveTextPoint(72, 700);
    c.pShowText("plain (text)");
    c.pMoveToNextLine();
    c.pTextShowNextLine("next \\ line");
    // The J calls take bytes that are already CP932: these four are 献立.
    c.pJTextShowNextLine("\x8C\xA3\x97\xA7");
    c.pShowJText("\x82\xA0");
    c.pEndText();
}

void DrawTexts(TPDFContents& c)
{
    const TPDFFontID fonts[] = {TPDFFontID::fiCentury, TPDFFontID::fiCenturyBold, TPDFFontID::fiArial,
                                TPDFFontID::fiArialBold, TPDFFontID::fiCourier, TPDFFontID::fiCourierBold,
                                TPDFFontID::fiMincyo,  TPDFFontID::fiGothic};
    float y = 580;
    for (const TPDFFontID font : fonts) {
        c.Font = font;
        c.FontSize = 10.5f;
        c.TextOut(40, y, QStringLiteral("Energy (kcal) $12.50 ~ a\\b"));
        // Right-aligned at x = 300 by the measured width, so the font and size must be set before.
        // In Gothic three full-width characters at 10.5 take 31.5 points and the text starts at
        // 268.5.
        c.TextOut(300 - c.TextWidth(QStringLiteral("献立表")), y, QStringLiteral("献立表"));
        y -= 13.7f;
    }
    c.Font = TPDFFontID::fiGothic;
    c.FillColor = 0xFF0000;
    c.FontSize = 7.25f;
    c.TextOut(10, 10, QStringLiteral("ｶﾀｶﾅ ﾃｷｽﾄ"));
    c.TextOut(10, 20, QStringLiteral("é献😀①"));         // no CP932 form for the first and third
    c.TextOut(10, 30, QStringLiteral("一行目\r二行目")); // only up to the CR
    c.TextOut(10, 40, QString());
    // Leading stays at 1.5 to the end of the function, while CharSpace and WordSpace are put back
    // to 0 before the last box.
    c.Leading = 1.5f;
    c.CharSpace = 0.25f;
    c.WordSpace = 1;
    c.TextOut(10, 50, QStringLiteral("spaced out words"));
    c.Font = TPDFFontID::fiMincyo;
    c.FontSize = 9;
    // The arguments are top, left, right and bottom: a box 120 wide and 60 high. The text mixes CR
    // LF, a lone CR and a lone LF as line ends.
    c.TextOutRect(500, 40, 160, 440,
                  QStringLiteral("備考：推奨量（RDA）に満たない栄養素は、献立を見直してください。\r\n"
                                 "Second paragraph with long English words that wrap.\rThird\nFourth line"));
    c.CharSpace = 0;
    c.WordSpace = 0;
    c.Font = TPDFFontID::fiArial;
    c.TextOutRect(100, 40, 60, 90, QStringLiteral("cut by the height of the box, cut by the height"));
}

// Returns the bytes of a finished six-page file: one page from BeginDoc, two more for operators
// and texts, then three of table rows. The buffer is read only after EndDoc, which writes the
// document's own objects and the cross-reference table.
QByteArray DrawnDocument()
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TPDFMaker maker;
    maker.SetPageWidth(842);
    maker.SetPageHeight(595);
    maker.Author = QStringLiteral("管理栄養士");
    maker.Title = QStringLiteral("見本 (1)");
    maker.Creator = QStringLiteral("Sorvane");
    maker.Subject = QStringLiteral("é");
    maker.BeginDoc(&buffer);
    DrawShapes(*maker.Canvas());
    maker.NewPage();
    DrawOperators(*maker.Canvas());
    maker.NewPage();
    DrawTexts(*maker.Canvas());
    for (int page = 0; page < 3; ++page) {
        maker.NewPage();
        TPDFContents& c = *maker.Canvas();
        for (int row = 0; row < 40; ++row) {
            // Row 39 has its line at 560 - 39 * 13.5 = 33.5, so all forty rows stay on the page.
            const float top = 560 - row * 13.5f;
            c.LineTo(42, top, 42 + 7 * 64.3f, top);
            // Changing the font on each row makes each first text write its font again instead of
            // relying on the state the page holds.
            c.Font = row % 2 ? TPDFFontID::fiGothic : TPDFFontID::fiCentury;
            c.TextOut(44, top - 11, QStringLiteral("食品%1 だいこん").arg(page * 40 + row));
            c.TextOut(120, top - 11, QString::number(row * 0.37 + page * 1.25, 'f', 2));
        }
    }
    maker.EndDoc(false);
    return buffer.data();
}

} // namespace

TEST(PdfBytes, DocumentDrawnWithEveryOperationKeepsItsDrawing)
{
    const QByteArray bytes = DrawnDocument();
    const PdfInspect pdf(bytes);
    EXPECT_EQ(pdf.XrefProblem(), QString());
    const QByteArray digest = ContentsDigest(pdf);
    if (digest != "7da57b31e90fe60a6bcd98de96717a612b019cdd5d50f2b2f140e5857f610299") {
        // The name is fixed, so a later failing run replaces the file. The message carries the new
        // digest, ready to copy once the drawing has been looked at.
        QFile out(QDir::temp().filePath(QStringLiteral("pdf-bytes-drawn.pdf")));
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        ADD_FAILURE() << "the document differs; written to " << out.fileName().toStdString() << " (" << digest.toStdString() << ")";
    }
}
