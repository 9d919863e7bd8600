#pragma once

// The small types of the PDF writer and the report layout.

#include "core/types.h"

#include <QString>

#include <cstdint>
#include <stdexcept>

// Every failure of the writer: a fixed message (see the raising operation).
class TPDFError : public std::runtime_error {
public:
    explicit TPDFError(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message) {}
    QString message() const { return FMessage; }

private:
    QString FMessage;
};

// An integer rectangle. In points it is PDF user space (y grows upwards, so Top > Bottom); the
// report layout also keeps placements in percent in it.
struct TPDFRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

struct TPDFPoint {
    float X = 0;
    float Y = 0;
};

// Line styles; the written number is the ordinal.
enum class TLineJoinStyle : uint8_t { ljMiterJoin = 0, ljRoundJoin, ljBevelJoin };
enum class TLineCapStyle : uint8_t { lcButtEnd = 0, lcRoundEnd, lcProjectingSquareEnd };

// A straight line from (X1, Y1) to (X2, Y2) and the stroke it is drawn with.
struct TPDFLine {
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    float Width = 1;
    TLineCapStyle Cap = TLineCapStyle::lcButtEnd;
    TColor Color = 0; // black
};

// The eight fonts of the writer; the ordinal is the number in error messages.
enum class TPDFFontID : uint8_t {
    fiCentury = 0,
    fiCenturyBold,
    fiArial,
    fiArialBold,
    fiCourier,
    fiCourierBold,
    fiMincyo,
    fiGothic,
};
constexpr int kPDFFontCount = 8;

enum class TTextRenderingMode : uint8_t {
    trFill = 0,
    trStroke,
    trFillThenStroke,
    trInvisible,
    trFillClipping,
    trStrokeClipping,
    trFillStrokeClipping,
    trClipping,
};

// Colours the layout uses by name.
constexpr TColor kPDFBlack = 0x000000;
constexpr TColor kPDFWhite = 0xFFFFFF;
