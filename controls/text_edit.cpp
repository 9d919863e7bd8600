/*
 * Applies one symbol filter to each route by which a user can put text into the edit, and cuts
 * what exceeds a character limit. Key presses are checked one at a time, while paste, menu paste
 * and drop go through InsertFiltered, and input method commits are rebuilt with filtered text. The
 * limit works separately, as a validator that runs after the filter on the resulting text.
 */
#include "controls/text_edit.h"

#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "core/common.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace {

// Keeps a text to a number of characters. What goes beyond is cut from the text just typed or
// pasted, which ends at the cursor; a text set as a whole loses its end.
class TCharLimit : public QValidator {
public:
    TCharLimit(int count, QObject* parent) : QValidator(parent), FCount(count) {}

    State validate(QString& input, int& pos) const override
    {
        // With a limit of 5, typing XY into "abcde" after "ab" gives "abXYcde" with pos 4: over is
        // 2, start steps back to 2, and removing two units restores "abcde" with the cursor at 2.
        int over = CharCount(input) - FCount;
        qsizetype start = pos;
        for (; over > 0 && start > 0; --over)
            start -= start >= 2 && input[start - 1].isLowSurrogate() && input[start - 2].isHighSurrogate() ? 2 : 1;
        input.remove(start, pos - start);
        pos = int(start);
        // Still over once everything before the cursor is gone, so the rest must come off the end.
        if (over > 0) {
            input = LeftChars(input, FCount);
            pos = qMin(pos, int(input.size()));
        }
        // Acceptable makes QLineEdit take the shortened text; Invalid would undo the whole edit
        // instead.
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
    // True means the key is used up: the caller accepts it without passing it to QLineEdit, so a
    // refused symbol never reaches the text.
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

void TTextEdit::InsertFiltered(const QString& text)
{
    insert(FilteredText(FilterSymbolKey, this->text(), text));
}

void TTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu's paste goes through the symbol filter as the keyboard's does.
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // Without this, the standard paste would also run and insert the unfiltered text.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { InsertFiltered(QGuiApplication::clipboard()->text()); });
    }
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TTextEdit::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasText() && !isReadOnly()) {
        // InsertFiltered works at the cursor, so the cursor must move to the drop point first.
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        InsertFiltered(event->mimeData()->text());
        event->acceptProposedAction();
        return;
    }
    QLineEdit::dropEvent(event);
}

void TTextEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    emit Entered();
}

void TTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        InsertFiltered(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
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
