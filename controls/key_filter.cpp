#include "controls/key_filter.h"

#include "platform/numbers.h"

#include <QKeyEvent>
#include <QWidget>

QString FilteredText(TKeyFilter filter, const QString& current, const QString& typed)
{
    QString kept;
    for (QChar c : typed) {
        QChar key = c;
        // What was kept of the typed text counts as held (a second point of a decimal).
        filter(current + kept, key);
        if (!key.isNull())
            kept += key;
    }
    return kept;
}

std::optional<QString> NumberText(TKeyFilter filter, const QString& typed)
{
    const QString ascii = AsciiNumberText(typed);
    if (FilteredText(filter, QString(), ascii) != ascii)
        return std::nullopt;
    return ascii;
}

QValidator::State TNumberValidator::validate(QString& input, int& pos) const
{
    const std::optional<QString> text = NumberText(FFilter, input);
    if (!text)
        return Invalid;
    // NFKC keeps one character for each digit, sign or point: the caret stays where it was.
    input = *text;
    pos = qMin(pos, int(input.size()));
    return Acceptable;
}

bool TypesCharacter(const QKeyEvent& event)
{
    const QString text = event.text();
    return !text.isEmpty() && (text[0].unicode() >= 0x20 && text[0].unicode() != 0x7F);
}

bool IsEnterKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

void FocusNextControl(QWidget* widget)
{
    // The next widget of the window's focus chain that accepts the Tab focus.
    QWidget* next = widget->nextInFocusChain();
    while (next && next != widget
           && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(widget->window()) || !next->isEnabled()
               || next->window() != widget->window()))
        next = next->nextInFocusChain();
    if (next && next != widget)
        next->setFocus(Qt::TabFocusReason);
}
