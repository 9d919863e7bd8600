/*
 * Narrows a plain text edit to a one-line cell editor. Keys pass through keyPressEvent, which ends
 * the edit or drops characters, while pasted and dropped text comes in through insertFromMimeData,
 * which flattens line breaks.
 */
#include "controls/inplace_edit_ex.h"

#include "controls/key_filter.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

TInplaceEditEx::TInplaceEditEx(const QPersistentModelIndex& cell, QWidget* parent) : QPlainTextEdit(parent), FCell(cell)
{
    setFrameStyle(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
    setTabChangesFocus(true);
    // QPlainTextEdit wraps by default; this brings it in line with FWordWrap.
    SetWordWrap(false);
}

void TInplaceEditEx::SetWordWrap(bool value)
{
    FWordWrap = value;
    setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TInplaceEditEx::CaretToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

void TInplaceEditEx::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(*event)) {
        emit Finished();
        event->accept();
        return;
    }
    // One unfit character drops the whole key event; accepting it keeps it from the parent widget.
    if (FIntegerOnly && TypesCharacter(*event)) {
        for (QChar c : event->text()) {
            if (!(c == QLatin1Char('-') || c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))) {
                event->accept();
                return;
            }
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TInplaceEditEx::insertFromMimeData(const QMimeData* source)
{
    // A cell holds one line.
    QString text = source->text();
    // Both characters are replaced singly, so a "\r\n" pair becomes two spaces.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    insertPlainText(text);
}
