/*
 * Turns Windows colour numbers into opaque Qt colours.
 */
#include "core/colors.h"

QColor WinColor(TColor bgr)
{
    // The masks keep each channel within QColor's 0 to 255.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
