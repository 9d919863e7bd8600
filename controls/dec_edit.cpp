#include "controls/dec_edit.h"

#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "core/common.h"
#include "platform/numbers.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// The number an edit's text stands for: ASCII or full-width digits and one point, grouped by
// commas when the pattern groups; none for anything else (a pasted "1a2", "-5" or "1..2").
std::optional<double> TypedValue(const QString& text, const QString& format)
{
    QString ascii = AsciiNumberText(text).trimmed();
    if (format.contains(QLatin1Char(',')))
        ascii.remove(QLatin1Char(','));
    if (ascii.isEmpty())
        return 0.0;
    if (!NumberText(FilterDecimalKey, ascii) || !IsNumeric(ascii))
        return std::nullopt;
    bool ok = false;
    const double value = ascii.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

TDecEdit::TDecEdit(QWidget* parent) : QLineEdit(parent)
{
    setFont(UIFont());
    setText(QStringLiteral("0"));
    // Numbers only: no input method composition.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TDecEdit::ShowValue()
{
    setText(FormatFloat(FFormat, FValue));
}

void TDecEdit::SetValue(double value)
{
    if (value == FValue)
        return;
    FValue = value;
    ShowValue();
}

void TDecEdit::SetDigit(int digit)
{
    FDigit = digit;
    SetValue(RoundHalfUp(FValue, qMax(digit, 0)));
}

void TDecEdit::SetFormat(const QString& format)
{
    FFormat = format;
    FValue = RoundHalfUp(FValue, FormatDecimals(format));
    ShowValue();
}

void TDecEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit Entered();
    selectAll();
    FSavedAlignment = alignment();
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TDecEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A text that is no number (a pasted "1a2" or "-5") is refused: the edit keeps its value.
    if (const std::optional<double> typed = TypedValue(text(), FFormat))
        FValue = RoundHalfUp(*typed, FormatDecimals(FFormat));
    ShowValue();
    if (FMaxValue != 0 && FValue > FMaxValue) {
        FValue = FMaxValue;
        ShowValue();
    }
    setAlignment(FSavedAlignment);
    emit Exited();
}

void TDecEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(*event)) {
        FocusNextControl(this);
        event->accept();
        return;
    }
    if (TypesCharacter(*event)) {
        // Full-width digits go in as ASCII ones; other characters and a second point not at all.
        QString current = text();
        if (hasSelectedText())
            current.remove(selectionStart(), selectedText().size());
        const QString kept = FilteredText(FilterDecimalKey, current, event->text());
        if (kept != event->text()) {
            if (!kept.isEmpty())
                insert(kept);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
