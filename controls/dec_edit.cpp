#include "controls/dec_edit.h"

#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "core/common.h"
#include "platform/numbers.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

bool IsDecimalCharacter(QChar c)
{
    return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

QString DecimalCharacters(const QString& typed)
{
    QString kept;
    for (QChar c : typed) {
        if (IsDecimalCharacter(c))
            kept += c;
    }
    return kept;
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
    ShowValue();
    FValue = text().toDouble();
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
    // A text that is no number (or does not convert, such as a pasted "1a2") counts as 0.
    bool ok = IsNumeric(text());
    const double typed = ok ? text().toDouble(&ok) : 0;
    FValue = ok ? typed : 0;
    ShowValue();
    FValue = text().toDouble();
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
    if (TypesCharacter(*event) && DecimalCharacters(event->text()) != event->text()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
