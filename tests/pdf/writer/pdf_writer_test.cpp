// The PDF writer: objects, numbering, cross-reference table, trailer, fonts and text encoding.

#include "memory_doc.h"
#include "pdf/writer/pdf_text.h"

#include <QBuffer>
#include <QDateTime>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs the action and returns the message of the TPDFError it raises, in UTF-8. No error gives an
// empty array, so comparing with a message also fails when nothing is raised. Other exceptions
// pass through to the test framework.
QByteArray ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TPDFError& e) {
        return e.message().toUtf8();
    }
    return {};
}

// Numbers that deflate poorly, so that a page of them fills the writer's buffer: several
// hundred kilobytes once compressed.
void DrawManyNumbers(TPDFContents& canvas)
{
    // The seed is fixed and the unsigned product wraps at 32 bits, so each run draws the same
    // page. The first step gives x = 87628868, drawn as text at (368, 750).
    quint32 x = 12345;
    for (int i = 0; i < 40000; ++i) {
        x = x * 1664525u + 1013904223u;
        canvas.TextOutAnsi(float(x % 500), float((x >> 9) % 800), QByteArray::number(x));
    }
}

// A device that takes `room` bytes and then fails every write.
class FullDevice : public QIODevice {
public:
    // QIODevice refuses writes until it is open, so the constructor opens it and the tests can
    // pass it straight to BeginDoc.
    explicit FullDevice(qint64 room) : FRoom(room) { open(QIODevice::WriteOnly); }
    QByteArray Taken;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // A write is taken whole or refused whole. With room for 1000 bytes, 600 are taken and a
        // further 500 refused, but 400 after that would still fit. A writer that carried on after
        // a failure would therefore show in Taken.
        if (Taken.size() + size > FRoom) {
            setErrorString(QStringLiteral("デバイスに空き領域がありません"));
            // QIODevice reports a failed write as -1. The error string set before it is the text
            // the test expects EndDoc to raise.
            return -1;
        }
        Taken.append(data, size);
        return size;
    }

private:
    qint64 FRoom;
};

} // namespace

// Objects 1 to 3 are the catalog, the page tree and the document information. Their numbers are
// given out before the first page's 4 and 5, although they are written last.
TEST(PdfWriter, EmptyDocumentHasFiveObjectsAndAConsistentTable)
{
    MemoryDoc doc;
    const PdfInspect pdf = doc.End();
    const QByteArray& file = pdf.Bytes();
    // The page and its contents go out first, the document's own objects at the end.
    EXPECT_TRUE(file.startsWith("%PDF-1.2 \r\n4 0 obj\r\n"));
    EXPECT_EQ(pdf.ObjectCount(), 5);
    EXPECT_EQ(pdf.XrefProblem(), QString());
    // Six entries for five objects: entry 0 is the head of the free list, with generation 65535.
    EXPECT_TRUE(file.contains("xref\r\n0 6\r\n0000000000 65535 f\r\n"));
    // The header "%PDF-1.2 " and its CR LF take 11 bytes, so object 4, the first one written,
    // starts at offset 11.
    EXPECT_TRUE(file.contains(" 00000 n\r\n0000000011 00000 n\r\n")); // object 4
    EXPECT_TRUE(pdf.Trailer().startsWith("trailer\r\n<<\r\n/Size 6\r\n/Root 1 0 R\r\n/Info 3 0 R\r\n>>\r\nstartxref\r\n"));
    EXPECT_TRUE(file.endsWith("\r\n%%EOF\r\n"));
    EXPECT_EQ(pdf.Object(1), "<<\r\n/Type /Catalog\r\n/Pages 2 0 R\r\n>>\r\n");
    EXPECT_EQ(pdf.Object(2), "<<\r\n/Kids [4 0 R ]\r\n/Count 1\r\n/Type /Pages\r\n/MediaBox [ 0 0 596 842 ]\r\n>>\r\n");
    EXPECT_EQ(pdf.Object(4), "<<\r\n/Type /Page\r\n/Parent 2 0 R\r\n/Resources <<\r\n/Font <<\r\n>>\r\n"
                             "/ProcSet [ /PDF /Text ]\r\n>>\r\n/Contents 5 0 R\r\n>>\r\n");
    // An empty page's contents: nothing, compressed (the length is the compressor's).
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<<\r\n/Length [1-9][0-9]*\r\n/Filter /FlateDecode\r\n>>\r\nstream\r\n"))
                    .match(QString::fromLatin1(pdf.Object(5)))
                    .hasMatch());
    EXPECT_TRUE(pdf.Object(5).endsWith("\nendstream\r\n"));
    ASSERT_EQ(pdf.PageContents().size(), 1u);
    EXPECT_EQ(pdf.PageContents()[0], QByteArray(""));
    EXPECT_TRUE(pdf.Object(3).contains("/Producer (MorvitPDF10)\r\n/Author <>\r\n/Title <>\r\n/Subject <>\r\n"));
}

TEST(PdfWriter, ObjectsAreNumberedInCreationOrderAndEachPageListsTheFontsSoFar)
{
    MemoryDoc doc;
    doc.Maker.NewPage(); // objects 6 and 7
    TPDFContents* canvas = doc.Maker.Canvas();
    canvas->Font = TPDFFontID::fiArial;
    canvas->TextOut(10, 20, QStringLiteral("A$(x)"));
    const PdfInspect pdf = doc.End();
    EXPECT_EQ(pdf.XrefProblem(), QString());
    // Pages and their contents take 4 to 7. The font gets its numbers only when it is first used,
    // after the second page was begun.
    EXPECT_EQ(pdf.ObjectCount(), 9); // font 8, its descriptor 9
    // The widths start at code 31, so the first two, 719 and 266, belong to codes 31 and 32. Codes
    // 31 to 255 need 225 entries.
    EXPECT_TRUE(pdf.Object(8).startsWith("<<\r\n/Type /Font\r\n/Name /F0\r\n/Subtype /TrueType\r\n/BaseFont /Arial\r\n"
                                         "/FirstChar 31\r\n/LastChar 255\r\n/Widths [ 719 266 "));
    EXPECT_TRUE(pdf.Object(8).endsWith("/Encoding /WinAnsiEncoding\r\n/FontDescriptor 9 0 R\r\n>>\r\n"));
    EXPECT_EQ(pdf.Object(9), "<<\r\n/Type /FontDescriptor\r\n/FontName /Arial\r\n/Flags 32\r\n"
                             "/FontBBox [ -215 -215 1313 919 ]\r\n/StemV 78\r\n/Ascent 919\r\n/CapHeight 919\r\n"
                             "/Descent -215\r\n/ItalicAngle 0\r\n>>\r\n");
    // The first page ended before the font was first used.
    EXPECT_TRUE(pdf.Object(4).contains("/Font <<\r\n>>"));
    EXPECT_TRUE(pdf.Object(6).contains("/Font <<\r\n/F0 8 0 R\r\n>>"));
    EXPECT_TRUE(pdf.Object(2).contains("/Kids [4 0 R 6 0 R ]\r\n/Count 2\r\n"));
    // "$" stays itself; brackets are escaped in the literal string.
    const QByteArray page2 = pdf.PageContents()[1];
    EXPECT_TRUE(page2.contains("\r(A$\\(x\\)) Tj\r"));
    // The length is that of the compressed operators.
    EXPECT_TRUE(pdf.Object(7).startsWith("<<\r\n/Length " + QByteArray::number(pdf.StreamData(7).size())
                                         + "\r\n/Filter /FlateDecode\r\n>>\r\n"));
}

TEST(PdfWriter, JapaneseFontTakesThreeObjectsAndLatinFontTwoMore)
{
    MemoryDoc doc;
    TPDFContents* canvas = doc.Maker.Canvas();
    canvas->Font = TPDFFontID::fiGothic;
    canvas->TextOut(0, 0, QStringLiteral("献立"));
    canvas->Font = TPDFFontID::fiArial;
    canvas->TextOut(0, 0, QStringLiteral("A"));
    const PdfInspect pdf = doc.End();
    EXPECT_EQ(pdf.XrefProblem(), QString());
    // The empty document's five objects, then the Type0 font, its CID font and its descriptor,
    // then Arial and its descriptor.
    EXPECT_EQ(pdf.ObjectCount(), 10);
    // The font name is its CP932 bytes, each written as # and two hexadecimal digits, because a
    // PDF name cannot hold a space or bytes outside ASCII as they are.
    EXPECT_EQ(pdf.Object(6), "<<\r\n/Type /Font\r\n/Name /F0\r\n/Subtype /Type0\r\n"
                             "/BaseFont /#82#6C#82#72#20#83#53#83#56#83#62#83#4E\r\n/Encoding /90msp-RKSJ-H\r\n"
                             "/DescendantFonts [7 0 R]\r\n>>\r\n");
    const QByteArray cid = pdf.Object(7);
    EXPECT_TRUE(cid.startsWith("<<\r\n/Type /Font\r\n/Name /F0\r\n/Subtype /CIDFontType2\r\n"
                               "/BaseFont /#82#6C#82#72#20#83#53#83#56#83#62#83#4E\r\n/WinCharSet /128\r\n"
                               "/CIDSystemInfo <<\r\n/Registry(Adobe)\r\n/Ordering(Japan1)\r\n/Supplement 2\r\n>>\r\n"
                               "/DW 1000\r\n/W [\r\n1 [ 479 479 "));
    EXPECT_TRUE(cid.contains("479 479]\r\n326 [ 958 479 "));
    // The first run covers CIDs 1 to 95, the tilde at 0x7E included.
    const qsizetype first = cid.indexOf("1 [ ") + 4;
    // The 4 added above steps over "1 [ ", so only widths are counted. Codes 0x20 to 0x7E are 95
    // characters, and a missing one would shift the width of each CID after it.
    EXPECT_EQ(cid.mid(first, cid.indexOf(']', first) - first).simplified().split(' ').size(), 95);
    // "631 631 479" is the range form of /W: first CID, last CID, one width. CID 631 gets 479
    // instead of the default 1000.
    EXPECT_TRUE(cid.endsWith("479 \r\n]\r\n631 631 479\r\n]\r\n\r\n/FontDescriptor 8 0 R\r\n>>\r\n"));
    EXPECT_TRUE(pdf.Object(8).contains("/Flags 4\r\n/FontBBox [ -143 -143 1015 872 ]\r\n"));
    EXPECT_TRUE(pdf.Object(9).contains("/Name /F1\r\n/Subtype /TrueType\r\n/BaseFont /Arial\r\n/FirstChar 31\r\n"));
    // Flag value 32 marks a nonsymbolic font, while the Japanese descriptor above has 4, symbolic.
    EXPECT_TRUE(pdf.Object(10).contains("/Flags 32\r\n"));
    // Resource names follow the order of first use, not the font's identity: Arial is F1 here and
    // F0 in the test before.
    EXPECT_TRUE(pdf.Object(4).contains("/Font <<\r\n/F0 6 0 R\r\n/F1 9 0 R\r\n>>"));
    // Text with a double-byte character goes out whole as a hexadecimal string.
    EXPECT_TRUE(pdf.PageContents()[0].contains("\r<8CA397A7> Tj\r"));
}

TEST(PdfWriter, APageGoesOutByTheTimeTheNextEndsAndTheFileStaysWhole)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TPDFMaker maker;
    maker.BeginDoc(&buffer);
    DrawManyNumbers(*maker.Canvas());
    // Copied before NewPage moves on to another page, to compare with what is inflated from the
    // file at the end.
    const QByteArray first = maker.Canvas()->Buffer();
    EXPECT_EQ(buffer.size(), 0); // nothing goes out while the page is drawn
    maker.NewPage();             // its contents are compressed meanwhile
    maker.Canvas()->TextOut(10, 10, QStringLiteral("二頁目"));
    maker.NewPage();
    // Checked only after the second NewPage. Between the two calls the first page may still be
    // compressing, so how much has reached the buffer by then is not certain.
    EXPECT_TRUE(buffer.data().startsWith("%PDF-1.2 \r\n4 0 obj\r\n")) << buffer.data().left(40).toStdString();
    EXPECT_TRUE(buffer.data().contains("\r\n5 0 obj\r\n<<\r\n/Length "));
    maker.EndDoc(false);
    const PdfInspect pdf(buffer.data());
    EXPECT_EQ(pdf.XrefProblem(), QString());
    ASSERT_EQ(pdf.PageContents().size(), 3u);
    EXPECT_EQ(pdf.PageContents()[0], first);
    EXPECT_EQ(JoinedTexts(pdf.PageContents()[1]), QStringLiteral("二頁目"));
    EXPECT_EQ(pdf.PageContents()[2], QByteArray());
}

TEST(PdfWriter, AWriteThatFailsAtAPageEndIsRaisedByEndDoc)
{
    FullDevice device(1000);
    TPDFMaker maker;
    maker.BeginDoc(&device);
    DrawManyNumbers(*maker.Canvas());
    maker.NewPage(); // the page does not fit: nothing raised while the report is drawn
    maker.Canvas()->TextOut(10, 10, QStringLiteral("二頁目"));
    EXPECT_EQ(ErrorOf([&] { maker.EndDoc(false); }), QStringLiteral("デバイスに空き領域がありません").toUtf8());
    // The maker must leave the printing state even when EndDoc raises.
    EXPECT_FALSE(maker.Printing());
    // The device would have taken a small write, so an empty Taken also shows that the header had
    // not gone out on its own before the large write was refused.
    EXPECT_EQ(device.Taken, QByteArray()); // nothing after the failed write either
}

TEST(PdfWriter, InfoCarriesTheTimeOfEndDoc)
{
    MemoryDoc doc;
    // The PDF date holds whole seconds. An EndDoc at 10:00:00.9 writes 10:00:00, which would lie
    // before an unwidened start time.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const PdfInspect pdf = doc.End();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QByteArray info = pdf.Object(3);
    // The key, the bracket and "D:" are 17 characters, and 14 digits of local time follow. If the
    // key were missing, the text cut out would not parse and isValid would fail.
    const qsizetype at = info.indexOf("/CreationDate (D:") + 17;
    const QDateTime written = QDateTime::fromString(QString::fromLatin1(info.mid(at, 14)), QStringLiteral("yyyyMMddhhmmss"));
    EXPECT_TRUE(written.isValid());
    EXPECT_LE(before, written);
    EXPECT_LE(written, after);
}

// One maker goes through all the states: before BeginDoc, refused by it, printing, ended and
// started again. The messages are compared byte for byte, so a change of wording fails here.
TEST(PdfWriter, MisuseRaisesTheFixedMessages)
{
    TPDFMaker maker;
    EXPECT_EQ(ErrorOf([&] { maker.Canvas(); }), QByteArray("BeginDocが呼び出されていません"));
    EXPECT_EQ(ErrorOf([&] { maker.BeginDoc(nullptr); }), QByteArray("Invarid Stream"));
    maker.SetPageWidth(0); // ignored
    maker.SetPageWidth(842);
    maker.SetPageHeight(596);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    maker.BeginDoc(&buffer);
    EXPECT_EQ(ErrorOf([&] { maker.SetPageHeight(1000); }), QByteArray("出力中はサイズ変更はできません。"));
    EXPECT_EQ(ErrorOf([&] { maker.GetFont(TPDFFontID(9)); }), QByteArray("このフォントは現在サポートされていません (9)"));
    maker.EndDoc(false);
    // The height is still 596: the refused change to 1000 left no trace.
    EXPECT_TRUE(buffer.data().contains("/MediaBox [ 0 0 842 596 ]"));
    EXPECT_EQ(ErrorOf([&] { maker.Canvas(); }), QByteArray("BeginDocが呼び出されていません"));
    // A second document numbers from 1 again.
    QBuffer second;
    second.open(QIODevice::ReadWrite);
    maker.BeginDoc(&second);
    maker.EndDoc(false);
    EXPECT_EQ(PdfInspect(second.data()).ObjectCount(), 5);
}

TEST(PdfText, NumbersAreRoundedHalfUpToTwoDecimals)
{
    // 0.125 is exact in binary, so it really tests the half. Trailing zeros are dropped, and
    // -0.001 must give "0" without a sign.
    const std::pair<double, const char*> cases[] = {
        {596, "596"}, {10.5, "10.5"}, {0.33, "0.33"}, {-2.25, "-2.25"}, {10, "10"},   {0.125, "0.13"},
        {2.004, "2"}, {-1.004, "-1"}, {0, "0"},       {-0.001, "0"},    {0.75, "0.75"}, {1 / 3.0, "0.33"},
    };
    for (const auto& [x, text] : cases)
        EXPECT_EQ(FloatToPDFNum(x), QByteArray(text)) << x;
    // 0xBE is 190, and 190 / 255 = 0.745, which rounds to 0.75.
    EXPECT_EQ(ColorToPDFRGB(0xBEBEBE), QByteArray("0.75 0.75 0.75"));
    // A TColor holds blue in its high byte and red in its low one, so 0xFF0000 is pure blue.
    EXPECT_EQ(ColorToPDFRGB(0xFF0000), QByteArray("0 0 1"));
    EXPECT_EQ(RectToPDFArray({-219, -219, 1188, 1001}), QByteArray("[ -219 -219 1188 1001 ]"));
    // Cross-reference entries have a fixed length of 20 bytes, so the offset is always padded to
    // ten digits.
    EXPECT_EQ(FormatXrefOffset(11), QByteArray("0000000011"));
}

TEST(PdfText, TextBecomesCp932AndUnmappableCharactersTheirCodeUnit)
{
    EXPECT_EQ(ToPDFText(QStringLiteral("a$b~")), QByteArray("a$b~"));
    EXPECT_EQ(ToPDFText(QStringLiteral("献立")), QByteArray("\x8C\xA3\x97\xA7"));
    // The code unit is written as "$" and four hexadecimal digits. A "$" in the text is not
    // escaped, so the output does not tell é from a typed "$00E9".
    EXPECT_EQ(ToPDFText(QStringLiteral("é献")), QByteArray("$00E9\x8C\xA3"));
    EXPECT_EQ(ToPDFText(QStringLiteral("ｱ")), QByteArray("\xB1"));
    EXPECT_EQ(ToPDFText(QString()), QByteArray());
    EXPECT_EQ(EscapePDFText("a(b)c\\d"), QByteArray("a\\(b\\)c\\\\d"));
    EXPECT_EQ(TextToHex("\x8C\xA3"), QByteArray("8CA3"));
}

TEST(PdfFonts, LatinWidthsHoldTheReferenceMeasurements)
{
    struct Row {
        int code;
        int widths[6]; // Century, Century Bold, Arial, Arial Bold, Courier, Courier Bold
    };
    const Row rows[] = {
        {31, {719, 719, 719, 719, 575, 575}},  {32, {266, 267, 266, 266, 575, 575}},
        {48, {533, 533, 533, 533, 575, 575}},  {65, {692, 693, 639, 692, 575, 575}},
        {77, {904, 905, 798, 798, 575, 575}},  {97, {533, 533, 533, 533, 575, 575}},
        {105, {302, 303, 213, 266, 575, 575}}, {160, {275, 276, 266, 266, 575, 575}},
        {255, {515, 515, 479, 533, 575, 575}},
    };
    for (int font = 0; font < 6; ++font) {
        // The loop number is cast to the font, so the columns of the table must stay in the order
        // of TPDFFontID.
        const auto def = CreateFontDef(TPDFFontID(font));
        for (const Row& row : rows)
            EXPECT_EQ(def->GetCharWidth(row.code), row.widths[font]) << "font " << font << " code " << row.code;
        // Code 0 lies below the first code of the tables, 31, and measures 0.
        EXPECT_EQ(def->GetCharWidth(0), 0);
    }
    for (int code = 31; code < 256; ++code) {
        EXPECT_EQ(CreateFontDef(TPDFFontID::fiCourier)->GetCharWidth(code), 575);
        EXPECT_EQ(CreateFontDef(TPDFFontID::fiCourierBold)->GetCharWidth(code), 575);
    }
    const auto century = CreateFontDef(TPDFFontID::fiCentury);
    // Widths is the array as text for the font object, and 515 is the width of code 255. The cast
    // is unchecked, so it needs Century to stay a TrueType definition.
    EXPECT_TRUE(static_cast<TPDFTrueTypeFontDef*>(century.get())->Widths.endsWith("515 ]"));
}

TEST(PdfFonts, TextIsMeasuredWithTheWidthTables)
{
    MemoryDoc doc;
    TPDFContents* canvas = doc.Maker.Canvas();
    canvas->Font = TPDFFontID::fiArial;
    // Arial's A is 639 thousandths, which at the starting size of 10 points gives 6.39.
    EXPECT_EQ(FloatToPDFNum(canvas->TextWidth(QStringLiteral("A"))), QByteArray("6.39"));
    canvas->Font = TPDFFontID::fiCourier;
    EXPECT_FLOAT_EQ(canvas->TextWidth(QStringLiteral("a b")), 3 * 5.75f);
    canvas->Font = TPDFFontID::fiGothic;
    canvas->FontSize = 11;
    EXPECT_FLOAT_EQ(canvas->TextWidth(QStringLiteral("献")), 11);
    EXPECT_FLOAT_EQ(canvas->TextWidth(QStringLiteral("A")), 479 * 11 / 1000.0f);
    // The tilde and the dollar sign measure as drawn, like every other Latin glyph.
    EXPECT_FLOAT_EQ(canvas->TextWidth(QStringLiteral("~")), 479 * 11 / 1000.0f);
    EXPECT_FLOAT_EQ(canvas->TextWidth(QStringLiteral("$")), 479 * 11 / 1000.0f);
    EXPECT_FLOAT_EQ(canvas->TextWidth(QStringLiteral("ｱ")), 479 * 11 / 1000.0f);
    canvas->CharSpace = 1;
    canvas->WordSpace = 2;
    // 479 thousandths at 11 points are 5.269. CharSpace counts three times for the four characters
    // and WordSpace once, for the space: 31.807 in all.
    EXPECT_FLOAT_EQ(canvas->TextWidth(QStringLiteral("献A B")), 11 + (1 + 5.269f) + (1 + 5.269f + 2) + (1 + 5.269f));
    // Measuring alone brings the font into the document.
    const PdfInspect pdf = doc.End();
    // Gothic is the third font measured, after Arial and Courier, hence F2, although no text was
    // drawn.
    EXPECT_TRUE(pdf.Object(4).contains("/F2 "));
}
