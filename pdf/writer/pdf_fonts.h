#pragma once

// The eight fonts of the writer. A font definition holds the static data of one font (names,
// encoding, metrics, widths); a font object writes it into the file the first time a document
// uses the font. No font program is embedded: the viewer supplies the glyphs. The same width
// tables serve the file and the measuring of text.

#include "pdf/writer/pdf_objects.h"

#include <QByteArray>

#include <array>
#include <memory>

// The vertical metrics of the Japanese fonts, in thousandths of the size: how far their glyphs
// reach above and below the baseline.
constexpr int kJapaneseAscent = 872;
constexpr int kJapaneseDescent = -143;

struct TPDFFontDescriptorDef {
    int Ascent = 0;
    int CapHeight = 0;
    int Descent = 0;
    int Flags = 0;
    TPDFRect FontBBox; // written Left, Top, Right, Bottom
    QByteArray FontName;
    int ItalicAngle = 0;
    int StemV = 0;
};

class TPDFFontDef {
public:
    virtual ~TPDFFontDef() = default;

    // The font-kind entries of the font dictionary.
    virtual QByteArray GetDetailString() const { return {}; }
    // Advance width of a byte code in thousandths of the size; code 0 stands for a double-byte
    // character (1000 for the Japanese fonts, 0 for the Latin ones).
    int GetCharWidth(unsigned char code) const;

    QByteArray Subtype;
    QByteArray BaseFont;
    std::unique_ptr<TPDFFontDescriptorDef> FontDescriptor;
    std::unique_ptr<TPDFFontDef> DescendantFont;
    TPDFFontID FontID = TPDFFontID::fiCentury;
    std::array<int, 256> Widths256{};
};

// A Latin TrueType font under WinAnsiEncoding, codes 31 to 255.
class TPDFTrueTypeFontDef : public TPDFFontDef {
public:
    QByteArray GetDetailString() const override;

    int FirstChar = 31;
    int LastChar = 255;
    QByteArray Widths; // the /Widths array text
    QByteArray Encoding = "WinAnsiEncoding";
};

// A Japanese composite font: the 90msp-RKSJ-H encoding over one CID descendant.
class TPDFType0FontDef : public TPDFFontDef {
public:
    QByteArray GetDetailString() const override;

    QByteArray Encoding = "90msp-RKSJ-H";
};

// The CID descendant of a Japanese font.
class TPDFCID2FontDef : public TPDFFontDef {
public:
    QByteArray GetDetailString() const override;

    int WinCharSet = 128;
    QByteArray CIDSystemInfo = "/Registry(Adobe)\r\n/Ordering(Japan1)\r\n/Supplement 2";
    int DW = 1000;
    QByteArray W; // the /W array text
};

// The definition of a font id; raises "このフォントは現在サポートされていません (%d)" for an
// unknown id.
std::unique_ptr<TPDFFontDef> CreateFontDef(TPDFFontID id);

class TPDFFontDescriptor : public TPDFObject {
public:
    TPDFFontDescriptor(TPDFMaker& owner, const TPDFFontDescriptorDef& def);
    QByteArray GetObjectBody() const override;
    const TPDFFontDescriptorDef& FontDescriptorDef() const { return FDef; }

private:
    const TPDFFontDescriptorDef& FDef;
};

class TPDFFont : public TPDFObject {
public:
    explicit TPDFFont(TPDFMaker& owner);
    QByteArray GetObjectBody() const override;

    // Attaches the definition (owned) and creates the descriptor object and then the descendant
    // font object with its own descriptor, each taking the next number.
    void SetFontDef(std::unique_ptr<TPDFFontDef> def);

    const TPDFFontDef* FontDef() const { return FFontDef; }
    TPDFFontID FontID() const { return FFontDef->FontID; }
    TPDFFontDescriptor* FontDescriptor() const { return FFontDescriptor; }
    TPDFFont* DescendantFont() const { return FDescendantFont; }
    // The n of the resource name /Fn; 0 for a descendant.
    int FontName = 0;

private:
    // A descendant's definition belongs to its parent's definition.
    void AttachDef(const TPDFFontDef* def);

    std::unique_ptr<TPDFFontDef> FOwnedDef;
    const TPDFFontDef* FFontDef = nullptr;
    TPDFFontDescriptor* FFontDescriptor = nullptr;
    TPDFFont* FDescendantFont = nullptr;
};
