/*
 * Reduces a mode to Qt's on/off input method attribute.
 */
#include "controls/ime_mode.h"

#include <QWidget>

void ApplyImeMode(QWidget* widget, TImeMode mode)
{
    widget->setAttribute(Qt::WA_InputMethodEnabled, mode != TImeMode::imDisable);
}
