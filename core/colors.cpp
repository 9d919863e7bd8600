/*
 * Splits a Windows colour number into red, green and blue.
 */
#include "core/colors.h"

QColor WinColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
