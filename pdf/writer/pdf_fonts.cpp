/*
 * Builds the definitions of the writer's fonts and turns them into the font dictionaries of the
 * file. CreateFontDef picks a Latin or a Japanese builder, which fills both the width array text
 * for the viewer and Widths256 for measuring, so the two must stay in step. TPDFFont::SetFontDef
 * then takes the definition over and creates the descriptor and descendant objects, which keep
 * pointing into it. GetObjectBody writes each dictionary from that definition, so a font needs one
 * before it is written.
 */
#include "pdf/writer/pdf_fonts.h"

#include "pdf/writer/latin_widths.h"
#include "pdf/writer/pdf_text.h"
#include "pdf/writer/pdf_writer.h"

namespace {

const QByteArray kCrLf = "\r\n";

struct LatinFont {
    const char* BaseFont;
    int Flags;
    TPDFRect FontBBox;
    int StemV;
    int Ascent;
    int Descent;
    const TLatinWidths& Widths;
};

// The id's numeric value is the row index and is not checked, so the rows must keep the order of
// the six Latin ids, counted from 0. CreateFontDef passes no other id here.
const LatinFont& LatinFontOf(TPDFFontID id)
{
    static const LatinFont kFonts[] = {
        {"Century", 34, {-219, -219, 1188, 1001}, 78, 1001, -219, kCenturyWidths},
        {"Century,Bold", 16416, {-219, -219, 1189, 1001}, 156, 1001, -219, kCenturyBoldWidths},
        {"Arial", 32, {-215, -215, 1313, 919}, 78, 919, -215, kArialWidths},
        {"Arial,Bold", 16416, {-215, -215, 1261, 919}, 78, 919, -215, kArialBoldWidths},
        {"Courier", 32, {-305, -305, 669, 845}, 78, 845, -305, kCourierWidths},
        {"Courier,Bold", 16416, {-305, -305, 759, 845}, 78, 845, -305, kCourierBoldWidths},
    };
    return kFonts[int(id)];
}

// Widths of the Japanese fonts' single-byte codes: 0x20 to 0x7E are the proportional Latin
// glyphs (CIDs 1 to 95, 479 each), 0xA0 to 0xDF the half-width katakana (CIDs 326 to 389, 958
// for the first and 479 for the rest). CID 631 keeps its entry of 479.
constexpr int kCidLatinFirst = 1;
constexpr int kCidLatinCount = 95;
constexpr int kCidKanaFirst = 326;
constexpr int kCidKanaCount = 64;
constexpr int kCidHalfWidth = 479;
constexpr int kCidKanaSpace = 958;

// Numbers of a width array, "\r\n" after every sixteenth; `last` follows the last number in
// place of its space when given.
QByteArray WidthRun(const std::vector<int>& values, const QByteArray& last = " ")
{
    // The line break comes after the separator, even behind the final number: 64 values end in a
    // space and a break, while 95 values break last after the 80th and end directly in `last`. An
    // empty list gives an empty text, without `last`.
    QByteArray out;
    for (size_t k = 1; k <= values.size(); ++k) {
        out += QByteArray::number(values[k - 1]);
        out += k < values.size() ? QByteArray(" ") : last;
        if (k % 16 == 0)
            out += kCrLf;
    }
    return out;
}

std::unique_ptr<TPDFFontDef> CreateLatinFontDef(TPDFFontID id)
{
    const LatinFont& font = LatinFontOf(id);
    auto def = std::make_unique<TPDFTrueTypeFontDef>();
    def->FontID = id;
    def->Subtype = "TrueType";
    def->BaseFont = font.BaseFont;
    const std::vector<int> widths(font.Widths.begin(), font.Widths.end());
    def->Widths = "[ " + WidthRun(widths) + "]";
    // Index 0 of the table is code 31, so the width of "A" (65) is at index 34. A table may hold
    // at most 225 entries, or this would write past code 255. Codes 0 to 30 stay 0.
    for (size_t i = 0; i < widths.size(); ++i)
        def->Widths256[def->FirstChar + i] = widths[i];
    auto descriptor = std::make_unique<TPDFFontDescriptorDef>();
    descriptor->FontName = def->BaseFont;
    descriptor->Flags = font.Flags;
    descriptor->FontBBox = font.FontBBox;
    descriptor->StemV = font.StemV;
    descriptor->Ascent = font.Ascent;
    descriptor->CapHeight = font.Ascent;
    descriptor->Descent = font.Descent;
    def->FontDescriptor = std::move(descriptor);
    return def;
}

std::unique_ptr<TPDFFontDef> CreateCIDFontDef(TPDFFontID id, const QByteArray& baseFont, int flags)
{
    auto def = std::make_unique<TPDFCID2FontDef>();
    def->FontID = id;
    def->Subtype = "CIDFontType2";
    def->BaseFont = baseFont;
    std::vector<int> latin(kCidLatinCount, kCidHalfWidth);
    std::vector<int> kana(kCidKanaCount, kCidHalfWidth);
    kana[0] = kCidKanaSpace;
    // Two forms of entry are used: a first CID followed by a bracketed list of widths for
    // consecutive CIDs, and "631 631 479", a range with one width. A CID that is not listed takes
    // the default width DW.
    def->W = "[" + kCrLf + QByteArray::number(kCidLatinFirst) + " [ " + WidthRun(latin, "]") + kCrLf
             + QByteArray::number(kCidKanaFirst) + " [ " + WidthRun(kana) + "]" + kCrLf + "631 631 479" + kCrLf
             + "]" + kCrLf;
    // The measuring table is indexed by byte code, the /W array by CID: byte 0x41 is entry 33 here
    // and CID 34 there, byte 0xB1 is kana entry 17 and CID 343. A change to one run must be made
    // in both places.
    for (int i = 0; i < kCidLatinCount; ++i)
        def->Widths256[0x20 + i] = latin[i];
    for (int i = 0; i < kCidKanaCount; ++i)
        def->Widths256[0xA0 + i] = kana[i];
    // Double-byte characters are measured through code 0, so it takes the same default width the
    // file declares. Codes outside the two runs keep 0.
    def->Widths256[0] = def->DW;
    auto descriptor = std::make_unique<TPDFFontDescriptorDef>();
    descriptor->FontName = baseFont;
    descriptor->Flags = flags;
    descriptor->FontBBox = {kJapaneseDescent, kJapaneseDescent, 1015, kJapaneseAscent};
    descriptor->StemV = 78;
    descriptor->Ascent = kJapaneseAscent;
    descriptor->CapHeight = kJapaneseAscent;
    descriptor->Descent = kJapaneseDescent;
    def->FontDescriptor = std::move(descriptor);
    return def;
}

std::unique_ptr<TPDFFontDef> CreateJapaneseFontDef(TPDFFontID id)
{
    // The MS Mincho and MS Gothic faces, their Shift-JIS names as PDF name escapes.
    const bool mincho = id == TPDFFontID::fiMincyo;
    const QByteArray baseFont = mincho ? "#82#6C#82#72#20#96#BE#92#A9" : "#82#6C#82#72#20#83#53#83#56#83#62#83#4E";
    auto def = std::make_unique<TPDFType0FontDef>();
    def->FontID = id;
    def->Subtype = "Type0";
    def->BaseFont = baseFont;
    // The widths and the descriptor go to the descendant alone; the composite definition's own
    // Widths256 stays all 0.
    def->DescendantFont = CreateCIDFontDef(id, baseFont, mincho ? 6 : 4);
    return def;
}

} // namespace

int TPDFFontDef::GetCharWidth(unsigned char code) const
{
    // A composite font must be asked through its descendant, as its own table is empty. The
    // unsigned char keeps the index within the 256 entries.
    return DescendantFont ? DescendantFont->GetCharWidth(code) : Widths256[code];
}

QByteArray TPDFTrueTypeFontDef::GetDetailString() const
{
    return "/Subtype /" + Subtype + kCrLf + "/BaseFont /" + BaseFont + kCrLf + "/FirstChar "
           + QByteArray::number(FirstChar) + kCrLf + "/LastChar " + QByteArray::number(LastChar) + kCrLf
           + "/Widths " + Widths + kCrLf + "/Encoding /" + Encoding + kCrLf;
}

QByteArray TPDFType0FontDef::GetDetailString() const
{
    return "/Subtype /" + Subtype + kCrLf + "/BaseFont /" + BaseFont + kCrLf + "/Encoding /" + Encoding + kCrLf;
}

QByteArray TPDFCID2FontDef::GetDetailString() const
{
    // DW and W are written from the same values that fill Widths256, so the viewer's advances
    // agree with the measured ones.
    return "/Subtype /" + Subtype + kCrLf + "/BaseFont /" + BaseFont + kCrLf + "/WinCharSet /"
           + QByteArray::number(WinCharSet) + kCrLf + "/CIDSystemInfo <<" + kCrLf + CIDSystemInfo + kCrLf + ">>"
           + kCrLf + "/DW " + QByteArray::number(DW) + kCrLf + "/W " + W + kCrLf;
}

std::unique_ptr<TPDFFontDef> CreateFontDef(TPDFFontID id)
{
    switch (id) {
    case TPDFFontID::fiCentury:
    case TPDFFontID::fiCenturyBold:
    case TPDFFontID::fiArial:
    case TPDFFontID::fiArialBold:
    case TPDFFontID::fiCourier:
    case TPDFFontID::fiCourierBold:
        return CreateLatinFontDef(id);
    case TPDFFontID::fiMincyo:
    case TPDFFontID::fiGothic:
        return CreateJapaneseFontDef(id);
    }
    // Reached by a value outside the eight ids, for instance an integer cast to the enumeration;
    // no definition is created then.
    throw TPDFError(QStringLiteral("このフォントは現在サポートされていません (%1)").arg(int(id)));
}

// The definition is held by reference, not copied, so it must outlive this object. It lives in the
// definition tree owned by the top TPDFFont.
TPDFFontDescriptor::TPDFFontDescriptor(TPDFMaker& owner, const TPDFFontDescriptorDef& def)
    : TPDFObject(owner), FDef(def)
{
}

QByteArray TPDFFontDescriptor::GetObjectBody() const
{
    return "<<" + kCrLf + "/Type /FontDescriptor" + kCrLf + "/FontName /" + FDef.FontName + kCrLf + "/Flags "
           + QByteArray::number(FDef.Flags) + kCrLf + "/FontBBox " + RectToPDFArray(FDef.FontBBox) + kCrLf
           + "/StemV " + QByteArray::number(FDef.StemV) + kCrLf + "/Ascent " + QByteArray::number(FDef.Ascent)
           + kCrLf + "/CapHeight " + QByteArray::number(FDef.CapHeight) + kCrLf + "/Descent "
           + QByteArray::number(FDef.Descent) + kCrLf + "/ItalicAngle " + QByteArray::number(FDef.ItalicAngle)
           + kCrLf + ">>" + kCrLf;
}

TPDFFont::TPDFFont(TPDFMaker& owner) : TPDFObject(owner) {}

void TPDFFont::SetFontDef(std::unique_ptr<TPDFFontDef> def)
{
    // Ownership is taken before attaching, as the new objects refer into the definition. Call this
    // once per font, with a non-null definition: a second call would free what the first
    // descriptor still refers to.
    FOwnedDef = std::move(def);
    AttachDef(FOwnedDef.get());
}

void TPDFFont::AttachDef(const TPDFFontDef* def)
{
    FFontDef = def;
    // The order fixes the object numbers. A Latin font numbered 7 gets descriptor 8; a Japanese
    // one has no descriptor of its own, so its descendant is 8 and the descendant's descriptor 9.
    if (def->FontDescriptor)
        FFontDescriptor = Owner().NewObject<TPDFFontDescriptor>(*def->FontDescriptor);
    if (def->DescendantFont) {
        FDescendantFont = Owner().NewObject<TPDFFont>();
        // The descendant borrows its definition and leaves its FOwnedDef empty, since the parent's
        // definition already owns it. The recursion ends there, as a CID definition has no
        // descendant.
        FDescendantFont->AttachDef(def->DescendantFont.get());
    }
}

QByteArray TPDFFont::GetObjectBody() const
{
    QByteArray body = "<<" + kCrLf + "/Type /Font" + kCrLf + "/Name /F" + QByteArray::number(FontName) + kCrLf
                      + FFontDef->GetDetailString();
    if (FFontDescriptor)
        body += "/FontDescriptor " + FFontDescriptor->Reference() + kCrLf;
    if (FDescendantFont)
        body += "/DescendantFonts [" + FDescendantFont->Reference() + "]" + kCrLf;
    return body + ">>" + kCrLf;
}
