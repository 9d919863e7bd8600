#include "controls/text_edit.h"

#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "core/common.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

namespace {

// Keeps a text to a number of characters. What goes beyond is cut from the text just typed or
// pasted, which ends at the cursor; a text set as a whole loses its end.
class TCharLimit : public QValidator {
public:
    TCharLimit(int count, QObject* parent) : QValidator(parent), FCount(count) {}

    State validate(QString& input, int& pos) const override
    {
        int over = CharCount(input) - FCount;
        qsizetype start = pos;
        for (; over > 0 && start > 0; --over)
            start -= start >= 2 && input[start - 1].isLowSurrogate() && input[start - 2].isHighSurrogate() ? 2 : 1;
        input.remove(start, pos - start);
        pos = int(start);
        if (over > 0) {
            input = LeftChars(input, FCount);
            pos = qMin(pos, int(input.size()));
        }
        return Acceptable;
    }

private:
    int FCount;
};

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

void TTextEdit::SetMaxChars(int count)
{
    setValidator(new TCharLimit(count, this));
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
