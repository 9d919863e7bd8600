#pragma once

// Advance widths of the six Latin report fonts for the codes 31 to 255 under WinAnsiEncoding,
// in thousandths of the font size. Generated data (pdf/writer/latin_widths.cpp); the script
// pdf/tools/make-latin-widths writes it again from the font metrics.

#include <array>
#include <cstdint>

using TLatinWidths = std::array<uint16_t, 225>;

extern const TLatinWidths kCenturyWidths;
extern const TLatinWidths kCenturyBoldWidths;
extern const TLatinWidths kArialWidths;
extern const TLatinWidths kArialBoldWidths;
extern const TLatinWidths kCourierWidths;
extern const TLatinWidths kCourierBoldWidths;
