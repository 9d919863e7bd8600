#include "controls/filter_edit.h"

#include "controls/fonts.h"
#include "core/common.h"
#include "platform/numbers.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>

TFilterEdit::TFilterEdit(TKeyFilter filter, QWidget* parent) : QLineEdit(parent), FFilter(filter)
{
    setFont(UIFont());
    // Typed and pasted text alike: full-width digits go in as ASCII, anything else is refused.
    setValidator(new TNumberValidator(filter, this));
}

void TFilterEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(*event)) {
        FocusNextControl(this);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TFilterEdit::inputMethodEvent(QInputMethodEvent* event)
{
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(FilteredText(FFilter, text(), event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void TFilterEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A mouse click places the caret after the focus arrives: select once it has.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void TFilterEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit Left();
}

QString NumberEditText(const QString& text, const QString& format)
{
    const QString ascii = AsciiNumberText(text);
    bool ok = IsNumeric(ascii);
    const double value = ok ? ascii.toDouble(&ok) : 0;
    return FormatFloat(format, ok ? value : 0);
}
