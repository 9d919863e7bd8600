#pragma once

// Key presses and input-method commits through the common key filters of core/common.h.

#include <QString>

class QKeyEvent;
class QWidget;

using TKeyFilter = void (*)(const QString& text, QChar& key);

// `typed` without the characters that `filter` refuses for an edit holding `current` and the
// characters of `typed` kept before them.
QString FilteredText(TKeyFilter filter, const QString& current, const QString& typed);

// True for a key press that types a printable character (as opposed to Enter, Tab, Escape,
// Backspace, arrows and the other editing keys, which the filters leave alone).
bool TypesCharacter(const QKeyEvent& event);

// True for Enter on the main keyboard or the keypad.
bool IsEnterKey(const QKeyEvent& event);

// Moves the focus to the next control of the window that holds `widget`, as Enter does in the
// program's edits.
void FocusNextControl(QWidget* widget);
