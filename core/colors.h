#pragma once

// Colours that the program's tables, settings and window designs give as Windows numbers.

#include "core/types.h"

#include <QColor>

// A Windows colour number holds blue, green and red from the high byte down (0x00BBGGRR):
// 16772057 (0xFFEBD9) is red 0xD9, green 0xEB, blue 0xFF. The high byte is ignored.
QColor WinColor(TColor bgr);
