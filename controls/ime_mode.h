#pragma once

// Input method modes that window designs give to edits. Linux input methods cannot be
// switched to a mode (hiragana, katakana) by a program: every mode but imDisable leaves the
// input method enabled, for the user to switch.

#include <cstdint>

class QWidget;

enum class TImeMode : uint8_t { imDisable = 0, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata };

void ApplyImeMode(QWidget* widget, TImeMode mode);
