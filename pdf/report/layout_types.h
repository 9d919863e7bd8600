#pragma once

// Shared types of the report layout.

#include "pdf/writer/pdf_types.h"

#include <QSize>
#include <QString>

// Alignment; the layout tests only alRight and alCenter, every other value aligns left.
enum class TQXAlign : uint8_t { alNone = 0, alTop, alBottom, alLeft, alRight, alCenter, albyCol };

// A title or subtitle line of a report.
struct TQXTitle {
    QString Value;
    int FontSize = 12;
    TPDFFontID Font = TPDFFontID::fiGothic;
    TQXAlign Align = TQXAlign::alLeft;
};

// A head item is drawn on every page, a main item until it has been drawn completely, a foot
// item after all main items are complete.
enum class TPrintItemType : uint8_t { gtDocHead = 0, gtDocMain, gtDocFoot };

// Width and height in points of a report page size.
QSize PageSizePoints(TQXPageSize size);

// Rounding of the layout's geometry: to the nearest integer, halves to even.
int Nearest(double x);
