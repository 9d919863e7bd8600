#include "controls/text_edit.h"

#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "core/common.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

bool HandleNameEditKey(QWidget* edit, const QString& text, QKeyEvent* event)
{
    if (IsEnterKey(*event)) {
        FocusNextControl(edit);
        return true;
    }
    return TypesCharacter(*event) && FilteredText(FilterSymbolKey, text, event->text()) != event->text();
}


} // namespace

TTextEdit::TTextEdit(QWidget* parent) : QLineEdit(parent)
{
    setFont(UIFont());
}

void TTextEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    emit Entered();
}

void TTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (HandleNameEditKey(this, text(), event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Symbols committed by an input method are dropped as typed ones are.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(FilteredText(FilterSymbolKey, text(), event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}
