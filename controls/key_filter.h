#pragma once

// Key presses and input-method commits through the common key filters of core/common.h.

#include <QString>
#include <QValidator>

#include <optional>

class QKeyEvent;
class QWidget;

using TKeyFilter = void (*)(const QString& text, QChar& key);

// `typed` without the characters that `filter` refuses for an edit holding `current` and the
// characters of `typed` kept before them.
QString FilteredText(TKeyFilter filter, const QString& current, const QString& typed);

// A typed or pasted number or code as it goes into its edit: in ASCII (AsciiNumberText), when
// `filter` takes every character of it; none when it refuses one ("-5" or "1e3" as an amount).
std::optional<QString> NumberText(TKeyFilter filter, const QString& typed);

// The validator of the edits of numbers and codes: what is typed, pasted or dropped goes in as
// NumberText gives it, or is refused whole and the edit keeps its text.
class TNumberValidator : public QValidator {
public:
    TNumberValidator(TKeyFilter filter, QObject* parent) : QValidator(parent), FFilter(filter) {}
    State validate(QString& input, int& pos) const override;

private:
    TKeyFilter FFilter;
};

// True for a key press that types a printable character (as opposed to Enter, Tab, Escape,
// Backspace, arrows and the other editing keys, which the filters leave alone).
bool TypesCharacter(const QKeyEvent& event);

// True for Enter on the main keyboard or the keypad.
bool IsEnterKey(const QKeyEvent& event);

// Moves the focus to the next control of the window that holds `widget`, as Enter does in the
// program's edits.
void FocusNextControl(QWidget* widget);
